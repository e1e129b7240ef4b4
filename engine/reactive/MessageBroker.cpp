/*
 * Holds the process-wide broker, built on the first Default call.
 */
#include "engine/reactive/MessageBroker.h"

namespace engine {

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

}  // namespace engine
