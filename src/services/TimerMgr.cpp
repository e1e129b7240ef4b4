/*
 * Keeps one countdown per name in a map and drives them all from the frame callbacks. Update
 * counts down, fires what has ended and notes its name in remove_list; LateUpdate then destroys
 * the noted timers. Timer callbacks may create, extend or destroy timers in between, so creating,
 * restarting or destroying a name also takes it off remove_list.
 */
#include "services/TimerMgr.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

std::shared_ptr<Timer> TimerMgr::CreateTimer(eTimerName name, float time, std::function<void()> callBack) {
    return Create(std::make_shared<Timer>(name, time, std::move(callBack)));
}

std::shared_ptr<Timer> TimerMgr::CreateTimer(eTimerName name, float time, Timer::ArgsCallback callBack,
                                             std::vector<std::any> args) {
    return Create(std::make_shared<Timer>(name, time, std::move(callBack), std::move(args)));
}

std::shared_ptr<Timer> TimerMgr::Create(std::shared_ptr<Timer> timer) {
    // The old timer must go before the new one is stored, since DestroyTimer finds its target by
    // name and would otherwise remove the newcomer.
    DestroyTimer(timer->TimerName);
    timer_list[timer->TimerName] = timer;
    return timer;
}

std::shared_ptr<Timer> TimerMgr::GetTimer(eTimerName timerName) const {
    auto it = timer_list.find(timerName);
    return it == timer_list.end() ? nullptr : it->second;
}

float TimerMgr::GetTimerRemainTime(eTimerName timeName) const {
    auto timer = GetTimer(timeName);
    return timer ? std::max(timer->CurrentTime, 0.0f) : 0.0f;
}

void TimerMgr::AddTimerTime(eTimerName timerName, float fTime, bool bDoStart) {
    auto timer = GetTimer(timerName);
    if (!timer) {
        engine::Log::Warning("TimerMgr: no timer " + std::to_string(static_cast<int>(timerName)) +
                             " to add time to");
        return;
    }
    timer->CurrentTime += fTime;
    if (bDoStart) {
        timer->IsPause = false;
        // A timer that ended this frame and is started again must survive the end of the frame.
        CancelRemoval(timerName);
    }
}

void TimerMgr::DestroyTimer(eTimerName timerName) {
    auto it = timer_list.find(timerName);
    if (it == timer_list.end())
        return;
    // This copy of the pointer keeps the timer alive after the erase, so CleanUp can still set its
    // name to None. Update relies on that name to skip timers in its snapshot that were destroyed.
    std::shared_ptr<Timer> timer = std::move(it->second);
    timer_list.erase(it);
    CancelRemoval(timerName);
    timer->CleanUp();
}

void TimerMgr::CancelRemoval(eTimerName timerName) {
    std::erase(remove_list, timerName);
}

void TimerMgr::Update() {
    const float deltaTime = engine::Engine::Current().time().deltaTime();
    // Callbacks may change timer_list, so the loop walks a copy. A timer created by a callback is
    // not in it and loses its first slice of time in the next frame.
    std::vector<std::shared_ptr<Timer>> snapshot;
    snapshot.reserve(timer_list.size());
    for (const auto& entry : timer_list)
        snapshot.push_back(entry.second);

    for (const auto& timer : snapshot) {
        if (timer->TimerName == eTimerName::None)
            continue;  // destroyed by a callback this frame
        if (!timer->IsPause)
            timer->CurrentTime -= deltaTime;
        if (timer->CurrentTime > 0.0f)
            continue;
        // A timer already paused at zero is listed for removal but does not fire again.
        const bool fire = !timer->IsPause;
        // Marked ended before the callback runs, so that a callback creating a new timer of the same
        // name keeps it.
        timer->IsPause = true;
        timer->CurrentTime = 0.0f;
        remove_list.push_back(timer->TimerName);
        if (fire)
            timer->Notify();
    }
}

void TimerMgr::LateUpdate() {
    // The names are moved out first because DestroyTimer erases from remove_list, which would
    // upset a loop running over it.
    std::vector<eTimerName> ended = std::move(remove_list);
    remove_list.clear();
    for (eTimerName name : ended)
        DestroyTimer(name);
}
