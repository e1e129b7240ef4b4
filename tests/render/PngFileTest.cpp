#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/render/RgbaImage.h"
#include "support/FullDisk.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Runs in a child process; exits 3 when the picture was refused with a reason.
void SaveUnderAFullDisk(const fs::path& png) {
    testsupport::ActAsAFullDisk(4096);
    engine::render::RgbaImage image;
    image.width = image.height = 256;
    image.pixels.resize(256 * 256 * 4);
    std::mt19937 noise(7);  // noise does not compress
    for (uint8_t& byte : image.pixels)
        byte = static_cast<uint8_t>(noise());
    std::string error;
    const bool saved = engine::render::SavePng(png, image, error);
    std::_Exit(!saved && !error.empty() ? 3 : 0);
}

// A full disk gives an error, not a cut picture and success.
TEST(PngFile, AFullDiskFailsTheScreenshot) {
    testsupport::TempDir dir;
    const fs::path png = dir.path() / "shot.png";
    EXPECT_EXIT(SaveUnderAFullDisk(png), ::testing::ExitedWithCode(3), "");
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace
