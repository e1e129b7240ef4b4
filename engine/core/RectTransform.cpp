/*
 * Computes where a UI rectangle lies from its anchors, pivot, offset and size delta. Sizes are not
 * cached: size() climbs the parent chain on each call and the other geometry builds on it, so a
 * parent's new size shows in its children at the next read. The setters solve the same equations
 * backwards for anchoredPosition or sizeDelta.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

const RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    return p && p->isRect() ? static_cast<const RectTransform*>(p) : nullptr;
}

glm::vec2 RectTransform::SizeIn(const glm::vec2& parentSize) const {
    // With anchors from 0 to 1, a parent width of 200 and a delta of -20, the width is 180. With
    // equal anchors the parent's size drops out.
    return sizeDelta + (anchorMax - anchorMin) * parentSize;
}

glm::vec2 RectTransform::AnchorReference(const glm::vec2& parentSize, const glm::vec2& parentPivot) const {
    // The parent's pivot is the origin of its local space. For a parent width of 200 with pivot
    // 0.5, anchors 0 to 1 and an own pivot of 0.25, x is -100 + 200 * 0.25 = -50.
    const glm::vec2 parentLowerLeft = -parentPivot * parentSize;
    return parentLowerLeft + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec4 RectTransform::RectInParent(const glm::vec2& parentSize, const glm::vec2& parentPivot) const {
    const glm::vec2 size = SizeIn(parentSize);
    const glm::vec2 pivotAt = AnchorReference(parentSize, parentPivot) + anchoredPosition;
    const glm::vec2 lowerLeft = pivotAt - pivot * size;
    return glm::vec4(lowerLeft, size);
}

glm::vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    // The recursion ends at the first parent that is no rectangle; its size counts as zero, which
    // leaves sizeDelta alone.
    return SizeIn(p ? p->size() : glm::vec2(0.0f));
}

glm::vec4 RectTransform::rect() const {
    const glm::vec2 s = size();
    return glm::vec4(-pivot * s, s);
}

glm::vec3 RectTransform::localPosition() const {
    const RectTransform* p = parentRect();
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    const glm::vec2 parentPivot = p ? p->pivot : glm::vec2(0.5f);
    const glm::vec2 xy = AnchorReference(parentSize, parentPivot) + anchoredPosition;
    return glm::vec3(xy, storedLocalPosition().z);
}

void RectTransform::SetLocalPosition(const glm::vec3& position) {
    const RectTransform* p = parentRect();
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    const glm::vec2 parentPivot = p ? p->pivot : glm::vec2(0.5f);
    // The inverse of localPosition(): the anchors stay as they are and the offset takes up the
    // difference.
    anchoredPosition = glm::vec2(position) - AnchorReference(parentSize, parentPivot);
    // Only z is read back from the stored position, so x and y are kept at zero.
    StoreLocalPosition(glm::vec3(0.0f, 0.0f, position.z));
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const glm::vec4 r = rect();
    const glm::mat4 m = localToWorldMatrix();
    // r.z and r.w are the width and height here, not coordinates.
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

void RectTransform::SetSize(const glm::vec2& wanted) {
    const RectTransform* p = parentRect();
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    // SizeIn solved for sizeDelta; the result holds for the parent's present size, and with
    // stretched anchors the size changes again when the parent's does.
    sizeDelta = wanted - (anchorMax - anchorMin) * parentSize;
}

}  // namespace engine
