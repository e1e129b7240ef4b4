/*
 * Starts tutorial chains and passes unlock checks on to GameDataMgr. A request is first tested for
 * reasons to refuse it, then shown at once or held behind one shared pending timer, with input
 * switched off meanwhile.
 */
#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

constexpr float kNoDelay = 0.001f;

// The delayed start of a chain, until it shows.
engine::WeakSubscription& PendingGuide() {
    static engine::WeakSubscription pending;
    return pending;
}

bool GuideRefused(int32_t nGuideID) {
    // Without a guide form nothing would show, yet the delay would block the interface.
    if (!GameSetting::Current().bShowGuide || !FormMgr::Ins().HasFormGuide())
        return true;
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.HasPlayerData() || data.IsGuideDataShowed(nGuideID))
        return true;
    if (ConfigDataMgr::Ins().getGuideConfigData(nGuideID, true) == nullptr)
        return true;
    // A waiting chain counts as a running one: a second request during the delay is refused, so it
    // cannot replace the pending handle.
    return FormMgr::Ins().IsInGuide() || PendingGuide().active();
}

}  // namespace

bool ToolsMgr::ShowGuide(int32_t nGuideID, float delay) {
    if (GuideRefused(nGuideID))
        return false;
    if (delay < kNoDelay) {
        FormMgr::Ins().ShowFormGuide({nGuideID});
        return true;
    }
    // Must stay after the refusal test, because from here on it is the timer's callback that turns
    // input back on.
    FormMgr::Ins().SetCanvasInputEnabled(false);
    PendingGuide() = Timer(delay, [nGuideID] {
        FormMgr::Ins().SetCanvasInputEnabled(true);
        FormMgr::Ins().ShowFormGuide({nGuideID});
    });
    return true;
}

void ToolsMgr::CheckFuncUnlock() {
    GameDataMgr::Ins().CheckFuncUnlock();
}
