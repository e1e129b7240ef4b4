/*
 * Turns a remaining and a total time into a fill fraction, kept for GetProgress, and an hours,
 * minutes and seconds text.
 */
#include "ui/widgets/CdProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void CdProgress::Register(engine::ComponentRegistry& registry) {
    registry.Register<CdProgress>("CdProgress")
        .Reference("imgProgressFill", &CdProgress::imgProgressFill)
        .Reference("txtProgress", &CdProgress::txtProgress)
        .Field("strProgressName", &CdProgress::strProgressName);
}

// With 30 s left of 120 the fill is 90 / 120 = 0.75; the clamp covers a remainder below zero or
// above the total.
void CdProgress::SetProgress(float remainSeconds, float totalTime) {
    // A zero total would divide 0 by 0; nothing is left to count down.
    fProgress_ = totalTime > 0.0f ? std::clamp((totalTime - remainSeconds) / totalTime, 0.0f, 1.0f) : 1.0f;
    if (imgProgressFill != nullptr)
        imgProgressFill->SetFillAmount(fProgress_);
    if (txtProgress == nullptr)
        return;
    // Whole seconds, rounded down and not below zero: 3725.8 becomes 3725 and shows as 01:02:05.
    const auto seconds = static_cast<int32_t>(std::max(0.0f, std::floor(remainSeconds)));
    txtProgress->SetText(engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}
