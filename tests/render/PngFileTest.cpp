#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

// A picture that says it is 8192 x 8192 is refused from its header, before 256 MB are decoded.
TEST(PngFile, AnOversizedPictureIsRefusedFromItsHeader) {
    testsupport::TempDir dir;
    const fs::path png = dir.path() / "huge.png";
    const unsigned char header[] = {0x89, 'P', 'N',  'G', '\r', '\n', 0x1a, '\n',      // signature
                                    0,    0,   0,    13,  'I',  'H',  'D',  'R',       // IHDR, 13 bytes
                                    0,    0,   0x20, 0,   0,    0,    0x20, 0,         // 8192 x 8192
                                    8,    6,   0,    0,   0,    0,    0,    0,    0};  // RGBA, 8 bits; CRC
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    std::string error;
    EXPECT_FALSE(engine::render::LoadImageFile(png, error));
    EXPECT_NE(error.find("8192x8192"), std::string::npos) << error;
}

}  // namespace
