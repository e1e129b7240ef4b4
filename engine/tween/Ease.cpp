/*
 * Turns a time fraction into an eased fraction with one polynomial per curve, after pinning both
 * ends.
 */
#include "engine/tween/Ease.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;  // exactly: the curves' float arithmetic may miss 1 by a rounding step
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 + 1, about 1.088, so already
            // past the end value.
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    }
    return t;
}

}  // namespace engine
