/*
 * Tells one opening of a pop-up from the next with an open flag, a paid flag and a counter.
 * BeginOpening clears the paid flag and advances the counter, so a video callback holding an older
 * number is recognised as stale even if the form is open again.
 */
#include "screens/RewardForm.h"

#include <utility>

#include "economy/GameDataMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

bool RewardForm::IsOpening(uint64_t nOpening) const {
    return !destroyed() && bOpen_ && nOpening_ == nOpening && IsShow() &&
           FormMgr::Ins().GetFormFromStackByName(FormClassName()) == this;
}

void RewardForm::OnClose() {
    bOpen_ = false;
}

bool RewardForm::BeginOpening() {
    if (bOpen_)
        return false;
    bOpen_ = true;
    bGranted_ = false;
    ++nOpening_;
    return true;
}

bool RewardForm::Grant() {
    if (bGranted_)
        return false;
    bGranted_ = true;
    return true;
}

void RewardForm::ShowRewardVideo(std::function<void()> OnReward, SubEventId_AD subEvent,
                                 const std::string& strEventParam) {
    // The callback holds the form weakly and locks it only when the reward arrives. It tests the
    // paid flag but does not set it: OnReward has to call Grant itself.
    ToolsMgr::ShowRewardVideo(
        [self = engine::RefTo(*this), nOpening = nOpening_, OnReward = std::move(OnReward)] {
            auto form = self.lock();
            if (form && form->IsOpening(nOpening) && !form->IsGranted())
                OnReward();
        },
        subEvent, strEventParam);
}

void RewardForm::PayGold(double dbGold) {
    GameDataMgr& data = GameDataMgr::Ins();
    data.SetGold(data.Gold() + dbGold);
    ToolsMgr::ShowGetGoldEff();
}

void RewardForm::PayDiamonds(double dbDiamonds) {
    GameDataMgr& data = GameDataMgr::Ins();
    data.SetDiamond(data.Diamond() + dbDiamonds);
    ToolsMgr::ShowGetDiamondEff();
}
