/*
 * Builds and refreshes the main form over the current park and carries out its button presses.
 * Awake registers the named handlers and subscribes to the message bus. Most changes then lead to
 * Dirty(true) and a full redraw in OnReset, while gold and diamond messages take shorter paths
 * through RefreshGold and RollCounters. The three quick upgrades share one table of member
 * pointers, kQuickUpgrades, which drives both their drawing and DoQuickUpgrade. Raising the car
 * count also climbs the unlock ladder in UnlockByCarCountLvl.
 */
#include "screens/FormMain.h"

#include <utility>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "park/FlyBonus.h"
#include "screens/GMCommands.h"
#include "screens/ScreenPark.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/MsgMgr.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"
#include "ui/RedDotMgr.h"
#include "ui/UIExtend.h"
#include "ui/widgets/NumberRoll.h"
#include "ui/widgets/RisingText.h"
#include "ui/widgets/ValueBar.h"

namespace {

constexpr int32_t kUpgradeSoundID = 3;
constexpr int32_t kAccountLvlupSoundID = 10;
constexpr int32_t kAccountLvlupGuide = 701;
constexpr int32_t kFirstGuide = 101;
constexpr float kFirstGuideDelay = 1.0f;

// A function-local static is built on first use, so the opener can be set before any FormMain
// exists, and every FormMain shares it.
std::function<void()>& GarageOpener() {
    static std::function<void()> openGarage;
    return openGarage;
}

}  // namespace

// Each row ties a park property to the widgets that show it. The entries are member pointers, read
// as this->*upgrade.txtRate, so one static table serves any instance. The order within a row must
// follow the fields of QuickUpgrade: the can, cant and red dot objects share a type, so a swap
// would still compile.
const std::array<FormMain::QuickUpgrade, 3> FormMain::kQuickUpgrades{{
    {eParkBaseProp::Speed, &FormMain::imgBtn_Speed, &FormMain::goLvlupBtn_Speed,
     &FormMain::goRedDotLvlup_Speed, &FormMain::txtRate_Speed, &FormMain::txtCost_Speed,
     &FormMain::goCanLvlup_Speed, &FormMain::goCantLvlup_Speed},
    {eParkBaseProp::Income, &FormMain::imgBtn_Income, &FormMain::goLvlupBtn_Income,
     &FormMain::goRedDotLvlup_Income, &FormMain::txtRate_Income, &FormMain::txtCost_Income,
     &FormMain::goCanLvlup_Income, &FormMain::goCantLvlup_Income},
    {eParkBaseProp::CarCount, &FormMain::imgBtn_CarCount, &FormMain::goLvlupBtn_CarCount,
     &FormMain::goRedDotLvlup_CarCount, &FormMain::txtRate_CarCount, &FormMain::txtCost_CarCount,
     &FormMain::goCanLvlup_CarCount, &FormMain::goCantLvlup_CarCount},
}};

void FormMain::SetGarageOpener(std::function<void()> openGarage) {
    GarageOpener() = std::move(openGarage);
}

void FormMain::Awake() {
    Form::Awake();
    RegisterHandlers();
    Subscribe();
    // The first event offer is timed from the moment the form wakes, not from when it is shown.
    dtEventNextShow = TimeHandler::Now().AddSeconds(EventInterval(0));
}

// The callbacks capture this, so their handles are kept in members of the form instead of being
// dropped here. A gold change rolls the counters and updates the upgrade buttons; a diamond change
// only rolls the counters.
void FormMain::Subscribe() {
    MsgMgr& bus = MsgMgr::Ins();
    subscriptions_.push_back(bus.Subscribe(GameMsg::Update_Main, [this] { Dirty(true); }));
    subscriptions_.push_back(bus.Subscribe(GameMsg::Update_Main_Gold, [this] { RefreshGold(); }));
    subscriptions_.push_back(bus.Subscribe(GameMsg::Update_Main_Diamond, [this] { RollCounters(); }));
    subscriptions_.push_back(bus.Subscribe<FlyCustomerItemData>(
        GameMsg::Main_FlyCustomerItem, [this](const FlyCustomerItemData& data) { FlyCustomerItem(data); }));
    subscriptions_.push_back(bus.Subscribe<FlyDecorateItemData>(
        GameMsg::Main_FlyDecorateItem, [this](const FlyDecorateItemData& data) { FlyDecorateItem(data); }));
    subscriptions_.push_back(bus.Subscribe(GameMsg::Main_ShowGetGoldEff, [this] { ShowGainEff("GetGold"); }));
    subscriptions_.push_back(
        bus.Subscribe(GameMsg::Main_ShowGetDiamondEff, [this] { ShowGainEff("GetDiamond"); }));
    subscriptions_.push_back(bus.Subscribe(GameMsg::Main_ShowRobberBtn, [this] { ShowRobberBtn(); }));
    goldSubscription_ = GameDataMgr::Ins().OnGetGold().Subscribe([this] { RefreshGold(); });
}

