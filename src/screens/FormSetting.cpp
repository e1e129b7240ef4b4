/*
 * Runs the tabbed settings form with its sign-in and settings panels. Awake wires buttons, tabs
 * and toggles to listeners that write to the player record and mark the form dirty; OnReset then
 * draws the chosen panel from that record, so the widgets hold no settings of their own. OnShow
 * has to find the current language first, because the language button steps on from
 * curLanguageIndex.
 */
#include "screens/FormSetting.h"

#include <algorithm>
#include <string>

#include "base/GameSetting.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "screens/GMCommands.h"
#include "screens/SigninCell.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"
#include "ui/UIExtend.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/TabGroup.h"

namespace {

// The code the player record keeps for a table language.
int32_t LanguageCode(const std::string& language) {
    if (language == "Chinese")
        return static_cast<int32_t>(SystemLanguage::Chinese);
    if (language == "ChineseTraditional")
        return static_cast<int32_t>(SystemLanguage::ChineseTraditional);
    // Names other than the two Chinese ones are recorded with the English code.
    return static_cast<int32_t>(SystemLanguage::English);
}

}  // namespace

void FormSetting::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormSetting>(registry, "FormSetting")
        .Reference("tabGroup", &FormSetting::tabGroup)
        .References("listPanels", &FormSetting::listPanels)
        .Reference("toggleSound", &FormSetting::toggleSound)
        .Reference("toggleVibrate", &FormSetting::toggleVibrate)
        .Reference("golvlup1", &FormSetting::golvlup1)
        .Reference("goGM", &FormSetting::goGM)
        .Reference("txtLanguage", &FormSetting::txtLanguage)
        .ComponentReferences("listSigninCell", &FormSetting::listSigninCell)
        .Reference("signin_goCanGet", &FormSetting::signin_goCanGet)
        .Reference("signin_goGetted", &FormSetting::signin_goGetted);
}

void FormSetting::Awake() {
    Form::Awake();
    RegisterHandler("Signin_OnClickGet", [this] { Signin_OnClickGet(); });
    RegisterHandler("Signin_OnClickDoubleGet", [this] { Signin_OnClickDoubleGet(); });
    RegisterHandler("OnClickLanguageBtn", [this] { OnClickLanguageBtn(); });
    RegisterHandler("OnClickGM", [this] { OnClickGM(); });
    RegisterHandler("OnClickGM_Lvlup", [this] { OnClickGM_Lvlup(); });
    if (tabGroup != nullptr)
        tabGroup->AddChangeListener([this](int index) {
            // The index is kept in the form, so OnShow can switch back to the tab used last.
            nCurPanelIndex = index;
            Dirty(true);
        });
    if (toggleSound != nullptr)
        toggleSound->OnValueChangeListiner([this](bool bOn) {
            GameDataMgr& data = GameDataMgr::Ins();
            // One toggle governs both music and sounds. RefreshSettingPanel reads back only the
            // music flag, so the two must be written together or the toggle would misreport the
            // sounds.
            data.SetIsGameBGMOpen(bOn);
            data.SetIsGameSoundOpen(bOn);
            GameSoundMgr::Ins().setBgMusic(bOn);
            Dirty(true);
        });
    if (toggleVibrate != nullptr)
        toggleVibrate->OnValueChangeListiner([this](bool bOn) {
            GameDataMgr::Ins().SetIsGameVibrateOpen(bOn);
            Dirty(true);
        });
}

void FormSetting::OnShow() {
    const auto& languages = Localization::knownLanguages();
    const auto found = std::find(languages.begin(), languages.end(), Localization::language());
    // A language that is not in the list counts as index 0, so the next click moves to the second
    // entry.
    curLanguageIndex = found != languages.end() ? static_cast<int>(found - languages.begin()) : 0;
    if (tabGroup != nullptr)
        tabGroup->SwitchTab(nCurPanelIndex);
}

