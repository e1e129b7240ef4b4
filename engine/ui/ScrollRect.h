#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// A scroll view: the content rectangle moves inside the viewport (the object itself when no
// viewport is set; give the viewport a RectMask to clip) when dragged, keeps moving after a release
// and springs back inside its bounds (elastic), stops at them (clamped) or not at all
// (unrestricted). Other components may forward their drags to it (OnBeginDrag, OnDrag, OnEndDrag).
class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second

    // 0..1 per axis: x 0 shows the content's left edge, y 1 its top edge.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    // The content's position in the viewport: how far it has been scrolled (canvas units).
    glm::vec2 contentPosition() const;
    void SetContentPosition(glm::vec2 position);

    // Called with the normalized position whenever the content moves.
    void AddListener(std::function<void(glm::vec2)> listener) { listeners_.push_back(std::move(listener)); }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    RectTransform& viewRect() const;
    // The content's and the viewport's bounds in the viewport's space: x0, y0, x1, y1.
    glm::vec4 contentBounds() const;
    glm::vec4 viewBounds() const;

protected:
    void LateUpdate() override;

private:
    // How far the content must move to be back inside its bounds after moving by `delta`.
    glm::vec2 OffsetFromBounds(glm::vec2 delta) const;
    void Moved();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 springSpeed_{0.0f};
    std::vector<std::function<void(glm::vec2)>> listeners_;
};

}  // namespace engine