void FormMain::RegisterHandlers() {
    // Reads the button's optional bool. An argument of another type, or none, counts as true, so a
    // plain button plays the upgrade sound and only an explicit false silences it.
    auto flag = [](const engine::HandlerArgument& arg) {
        const bool* value = std::get_if<bool>(&arg);
        return value == nullptr || *value;
    };
    RegisterHandler("OnClickSpeedLvlup",
                    [this, flag](const engine::HandlerArgument& a) { OnClickSpeedLvlup(flag(a)); });
    RegisterHandler("OnClickIncomeLvlup",
                    [this, flag](const engine::HandlerArgument& a) { OnClickIncomeLvlup(flag(a)); });
    RegisterHandler("OnClickCarCountLvlup",
                    [this, flag](const engine::HandlerArgument& a) { OnClickCarCountLvlup(flag(a)); });
    const std::pair<const char*, void (FormMain::*)()> plain[] = {
        {"OnClickLvlup", &FormMain::OnClickLvlup},
        {"OnClickSwitchPark", &FormMain::OnClickSwitchPark},
        {"OnClickOpenFormStation", &FormMain::OnClickOpenFormStation},
        {"OnClickAd_Goldx2", &FormMain::OnClickAd_Goldx2},
        {"OnClickAd_EventBtn", &FormMain::OnClickAd_EventBtn},
        {"OnClickAd_TurnTable", &FormMain::OnClickAd_TurnTable},
        {"OnClickOpenGarage", &FormMain::OnClickOpenGarage},
        {"OnClickSetting", &FormMain::OnClickSetting},
        {"OnClickBtnRepair", &FormMain::OnClickBtnRepair},
        {"OnClickRobberBtn", &FormMain::OnClickRobberBtn},
        {"OnClickGM", &FormMain::OnClickGM},
        {"OnClickGM_Lvlup", &FormMain::OnClickGM_Lvlup},
    };
    // The member pointer is copied into the lambda, because the table is a local array that is
    // gone by the time a button is pressed.
    for (const auto& [name, method] : plain)
        RegisterHandler(name, [this, method = method] { (this->*method)(); });
    // The flying bonus's own button.
    RegisterHandler("OnClickFlyBonus", [this] {
        // Tested at the press rather than at registration, so the handler exists even when no
        // bonus is attached.
        if (flyBonus != nullptr)
            flyBonus->OnClickBonus();
    });
}

void FormMain::OnShow() {
    UIExtend::SetActive(goLvlup1, false);
    UIExtend::SetActive(goGM, false);
    if (flyGetDecorate != nullptr)
        flyGetDecorate->gameObject().SetActive(false);
    GameDataMgr& data = GameDataMgr::Ins();
    data.CheckOfflineReward();
    // FormAdTask opens by itself only when a reward is waiting there and the form isn't active
    // already.
    if (!FormMgr::Ins().IsFormActive("FormAdTask") && data.IsHaveAdTaskRewardGet())
        FormMgr::Ins().pushPopForm("FormAdTask", {});
}

void FormMain::OnReset() {
    // Levels, costs and the shed's position all belong to the current park, so without one the
    // whole redraw is skipped, counters included.
    ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    // Runs before the layout, which reads whether AllPropLvlupBtn is unlocked.
    ToolsMgr::CheckFuncUnlock();
    LayoutUpgradeButtons();
    RollCounters();
    for (const QuickUpgrade& upgrade : kQuickUpgrades) {
        // The figure after the x is the property's level, not a multiplier taken from the economy:
        // level 7 reads x7.
        UIExtend::SetText(this->*upgrade.txtRate,
                          "x" + std::to_string(data.GetParkPropLvl(park->ParkID(), upgrade.prop)));
        UIExtend::SetText(this->*upgrade.txtCost,
                          ToolsMgr::CountToKorM(data.GetParkPropLvlupCost(park->ParkID(), upgrade.prop)));
    }
    SetBtnState();
    RefreshAccount();
    data.RefreshFunUnlockBtns();
    // Asked for on every redraw with a park; this form keeps no record of whether the guide has
    // been shown.
    ToolsMgr::ShowGuide(kFirstGuide, kFirstGuideDelay);
    // The position is optional; when the park gives none, the button stays where it was.
    PlaceOnPark(goBtnShed, park->ShedViewportPos());
    RedDotMgr::Ins().NotifyAll();
}

