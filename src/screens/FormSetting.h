#pragma once
#include <vector>

#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Label;
}  // namespace engine
class MyToggle;
class SigninCell;
class TabGroup;

// The settings pop-up, in two tabbed panels: the seven-day sign-in calendar with its Get and
// Get-double buttons, and the sound, vibration and language settings. The tab chosen last stays
// chosen between openings. The debug buttons show only in a debug build.
class FormSetting : public Form {
public:
    static constexpr int kSigninPanel = 0;
    static constexpr int kSettingPanel = 1;

    TabGroup* tabGroup = nullptr;
    std::vector<engine::GameObject*> listPanels;
    MyToggle* toggleSound = nullptr;
    MyToggle* toggleVibrate = nullptr;
    engine::GameObject* golvlup1 = nullptr;
    engine::GameObject* goGM = nullptr;
    engine::Label* txtLanguage = nullptr;
    std::vector<SigninCell*> listSigninCell;
    engine::GameObject* signin_goCanGet = nullptr;
    engine::GameObject* signin_goGetted = nullptr;  // shown instead once today's reward is taken
    int curLanguageIndex = 0;
    int nCurPanelIndex = kSigninPanel;

    static void Register(engine::ComponentRegistry& registry);

    void Signin_OnClickGet();
    void Signin_OnClickDoubleGet();
    void OnClickLanguageBtn();
    void OnClickGM();
    void OnClickGM_Lvlup();

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void RefreshSigninPanel();
    void RefreshSettingPanel();
};
