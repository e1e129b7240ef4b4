#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Notifications.h"
#include "engine/reactive/Subscription.h"

namespace engine {
class Engine;
}

// The return reminder of a machine whose notifications cannot outlive the game: while the game is
// still running at the due time, the message goes to the desktop's notification service. A new
// request with the same id replaces the one waiting (and, once shown, the message on screen). The
// due time runs on the engine's unscaled clock, so headless runs reach it on the virtual clock.
class ReturnReminder {
public:
    static constexpr const char* kAppName = "parkloop";

    ReturnReminder(engine::Engine& engine, std::unique_ptr<engine::Notifications> notifications);

    void Schedule(int32_t id, const std::string& title, const std::string& content, double delaySeconds);
    size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        double due;
        std::string title;
        std::string content;
    };
    void Tick();
    void Show(int32_t id, const Waiting& reminder);

    engine::Engine& engine_;
    std::unique_ptr<engine::Notifications> notifications_;
    std::map<int32_t, Waiting> waiting_;
    // The service's id of each reminder shown, shared with answers still on their way.
    std::shared_ptr<std::map<int32_t, uint32_t>> shownIds_ = std::make_shared<std::map<int32_t, uint32_t>>();
    engine::Subscription tick_;
};