// Until AllPropLvlupBtn is unlocked the car count button stands alone at x 0. Afterwards it moves
// to kCarCountBtnX, 320, and the speed and income buttons appear.
void FormMain::LayoutUpgradeButtons() {
    const bool bAll = GameDataMgr::Ins().IsFuncUnlock(eFuncUnlock::AllPropLvlupBtn);
    UIExtend::SetActive(goLvlupBtn_Speed, bAll);
    UIExtend::SetActive(goLvlupBtn_Income, bAll);
    if (goLvlupBtn_CarCount == nullptr)
        return;
    goLvlupBtn_CarCount->SetActive(true);
    // Only x is replaced; the y and z set in the layout are kept.
    glm::vec3 pos = goLvlupBtn_CarCount->transform().localPosition();
    pos.x = bAll ? kCarCountBtnX : 0.0f;
    goLvlupBtn_CarCount->transform().SetLocalPosition(pos);
}

void FormMain::RefreshAccount() {
    GameDataMgr& data = GameDataMgr::Ins();
    const bool bCan = data.IsCanAccountLvlup();
    UIExtend::SetActive(goCanAccountLvlup, bCan);
    UIExtend::SetActive(goCantAccountLvlup, !bCan);
    if (bCan)
        ToolsMgr::ShowGuide(kAccountLvlupGuide, 0.0f);
    // The cost comes first and the experience held second, the reverse of the text below: 152 held
    // of 230 needed passes 230, 152 here and reads 152/230 there.
    UIExtend::SetBar(sliderExp, static_cast<float>(data.AccountLvlupExpCost()), static_cast<float>(data.Exp()));
    UIExtend::SetText(
        txtExp, ToolsMgr::CountToKorM(data.Exp()) + "/" + ToolsMgr::CountToKorM(data.AccountLvlupExpCost()));
    UIExtend::SetText(txtAccountLvl, Localization::Get("str_accountLvl") + std::to_string(data.AccountLvl()));
}

// The buttons are refreshed along with the counter because new gold can change which upgrades are
// within reach.
void FormMain::RefreshGold() {
    RollCounters();
    SetBtnState();
}

void FormMain::RollCounters() {
    const std::pair<engine::Label*, double> counters[] = {{txtGold, GameDataMgr::Ins().Gold()},
                                                          {txtDiamond, GameDataMgr::Ins().Diamond()}};
    for (const auto& [label, value] : counters) {
        if (label == nullptr)
            continue;
        NumberRoll& roll = NumberRoll::On(*label);
        // The format is set only when the label's roll has none, so repeated refreshes reuse it.
        // It has to be in place before RollTo starts drawing numbers.
        if (!roll.format)
            roll.format = [](double shown) { return ToolsMgr::CountToKorM(shown); };
        roll.RollTo(value);
    }
}

// Two separate questions decide the look. Whether the upgrade would succeed now sets the grey tint
// and the red dot, which are opposites; whether the level is at its maximum picks between the can
// and cant objects. An upgrade refused below the maximum is therefore grey but still shows its can
// object.
void FormMain::SetBtnState() {
    ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    for (const QuickUpgrade& upgrade : kQuickUpgrades) {
        const bool bCan =
            data.IsParkPropCanLvlup(park->ParkID(), upgrade.prop, false) == eResultType::Success;
        const bool bMax = data.IsParkPropLvlMax(park->ParkID(), upgrade.prop);
        UIExtend::setGray(this->*upgrade.img, !bCan);
        UIExtend::SetActive(this->*upgrade.goRedDot, bCan);
        UIExtend::SetActive(this->*upgrade.goCan, !bMax);
        UIExtend::SetActive(this->*upgrade.goCant, bMax);
    }
}

