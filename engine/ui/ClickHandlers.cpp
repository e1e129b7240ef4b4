/*
 * Keeps an owner's methods in a map by name, all in the form that takes an argument, so that one
 * call path serves both kinds of handler.
 */
#include "engine/ui/ClickHandlers.h"

#include "engine/core/Component.h"

namespace engine {

// ClickHandlers is no Component itself, so the cast goes sideways to the other base of the full
// object; an owner that is not a component gets an empty name.
std::string_view ClickHandlers::handlerOwnerName() const {
    if (const auto* component = dynamic_cast<const Component*>(this))
        return component->typeName();
    return {};
}

void ClickHandlers::RegisterHandler(std::string method, std::function<void()> handler) {
    // The wrapper drops the argument.
    handlers_[std::move(method)] = [handler = std::move(handler)](const HandlerArgument&) { handler(); };
}

void ClickHandlers::RegisterHandler(std::string method, std::function<void(const HandlerArgument&)> handler) {
    handlers_[std::move(method)] = std::move(handler);
}

bool ClickHandlers::HasHandler(std::string_view method) const {
    return handlers_.find(method) != handlers_.end();
}

bool ClickHandlers::InvokeHandler(std::string_view method, const HandlerArgument& argument) const {
    auto it = handlers_.find(method);
    if (it == handlers_.end())
        return false;
    // A copy: the handler may register or replace handlers while it runs.
    auto handler = it->second;
    handler(argument);
    return true;
}

}  // namespace engine
