#pragma once
#include <cstdint>
#include <vector>

#include "base/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/RedDotChecks.h"

namespace engine {
class ComponentRegistry;
}
class RedDotMgr;

// A red dot on a UI element: shows Go_RedDot while any of its types' checks is true for its target.
// It registers with the red-dot manager when it first starts and unregisters when destroyed; while
// registered (also while hidden) the manager's re-checks keep it up to date.
class RedDotItem : public engine::Component {
public:
    int32_t nTarget = RedDotChecks::kAnyTarget;  // a park id or a decoration type, or any target
    engine::GameObject* Go_RedDot = nullptr;
    std::vector<eRedDotType> redDotTypes;
    bool bCachedShow = false;

    // Template fields: "nTarget", "Go_RedDot" (a path) and "redDotTypes" (type names).
    static void Register(engine::ComponentRegistry& registry);

    // Sets Go_RedDot active as bShow when forced or when bShow differs from the last shown state.
    void Show(bool bShow, bool bForceRefresh);
    const std::vector<eRedDotType>& GetRedDotTypes() const { return redDotTypes; }
    // Points the dot at another target (a recycled list cell's new park) and shows its state at once.
    void SetTarget(int32_t target);
    // Appends the type (after clearing the list when isReset). A started item registers again and
    // shows the new state at once.
    void SetRedDotType(eRedDotType redDotType, bool isReset);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterAndShow();
    void Unregister();

    engine::ComponentRef<RedDotMgr> registeredWith_;
};