void FormMain::OnClickSpeedLvlup(bool bPlaySound) {
    DoQuickUpgrade(eParkBaseProp::Speed, bPlaySound);
}

void FormMain::OnClickIncomeLvlup(bool bPlaySound) {
    DoQuickUpgrade(eParkBaseProp::Income, bPlaySound);
}

void FormMain::OnClickCarCountLvlup(bool bPlaySound) {
    DoQuickUpgrade(eParkBaseProp::CarCount, bPlaySound);
}

// All three upgrade buttons end here. The order matters: the upgrade is made first, then the car
// count's message and unlocks follow, then the redraw is requested, and the guide is asked for
// last. A refused upgrade returns before any sound, floating text or redraw.
void FormMain::DoQuickUpgrade(eParkBaseProp prop, bool bPlaySound) {
    ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    const int32_t nParkID = park->ParkID();
    GameDataMgr& data = GameDataMgr::Ins();
    if (data.DoParkLvlup(nParkID, prop, true) != eResultType::Success)
        return;
    if (bPlaySound)
        GameSoundMgr::Ins().PlaySound(kUpgradeSoundID);
    // Finds the row of the raised property and lets a "+1" rise from its level label, if that
    // label is set.
    for (const QuickUpgrade& upgrade : kQuickUpgrades)
        if (upgrade.prop == prop && this->*upgrade.txtRate != nullptr)
            RisingText::From(*(this->*upgrade.txtRate), "+1");
    int32_t nGuide = 0;
    if (prop == eParkBaseProp::CarCount) {
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, nParkID);
        ToolsMgr::CheckFuncUnlock();
        // Read after the upgrade, so this is the level just reached, the one the ladder is keyed
        // by.
        nGuide = UnlockByCarCountLvl(data.GetParkPropLvl(nParkID, eParkBaseProp::CarCount));
    }
    Dirty(true);
    if (nGuide != 0)
        ToolsMgr::ShowGuide(nGuide, 0.0f);
}

// Looks for the step whose level equals nLvl exactly. Reaching 3 unlocks StationBtn and returns
// guide 501; reaching 7 unlocks two functions and returns 601; 10 matches no step and returns 0.
// Steps below nLvl aren't made up for, so the method has to be called at each level as it is
// reached.
int32_t FormMain::UnlockByCarCountLvl(int32_t nLvl) {
    struct Step {
        int32_t nLvl;
        std::vector<eFuncUnlock> funcs;
        int32_t nGuide;  // 0: none
    };
    // Static, so the vectors are built once, on the first call. Each level appears once, since the
    // search stops at its first match.
    static const std::vector<Step> kLadder{
        {2, {eFuncUnlock::AllPropLvlupBtn}, 0}, {3, {eFuncUnlock::StationBtn}, 501},
        {4, {eFuncUnlock::GarageBtn}, 301},     {5, {eFuncUnlock::EventBtn}, 0},
        {6, {eFuncUnlock::MapBtn}, 1001},       {7, {eFuncUnlock::Goldx2Btn, eFuncUnlock::TurnTableBtn}, 601},
        {8, {eFuncUnlock::RoadBroken}, 0},      {9, {eFuncUnlock::Manager, eFuncUnlock::ExMode}, 1101},
    };
    GameDataMgr& data = GameDataMgr::Ins();
    for (const Step& step : kLadder) {
        if (step.nLvl != nLvl)
            continue;
        for (eFuncUnlock func : step.funcs)
            data.UnlockFunc(func);
        // Two levels do more than unlock: 4, which opens the garage button, also makes the free
        // car draw due, and 5, which opens the event button, shows it at once with the double
        // speed offer.
        if (nLvl == 4)
            data.ReachDrawCarFreeTime();
        if (nLvl == 5)
            ShowEventBtn(eEventBtnType::Speedx2);
        return step.nGuide;
    }
    return 0;
}

void FormMain::OnClickLvlup() {
    // A refused level-up leaves the screen as it is, without sound or redraw.
    if (!GameDataMgr::Ins().DoAccountLvlup())
        return;
    GameSoundMgr::Ins().PlaySound(kAccountLvlupSoundID);
    Dirty(true);
}

// This button and the others that only open a form name it by string and pass it an empty
// FormParam; the opened form gets nothing from here.
void FormMain::OnClickSwitchPark() {
    FormMgr::Ins().pushPopForm("FormSwitchPark", {});
}

