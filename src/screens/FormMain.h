#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <vector>

#include "base/GameEnums.h"
#include "economy/EconomyTypes.h"
#include "engine/reactive/Subscription.h"
#include "engine/time/DateTime.h"
#include "services/GameMsg.h"
#include "ui/Form.h"

namespace engine {
// The header uses these types only through pointers and references, so declaring them is enough
// and spares its users the full headers.
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine
class FlyBonus;
class ScreenPark;
class ValueBar;

// The full form over a park while the player plays: gold, diamonds, the account level and its
// experience, the three quick upgrades and the unlock ladder, the boosts and modes, the free car
// draw, the timed event button, taps on the park that speed it up for a moment, the fly-in
// animations, and the manager mode that upgrades the park by itself.
class FormMain : public Form {
public:
    static constexpr float fSpeedUpTime = 2.0f;
    static constexpr int kManagerFrameStep = 5;
    // Local x of the car count button once all three upgrade buttons are visible; before that it
    // sits at 0.
    static constexpr float kCarCountBtnX = 320.0f;
    static constexpr float kFlyCustomerTime = 0.5f;
    static constexpr float kFlyDecorateTime = 1.0f;
    static constexpr float kGainEffTime = 2.0f;
    static constexpr float kFirstEventShowSec = 1000.0f;
    static constexpr int32_t kFlyBonusAccountLvl = 4;

    engine::Image* imgBtn_Speed = nullptr;
    engine::Image* imgBtn_Income = nullptr;
    engine::Image* imgBtn_CarCount = nullptr;
    engine::Label* txtGold = nullptr;
    engine::Label* txtDiamond = nullptr;
    engine::Label* txtAccountLvl = nullptr;
    engine::Label* txtExp = nullptr;  // "152/230" on the experience bar
    // The time left of the speed and experience boosts, under their icons.
    engine::Label* txtEff_Speedx2 = nullptr;
    engine::Label* txtEff_Expx2 = nullptr;
    engine::GameObject* goLvlupBtn_Speed = nullptr;
    engine::GameObject* goLvlupBtn_Income = nullptr;
    engine::GameObject* goLvlupBtn_CarCount = nullptr;
    // Active exactly when the upgrade can be bought now; SetBtnState switches it together with the
    // grey state of the button.
    engine::GameObject* goRedDotLvlup_Speed = nullptr;
    engine::GameObject* goRedDotLvlup_Income = nullptr;
    engine::GameObject* goRedDotLvlup_CarCount = nullptr;
    engine::Label* txtRate_Speed = nullptr;
    engine::Label* txtRate_Income = nullptr;
    engine::Label* txtRate_CarCount = nullptr;
    engine::Label* txtCost_Speed = nullptr;
    engine::Label* txtCost_Income = nullptr;
    engine::Label* txtCost_CarCount = nullptr;
    // Shown while the property is below its top level, even if it cannot be bought yet; the
    // goCantLvlup objects replace it at the top level.
    engine::GameObject* goCanLvlup_Speed = nullptr;
    engine::GameObject* goCanLvlup_Income = nullptr;
    engine::GameObject* goCanLvlup_CarCount = nullptr;
    engine::GameObject* goCantLvlup_Speed = nullptr;
    engine::GameObject* goCantLvlup_Income = nullptr;
    engine::GameObject* goCantLvlup_CarCount = nullptr;
    // Unlike the pairs of the quick upgrades, this pair follows whether the account can level up
    // right now, not whether it has reached a maximum.
    engine::GameObject* goCanAccountLvlup = nullptr;
    engine::GameObject* goCantAccountLvlup = nullptr;
    ValueBar* sliderExp = nullptr;
    engine::GameObject* goBtnRepair = nullptr;
    engine::GameObject* goEventBtn = nullptr;
    engine::GameObject* goEventBtn_AdIcon = nullptr;
    engine::Label* txtGoldx2RemainTime = nullptr;
    engine::Label* txtEventBtnDesc = nullptr;
    engine::Image* imgEventBtnIcon = nullptr;
    engine::Image* imgEventBtnBg1 = nullptr;
    engine::Image* imgEventBtnBg2 = nullptr;
    engine::Image* imgEventBtnBg3 = nullptr;
    // A single value fills all four components, so an unbound colour is opaque white.
    glm::vec4 clrBg1_Exp{1.0f}, clrBg2_Exp{1.0f}, clrBg3_Exp{1.0f};
    glm::vec4 clrBg1_Speed{1.0f}, clrBg2_Speed{1.0f}, clrBg3_Speed{1.0f};
    ValueBar* sliderEventBtn = nullptr;
    FlyBonus* flyBonus = nullptr;
    engine::Image* flyGetDecorate = nullptr;
    engine::GameObject* goEff_Expx2 = nullptr;
    engine::GameObject* goEff_Goldx2 = nullptr;
    engine::GameObject* goEff_Speedx2 = nullptr;
    engine::Label* txtTimeDrawCarFree = nullptr;
    engine::GameObject* goCanDrawCarFree = nullptr;
    engine::GameObject* goCantDrawCarFree = nullptr;
    // OnShow hides this object and goGM every time the form is shown.
    engine::GameObject* goLvlup1 = nullptr;
    engine::GameObject* goGM = nullptr;
    engine::GameObject* goGuideClickBtns = nullptr;
    engine::GameObject* goBtnRobber = nullptr;
    // OnReset moves it over the shed as seen in the park's view; if the park gives no position it
    // keeps its last place.
    engine::GameObject* goBtnShed = nullptr;
    engine::GameObject* goManager = nullptr;
    engine::GameObject* goExMode = nullptr;
    engine::Label* txtTimer_Manager = nullptr;
    engine::Label* txtTimer_ExMode = nullptr;

