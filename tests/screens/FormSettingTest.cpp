/*
 * Exercises the settings pop-up over a live main screen: daily sign-in rewards, sound and
 * vibration switches, language change and debug buttons. The fixture pushes the main screen first,
 * and each test opens the pop-up itself, because the state it prepares beforehand, such as the
 * sign-in day, decides what the form shows. Results are read from the form, from the player data
 * and from the main screen underneath, whose red dot and labels must follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "screens/FormSetting.h"
#include "screens/SigninCell.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "ui/FormMgr.h"
#include "ui/RedDotMgr.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/TabGroup.h"

namespace screenstest {
namespace {

class FormSettingTest : public ScreenFixture {
protected:
    FormSettingTest() {
        // The red dots are set up before the main screen is pushed, as that screen carries the dot
        // the tests read.
        RedDotMgr::Ins().Initilize();
        main = FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    // Can be called again after a close. It replaces the stored pointer each time, and the extra
    // frame lets the form settle before anything is read.
    FormSetting& Open() {
        setting = FormMgr::Ins().pushPopForm<FormSetting>();
        EXPECT_NE(setting, nullptr);
        Frames(1);
        return *setting;
    }
    engine::GameObject& Child(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = root.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Presses the component directly, without a screen tap, then runs a frame so that the form
    // shows the result.
    void Press(const std::string& path) {
        Child(setting->gameObject(), path).GetComponent<engine::Button>()->Press();
        Frames(1);
    }
    std::string Text(engine::GameObject& root, const std::string& path) {
        return Child(root, path).GetComponent<engine::Label>()->text();
    }
    // Looks at the whole parent chain: an object whose own flag is on still counts as hidden when
    // its panel is off.
    bool Shown(const std::string& path) { return Child(setting->gameObject(), path).activeInHierarchy(); }
    // The red dot on the main screen's settings button, once the queued re-checks have run.
    bool SettingDot() {
        RedDotMgr::Ins().NotifyAll();
        Frames(6);
        return Child(main->gameObject(), "BtnSetting/RedDot").activeSelf();
    }

    FormMain* main = nullptr;
    FormSetting* setting = nullptr;
};

TEST_F(FormSettingTest, GetPaysTodaysRewardOnceAndTicksItsDay) {
    data().CheckSignIn();  // day 1
    EXPECT_TRUE(SettingDot());
    Open();
    EXPECT_TRUE(Shown("Panel/PanelSignin"));
    EXPECT_TRUE(Shown("Panel/PanelSignin/CanGet"));
    EXPECT_EQ(Text(setting->gameObject(), "Panel/PanelSignin/Day1/Day"), "Day 1");
    EXPECT_EQ(Text(setting->gameObject(), "Panel/PanelSignin/Day1/Count"), "50");
    EXPECT_EQ(Text(setting->gameObject(), "Panel/PanelSignin/Day2/Count"), "x1");  // car 6
    // Cells are indexed from 0, so entry 0 is day 1. Today's cell is highlighted and tomorrow's
    // keeps the normal colour.
    EXPECT_EQ(setting->listSigninCell[0]->imgBg->color, setting->listSigninCell[0]->clrBgHighLight);
    EXPECT_EQ(setting->listSigninCell[1]->imgBg->color, setting->listSigninCell[1]->clrBgNormal);

    Press("Panel/PanelSignin/CanGet/BtnGet");
    // Compares the whole balance, so it relies on the player starting with no diamonds.
    EXPECT_EQ(data().Diamond(), 50.0);
    EXPECT_TRUE(Shown("Panel/PanelSignin/Day1/Getted"));
    EXPECT_FALSE(Shown("Panel/PanelSignin/CanGet"));
    EXPECT_TRUE(Shown("Panel/PanelSignin/Getted"));
    EXPECT_FALSE(SettingDot());
    // A tap that reaches the button anyway (a second one before it hid) pays nothing.
    setting->Signin_OnClickGet();
    EXPECT_EQ(data().Diamond(), 50.0);
}

TEST_F(FormSettingTest, TheDoubleRewardComesWithTheVideoAndNeverAfterThePlainOne) {
    data().CheckSignIn();
    // 86400 seconds are one full day, which moves the next check-in to day 2.
    AdvanceClock(86400.0);
    data().CheckSignIn();  // day 2: car 6
    Open();
    Press("Panel/PanelSignin/CanGet/BtnDoubleGet");
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_EQ(sdk->videos[0], "ad_signindoubleget_Day_2");
    EXPECT_EQ(data().DicOwnCarData().Find(6), nullptr);  // nothing before the video ends
    sdk->Finish();
    Frames(1);
    ASSERT_NE(data().DicOwnCarData().Find(6), nullptr);
    // The plain reward of day 2 is one car 6; the doubled one leaves that car at level 2.
    EXPECT_EQ(data().DicOwnCarData().Find(6)->nLvl, 2);
    EXPECT_TRUE(Shown("Panel/PanelSignin/Day2/Getted"));

    // The plain reward first, then a video that was started before it ends: no second payment.
    AdvanceClock(86400.0);
    data().CheckSignIn();  // day 3: 80 diamonds
    setting->Dirty(true);
    // Called directly so that the video stays pending while the plain reward is taken. When it
    // finishes, the day is already paid and the balance must not move.
    setting->Signin_OnClickDoubleGet();
    Press("Panel/PanelSignin/CanGet/BtnGet");
    // Just the 80 of day 3: the 50 of day 1 was never collected, and day 2 paid a car.
    EXPECT_EQ(data().Diamond(), 80.0);
    sdk->Finish();
    EXPECT_EQ(data().Diamond(), 80.0);
}

TEST_F(FormSettingTest, TheSoundSwitchTurnsMusicAndEffectsOffAtOnce) {
    GameSoundMgr::Ins().setBgMusic(true);
    Frames(2);
    ASSERT_TRUE(platform().sound().isMusicPlaying());
    Open();
    setting->tabGroup->SwitchTab(FormSetting::kSettingPanel);
    Frames(1);
    EXPECT_TRUE(Shown("Panel/PanelSetting"));
    EXPECT_FALSE(Shown("Panel/PanelSignin"));
    EXPECT_TRUE(setting->toggleSound->IsOn());
    // One switch drives both flags, music and effects, and the playing music has to stop without
    // waiting for a new track.
    Press("Panel/PanelSetting/Sound/Toggle");
    EXPECT_FALSE(data().IsGameBGMOpen());
    EXPECT_FALSE(data().IsGameSoundOpen());
    EXPECT_FALSE(platform().sound().isMusicPlaying());
    EXPECT_FALSE(Shown("Panel/PanelSetting/Sound/Toggle/On"));
    Press("Panel/PanelSetting/Vibrate/Toggle");
    EXPECT_FALSE(data().IsGameVibrateOpen());
    Press("Panel/PanelSetting/Sound/Toggle");
    EXPECT_TRUE(data().IsGameSoundOpen());
    EXPECT_TRUE(platform().sound().isMusicPlaying());

    // The chosen tab stays chosen between openings.
    setting->CloseSelf();
    Open();
    EXPECT_TRUE(Shown("Panel/PanelSetting"));
}

TEST_F(FormSettingTest, TheLanguageButtonRedrawsEveryLabelOnScreenAndWraps) {
    Open();
    setting->tabGroup->SwitchTab(FormSetting::kSettingPanel);
    Frames(1);
    struct Step {
        int32_t code;
        const char* language;
        const char* station;  // a fixed label of the main screen under the pop-up
        const char* title;    // the open form's own title
    };
    // Three presses walk through codes 6, 41 and 10 in that order, so the third has to return to
    // the language at the front of the cycle.
    for (const Step& step :
         {Step{6, "Chinese", "车站", "设置"}, Step{41, "ChineseTraditional", "車站", "設定"},
          Step{10, "English", "Station", "Settings"}}) {
        SCOPED_TRACE(step.language);
        // Taken before each press. The check asks for a larger number, not for exactly one more,
        // so several saves in one press are fine.
        const int64_t saves = data().GetPlayerData().lSaveVersion;
        Press("Panel/PanelSetting/Language/BtnLanguage");
        EXPECT_EQ(Localization::language(), step.language);
        EXPECT_EQ(data().GetPlayerData().currentLanguage, step.code);
        EXPECT_GT(data().GetPlayerData().lSaveVersion, saves);  // saved at once
        EXPECT_EQ(Text(main->gameObject(), "BtnStation/Caption/Text"), step.station);
        EXPECT_EQ(Text(setting->gameObject(), "Panel/Title"), step.title);
        // The lookup runs after the press, so the expected text is already in the new language.
        EXPECT_EQ(setting->txtLanguage->text(), Localization::Get("str_language_type"));
    }
}

TEST_F(FormSettingTest, TheDebugButtonsShowOnlyInADebugBuild) {
    Open();
    EXPECT_FALSE(Shown("Panel/BtnGM"));
    setting->CloseSelf();
    // The form is closed before the flag changes and opened again afterwards, so the buttons are
    // judged on a fresh opening.
    GameSetting::Current().bGMTest = true;
    Open();
    EXPECT_TRUE(Shown("Panel/BtnGM"));
    const int32_t level = data().AccountLvl();
    Press("Panel/BtnLvlup1");
    EXPECT_EQ(data().AccountLvl(), level + 1);
    Press("Panel/BtnGM");
    EXPECT_TRUE(FormMgr::Ins().IsFormActive("FormGM"));
}

}  // namespace
}  // namespace screenstest
