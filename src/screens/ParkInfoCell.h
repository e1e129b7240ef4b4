#pragma once
#include <cstdint>
#include <optional>

#include "engine/ui/ClickHandlers.h"
#include "ui/lists/UIGridFancy.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Image;
class Label;
}  // namespace engine
class RedDotItem;
class ValueBar;

class ParkInfoCellData : public UIItemDataFancy {
public:
    explicit ParkInfoCellData(int32_t id) : nParkId(id) {}
    int32_t nParkId = 0;
};

// One park of the park list: open or locked, new or being played, its income per minute or how
// far the account level is from opening it, and a red dot while it is new. A tap travels to it.
class ParkInfoCell : public UISlotFancy, public engine::ClickHandlers {
public:
    engine::Image* imgIcon = nullptr;
    engine::Image* imgBg = nullptr;
    engine::Label* txtTitle = nullptr;
    engine::Label* txtIncome = nullptr;
    engine::Label* txtUnlockLvl = nullptr;
    engine::Label* txtUnlockProgress = nullptr;
    engine::GameObject* goLockedFlag = nullptr;
    engine::GameObject* goUnlockFlag = nullptr;
    engine::GameObject* goCurParkFlag = nullptr;
    engine::GameObject* goBtnUnlock = nullptr;
    RedDotItem* redDotItem = nullptr;
    ValueBar* sliderUnlockProgress = nullptr;
    std::optional<ParkInfoCellData> data;  // a copy: the list's records are replaced at each opening

    static void Register(engine::ComponentRegistry& registry);

    void UpdateContent(int index) override;
    // Nothing for a locked park or the park on screen; otherwise shows that park (opening a new one)
    // and closes the list.
    void OnClickCell();

protected:
    void Awake() override;

private:
    void ShowUnlocked(int32_t nParkId, bool bNew);
    void ShowLocked(int32_t nUnlockAccountLvl);
};
