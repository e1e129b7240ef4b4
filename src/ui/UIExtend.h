#pragma once
#include <string>

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class ValueBar;

// Small helpers over the interface toolkit. Each accepts a missing element (a template that lacks
// it) and then does nothing.
class UIExtend {
public:
    // The grey look of an image on or off.
    static void setGray(engine::Image* image, bool isGray);
    static void SetText(engine::Label* label, std::string text);
    static void SetActive(engine::GameObject* object, bool active);
    // A bar's range 0..fMax and its value.
    static void SetBar(ValueBar* bar, float fMax, float fValue);
    static void SetBarValue(ValueBar* bar, float fValue);
};
