/*
 * Drives the main form once per frame: timers, taps, indicators and the automatic play of manager
 * mode. Update does nothing without a current park, so the event button and the flying bonus stand
 * still then too. Taps and manager mode both work by filling the two speed-up timers, which
 * UpdateSpeedUps drains and passes to the park as on or off. Manager mode also buys upgrades,
 * partly through the same click handlers a player would use.
 */
#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "park/FlyBonus.h"
#include "screens/FormMain.h"
#include "screens/ScreenPark.h"
#include "services/GameSoundMgr.h"
#include "services/MsgMgr.h"
#include "services/ResMgr.h"
#include "services/TimeHandler.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"
#include "services/VibrateController.h"
#include "ui/FormMgr.h"
#include "ui/UIExtend.h"

namespace {

constexpr int32_t kTapSoundID = 2;
constexpr int64_t kTapVibrateMs = 10;
constexpr int32_t kTapVibrateAmplitude = 150;
constexpr int32_t kCarGuideStep = 201;
constexpr int32_t kRepairGuideStep = 901;

// The text is written only while time remains; at zero the object is hidden and the label keeps
// its last text.
void ShowTimer(engine::GameObject* goShown, engine::Label* txtTime, eTimerName timer) {
    const float fRemain = TimerMgr::Ins().GetTimerRemainTime(timer);
    UIExtend::SetActive(goShown, fRemain > 0.0f);
    if (fRemain > 0.0f)
        UIExtend::SetText(txtTime, ToolsMgr::getTimeStrOfTimeSpan(engine::TimeSpan::FromSeconds(fRemain)));
}

}  // namespace

void FormMain::Update() {
    ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    const bool bGoldx2 = data.IsInAdGoldx2();
    if (txtGoldx2RemainTime != nullptr) {
        txtGoldx2RemainTime->gameObject().SetActive(bGoldx2);
        if (bGoldx2)
            txtGoldx2RemainTime->SetText(ToolsMgr::GetDeltaTimeStrFromNow(data.DtAdGoldx2End()));
    }
    UpdateEventBtn();
    UpdateFlyBonus();
    // Taps are read before UpdateSpeedUps, so they take effect in the same frame. Timers refilled
    // by UpdateManagerMode count from the next frame.
    UpdateTap();
    UpdateSpeedUps(*park);
    UpdateIndicators(*park);
    UpdateManagerMode(*park);
}

void FormMain::UpdateFlyBonus() {
    if (flyBonus == nullptr)
        return;
    // The countdown goes on even while a bonus is on screen or the account level is too low.
    if (flyBonus->fTimerFlyBonesNextShow > 0.0f)
        flyBonus->fTimerFlyBonesNextShow -= engine::Engine::Current().time().deltaTime();
    GameDataMgr& data = GameDataMgr::Ins();
    if (flyBonus->gameObject().activeSelf() || flyBonus->fTimerFlyBonesNextShow > 0.0f ||
        data.AccountLvl() < kFlyBonusAccountLvl)
        return;
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    engine::Random& random = engine::Engine::Current().random();
    // A failed roll leaves the timer at or below zero, so the chance is taken again on the next
    // frame. flyBonusProb is therefore a chance per frame, unlike the event button's.
    if (global == nullptr || random.Value() >= global->flyBonusProb)
        return;
    // The first bonus of a player is Gold_Large; once the flag below is set, later ones are one of
    // the two Ad kinds, split at 0.5.
    eFlyBonusType type = eFlyBonusType::Gold_Large;
    if (data.FirstFlyBonus())
        type = random.Value() < 0.5f ? eFlyBonusType::Gold_Ad_Small : eFlyBonusType::Gold_Ad_Large;
    flyBonus->Init(type);
    data.SetFirstFlyBonus(true);
}

void FormMain::UpdateTap() {
    engine::EventSystem& events = engine::EventSystem::Current();
    // A press that lands on an interface object belongs to that object and does not count as a tap
    // on the screen.
    if (!events.primaryPointerDownThisFrame() || events.IsPointerOverGameObject(0))
        return;
    // UpdateIndicators sets this object later in the frame, so the state read here is the one left
    // by the previous frame.
    if (goGuideClickBtns != nullptr && goGuideClickBtns->activeSelf())
        return;
    ClickScreen(events.primaryPressPosition());
}

void FormMain::ClickScreen(glm::vec2 screenPos) {
    GameSoundMgr::Ins().PlaySound(kTapSoundID);
    VibrateController::DoVibrate(kTapVibrateMs, kTapVibrateAmplitude);
    if (engine::GameObject* eff =
            ResMgr::Ins().GetInstantiateFromPool("ClickEff", &gameObject(), ResouceType::TemplateItem)) {
        eff->transform().SetPosition(engine::Canvas::ScreenToWorldPoint(screenPos));
        ToolsMgr::SetZToZero(eff->transform());
    }
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    // On a screen 1080 wide the border is 540: a tap at 700 speeds up cars, one at exactly 540
    // customers. Without a canvas the border is 0, so a tap at a positive x goes to the cars.
    const float fHalfWidth = canvas != nullptr ? canvas->screenSize().x * 0.5f : 0.0f;
    if (screenPos.x > fHalfWidth)
        fSpeedUpTimer_Car = fSpeedUpTime;
    else
        fSpeedUpTimer_Customer = fSpeedUpTime;
}

