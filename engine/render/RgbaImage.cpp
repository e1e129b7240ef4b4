/*
 * Holds the image operations around tightly packed RGBA pixels: reading a file into them, writing
 * them as PNG and turning them upside down. Failures are returned with a reason in `error`.
 */
#include "engine/render/RgbaImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine::render {

// Swaps rows from the outside in through a one-row buffer. With 5 rows, 0 and 4 then 1 and 3 are
// swapped and row 2 stays.
void RgbaImage::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &pixels[static_cast<size_t>(top) * stride];
        uint8_t* b = &pixels[static_cast<size_t>(bottom) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

std::optional<RgbaImage> LoadImageFile(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    // The pixels were copied, so the library's buffer can go.
    stbi_image_free(data);
    return image;
}

bool SavePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "no frame has been drawn";
        return false;
    }
    // The last argument is the row length in bytes, without padding.
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::render
