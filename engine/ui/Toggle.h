#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// A control that is on or off: a click flips it. `graphic` (the check mark) shows while it is on.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear a change (unless `notify` is false).
    void SetIsOn(bool on, bool notify = true);
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override { ShowState(); }

private:
    void ShowState();

    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
