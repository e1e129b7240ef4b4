#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ClickHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that is clicked. A click (or Press() from code) on an interactable button calls, in
// order, the handler bound by name in its template ("onClick": "FormMain.OnClickX", with the
// optional constant "onClickArg") and then the listeners added from code. Held, it shows the
// pressed look (a little smaller and darker; "pressedScale", "pressedTint" in files).
class Button : public Selectable, public PointerClickHandler {
public:
    Button() {
        pressedScale = 0.94f;
        pressedTint = glm::vec4(0.82f, 0.82f, 0.82f, 1.0f);
    }

    // "Owner.Method"; empty for none.
    std::string onClick;
    HandlerArgument onClickArgument;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Clicks the button as the pointer would: nothing when it is not interactable.
    void Press();
    // The owner that `onClick` names, found above the button, or nullptr (also when onClick is empty).
    ClickHandlers* FindHandlerOwner() const;
    // Whether `onClick` reaches a registered method (true when it is empty).
    bool HandlerResolves() const;

    void OnPointerClick(const PointerEventData& event) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
