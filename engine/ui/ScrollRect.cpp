/*
 * Moves a content rectangle behind a viewport. A drag places the content relative to where the
 * press began, and after release LateUpdate() lets it coast on the measured velocity or brings it
 * back to its bounds. Both ask OffsetFromBounds() for the correction an edge requires and store
 * the result through SetContentPosition(), which notifies the listeners only when the position
 * changes. Bounds are compared in the viewport's space, as minimum x and y followed by maximum x
 * and y.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// How far an elastic drag moves the content for `overStretch` beyond its bounds.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // Grows ever more slowly and stays below the view's size: 100 beyond the edge of a view of 400
    // gives about 48.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target`, as a smooth follow.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the step stable for a long frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    return viewport ? *viewport : *gameObject().rectTransform();
}

glm::vec4 ScrollRect::viewBounds() const {
    const glm::vec4 r = viewRect().rect();
    return glm::vec4(r.x, r.y, r.x + r.z, r.y + r.w);
}

glm::vec4 ScrollRect::contentBounds() const {
    if (!content)
        return viewBounds();
    glm::vec3 corners[4];
    content->GetWorldCorners(corners);
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(viewRect().InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return glm::vec4(lo, hi);
}

glm::vec2 ScrollRect::contentPosition() const {
    return content ? content->anchoredPosition : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!content)
        return;
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    if (position == content->anchoredPosition)
        return;
    content->anchoredPosition = position;
    Moved();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const glm::vec4 c = contentBounds(), v = viewBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // Content from -600 to 400 in a view from 0 to 400 hides 600, and (0 + 600) / 600 = 1
        // means the top is in view; 0 means the bottom.
        const float hidden = (c[axis + 2] - c[axis]) - (v[axis + 2] - v[axis]);
        if (hidden <= 0.0f)
            out[axis] = (v[axis] > c[axis]) ? 1.0f : 0.0f;
        else
            out[axis] = (v[axis] - c[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content)
        return;
    const glm::vec4 c = contentBounds(), v = viewBounds();
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (c[axis + 2] - c[axis]) - (v[axis + 2] - v[axis]);
        // The inverse of normalizedPosition(): with 600 hidden, 0.25 wants the content's minimum
        // 150 below the view's.
        const float wantedMin = v[axis] - position[axis] * std::max(hidden, 0.0f);
        move[axis] = wantedMin - c[axis];
    }
    // Moves in the viewport's space; the content's anchored position is in its parent's, taken as
    // the same scale (the content is a child of the viewport).
    content->anchoredPosition += move;
    velocity_ = glm::vec2(0.0f);
    Moved();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

// Works out how far the content must still move, once shifted by `delta`, to respect its bounds.
// Shifting content that spans -600 to 400 down by 50 in a view of 0 to 400 leaves its top at 350,
// so the answer is 50. An axis that may not scroll gets zero.
glm::vec2 ScrollRect::OffsetFromBounds(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    const glm::vec4 c = contentBounds(), v = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        const float lo = c[axis] + delta[axis], hi = c[axis + 2] + delta[axis];
        const float viewLo = v[axis], viewHi = v[axis + 2];
        if (hi - lo < viewHi - viewLo) {
            // Content smaller than the view: it rests against the view's top or left edge.
            offset[axis] = axis == 1 ? viewHi - hi : viewLo - lo;
        } else if (lo > viewLo) {
            offset[axis] = viewLo - lo;
        } else if (hi < viewHi) {
            offset[axis] = viewHi - hi;
        }
    }
    return offset;
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content || !isActiveAndEnabled())
        return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    // From where the pointer went down, so that the content stays under the finger.
    pointerStart_ = Canvas::ScreenPointToLocalPointInRectangle(viewRect(), event.pressPosition);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging_ || !content)
        return;
    const glm::vec2 pointer = Canvas::ScreenPointToLocalPointInRectangle(viewRect(), event.position);
    // Measured from the start of the drag, not from the last event, so the elastic resistance is
    // not applied to an already reduced movement.
    glm::vec2 position = contentStart_ + (pointer - pointerStart_);
    const glm::vec2 offset = OffsetFromBounds(position - content->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        const glm::vec4 v = viewBounds();
        // position + offset is the edge itself; taking off the rubber part, whose sign follows
        // offset, leaves the content partly beyond it: 100 too far in a view of 400 shows as 48.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] = position[axis] + offset[axis] - RubberDelta(offset[axis], v[axis + 2] - v[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // velocity_ is kept, so that LateUpdate() can let the content coast.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    const float dt = Engine::Current().time().unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    const glm::vec2 offset = OffsetFromBounds(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], springSpeed_[axis], elasticity, dt);
                // The spring takes over from inertia at the edge; dropping the velocity stops it
                // from pushing on once the content is back.
                velocity_[axis] = 0.0f;
                if (std::abs(offset[axis]) < 0.01f)
                    position[axis] += offset[axis];
            } else if (springSpeed_[axis] = 0.0f; inertia) {
                // The condition's first part has reset the spring speed, so the next pull starts
                // from rest. Raising the rate to dt makes the slowdown independent of the frame
                // rate: 0.1 leaves a tenth after one second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would only creep towards zero, moving the content and calling
                // listeners each frame.
                if (std::abs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += OffsetFromBounds(position - content->anchoredPosition);
        SetContentPosition(position);
    }
    // Smooths the drag's speed over several frames: at 60 frames a second each new measurement
    // counts for a sixth, and from 0.1 seconds on it counts fully.
    if (dragging_ && inertia)
        velocity_ = glm::mix(velocity_, (content->anchoredPosition - previousPosition_) / dt, glm::min(dt * 10.0f, 1.0f));
    previousPosition_ = content->anchoredPosition;
}

void ScrollRect::Moved() {
    const glm::vec2 position = normalizedPosition();
    // Copied, so that a listener may add or remove listeners while the loop runs.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(position);
}

}  // namespace engine
