/*
 * Draws whichever of the pop-up's four panels is open and carries out the purchases made on it.
 * Button clicks arrive through handlers registered by name; a purchase that succeeds changes
 * GameDataMgr or TimerMgr, then either marks the form dirty or, for some decoration steps, closes
 * it. OnReset takes the park from the screen into nCurParkID before the refresh methods, which
 * read that field, fill the panel chosen by nCurPanelIndex. Purchases ask ScreenPark for the park
 * again instead of using the stored ID. The two diamond modes share one refresh and one purchase
 * path, told apart by a ModePanel record.
 */
#include "screens/FormStation.h"

#include <iterator>
#include <string>
#include <utility>

#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/SDKMgr.h"
#include "screens/ScreenPark.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/MsgMgr.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"
#include "ui/RedDotMgr.h"
#include "ui/UIExtend.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TabGroup.h"

namespace {

// Played once a station property or a decoration step has succeeded; buying mode time does not
// play it.
constexpr int32_t kUpgradeSoundID = 3;
constexpr int kDecorateCount = 5;
// The order is that of the rows in the layout lists and of the values array in
// RefreshStationPanel, so the three must change together.
constexpr eParkBaseProp kStationProps[3] = {eParkBaseProp::Station, eParkBaseProp::Queue,
                                            eParkBaseProp::Customer};
// Indexed by the numeric value of eDecorateType, like kDecorateRaises. The {0} takes the park ID:
// entry 1 in park 2 gives "LightLvlup_ParkID_2".
constexpr const char* kDecorateAdParams[kDecorateCount] = {
    "SpeedUpAreaLvlup_ParkID_{0}", "LightLvlup_ParkID_{0}", "CupLvlup_ParkID_{0}", "BalloonLvlup_ParkID_{0}",
    "StatueLvlup_ParkID_{0}"};
// What each decoration raises: the strip and the light and balloon speed the cars, the trophy and the
// statue add to the gold of a round.
constexpr const char* kDecorateRaises[kDecorateCount] = {"str_speed", "str_speed", "str_income", "str_speed",
                                                         "str_income"};

// Gives null for an index past the end, so a layout that fills a list only partly never causes a
// read out of bounds.
engine::GameObject* At(const std::vector<engine::GameObject*>& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// The lists hold objects, not labels, so the Label component is looked up at each write. A missing
// entry is skipped.
void Text(const std::vector<engine::GameObject*>& list, size_t index, std::string text) {
    if (engine::GameObject* object = At(list, index))
        UIExtend::SetText(object->GetComponent<engine::Label>(), std::move(text));
}

// A missing entry reaches UIExtend::SetActive as null.
void ShowAt(const std::vector<engine::GameObject*>& list, size_t index, bool show) {
    UIExtend::SetActive(At(list, index), show);
}

// Shows or hides the sibling named `name` of `object` (nothing when either is missing).
void ShowSibling(const engine::GameObject* object, const char* name, bool show) {
    if (object != nullptr && object->parent() != nullptr)
        UIExtend::SetActive(object->parent()->Find(name), show);
}

// Takes a fraction, not a percentage: 0.25 gives "+25%".
std::string Percent(float fParam) {
    return engine::Format("+{0}%", fParam * 100.0f);
}

// Asks for the global row at each call and falls back to a value-initialized record when there is
// none, so callers can read fields without a null test. The fallback is static because a reference
// to it is returned.
const GlobalConfigData& Global() {
    static const GlobalConfigData none{};
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    return global != nullptr ? *global : none;
}

}  // namespace

// The entries are matched by position to the fields of ModePanel. The three labels share one type,
// as do the two flags, so swapping them would still compile and write to the wrong widget. The
// lambdas capture nothing, which lets them convert to plain function pointers, and they read game
// data and configuration only when called, not when this static is built.
const FormStation::ModePanel FormStation::kManager{
    &FormStation::manager_txtDiamond,
    &FormStation::manager_txtTime,
    &FormStation::manager_txtAddTimeDesc,
    &FormStation::manager_imgBtn,
    &FormStation::manager_FreeFlag,
    &FormStation::manager_DiamondFlag,
    eTimerName::Station_Manager,
    [] { return GameDataMgr::Ins().bFirstManagerBuyed(); },
    [] { GameDataMgr::Ins().SetbFirstManagerBuyed(true); },
    [] { return Global().managerCostDiamond; },
    [] { return Global().managerAddMin; },
    SubEventId::Cost_BuyManager,
    "Cost_BuyManager",
};

// Has its own timer and its own first-purchase flag, so using the free trial of one mode leaves
// that of the other untouched.
const FormStation::ModePanel FormStation::kExMode{
    &FormStation::exMode_txtDiamond,
    &FormStation::exMode_txtTime,
    &FormStation::exMode_txtAddTimeDesc,
    &FormStation::exMode_imgBtn,
    &FormStation::exMode_FreeFlag,
    &FormStation::exMode_DiamondFlag,
    eTimerName::Station_ExMode,
    [] { return GameDataMgr::Ins().bFirstExModeBuyed(); },
    [] { GameDataMgr::Ins().SetbFirstExModeBuyed(true); },
    [] { return Global().exmodeCostDiamond; },
    [] { return Global().exmodeAddMin; },
    SubEventId::Cost_BuyExMode,
    "Cost_BuyExMode",
};

void FormStation::Awake() {
    Form::Awake();
    RegisterHandlers();
    // The new index is stored before the form is marked dirty, so the redraw that follows already
    // sees the chosen tab.
    if (tabGroup != nullptr)
        tabGroup->AddChangeListener([this](int index) {
            nCurPanelIndex = index;
            Dirty(true);
        });
    // Gold decides which station buttons are affordable, so a change redraws those rows directly,
    // whichever tab is open, without a full reset. An inactive form skips the work and catches up
    // in OnReset. The callbacks capture this, and their handles are kept in the form's own
    // subscriptions_.
    subscriptions_.push_back(GameDataMgr::Ins().OnGetGold().Subscribe([this] {
        if (gameObject().activeInHierarchy())
            RefreshStationPanel();
    }));
    subscriptions_.push_back(MsgMgr::Ins().Subscribe(GameMsg::Update_Station, [this] { Dirty(true); }));
}

// Handlers are bound by string, so renaming a method here does not change the name it is
// registered under.
void FormStation::RegisterHandlers() {
    RegisterHandler("OnClickPropLvlup_Station", [this] { OnClickPropLvlup_Station(); });
    RegisterHandler("OnClickPropLvlup_Queue", [this] { OnClickPropLvlup_Queue(); });
    RegisterHandler("OnClickPropLvlup_Customer", [this] { OnClickPropLvlup_Customer(); });
    RegisterHandler("Manager_OnClickBuyManager", [this] { Manager_OnClickBuyManager(); });
    RegisterHandler("ExMode_OnClickBuyExMode", [this] { ExMode_OnClickBuyExMode(); });
    const std::pair<const char*, eDecorateType> decorations[kDecorateCount] = {
        {"OnClickDecoLvlup_SpeedUpArea", eDecorateType::SpeedUpArea},
        {"OnClickDecoLvlup_Light", eDecorateType::Light},
        {"OnClickDecoLvlup_Cup", eDecorateType::Cup},
        {"OnClickDecoLvlup_Ball", eDecorateType::Ball},
        {"OnClickDecoLvlup_Statue", eDecorateType::Statue},
    };
    // The initializer in the capture copies the decoration type into each handler; C++17 does not
    // let a lambda capture a structured binding directly.
    for (const auto& [name, type] : decorations)
        RegisterHandler(name, [this, type = type](const engine::HandlerArgument& arg) {
            // Only an argument that holds the bool true selects the advertisement route. Any other
            // kind of argument counts as false and levels at once.
            const bool* bAd = std::get_if<bool>(&arg);
            OnClickDecoLvlup(type, bAd != nullptr && *bAd);
        });
}

void FormStation::OnReset() {
    // Exactly the panel whose index equals nCurPanelIndex is shown; an index with no panel hides
    // them all.
    for (size_t i = 0; i < listPanels.size(); ++i)
        UIExtend::SetActive(listPanels[i], static_cast<int>(i) == nCurPanelIndex);
    const GameDataMgr& data = GameDataMgr::Ins();
    if (tabGroup != nullptr) {
        const auto& tabs = tabGroup->listTabs;
        // The size tests let a tab group with fewer tabs pass. The ex-mode tab needs both its
        // unlock and a build setting that is not oversea, while the manager tab needs only its
        // unlock.
        if (tabs.size() > kManagerPanel)
            tabs[kManagerPanel]->gameObject().SetActive(data.IsFuncUnlock(eFuncUnlock::Manager));
        if (tabs.size() > kExModePanel)
            tabs[kExModePanel]->gameObject().SetActive(!GameSetting::Current().bOversea &&
                                                       data.IsFuncUnlock(eFuncUnlock::ExMode));
    }
    // Without a park the panels and tabs are already switched, but their contents and nCurParkID
    // stay as they were.
    const ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    nCurParkID = park->ParkID();
    RefreshPanel();
}

// Only the open panel is filled. The others may hold old values until their tab is chosen, which
// marks the form dirty.
void FormStation::RefreshPanel() {
    ShowTitle();
    switch (nCurPanelIndex) {
        case kStationPanel:
            RefreshStationPanel();
            break;
        case kDecoratePanel:
            RefreshDecoratePanel();
            break;
        case kManagerPanel:
            RefreshModePanel(kManager);
            break;
        case kExModePanel:
            RefreshModePanel(kExMode);
            break;
        default:
            break;
    }
}

// The order of kTitles follows the panel constants, and an index outside it leaves the title
// alone.
void FormStation::ShowTitle() {
    constexpr const char* kTitles[] = {"str_station", "str_decorate", "str_manager", "str_exmode"};
    if (txtTitle == nullptr || nCurPanelIndex < 0 || nCurPanelIndex >= static_cast<int>(std::size(kTitles)))
        return;
    const char* key = kTitles[nCurPanelIndex];
    // The key is handed to the LocalizedText component as well as the label; otherwise the
    // component would still hold the key of an earlier tab.
    if (auto* localized = txtTitle->gameObject().GetComponent<LocalizedText>())
        localized->key = key;
    txtTitle->SetText(Localization::Get(key));
}

void FormStation::RefreshStationPanel() {
    GameDataMgr& data = GameDataMgr::Ins();
    const ParkConfigData* config = ConfigDataMgr::Ins().getParkConfigData(nCurParkID);
    if (config == nullptr)
        return;
    // The first two rows show a capacity that starts at the configured base on level 1 and grows
    // by one a level: base 3 at level 4 gives 3 + 4 - 1 = 6. The customer row shows the level
    // itself. One level adds one in all three rows, which is why the next value below is simply
    // the current one plus 1.
    const int32_t values[3] = {
        config->baseStationCustomerMaxCount + data.GetParkPropLvl(nCurParkID, eParkBaseProp::Station) - 1,
        config->baseQueueCustomerMaxCount + data.GetParkPropLvl(nCurParkID, eParkBaseProp::Queue) - 1,
        data.GetParkPropLvl(nCurParkID, eParkBaseProp::Customer),
    };
    for (size_t i = 0; i < 3; ++i) {
        const eParkBaseProp prop = kStationProps[i];
        // Two separate questions: bCan only decides whether the button is gray, while bMax decides
        // whether there is a next value, an arrow and a price at all.
        const bool bCan = data.IsParkPropCanLvlup(nCurParkID, prop, false) == eResultType::Success;
        const bool bMax = data.IsParkPropLvlMax(nCurParkID, prop);
        Text(listTxtRate, i, std::to_string(values[i]));
        Text(listTxtNextRate, i, std::to_string(values[i] + 1));
        ShowAt(listTxtNextRate, i, !bMax);
        // At the top level the row shows no arrow and its button no coin: nothing more to buy.
        ShowSibling(At(listTxtNextRate, i), "Arrow", !bMax);
        ShowSibling(At(listTxtBtn, i), "Gold", !bMax);
        if (engine::GameObject* bg = At(listImgBtnBg, i))
            UIExtend::setGray(bg->GetComponent<engine::Image>(), !bCan);
        Text(listTxtBtn, i,
             bMax ? Localization::Get("str_lvlfull")
                  : ToolsMgr::CountToKorM(data.GetParkPropLvlupCost(nCurParkID, prop)));
    }
}

// Advance takes precedence over level-up, and the lock shows only when neither is possible, so one
// of the three objects is on at a time. A next account level of 0 means that no further level
// exists. For example, a decoration that is unlocked but can neither level nor advance, with a
// next level of 12, shows the lock, "Lv12" and the level-up wording; with 0 it shows the
// level-full label instead of the requirement.
void FormStation::RefreshDecoratePanel() {
    const GameDataMgr& data = GameDataMgr::Ins();
    for (int t = 0; t < kDecorateCount; ++t) {
        const auto type = static_cast<eDecorateType>(t);
        const size_t i = static_cast<size_t>(t);
        const bool bCanLevel = data.IsParkDecorateCanLvlup(nCurParkID, type);
        const bool bCanAdvance = data.IsParkDecorateCanAdvance(nCurParkID, type);
        const bool bUnlocked = data.IsParkDecorateUnlock(nCurParkID, type);
        const int32_t nNext = data.GetParkDecorateNextLvlupAccountLvl(nCurParkID, type);
        // The same wording serves the button and the requirement line, so both speak of unlocking
        // until the decoration is owned.
        const std::string strStep = Localization::Get(bUnlocked ? "str_lvlup" : "str_unlock");

        ShowAt(listGoLvlup_Deco, i, bCanLevel && !bCanAdvance);
        Text(listTxtLvlupBtn_Deco, i, strStep);
        ShowAt(listGoLock_Deco, i, !bCanLevel && !bCanAdvance);
        ShowAt(listGoAdvance_Deco, i, bCanAdvance);
        // Beside the level-up button the requirement and the level-full labels would be stale.
        ShowAt(listTxtLvlFull_Deco, i, !bCanLevel && nNext == 0);
        ShowAt(listTxtAccountToLvlup_Deco_Lvl, i, !bCanLevel && nNext != 0);
        ShowAt(listTxtAccountToLvlup_Deco_Desc, i, !bCanLevel && nNext != 0);
        if (!bCanLevel && nNext != 0) {
            Text(listTxtAccountToLvlup_Deco_Lvl, i, "Lv" + std::to_string(nNext));
            Text(listTxtAccountToLvlup_Deco_Desc, i, strStep);
        }
        ShowAt(listTxtLvl_Deco, i, bUnlocked);
        if (bUnlocked)
            Text(listTxtLvl_Deco, i, "Lv" + std::to_string(data.GetParkDecorateLvl(nCurParkID, type)));
        Text(listTxtParam_Deco, i,
             Localization::Get(kDecorateRaises[t]) + " " +
                 Percent(data.GetParkDecorateParam(nCurParkID, type)));
        // The preview of the next bonus goes away at the last level, where there is no next value
        // to ask for.
        ShowAt(listTxtParamNext_Deco, i, nNext != 0);
        if (nNext != 0)
            Text(listTxtParamNext_Deco, i, Percent(data.GetParkDecorateParam_Next(nCurParkID, type)));
    }
}

void FormStation::RefreshModePanel(const ModePanel& mode) {
    const bool bBought = mode.bBought();
    const int32_t nCost = mode.nCostDiamond();
    UIExtend::SetText(this->*mode.txtDiamond, std::to_string(nCost));
    // Must match the time BuyMode grants. The first purchase shows the trial's 30 seconds;
    // afterwards the configured minutes are turned into seconds, so 10 minutes shows as 600.
    const float fAddSec = bBought ? static_cast<float>(mode.nAddMin()) * 60.0f : fFreeTime;
    UIExtend::SetText(this->*mode.txtAddTimeDesc,
                      Localization::FormatWith("str_addtime", {static_cast<int32_t>(fAddSec)}));
    UIExtend::SetActive(this->*mode.goFreeFlag, !bBought);
    UIExtend::SetActive(this->*mode.goDiamondFlag, bBought);
    // The trial is never grayed, since it costs nothing; a shortage of diamonds matters only after
    // it has been used.
    UIExtend::setGray(this->*mode.imgBtn, bBought && GameDataMgr::Ins().Diamond() < nCost);
}

// Only the two mode panels have a countdown. It is read from TimerMgr at each update, not counted
// here, so it stays right when time is added or the tab changes.
void FormStation::Update() {
    const ModePanel* mode = nCurPanelIndex == kManagerPanel  ? &kManager
                            : nCurPanelIndex == kExModePanel ? &kExMode
                                                             : nullptr;
    if (mode == nullptr)
        return;
    const float fRemain = TimerMgr::Ins().GetTimerRemainTime(mode->timer);
    UIExtend::SetText(this->*mode->txtTime,
                      ToolsMgr::getTimeStrOfTimeSpan(engine::TimeSpan::FromSeconds(fRemain)));
}

void FormStation::OnClickPropLvlup_Station() {
    DoStationLvlup(eParkBaseProp::Station);
}

void FormStation::OnClickPropLvlup_Queue() {
    DoStationLvlup(eParkBaseProp::Queue);
}

void FormStation::OnClickPropLvlup_Customer() {
    DoStationLvlup(eParkBaseProp::Customer);
}

// Everything after the level-up call depends on its success, so a refused purchase makes no sound,
// sends no message and redraws nothing.
void FormStation::DoStationLvlup(eParkBaseProp prop) {
    ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    const int32_t nParkID = park->ParkID();
    if (GameDataMgr::Ins().DoParkLvlup(nParkID, prop, true) != eResultType::Success)
        return;
    GameSoundMgr::Ins().PlaySound(kUpgradeSoundID);
    // A station level raises the customer capacity by one, so the park is told at once.
    if (prop == eParkBaseProp::Station)
        park->EnterStationCustomer();
    if (prop == eParkBaseProp::Customer)
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Customer, nParkID);
    // Dirty covers this form; the message is for listeners outside it.
    Dirty(true);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

void FormStation::OnClickDecoLvlup(eDecorateType decorateType, bool bAd) {
    if (!bAd) {
        DoDecorateLvlup(decorateType);
        return;
    }
    const ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    // The video can end after this form has gone, so the callback holds a reference it must lock
    // instead of a raw this pointer.
    engine::ComponentRef<FormStation> self = engine::RefTo(*this);
    ToolsMgr::ShowRewardVideo(
        [self, decorateType] {
            // Both tests are needed: the lock can succeed while the form is already marked
            // destroyed.
            if (auto form = self.lock(); form && !form->destroyed())
                form->DoDecorateLvlup(decorateType);
        },
        SubEventId_AD::decoratelvlup,
        engine::Format(kDecorateAdParams[static_cast<int>(decorateType)], park->ParkID()));
}

void FormStation::DoDecorateLvlup(eDecorateType decorateType) {
    const ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    const int32_t nParkID = park->ParkID();
    GameDataMgr& data = GameDataMgr::Ins();
    // Both answers must be read before the level is added, because adding it changes them.
    const bool bWasUnlocked = data.IsParkDecorateUnlock(nParkID, decorateType);
    const bool bWasAdvance = data.IsParkDecorateCanAdvance(nParkID, decorateType);
    if (data.DoAddParkDecorateLvl(nParkID, decorateType) != eResultType::Success)
        return;
    GameSoundMgr::Ins().PlaySound(kUpgradeSoundID);
    // A first unlock or an advance hands over to FormGetDecorate and closes this form. An ordinary
    // level keeps the form open, redraws it and publishes the decoration message, which the other
    // branch does not send.
    if (!bWasUnlocked || bWasAdvance) {
        FormMgr::Ins().pushPopForm("FormGetDecorate", {nParkID, decorateType});
        CloseSelf();
    } else {
        Dirty(true);
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Decorate, nParkID);
    }
    // Sent on both branches, since any successful step can change whether another one is possible.
    RedDotMgr::Ins().Notify({eRedDotType::Station_Decorate_CanLvlup});
}

