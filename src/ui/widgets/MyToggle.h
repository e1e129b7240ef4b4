#pragma once
#include <functional>

#include "ui/DirtyNode.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
}  // namespace engine

// A two-state switch drawn by two faces; its button flips it.
class MyToggle : public DirtyNode {
public:
    engine::GameObject* goOff = nullptr;
    engine::GameObject* goOn = nullptr;
    engine::Button* btnClick = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    bool IsOn() const { return bIsOn; }
    void SetIsOn(bool on);
    // Each call adds one more click handler that flips the state, tells OnChange and redraws.
    void OnValueChangeListiner(std::function<void(bool)> OnChange);
    void OnReset() override;

protected:
    void Awake() override;

private:
    bool bIsOn = false;
};
