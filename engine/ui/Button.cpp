/*
 * Turns a click into a call of the handler named in onClick, followed by the listeners. The name
 * is split into owner and method; the owner part picks a component by walking up from the button,
 * and the method part is then looked up in that component.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// "FormMain.OnClickX" -> ("FormMain", "OnClickX"); no dot: no owner.
std::pair<std::string_view, std::string_view> SplitHandlerName(std::string_view name) {
    // The last dot splits, so "A.B.OnX" gives the owner "A.B" and the method "OnX".
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

ClickHandlers* Button::FindHandlerOwner() const {
    if (onClick.empty())
        return nullptr;
    const auto [owner, method] = SplitHandlerName(onClick);
    // The button's own object is searched first. The first match ends the search whether or not it
    // has the method, and without an owner name the nearest ClickHandlers matches.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* handlers = dynamic_cast<ClickHandlers*>(c.get());
                handlers && !c->destroyed() && (owner.empty() || handlers->handlerOwnerName() == owner))
                return handlers;
    return nullptr;
}

bool Button::HandlerResolves() const {
    if (onClick.empty())
        return true;
    const ClickHandlers* owner = FindHandlerOwner();
    return owner && owner->HasHandler(SplitHandlerName(onClick).second);
}

void Button::Press() {
    if (!IsInteractable())
        return;
    // A handler that cannot be found is logged, and the listeners still run.
    if (!onClick.empty()) {
        const ClickHandlers* owner = FindHandlerOwner();
        if (!owner || !owner->InvokeHandler(SplitHandlerName(onClick).second, onClickArgument))
            Log::Error("the button " + gameObject().path() + " calls " + onClick + ", which nothing above it offers");
    }
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine
