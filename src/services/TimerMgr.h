#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/SceneSingleton.h"
#include "services/Timer.h"

// The named countdowns of the game (manager mode, ex mode, the ad-task fallback). Every frame each
// running timer counts down by the scaled frame time; a timer that reaches zero fires once, in that
// frame, and is removed at the end of the frame, after every component's per-frame work.
class TimerMgr : public SceneSingleton<TimerMgr> {
public:
    std::map<eTimerName, std::shared_ptr<Timer>> timer_list;
    std::vector<eTimerName> remove_list;

    // A timer of `time` seconds, running at once; an existing timer of that name is destroyed first
    // without firing.
    std::shared_ptr<Timer> CreateTimer(eTimerName name, float time, std::function<void()> callBack);
    std::shared_ptr<Timer> CreateTimer(eTimerName name, float time, Timer::ArgsCallback callBack,
                                       std::vector<std::any> args);
    std::shared_ptr<Timer> GetTimer(eTimerName timerName) const;
    // Seconds left, never negative; 0 when no timer has that name.
    float GetTimerRemainTime(eTimerName timeName) const;
    // Adds time to a running or ended timer; bDoStart also sets it counting again. Callers check with
    // GetTimer first; a name without a timer is logged and ignored.
    void AddTimerTime(eTimerName timerName, float fTime, bool bDoStart);
    void DestroyTimer(eTimerName timerName);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Timer> Create(std::shared_ptr<Timer> timer);
    void CancelRemoval(eTimerName timerName);
};
