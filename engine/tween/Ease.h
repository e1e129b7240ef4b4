#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InCubic, OutBack, InBack };

// The eased fraction for a time fraction t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
// OutBack overshoots 1 before settling; InBack dips below 0 first (overshoot 1.70158).
float Evaluate(Ease ease, float t);

}  // namespace engine