void FormSetting::OnReset() {
    // The position in listPanels is the tab index, so panels must be listed in the order of the
    // tabs.
    for (size_t i = 0; i < listPanels.size(); ++i)
        UIExtend::SetActive(listPanels[i], static_cast<int>(i) == nCurPanelIndex);
    if (nCurPanelIndex == kSigninPanel)
        RefreshSigninPanel();
    else if (nCurPanelIndex == kSettingPanel)
        RefreshSettingPanel();
    const bool bGM = GameSetting::Current().bGMTest;
    UIExtend::SetActive(golvlup1, bGM);
    UIExtend::SetActive(goGM, bGM);
}

void FormSetting::RefreshSigninPanel() {
    for (size_t i = 0; i < listSigninCell.size(); ++i) {
        // An empty slot is skipped but keeps its day, so the cells after it are not renumbered.
        if (listSigninCell[i] == nullptr)
            continue;
        // Days count from 1: the cell at index 0 shows day 1.
        listSigninCell[i]->SetData({static_cast<int32_t>(i) + 1});
        listSigninCell[i]->Dirty(true);
    }
    const GameDataMgr& data = GameDataMgr::Ins();
    const int32_t day = data.SigninTotalDays();
    // A day total below 1 has no reward to collect. Exactly one of the two objects below is
    // switched on.
    const bool bCanGet = day >= 1 && !data.IsSigninRewardGetted(day);
    UIExtend::SetActive(signin_goCanGet, bCanGet);
    UIExtend::SetActive(signin_goGetted, !bCanGet);
}

void FormSetting::RefreshSettingPanel() {
    const GameDataMgr& data = GameDataMgr::Ins();
    if (toggleSound != nullptr)
        toggleSound->SetIsOn(data.IsGameBGMOpen());
    if (toggleVibrate != nullptr)
        toggleVibrate->SetIsOn(data.IsGameVibrateOpen());
    UIExtend::SetText(txtLanguage, Localization::Get("str_language_type"));
}

void FormSetting::Signin_OnClickGet() {
    GameDataMgr::Ins().DoGetSigninReward(false);
    Dirty(true);
}

// The reward is given before the form is looked up, so it is not lost if the form goes away during
// the advertisement; only the redraw needs a living form.
void FormSetting::Signin_OnClickDoubleGet() {
    engine::ComponentRef<FormSetting> self = engine::RefTo(*this);
    ToolsMgr::ShowRewardVideo(
        [self] {
            GameDataMgr::Ins().DoGetSigninReward(true);
            if (auto form = self.lock(); form && !form->destroyed())
                form->Dirty(true);
        },
        SubEventId_AD::signindoubleget, "Day_" + std::to_string(GameDataMgr::Ins().SigninTotalDays()));
}

// Every label on screen follows at once: the fixed ones, the open forms and the main screen.
void FormSetting::OnClickLanguageBtn() {
    const auto& languages = Localization::knownLanguages();
    // Also keeps the modulo below from dividing by zero.
    if (languages.empty())
        return;
    // Wraps round at the end: with three languages, index 1 goes to 2 and then to 0.
    curLanguageIndex = (curLanguageIndex + 1) % static_cast<int>(languages.size());
    const std::string& language = languages[static_cast<size_t>(curLanguageIndex)];
    Localization::ReleaseForcedLanguage();
    // The language must be set before the refreshes below, since they fetch their texts again and
    // would otherwise draw the old ones.
    Localization::SetLanguage(language);
    GameDataMgr::Ins().SetLanguageData(LanguageCode(language));
    LocalizedText::RefreshAll();
    FormMgr::Ins().RedrawOpenForms();
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

void FormSetting::OnClickGM() {
    FormMgr::Ins().pushPopForm("FormGM", {});
}

void FormSetting::OnClickGM_Lvlup() {
    GMCommands::AccountLvlup();
    // Redraws the form, as the new account level may change what it shows.
    Dirty(true);
}
