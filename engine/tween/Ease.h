#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InCubic, OutBack, InBack };

// The eased fraction for a time fraction t in [0, 1]; every curve maps 0 to 0 and 1 to 1 exactly.
// OutBack overshoots 1 before settling; InBack dips below 0 first (overshoot 1.70158).
// Inline: it runs for every tween in every frame.
inline float Evaluate(Ease ease, float t) {
    constexpr float kBackOvershoot = 1.70158f;
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;  // the curves' float arithmetic may miss 1 by a rounding step
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    }
    return t;
}

}  // namespace engine