    float fSpeedUpTimer_Customer = 0.0f;
    float fSpeedUpTimer_Car = 0.0f;
    eEventBtnType curEventBtnType = eEventBtnType::None;
    engine::DateTime dtEventClose = engine::DateTime::MinValue;
    // Awake replaces this starting value; left at MinValue, the next offer would count as overdue.
    engine::DateTime dtEventNextShow = engine::DateTime::MinValue;

    static void Register(engine::ComponentRegistry& registry);

    // ---- Buttons ---------------------------------------------------------------------------------
    void OnClickSpeedLvlup(bool bPlaySound);
    // bPlaySound false runs the same upgrade silently, which suits calls that do not come from a
    // tap.
    void OnClickIncomeLvlup(bool bPlaySound);
    void OnClickCarCountLvlup(bool bPlaySound);
    void OnClickLvlup();
    void OnClickSwitchPark();
    void OnClickOpenFormStation();
    void OnClickAd_Goldx2();
    void OnClickAd_EventBtn();
    void OnClickAd_TurnTable();
    void OnClickOpenGarage();
    void OnClickSetting();
    void OnClickBtnRepair();
    void OnClickRobberBtn();
    void OnClickGM();
    void OnClickGM_Lvlup();

    // Shows the event button with that offer (None: one drawn by the rows' weights).
    void ShowEventBtn(eEventBtnType eventBtnType);
    // Gold label and the three buttons' states.
    void RefreshGold();
    // The gold and diamond counters roll to what the player holds now.
    void RollCounters();
    void SetBtnState();
    // A tap on the park view at a screen point (pixels from the lower-left).
    void ClickScreen(glm::vec2 screenPos);

    // The world controller's way to open the garage (it owns the worlds).
    static void SetGarageOpener(std::function<void()> openGarage);

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Holds pointers to members, not to widgets. One static table can thus serve any instance, and
    // each widget is read at the time of use, after the bindings have filled it.
    struct QuickUpgrade {
        eParkBaseProp prop;
        engine::Image* FormMain::*img;
        engine::GameObject* FormMain::*goBtn;
        engine::GameObject* FormMain::*goRedDot;
        engine::Label* FormMain::*txtRate;
        engine::Label* FormMain::*txtCost;
        engine::GameObject* FormMain::*goCan;
        engine::GameObject* FormMain::*goCant;
    };
    static const std::array<QuickUpgrade, 3> kQuickUpgrades;

    void RegisterHandlers();
    void Subscribe();
    void DoQuickUpgrade(eParkBaseProp prop, bool bPlaySound);
    // Unlocks what the car count opens; returns the guide chain that introduces it (0: none), which
    // is asked for once the screen shows the new buttons.
    int32_t UnlockByCarCountLvl(int32_t nLvl);
    void LayoutUpgradeButtons();
    void RefreshAccount();
    void PlaceOnPark(engine::GameObject* target, std::optional<glm::vec2> viewport);

    // Per-frame work, in order.
    void UpdateEventBtn();
    void UpdateFlyBonus();
    void UpdateTap();
    // This step and the next two take the park by reference, so the caller must have found a
    // current park first.
    void UpdateSpeedUps(ScreenPark& park);
    void UpdateIndicators(ScreenPark& park);
    void UpdateManagerMode(ScreenPark& park);
    void ShowEventBtnUntil(float fShowSec);
    void TakeEventOffer(double fNextIntervalSec);
    // Returns seconds; Awake adds the value for index 0 to the current time.
    double EventInterval(size_t index) const;

    void FlyCustomerItem(const FlyCustomerItemData& data);
    void FlyDecorateItem(const FlyDecorateItemData& data);
    void ShowGainEff(const char* strTemplate);
    void ShowRobberBtn();

    // Holds the message bus handles for callbacks that capture this, so they must not be kept
    // anywhere that outlives the form.
    std::vector<engine::Subscription> subscriptions_;
    // Kept apart from the list because it comes from GameDataMgr's gold signal, not from the
    // message bus.
    engine::Subscription goldSubscription_;
};
