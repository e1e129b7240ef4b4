#pragma once
#include <cstdint>
#include <vector>

#include "base/GameEnums.h"
#include "engine/reactive/Subscription.h"
#include "platform/SDKMgr.h"
#include "services/Timer.h"
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine
class TabGroup;

// The station pop-up of the park on screen, in four tabbed panels: the station's three properties
// bought with gold; the five decorations unlocked and levelled by the account level; the manager
// mode and the ex mode bought with diamonds, the first purchase of each a free 30-second trial.
class FormStation : public Form {
public:
    static constexpr float fFreeTime = 30.0f;
    static constexpr int kStationPanel = 0;
    static constexpr int kDecoratePanel = 1;
    static constexpr int kManagerPanel = 2;
    static constexpr int kExModePanel = 3;

    TabGroup* tabGroup = nullptr;
    std::vector<engine::GameObject*> listPanels;
    // Station panel rows: station, queue, customer. Labels and images are the objects carrying them.
    std::vector<engine::GameObject*> listTxtRate, listTxtNextRate, listTxtBtn, listImgBtnBg;
    // Decorations panel, indexed by decoration type.
    std::vector<engine::GameObject*> listGoLvlup_Deco, listTxtLvlupBtn_Deco, listGoLock_Deco,
        listGoAdvance_Deco, listTxtAccountToLvlup_Deco_Lvl, listTxtAccountToLvlup_Deco_Desc,
        listTxtLvlFull_Deco, listTxtLvl_Deco, listTxtParam_Deco, listTxtParamNext_Deco;
    engine::Label* txtTitle = nullptr;  // names the open tab
    engine::Label* manager_txtDiamond = nullptr;
    engine::Label* manager_txtTime = nullptr;
    engine::Label* manager_txtAddTimeDesc = nullptr;
    engine::Image* manager_imgBtn = nullptr;
    engine::GameObject* manager_FreeFlag = nullptr;
    engine::GameObject* manager_DiamondFlag = nullptr;
    engine::Label* exMode_txtDiamond = nullptr;
    engine::Label* exMode_txtTime = nullptr;
    engine::Label* exMode_txtAddTimeDesc = nullptr;
    engine::Image* exMode_imgBtn = nullptr;
    engine::GameObject* exMode_FreeFlag = nullptr;
    engine::GameObject* exMode_DiamondFlag = nullptr;

    int32_t nCurParkID = 0;
    int nCurPanelIndex = kStationPanel;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickPropLvlup_Station();
    void OnClickPropLvlup_Queue();
    void OnClickPropLvlup_Customer();
    // The next step of a decoration, at once or after an advertisement.
    void OnClickDecoLvlup(eDecorateType decorateType, bool bAd);
    void Manager_OnClickBuyManager();
    void ExMode_OnClickBuyExMode();

    void OnReset() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // What differs between the manager and the ex-mode panels.
    struct ModePanel {
        engine::Label* FormStation::*txtDiamond;
        engine::Label* FormStation::*txtTime;
        engine::Label* FormStation::*txtAddTimeDesc;
        engine::Image* FormStation::*imgBtn;
        engine::GameObject* FormStation::*goFreeFlag;
        engine::GameObject* FormStation::*goDiamondFlag;
        eTimerName timer;
        bool (*bBought)();
        void (*setBought)();
        int32_t (*nCostDiamond)();
        int32_t (*nAddMin)();
        SubEventId costEvent;
        const char* strCostEvent;
    };
    static const ModePanel kManager;
    static const ModePanel kExMode;

    void RegisterHandlers();
    void RefreshPanel();
    // The panel's title names the open tab.
    void ShowTitle();
    void RefreshStationPanel();
    void RefreshDecoratePanel();
    void RefreshModePanel(const ModePanel& mode);
    void BuyMode(const ModePanel& mode);
    void DoStationLvlup(eParkBaseProp prop);
    void DoDecorateLvlup(eDecorateType decorateType);

    std::vector<engine::Subscription> subscriptions_;
};
