#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

// 8-bit RGBA pixels, rows from the top.
// The largest picture the game reads: its screenshots and golden images are smaller.
inline constexpr int kMaxImageSide = 4096;

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // Reverses the row order (OpenGL reads rows from the bottom).
    void FlipRows();
};

// A PNG (or any format stb_image reads) as RGBA; nothing and a reason in `error` when unreadable or
// wider or taller than `maxSide` pixels (known from its header, before anything is decoded).
std::optional<RgbaImage> LoadImageFile(const std::filesystem::path& file, std::string& error,
                                       int maxSide = kMaxImageSide);
// Writes `image` as PNG; false and a reason in `error` on failure.
bool SavePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace engine::render
