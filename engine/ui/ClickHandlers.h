#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The constant argument a template gives a button's handler ("onClickArg": 3, "gold", true, 0.5).
using HandlerArgument = std::variant<std::monostate, int32_t, double, bool, std::string>;

// Methods an owner (a form) offers to the buttons of its template by name: a button whose
// "onClick" is "FormMain.OnClickUpgrade" calls the method "OnClickUpgrade" of the nearest
// component above it (itself included) that derives from ClickHandlers and is named "FormMain".
class ClickHandlers {
public:
    virtual ~ClickHandlers() = default;

    // The owner's name in handler names; by default its registered component type name.
    virtual std::string_view handlerOwnerName() const;

    // Registers a method; registering the same name again replaces it.
    void RegisterHandler(std::string method, std::function<void()> handler);
    void RegisterHandler(std::string method, std::function<void(const HandlerArgument&)> handler);
    bool HasHandler(std::string_view method) const;
    // Calls a method; false when there is none of that name.
    bool InvokeHandler(std::string_view method, const HandlerArgument& argument) const;

private:
    std::map<std::string, std::function<void(const HandlerArgument&)>, std::less<>> handlers_;
};

}  // namespace engine