void FormMain::UpdateSpeedUps(ScreenPark& park) {
    const float dt = engine::Engine::Current().time().deltaTime();
    // Returns true for the frame in which the timer runs out: 0.02 left with a dt of 0.03 gives
    // true and -0.01, and the next call resets it to 0 and returns false. The park is told in both
    // cases, so false ends the speed-up.
    auto tick = [dt](float& timer) {
        if (timer > 0.0f) {
            timer -= dt;
            return true;
        }
        timer = 0.0f;
        return false;
    };
    park.DoManualCustomerSpeedUp(tick(fSpeedUpTimer_Customer));
    park.DoManualCarSpeedUp(tick(fSpeedUpTimer_Car));
}

void FormMain::UpdateIndicators(ScreenPark& park) {
    GameDataMgr& data = GameDataMgr::Ins();
    UIExtend::SetActive(goEff_Expx2, data.IsInEventAd_Expx2());
    UIExtend::SetActive(goEff_Goldx2, data.IsInAdGoldx2());
    UIExtend::SetActive(goEff_Speedx2, data.IsInEventAd_Speedx2());
    if (data.IsInEventAd_Speedx2())
        UIExtend::SetText(txtEff_Speedx2, ToolsMgr::GetDeltaTimeStrFromNow(data.DtEventEnd_Speedx2()));
    if (data.IsInEventAd_Expx2())
        UIExtend::SetText(txtEff_Expx2, ToolsMgr::GetDeltaTimeStrFromNow(data.DtEventEnd_Expx2()));

    UIExtend::SetText(txtTimeDrawCarFree, ToolsMgr::GetDeltaTimeStrFromNow(data.DtDrawCarFree()));
    const bool bFree = data.CanDrawFreeNow();
    UIExtend::SetActive(goCanDrawCarFree, bFree);
    UIExtend::SetActive(goCantDrawCarFree, !bFree);

    UIExtend::SetActive(goBtnRepair, park.IsInBrokenState());
    ShowTimer(goManager, txtTimer_Manager, eTimerName::Station_Manager);
    ShowTimer(goExMode, txtTimer_ExMode, eTimerName::Station_ExMode);
    UIExtend::SetActive(goGuideClickBtns, GameSetting::Current().bShowGuide &&
                                              FormMgr::Ins().HasFormGuide() &&
                                              !data.IsGuideDataShowed(kCarGuideStep));
    UIExtend::SetActive(goBtnRobber, park.IsRobberActive());
    // Asked again each frame for as long as the road is broken and no other form is on top.
    if (park.IsInBrokenState() && FormMgr::Ins().IsTopFormInStack("FormMain"))
        ToolsMgr::ShowGuide(kRepairGuideStep, 0.0f);
}

// Works only on frames whose count divides by kManagerFrameStep. For an unbroken speed-up,
// fSpeedUpTime has to outlast that gap: a step of 30 at 60 frames a second is half a second.
void FormMain::UpdateManagerMode(ScreenPark& park) {
    if (engine::Engine::Current().time().frameCount() % kManagerFrameStep != 0)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.IsInManagerMode())
        return;
    fSpeedUpTimer_Customer = fSpeedUpTime;
    fSpeedUpTimer_Car = fSpeedUpTime;
    if (park.IsRobberActive())
        OnClickRobberBtn();
    const int32_t nParkID = park.ParkID();
    // Asked afresh before each purchase, because an earlier one may change the answer for the
    // next. The order of the calls below is thus the order of priority, with one attempt per
    // property in a pass.
    auto canLvlup = [&](eParkBaseProp prop) {
        return data.IsParkPropCanLvlup(nParkID, prop, false) == eResultType::Success;
    };
    if (canLvlup(eParkBaseProp::CarCount))
        OnClickCarCountLvlup(false);
    if (canLvlup(eParkBaseProp::Speed))
        OnClickSpeedLvlup(false);
    if (canLvlup(eParkBaseProp::Income))
        OnClickIncomeLvlup(false);

    auto buy = [&](eParkBaseProp prop) {
        return canLvlup(prop) && data.DoParkLvlup(nParkID, prop, true) == eResultType::Success;
    };
    // Station and queue purchases only note the change, so that one Dirty call at the end serves
    // the whole group.
    bool bChanged = false;
    if (buy(eParkBaseProp::Station)) {
        park.EnterStationCustomer();
        bChanged = true;
    }
    if (buy(eParkBaseProp::Queue))
        bChanged = true;
    if (buy(eParkBaseProp::Customer)) {
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Customer, nParkID);
        Dirty(true);
    } else if (bChanged) {
        Dirty(true);
    }
}
