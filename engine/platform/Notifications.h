#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class MainThreadDispatcher;

// One message for the desktop's notification service.
struct DesktopNotification {
    std::string appName;
    std::string summary;
    std::string body;
    uint32_t replacesId = 0;       // the service's id of an earlier message this one replaces; 0: none
    int32_t expireTimeoutMs = -1;  // -1: the service's default
};

struct NotificationResult {
    bool shown = false;
    uint32_t id = 0;    // the service's id of the message, when shown
    std::string error;  // why not, when not shown
};

// Shows messages outside the game's window. The work happens off the main thread; `onDone` runs on
// the main thread (through the dispatcher) once the service has answered or failed.
class Notifications {
public:
    using OnDone = std::function<void(const NotificationResult&)>;
    virtual ~Notifications() = default;
    virtual void Notify(DesktopNotification notification, OnDone onDone) = 0;
};

// org.freedesktop.Notifications on the session bus (libdbus-1). Destroying it waits for the
// messages still being delivered (each waits at most a few seconds for the service).
std::unique_ptr<Notifications> OpenDbusNotifications(MainThreadDispatcher& dispatcher);

}  // namespace engine
