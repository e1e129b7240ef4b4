#pragma once
#include <string_view>

#include "engine/tween/Tween.h"
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// The floating tip: a short text that rises over every form and fades away by itself. It is not on
// the form stack.
class FormTipMsg : public Form {
public:
    static constexpr float kHoldTime = 1.2f;
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kRise = 120.0f;

    engine::Label* txtMsg = nullptr;
    engine::GameObject* anim = nullptr;  // the object the tip animation moves and fades

    static void Register(engine::ComponentRegistry& registry);

    // Shows the text and plays the tip animation from its start.
    void ShowMsg(std::string_view strMsg);

private:
    void PlayAnim();

    engine::Tween tweenAnim_;
};
