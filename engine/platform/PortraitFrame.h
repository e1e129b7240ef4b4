#pragma once
#include <glm/glm.hpp>

namespace engine {

// The portrait frame of a window: the game is laid out for a portrait screen of at most 9:16
// (width to height). A window wider than that shows the game in a frame of the window's full height
// and 9/16 of it wide, centred, and fills the sides with a quiet background (a pillarbox); a
// narrower window is all frame. Returns x, y, width, height in pixels from the lower-left corner.
inline glm::ivec4 PortraitFrame(glm::ivec2 surface) {
    constexpr int kWidthParts = 9, kHeightParts = 16;
    const glm::ivec2 size = glm::max(surface, glm::ivec2(1));
    if (static_cast<long long>(size.x) * kHeightParts <= static_cast<long long>(size.y) * kWidthParts)
        return {0, 0, size.x, size.y};
    const int width = static_cast<int>((static_cast<long long>(size.y) * kWidthParts + kHeightParts / 2) / kHeightParts);
    return {(size.x - width) / 2, 0, width, size.y};
}

// The colour of the sides beside the portrait frame.
inline constexpr glm::vec4 kPillarboxColor{0.11f, 0.13f, 0.17f, 1.0f};

}  // namespace engine
