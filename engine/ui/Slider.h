#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle stretched from the start to
// the value and a handle at the value, and set by pressing or dragging along the slider. When the
// minimum and maximum are equal (a maximum of 0 with the minimum 0) the slider shows empty and its
// normalized value is 0, never a division by zero.
class Slider final : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    // Clamped between the minimum and the maximum (rounded with wholeNumbers); NaN counts as the minimum.
    void SetValue(float value, bool notify = true);
    // 0..1 from the minimum to the maximum; 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized, bool notify = true);

    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clamped(float value) const;
    void SetFromPointer(glm::vec2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
