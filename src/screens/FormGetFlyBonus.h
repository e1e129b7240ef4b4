#pragma once
#include "park/FlyBonus.h"
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine

// The flying bonus's card: its gold, paid at once for the plain kinds and after an advertisement
// (or at once in the ex mode) for the advertised kinds. Arguments: eFlyBonusType, gold (double).
class FormGetFlyBonus : public RewardForm {
public:
    engine::Label* txtCount = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::GameObject* goNormalBtn = nullptr;
    engine::GameObject* goAdBtn = nullptr;

    eFlyBonusType curBonusType = eFlyBonusType::Gold_Small;
    double dbGold = 0.0;

    static void Register(engine::ComponentRegistry& registry);
    static bool IsAdBonus(eFlyBonusType type);

    void OnClickGet();
    void OnClickGetAd();
    void OnClickClose() override;

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void PayAndClose();
};
