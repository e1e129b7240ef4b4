#pragma once
#include <string>

namespace engine {
class Label;
}  // namespace engine

// A short text ("+1") that rises from a label, fades out and removes itself: a copy of the label
// (its font, size, colour and effects) beside it, drawn above its siblings.
class RisingText {
public:
    static constexpr float kRise = 90.0f;  // canvas units
    static constexpr float kSeconds = 0.8f;

    static void From(const engine::Label& label, std::string text);
};
