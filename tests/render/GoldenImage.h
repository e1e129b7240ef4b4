#pragma once
#include <string>

#include "engine/render/RgbaImage.h"

namespace rendertest {

// Compares a frame with tests/fixtures/render/<name>.png. A pixel differs when one of its channels
// is off by more than `channelTolerance`; the frame matches when at most `maxDifferingFraction` of
// its pixels differ. On a mismatch the frame and a difference image go to
// <build>/render-actual/<name>.png and <name>-diff.png. With PARKLOOP_UPDATE_GOLDEN=1 in the
// environment the frame becomes the reference instead (look at it before committing it). Returns
// the failure message, empty on a match.
std::string CompareWithGolden(const engine::render::RgbaImage& frame, const std::string& name,
                              int channelTolerance = 24, double maxDifferingFraction = 0.005);

}  // namespace rendertest
