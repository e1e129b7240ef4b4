/*
 * Keeps reminders in a map by id and hands each one to the notification service once the unscaled
 * clock reaches its due time. Schedule fills the map and starts one per-frame subscription, which
 * Tick drops when nothing is left waiting. The service's answer returns through a callback that
 * stores its id, so a later Show of the same reminder can replace the message.
 */
#include "platform/desktop/ReturnReminder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Scheduler.h"

ReturnReminder::ReturnReminder(engine::Engine& engine, std::unique_ptr<engine::Notifications> notifications)
    : engine_(engine), notifications_(std::move(notifications)) {}

void ReturnReminder::Schedule(int32_t id, const std::string& title, const std::string& content,
                              double delaySeconds) {
    // The delay becomes a point on the clock: at time 40 a delay of 30 is due at 70.
    waiting_[id] = Waiting{engine_.time().unscaledTime() + delaySeconds, title, content};
    engine::Log::Info("return reminder " + std::to_string(id) + " due in " + std::to_string(delaySeconds) +
                      " s while the game runs");
    if (!tick_.active())
        tick_ = engine_.scheduler().EveryFrame([this] { Tick(); });
}

void ReturnReminder::Tick() {
    const double now = engine_.time().unscaledTime();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.due > now) {
            ++it;
            continue;
        }
        Show(it->first, it->second);
        // Erased only after Show, which reads the entry by reference; erase returns the next
        // iterator, so the loop stays valid.
        it = waiting_.erase(it);
    }
    if (waiting_.empty())
        tick_.Dispose();
}

// No bus or no notification service costs one log line, and the game goes on.
void ReturnReminder::Show(int32_t id, const Waiting& reminder) {
    engine::DesktopNotification message;
    message.appName = kAppName;
    message.summary = reminder.title.empty() ? kAppName : reminder.title;
    message.body = reminder.content;
    if (auto shown = shownIds_->find(id); shown != shownIds_->end())
        message.replacesId = shown->second;
    // The callback holds the map weakly, so an answer arriving after this object is gone is only
    // logged.
    std::weak_ptr<std::map<int32_t, uint32_t>> ids = shownIds_;
    notifications_->Notify(std::move(message), [ids, id](const engine::NotificationResult& result) {
        if (!result.shown) {
            engine::Log::Warning("return reminder " + std::to_string(id) + " not shown: " + result.error);
            return;
        }
        engine::Log::Info("return reminder " + std::to_string(id) + " shown as desktop notification " +
                          std::to_string(result.id));
        if (auto alive = ids.lock())
            (*alive)[id] = result.id;
    });
}