void FormMain::OnClickOpenFormStation() {
    FormMgr::Ins().pushPopForm("FormStation", {});
}

void FormMain::OnClickAd_Goldx2() {
    FormMgr::Ins().pushPopForm("FormAdGoldx2", {});
}

void FormMain::OnClickAd_TurnTable() {
    FormMgr::Ins().pushPopForm("FormTurnTable", {});
}

void FormMain::OnClickOpenGarage() {
    // Calling an empty std::function throws, so the press does nothing until an opener has been
    // set.
    if (GarageOpener())
        GarageOpener()();
}

void FormMain::OnClickSetting() {
    FormMgr::Ins().pushPopForm("FormSetting", {});
}

void FormMain::OnClickBtnRepair() {
    FormMgr::Ins().pushPopForm("FormRepair", {});
}

void FormMain::OnClickRobberBtn() {
    // The press is handled by the park; without a current park it is ignored.
    if (ScreenPark* park = ScreenPark::Current())
        park->OnClickRobber();
}

void FormMain::OnClickGM() {
    FormMgr::Ins().pushPopForm("FormGM", {});
}

void FormMain::OnClickGM_Lvlup() {
    GMCommands::AccountLvlup();
    // Requested without checking a result, so the form redraws whatever the command did.
    Dirty(true);
}

// Moves a button to a point on the park view, then pushes it back inside the screen. A null target
// or an empty position changes nothing. The clamping needs a canvas and a rect transform; lacking
// either, the button keeps the unclamped position.
void FormMain::PlaceOnPark(engine::GameObject* target, std::optional<glm::vec2> viewport) {
    if (target == nullptr || !viewport)
        return;
    target->transform().SetPosition(ToolsMgr::GetUIPosFromViewportPos(*viewport));
    ToolsMgr::SetZToZero(target->transform());
    // A building near the park's edge keeps its button whole on the screen.
    const engine::Canvas* canvas = engine::Canvas::Of(*target);
    if (canvas == nullptr || target->rectTransform() == nullptr)
        return;
    // The rectangle is x, y, width and height, so it has to be read after the move above; measured
    // earlier, it would describe the old place.
    const glm::vec4 rect = engine::Canvas::ScreenRect(*target->rectTransform());
    const glm::vec2 screen = canvas->screenSize();
    const glm::vec2 low(rect.x, rect.y), high(rect.x + rect.z, rect.y + rect.w);
    // The first term pushes right or up by what sticks out at the low edges, the second back by
    // what passes the high ones. On a screen 1080 wide, a button from -30 to 90 shifts by +30 and
    // one from 1000 to 1120 by -40; one wholly inside shifts by 0.
    const glm::vec2 shift = glm::max(-low, glm::vec2(0.0f)) - glm::max(high - screen, glm::vec2(0.0f));
    target->transform().SetPosition(target->transform().position() + glm::vec3(shift, 0.0f));
}

