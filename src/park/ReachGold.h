#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
class TextMesh;
}  // namespace engine

// The gold pop-up that rises where a car pays at the station; back to its pool after 1.2 s.
class ReachGold : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.2f;

    engine::TextMesh* txtGold = nullptr;
    engine::Animation* anim = nullptr;

    void SetGold(double dbGold);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
