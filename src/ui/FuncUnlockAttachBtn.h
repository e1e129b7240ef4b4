#pragma once
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

// On a button that opens a feature: the button shows while any of its functions is unlocked. It
// registers with the player-data manager when it is created, which refreshes it with the others.
class FuncUnlockAttachBtn : public engine::Component, public IFuncUnlockBtn {
public:
    std::vector<eFuncUnlock> funcUnlockType;

    // Template field "funcUnlockType": function names ("GarageBtn").
    static void Register(engine::ComponentRegistry& registry);

    void Refresh() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool bRegistered_ = false;
};
