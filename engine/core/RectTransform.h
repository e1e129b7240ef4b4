#pragma once
#include "engine/core/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed by anchors inside the parent's rectangle.
class RectTransform final : public Transform {
public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    bool isRect() const override { return true; }

    // The rectangle in the parent's local space, given the parent's rectangle size.
    // Returns (x, y, width, height) with (x, y) its lower-left corner relative to the parent's pivot.
    glm::vec4 RectInParent(const glm::vec2& parentSize, const glm::vec2& parentPivot) const;
    // The rectangle's own size given the parent's rectangle size.
    glm::vec2 SizeIn(const glm::vec2& parentSize) const;
};

}  // namespace engine
