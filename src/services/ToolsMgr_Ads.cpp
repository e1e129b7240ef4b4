/*
 * Puts the game's own conditions around the ad calls of SDKMgr. A rewarded video goes from the
 * click event, through the placement name, to a callback that drops the reward if the screen that
 * asked has gone, and otherwise pays it and updates the ad state in GameDataMgr. An interstitial
 * is requested only after the player's state has been checked.
 */
#include <string>

#include "base/GameSetting.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/text/NetFormat.h"
#include "services/ToolsMgr.h"
#include "ui/Form.h"
#include "ui/FormMgr.h"

namespace {

constexpr int32_t kInterstitialAccountLvl = 5;

void SendAdEvent(EventId_New eventId, SubEventId_AD subEvent, const std::string& strParam) {
    if (GameSetting::Current().bOversea)
        SDKMgr::Event(eventId, std::string(ToString(eventId)) + "_" + std::string(ToString(subEvent)),
                      strParam);
}

}  // namespace

void ToolsMgr::ShowRewardVideo(std::function<void()> OnReward, SubEventId_AD subEvent,
                               const std::string& strEventParam) {
    const std::string param = strEventParam.empty() ? "normal" : strEventParam;
    SendAdEvent(EventId_New::ad_click, subEvent, param);
    const std::string placement = engine::Format("ad_{0}_{1}", std::string(ToString(subEvent)), param);
    // The form that asked (the top one) must still be there when the reward arrives: a reward for a
    // screen that has been closed or taken down in the meantime would land nowhere, or twice.
    Form* caller = FormMgr::Ins().GetTopForm();
    // Kept apart from the reference, because an empty reference alone cannot tell "no form was
    // open", where the reward is paid, from "the form has gone", where it is dropped.
    const bool hasCaller = caller != nullptr;
    engine::ComponentRef<Form> callerRef = hasCaller ? engine::RefTo(*caller) : engine::ComponentRef<Form>();
    SDKMgr::ShowRewardVideo(
        [OnReward = std::move(OnReward), subEvent, param, hasCaller, callerRef] {
            if (hasCaller) {
                auto form = callerRef.lock();
                // A form that still exists but is inactive counts as gone too. Leaving here also
                // skips the cool-down, the video count and the ad_view event.
                if (!form || form->destroyed() || !form->gameObject().activeInHierarchy()) {
                    engine::Log::Info("the reward's screen has gone; the reward is not paid");
                    return;
                }
            }
            GameDataMgr& data = GameDataMgr::Ins();
            data.EnterAdCommonCd();
            if (OnReward)
                OnReward();
            data.AddLookedAdCount();
            SendAdEvent(EventId_New::ad_view, subEvent, param);
            if (!data.IsGetAdTaskReward2())
                FormMgr::Ins().pushPopForm("FormAdTask", {});
        },
        placement);
}

void ToolsMgr::RandomShowInterstitial(const std::string& strScene) {
    GameDataMgr& data = GameDataMgr::Ins();
    // HasPlayerData comes first, so the mode and the level are read only once there is player
    // data. Level 4 is refused, level 5 passes.
    if (!data.HasPlayerData() || data.IsInExMode() || data.AccountLvl() < kInterstitialAccountLvl)
        return;
    SDKMgr::ShowInterstitial(strScene);
}
