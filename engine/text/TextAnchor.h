#pragma once
#include <array>
#include <string_view>

namespace engine {

// Which point of a text's box sits at its reference point: labels align inside their rectangle by
// it, 3D text places it at the object's position.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// The anchors' names in files, in the order of the enumeration.
inline constexpr std::array<std::string_view, 9> kTextAnchorNames{
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

}  // namespace engine
