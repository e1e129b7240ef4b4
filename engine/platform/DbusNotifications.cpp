/*
 * Shows each desktop message from a thread of its own and hands the outcome back to the main
 * thread. Notify starts a worker that runs SendNotify, which finds the bus address, connects and
 * registers, has AppendNotify fill in the call, and blocks for the reply. The result then goes
 * through the dispatcher to the caller's callback. The mutex guards only the thread list, which
 * the destructor joins.
 */
#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/reactive/MainThreadDispatcher.h"

namespace engine {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr int kReplyTimeoutMs = 5000;

// Frees a libdbus error, message or connection at the end of a scope.
struct ErrorScope {
    DBusError error;
    ErrorScope() { dbus_error_init(&error); }
    ~ErrorScope() { dbus_error_free(&error); }
    std::string Text() const {
        // Both fields are null while no error is set, which leaves just ": ".
        return std::string(error.name ? error.name : "") + ": " + (error.message ? error.message : "");
    }
};

struct MessageRef {
    DBusMessage* message;
    ~MessageRef() {
        if (message != nullptr)
            dbus_message_unref(message);
    }
};

struct ConnectionRef {
    DBusConnection* connection;
    ~ConnectionRef() {
        if (connection != nullptr) {
            // libdbus wants a private connection closed before its last reference is dropped.
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    }
};

// Argument order and types must match the service's signature, susssasa{sv}i; the two empty
// containers mean no actions and no hints. The chain stops at the first failed append and returns
// false, which the caller reports as out of memory.
bool AppendNotify(DBusMessage* call, const DesktopNotification& n) {
    // Appending takes the address of a value, for a string the address of its char pointer, so
    // each argument needs a local variable.
    const char* appName = n.appName.c_str();
    const char* icon = "";
    const char* summary = n.summary.c_str();
    const char* body = n.body.c_str();
    dbus_uint32_t replaces = n.replacesId;
    dbus_int32_t timeout = n.expireTimeoutMs;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    return dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
           dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
           dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
           dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
           dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
           dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
           dbus_message_iter_close_container(&args, &actions) &&
           dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
           dbus_message_iter_close_container(&args, &hints) &&
           dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
}

// The session bus the environment names, or the user's bus socket. Never an autolaunched one: a
// game that finds no bus starts none.
std::optional<std::string> SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return std::string(address);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        // With XDG_RUNTIME_DIR=/run/user/1000 this gives unix:path=/run/user/1000/bus. The
        // error_code overload makes a missing path count as no socket instead of throwing.
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code ec;
        if (std::filesystem::is_socket(socket, ec))
            return "unix:path=" + socket.string();
    }
    return std::nullopt;
}

// One blocking round trip on a private connection of its own, so that no connection is shared
// between threads.
NotificationResult SendNotify(const DesktopNotification& notification) {
    NotificationResult result;
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) {
        result.error = "no session bus (neither DBUS_SESSION_BUS_ADDRESS nor $XDG_RUNTIME_DIR/bus)";
        return result;
    }
    ErrorScope err;
    ConnectionRef bus{dbus_connection_open_private(address->c_str(), &err.error)};
    // The bus accepts no other call from a connection until it has registered.
    if (bus.connection == nullptr || !dbus_bus_register(bus.connection, &err.error)) {
        result.error = "no session bus (" + err.Text() + ")";
        return result;
    }
    // With this setting on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus.connection, false);
    MessageRef call{dbus_message_new_method_call(kService, kObjectPath, kService, "Notify")};
    if (call.message == nullptr || !AppendNotify(call.message, notification)) {
        result.error = "out of memory";
        return result;
    }
    // Blocks this thread for up to 5 seconds; a timeout and an error reply both come back as null
    // with err filled in.
    MessageRef reply{
        dbus_connection_send_with_reply_and_block(bus.connection, call.message, kReplyTimeoutMs, &err.error)};
    if (reply.message == nullptr) {
        result.error = "no notification service on the session bus (" + err.Text() + ")";
        return result;
    }
    dbus_uint32_t id = 0;
    if (!dbus_message_get_args(reply.message, &err.error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        result.error = "the notification service answered oddly (" + err.Text() + ")";
        return result;
    }
    // Reached only with a valid id; every earlier return leaves shown false and error filled in.
    result.shown = true;
    result.id = id;
    return result;
}

class DbusNotifications final : public Notifications {
public:
    explicit DbusNotifications(MainThreadDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    // Workers use dispatcher_ through this, so they must finish before the members go.
    ~DbusNotifications() override {
        std::lock_guard lock(mutex_);
        for (std::thread& worker : workers_)
            worker.join();
    }

    void Notify(DesktopNotification notification, OnDone onDone) override {
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, notification = std::move(notification), onDone = std::move(onDone)] {
            NotificationResult result = SendNotify(notification);
            // The posted job holds the callback and the result but not this, so it may run after
            // this object is destroyed.
            if (onDone)
                dispatcher_.Post([onDone, result = std::move(result)] { onDone(result); });
        });
    }

private:
    MainThreadDispatcher& dispatcher_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace

std::unique_ptr<Notifications> OpenDbusNotifications(MainThreadDispatcher& dispatcher) {
    // Sets up libdbus locking once, before any worker from here can use the library.
    static const bool threadsReady = dbus_threads_init_default();
    (void)threadsReady;
    return std::make_unique<DbusNotifications>(dispatcher);
}

}  // namespace engine
