/*
 * Judges a rendered frame against a stored PNG and answers with an empty string for a match or a
 * sentence that says what went wrong. The update switch is read first, so in that mode nothing is
 * compared. Otherwise the reference is loaded and its size checked before pixels are counted,
 * because the counting indexes both images with the frame's offsets. Pictures are written just for
 * a mismatch.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>

#include "support/TestPaths.h"

namespace rendertest {

namespace {

namespace fs = std::filesystem;
using engine::render::RgbaImage;

// Red where pixels differ, the reference dimmed elsewhere.
RgbaImage Difference(const RgbaImage& frame, const RgbaImage& reference, int tolerance, size_t& differing) {
    // The fill makes the alpha opaque, since the loops below write the three colour channels and
    // skip the fourth.
    RgbaImage diff{frame.width, frame.height, std::vector<uint8_t>(frame.pixels.size(), 255)};
    differing = 0;
    for (size_t i = 0; i < frame.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(frame.pixels[i + c] - reference.pixels[i + c]));
        // The limit itself still passes: with a tolerance of 24, a channel off by 24 matches and
        // one off by 25 does not.
        const bool differs = worst > tolerance;
        differing += differs;
        for (size_t c = 0; c < 3; ++c)
            diff.pixels[i + c] = differs ? (c == 0 ? 255 : 0) : static_cast<uint8_t>(reference.pixels[i + c] / 4);
    }
    return diff;
}

}  // namespace

std::string CompareWithGolden(const RgbaImage& frame, const std::string& name, int channelTolerance,
                              double maxDifferingFraction) {
    const fs::path reference = testsupport::SourceDir() / "tests" / "fixtures" / "render" / (name + ".png");
    std::string error;
    if (const char* update = std::getenv("PARKLOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(reference.parent_path());
        return engine::render::SavePng(reference, frame, error) ? "" : error;
    }
    auto expected = engine::render::LoadImageFile(reference, error);
    if (!expected)
        return "no reference image (" + error + "); PARKLOOP_UPDATE_GOLDEN=1 writes it";
    const fs::path out = testsupport::BinaryDir() / "render-actual";
    fs::create_directories(out);
    if (expected->width != frame.width || expected->height != frame.height) {
        engine::render::SavePng(out / (name + ".png"), frame, error);
        return "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", the reference " + std::to_string(expected->width) + "x" + std::to_string(expected->height);
    }
    size_t differing = 0;
    const RgbaImage diff = Difference(frame, *expected, channelTolerance, differing);
    // A 540x960 frame has 518400 pixels, so the default fraction of 0.005 lets 2592 of them
    // differ.
    const double fraction = static_cast<double>(differing) / (static_cast<double>(frame.width) * frame.height);
    if (fraction <= maxDifferingFraction)
        return "";
    engine::render::SavePng(out / (name + ".png"), frame, error);
    engine::render::SavePng(out / (name + "-diff.png"), diff, error);
    return std::to_string(differing) + " pixels differ from " + reference.string() + "; see " +
           (out / (name + ".png")).string() + " and its -diff.png";
}

}  // namespace rendertest
