/*
 * Small value helpers: picking an index at random in proportion to weights, finding a decoration's
 * icon, scaling a colour's brightness and flattening a transform's local z. The weighted pick has
 * two steps, a draw below the sum of the weights and a walk that maps the draw to an index. The
 * random part sits in the draw alone, so the walk gives the same index for the same number.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"

namespace {

const char* DecorateIconName(eDecorateType decorateType) {
    switch (decorateType) {
        case eDecorateType::SpeedUpArea:
            return "icon_jiasudai";
        case eDecorateType::Light:
            return "icon_juguangdeng";
        case eDecorateType::Cup:
            return "icon_jiangbei";
        case eDecorateType::Ball:
            return "icon_reqiqiu";
        case eDecorateType::Statue:
            return "icon_diaosu";
    }
    return nullptr;
}

// A uniform draw from [0, sum) of the engine's generator (sum > 0).
int64_t Draw(int64_t sum) {
    engine::Random& random = engine::Engine::Current().random();
    // The 32-bit Range would need a narrowing cast for a larger sum, so such a sum takes the
    // 64-bit draw.
    if (sum <= std::numeric_limits<int32_t>::max())
        return random.Range(0, static_cast<int32_t>(sum));
    return static_cast<int64_t>(random.NextU64() % static_cast<uint64_t>(sum));
}

}  // namespace

int32_t ToolsMgr::GetTargetIndexByWeights(const std::vector<int32_t>& listWeights) {
    int64_t sum = 0;
    for (int32_t weight : listWeights)
        sum += weight;
    // An empty list or a zero sum gives index 0 without a draw, which also keeps a zero divisor
    // out of Draw.
    return sum > 0 ? IndexOfDraw(listWeights, Draw(sum)) : 0;
}

int32_t ToolsMgr::IndexOfDraw(const std::vector<int32_t>& listWeights, int64_t r) {
    int64_t running = 0;
    for (size_t i = 0; i < listWeights.size(); ++i) {
        running += listWeights[i];
        // The comparison is strict so that a zero weight is not picked: with {2, 0, 3}, draws 0
        // and 1 give index 0, and 2 to 4 give index 2.
        if (running > r)
            return static_cast<int32_t>(i);
    }
    return 0;
}

std::shared_ptr<const Sprite> ToolsMgr::GetDecorateIcon(eDecorateType decorateType) {
    const char* name = DecorateIconName(decorateType);
    return name != nullptr ? ResMgr::Ins().GetSpriteResource(name, ResouceType::Icon) : nullptr;
}

glm::vec4 ToolsMgr::GetHDRColor(const glm::vec4& clr, float fIntensity) {
    // The intensity is an exponent: 0 keeps the colour, 1 doubles it, -1 halves it. Alpha becomes
    // 1 whatever it was.
    const float factor = std::pow(2.0f, fIntensity);
    return glm::vec4(clr.r * factor, clr.g * factor, clr.b * factor, 1.0f);
}

void ToolsMgr::SetZToZero(engine::Transform& transTarget) {
    glm::vec3 position = transTarget.localPosition();
    position.z = 0.0f;
    transTarget.SetLocalPosition(position);
}
