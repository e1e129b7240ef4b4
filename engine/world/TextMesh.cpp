/*
 * Computes line height: fontSize 48 with characterSize 0.1 gives 0.48.
 */
#include "engine/world/TextMesh.h"

namespace engine {

float TextMesh::lineHeight() const {
    constexpr int kDefaultFontSize = 13;
    return characterSize * static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize) / 10.0f;
}

}  // namespace engine
