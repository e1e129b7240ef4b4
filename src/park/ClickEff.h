#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

// The tap effect: plays whenever its pooled object is enabled and goes back after 1 s.
class ClickEff : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.0f;

    engine::Animation* anim = nullptr;

protected:
    void OnEnable() override;
};
