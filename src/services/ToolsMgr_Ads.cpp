#include <string>

#include "base/GameSetting.h"
#include "economy/GameDataMgr.h"
#include "engine/text/NetFormat.h"
#include "services/ToolsMgr.h"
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
    SDKMgr::ShowRewardVideo(
        [OnReward = std::move(OnReward), subEvent, param] {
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
    if (!data.HasPlayerData() || data.IsInExMode() || data.AccountLvl() < kInterstitialAccountLvl)
        return;
    SDKMgr::ShowInterstitial(strScene);
}