// Binds names to the form's fields. The rows are grouped by field type, because an array of member
// pointers holds a single type. A new widget needs a row in the table of its type; a field that
// isn't bound keeps its default, null for the pointers.
void FormMain::Register(engine::ComponentRegistry& registry) {
    auto form = RegisterForm<FormMain>(registry, "FormMain");
    const std::pair<const char*, engine::Image * FormMain::*> images[] = {
        {"imgBtn_Speed", &FormMain::imgBtn_Speed},       {"imgBtn_Income", &FormMain::imgBtn_Income},
        {"imgBtn_CarCount", &FormMain::imgBtn_CarCount}, {"imgEventBtnIcon", &FormMain::imgEventBtnIcon},
        {"imgEventBtnBg1", &FormMain::imgEventBtnBg1},   {"imgEventBtnBg2", &FormMain::imgEventBtnBg2},
        {"imgEventBtnBg3", &FormMain::imgEventBtnBg3},   {"flyGetDecorate", &FormMain::flyGetDecorate},
    };
    for (const auto& [name, member] : images)
        form.Reference(name, member);
    const std::pair<const char*, engine::Label * FormMain::*> labels[] = {
        {"txtGold", &FormMain::txtGold},
        {"txtDiamond", &FormMain::txtDiamond},
        {"txtAccountLvl", &FormMain::txtAccountLvl},
        {"txtExp", &FormMain::txtExp},
        {"txtEff_Speedx2", &FormMain::txtEff_Speedx2},
        {"txtEff_Expx2", &FormMain::txtEff_Expx2},
        {"txtRate_Speed", &FormMain::txtRate_Speed},
        {"txtRate_Income", &FormMain::txtRate_Income},
        {"txtRate_CarCount", &FormMain::txtRate_CarCount},
        {"txtCost_Speed", &FormMain::txtCost_Speed},
        {"txtCost_Income", &FormMain::txtCost_Income},
        {"txtCost_CarCount", &FormMain::txtCost_CarCount},
        {"txtGoldx2RemainTime", &FormMain::txtGoldx2RemainTime},
        {"txtEventBtnDesc", &FormMain::txtEventBtnDesc},
        {"txtTimeDrawCarFree", &FormMain::txtTimeDrawCarFree},
        {"txtTimer_Manager", &FormMain::txtTimer_Manager},
        {"txtTimer_ExMode", &FormMain::txtTimer_ExMode},
    };
    for (const auto& [name, member] : labels)
        form.Reference(name, member);
    // These fields have types with no table of their own, so they are bound one by one.
    form.Reference("flyBonus", &FormMain::flyBonus);
    form.Reference("sliderExp", &FormMain::sliderExp);
    form.Reference("sliderEventBtn", &FormMain::sliderEventBtn);
    const std::pair<const char*, engine::GameObject * FormMain::*> objects[] = {
        {"goLvlupBtn_Speed", &FormMain::goLvlupBtn_Speed},
        {"goLvlupBtn_Income", &FormMain::goLvlupBtn_Income},
        {"goLvlupBtn_CarCount", &FormMain::goLvlupBtn_CarCount},
        {"goRedDotLvlup_Speed", &FormMain::goRedDotLvlup_Speed},
        {"goRedDotLvlup_Income", &FormMain::goRedDotLvlup_Income},
        {"goRedDotLvlup_CarCount", &FormMain::goRedDotLvlup_CarCount},
        {"goCanLvlup_Speed", &FormMain::goCanLvlup_Speed},
        {"goCanLvlup_Income", &FormMain::goCanLvlup_Income},
        {"goCanLvlup_CarCount", &FormMain::goCanLvlup_CarCount},
        {"goCantLvlup_Speed", &FormMain::goCantLvlup_Speed},
        {"goCantLvlup_Income", &FormMain::goCantLvlup_Income},
        {"goCantLvlup_CarCount", &FormMain::goCantLvlup_CarCount},
        {"goCanAccountLvlup", &FormMain::goCanAccountLvlup},
        {"goCantAccountLvlup", &FormMain::goCantAccountLvlup},
        {"goBtnRepair", &FormMain::goBtnRepair},
        {"goEventBtn", &FormMain::goEventBtn},
        {"goEventBtn_AdIcon", &FormMain::goEventBtn_AdIcon},
        {"goEff_Expx2", &FormMain::goEff_Expx2},
        {"goEff_Goldx2", &FormMain::goEff_Goldx2},
        {"goEff_Speedx2", &FormMain::goEff_Speedx2},
        {"goCanDrawCarFree", &FormMain::goCanDrawCarFree},
        {"goCantDrawCarFree", &FormMain::goCantDrawCarFree},
        {"goLvlup1", &FormMain::goLvlup1},
        {"goGM", &FormMain::goGM},
        {"goGuideClickBtns", &FormMain::goGuideClickBtns},
        {"goBtnRobber", &FormMain::goBtnRobber},
        {"goBtnShed", &FormMain::goBtnShed},
        {"goManager", &FormMain::goManager},
        {"goExMode", &FormMain::goExMode},
    };
    for (const auto& [name, member] : objects)
        form.Reference(name, member);
    const std::pair<const char*, glm::vec4 FormMain::*> colours[] = {
        {"clrBg1_Exp", &FormMain::clrBg1_Exp},     {"clrBg2_Exp", &FormMain::clrBg2_Exp},
        {"clrBg3_Exp", &FormMain::clrBg3_Exp},     {"clrBg1_Speed", &FormMain::clrBg1_Speed},
        {"clrBg2_Speed", &FormMain::clrBg2_Speed}, {"clrBg3_Speed", &FormMain::clrBg3_Speed},
    };
    // Colours go through Colour rather than Reference, since they are plain values and not
    // pointers to objects.
    for (const auto& [name, member] : colours)
        form.Colour(name, member);
}