void FormStation::Manager_OnClickBuyManager() {
    BuyMode(kManager);
}

void FormStation::ExMode_OnClickBuyExMode() {
    BuyMode(kExMode);
}

// The first purchase is free and gives fFreeTime seconds; later ones cost diamonds and give the
// configured minutes. bBought is read once at the start, so the whole call treats the purchase as
// the same kind even after the flag is set.
void FormStation::BuyMode(const ModePanel& mode) {
    GameDataMgr& data = GameDataMgr::Ins();
    const bool bBought = mode.bBought();
    const int32_t nCost = mode.nCostDiamond();
    if (bBought && data.Diamond() < nCost)
        return;
    const float fTime = bBought ? static_cast<float>(mode.nAddMin()) * 60.0f : fFreeTime;
    TimerMgr& timers = TimerMgr::Ins();
    // Time adds up: a purchase during a running mode extends its timer, and only without one is a
    // new timer made. That timer gets an empty callback, as the form merely polls the remaining
    // time in Update.
    if (timers.GetTimer(mode.timer))
        timers.AddTimerTime(mode.timer, fTime, true);
    else
        timers.CreateTimer(mode.timer, fTime, Timer::ArgsCallback{}, {0, true});
    // The trial neither takes diamonds nor reports a cost event.
    if (bBought) {
        data.SetDiamond(data.Diamond() - nCost);
        SDKMgr::Event(EventId_New::cost, mode.costEvent, mode.strCostEvent);
    }
    // Set before the redraw is requested, so the panel changes from the free flag to the diamond
    // price.
    mode.setBought();
    Dirty(true);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

// Ties the names used by the form's layout data to its fields. A new widget field needs an entry
// here as well as its declaration, and the string must match the layout.
void FormStation::Register(engine::ComponentRegistry& registry) {
    auto form = RegisterForm<FormStation>(registry, "FormStation");
    form.Reference("tabGroup", &FormStation::tabGroup);
    // There is one table per field type, because pointers to members of different types cannot
    // share an array.
    const std::pair<const char*, std::vector<engine::GameObject*> FormStation::*> lists[] = {
        {"listPanels", &FormStation::listPanels},
        {"listTxtRate", &FormStation::listTxtRate},
        {"listTxtNextRate", &FormStation::listTxtNextRate},
        {"listTxtBtn", &FormStation::listTxtBtn},
        {"listImgBtnBg", &FormStation::listImgBtnBg},
        {"listGoLvlup_Deco", &FormStation::listGoLvlup_Deco},
        {"listTxtLvlupBtn_Deco", &FormStation::listTxtLvlupBtn_Deco},
        {"listGoLock_Deco", &FormStation::listGoLock_Deco},
        {"listGoAdvance_Deco", &FormStation::listGoAdvance_Deco},
        {"listTxtAccountToLvlup_Deco_Lvl", &FormStation::listTxtAccountToLvlup_Deco_Lvl},
        {"listTxtAccountToLvlup_Deco_Desc", &FormStation::listTxtAccountToLvlup_Deco_Desc},
        {"listTxtLvlFull_Deco", &FormStation::listTxtLvlFull_Deco},
        {"listTxtLvl_Deco", &FormStation::listTxtLvl_Deco},
        {"listTxtParam_Deco", &FormStation::listTxtParam_Deco},
        {"listTxtParamNext_Deco", &FormStation::listTxtParamNext_Deco},
    };
    for (const auto& [name, member] : lists)
        form.References(name, member);
    const std::pair<const char*, engine::Label * FormStation::*> labels[] = {
        {"txtTitle", &FormStation::txtTitle},
        {"manager_txtDiamond", &FormStation::manager_txtDiamond},
        {"manager_txtTime", &FormStation::manager_txtTime},
        {"manager_txtAddTimeDesc", &FormStation::manager_txtAddTimeDesc},
        {"exMode_txtDiamond", &FormStation::exMode_txtDiamond},
        {"exMode_txtTime", &FormStation::exMode_txtTime},
        {"exMode_txtAddTimeDesc", &FormStation::exMode_txtAddTimeDesc},
    };
    for (const auto& [name, member] : labels)
        form.Reference(name, member);
    form.Reference("manager_imgBtn", &FormStation::manager_imgBtn);
    form.Reference("exMode_imgBtn", &FormStation::exMode_imgBtn);
    const std::pair<const char*, engine::GameObject * FormStation::*> objects[] = {
        {"manager_FreeFlag", &FormStation::manager_FreeFlag},
        {"manager_DiamondFlag", &FormStation::manager_DiamondFlag},
        {"exMode_FreeFlag", &FormStation::exMode_FreeFlag},
        {"exMode_DiamondFlag", &FormStation::exMode_DiamondFlag},
    };
    for (const auto& [name, member] : objects)
        form.Reference(name, member);
}
