/*
 * Runs the timed offer button of the main form. UpdateEventBtn works from two shared stamps: after
 * dtEventNextShow a hidden button may be rolled for, and until dtEventClose it stays visible while
 * its bar drains. ShowEventBtn picks a table row, dresses the button and sets the closing stamp; a
 * click ends in TakeEventOffer, which closes the offer and sets the next wait. The active state of
 * goEventBtn_AdIcon carries the kind of offer over to the click: hidden means no advertisement.
 */
#include <vector>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "services/Localization.h"
#include "services/ResMgr.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"
#include "ui/UIExtend.h"
#include "ui/widgets/ValueBar.h"

namespace {

constexpr int32_t kEventGuideStep = 401;

// None asks for a weighted draw over the table. The drawn index is zero-based while the lookup
// takes an id, so index 0 fetches row 1; ids must therefore run 1, 2, 3 in table order.
const EventBtnConfigData* EventRow(eEventBtnType eventBtnType) {
    const ConfigDataMgr& config = ConfigDataMgr::Ins();
    if (eventBtnType != eEventBtnType::None)
        return config.getEventBtnConfigData(static_cast<int32_t>(eventBtnType));
    std::vector<int32_t> weights;
    for (const EventBtnConfigData& row : config.getAllEventBtnConfigData())
        weights.push_back(row.weight);
    return config.getEventBtnConfigData(ToolsMgr::GetTargetIndexByWeights(weights) + 1);
}

}  // namespace

// Index 0 is the wait after a failed roll, a lapsed offer or a free one; index 1 follows an offer
// taken in ex mode or through an advertisement. A missing entry gives 0, which leaves no wait.
double FormMain::EventInterval(size_t index) const {
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    if (global == nullptr || global->eventBtnIntervalSec.size() <= index)
        return 0.0;
    return global->eventBtnIntervalSec[index];
}

void FormMain::UpdateEventBtn() {
    if (goEventBtn == nullptr)
        return;
    const engine::DateTime now = TimeHandler::Now();
    GameDataMgr& data = GameDataMgr::Ins();
    // A failed roll falls through to the end of the method, where dtEventNextShow moves on by
    // EventInterval(0). With a positive interval the chance is thus taken once per interval, not
    // once per frame.
    if (now > dtEventNextShow && !goEventBtn->activeSelf() && data.IsFuncUnlock(eFuncUnlock::EventBtn)) {
        const GlobalConfigData* global = ConfigDataMgr::GlobalData();
        if (global != nullptr && engine::Engine::Current().random().Value() < global->eventBtnProb)
            ShowEventBtn(eEventBtnType::None);
    }
    if (now < dtEventClose) {
        goEventBtn->SetActive(true);
        UIExtend::SetBarValue(sliderEventBtn,
                                 static_cast<float>(ToolsMgr::getDeltaTime(now, dtEventClose).TotalSeconds()));
        return;
    }
    goEventBtn->SetActive(false);
    // A stamp still ahead is kept, so the wait set by TakeEventOffer survives the hiding of the
    // button.
    if (dtEventNextShow < now)
        dtEventNextShow = now.AddSeconds(EventInterval(0));
}

void FormMain::ShowEventBtn(eEventBtnType eventBtnType) {
    const EventBtnConfigData* row = EventRow(eventBtnType);
    if (row == nullptr)
        return;
    curEventBtnType = static_cast<eEventBtnType>(row->EventType);
    const bool bExp = curEventBtnType == eEventBtnType::Expx2;
    UIExtend::SetText(txtEventBtnDesc, Localization::Get(bExp ? "str_exp" : "str_ad_spd") + "x2");
    const glm::vec4 colours[3] = {bExp ? clrBg1_Exp : clrBg1_Speed, bExp ? clrBg2_Exp : clrBg2_Speed,
                                  bExp ? clrBg3_Exp : clrBg3_Speed};
    engine::Image* backgrounds[3] = {imgEventBtnBg1, imgEventBtnBg2, imgEventBtnBg3};
    for (int i = 0; i < 3; ++i)
        if (backgrounds[i] != nullptr)
            backgrounds[i]->color = colours[i];
    if (imgEventBtnIcon != nullptr)
        if (auto sprite = ResMgr::Ins().GetSpriteResource(row->btnIconRes, ResouceType::Icon))
            imgEventBtnIcon->SetSprite(sprite->path);

    const bool bFirstOffer =
        !GameDataMgr::Ins().bFirstEventBtnBuyed() && FormMgr::Ins().IsTopFormInStack("FormMain");
    UIExtend::SetActive(goEventBtn_AdIcon, !bFirstOffer);
    ShowEventBtnUntil(bFirstOffer ? kFirstEventShowSec : static_cast<float>(row->btnShowSec));
    // Shown now rather than at the next frame, so that the guide finds the button it points at.
    UIExtend::SetActive(goEventBtn, true);
    if (bFirstOffer)
        ToolsMgr::ShowGuide(kEventGuideStep, 0.0f);
}

void FormMain::ShowEventBtnUntil(float fShowSec) {
    // The bar counts in seconds: an offer of 30 starts at 30 and reads 20 ten seconds later.
    UIExtend::SetBar(sliderEventBtn, fShowSec, fShowSec);
    dtEventClose = TimeHandler::Now().AddSeconds(fShowSec);
}

void FormMain::OnClickAd_EventBtn() {
    GameDataMgr& data = GameDataMgr::Ins();
    if (goEventBtn_AdIcon != nullptr && !goEventBtn_AdIcon->activeSelf()) {
        TakeEventOffer(EventInterval(0));
        data.SetbFirstEventBtnBuyed(true);
        return;
    }
    if (data.IsInExMode()) {
        TakeEventOffer(EventInterval(1));
        return;
    }
    const SubEventId_AD subEvent =
        curEventBtnType == eEventBtnType::Speedx2 ? SubEventId_AD::event_speedx2 : SubEventId_AD::event_expx2;
    // The form may be gone when the advertisement ends, so the callback locks this reference and
    // checks destroyed() before it touches a member.
    engine::ComponentRef<FormMain> self = engine::RefTo(*this);
    ToolsMgr::ShowRewardVideo(
        [self] {
            if (auto form = self.lock(); form && !form->destroyed()) {
                form->TakeEventOffer(form->EventInterval(1));
                GameDataMgr::Ins().SetbFirstEventBtnBuyed(true);
            }
        },
        subEvent, "");
}

void FormMain::TakeEventOffer(double fNextIntervalSec) {
    const engine::DateTime now = TimeHandler::Now();
    // The next UpdateEventBtn then finds now < dtEventClose false and hides the button.
    dtEventClose = now;
    GameDataMgr::Ins().AddEventEffTime(curEventBtnType);
    dtEventNextShow = now.AddSeconds(fNextIntervalSec);
}
