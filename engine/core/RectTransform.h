#pragma once
#include "engine/core/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed by anchors inside the parent's rectangle.
// The anchors are fractions of the parent's rectangle; anchoredPosition is the offset of this
// rectangle's pivot from the anchor reference point; sizeDelta is the size beyond the anchors' span.
// localPosition() is derived from these (x, y) and a stored z; SetLocalPosition moves anchoredPosition.
// Under a parent that is not a UI object, the parent's rectangle is taken as empty at the origin.
class RectTransform final : public Transform {
public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    bool isRect() const override { return true; }

    glm::vec3 localPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

    // The rectangle in the parent's local space, given the parent's rectangle size.
    // Returns (x, y, width, height) with (x, y) its lower-left corner relative to the parent's pivot.
    glm::vec4 RectInParent(const glm::vec2& parentSize, const glm::vec2& parentPivot) const;
    // The rectangle's own size given the parent's rectangle size.
    glm::vec2 SizeIn(const glm::vec2& parentSize) const;

    // The rectangle's size in its own space, through the parent chain.
    glm::vec2 size() const;
    // (x, y, width, height) relative to this rectangle's own pivot.
    glm::vec4 rect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // Sets the size along the anchors' span so that the rectangle is exactly `size` (as size() reports).
    void SetSize(const glm::vec2& size);

private:
    const RectTransform* parentRect() const;
    glm::vec2 AnchorReference(const glm::vec2& parentSize, const glm::vec2& parentPivot) const;
};

}  // namespace engine
