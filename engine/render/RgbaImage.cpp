/*
 * Moves pictures between image files and memory as tightly packed RGBA, four bytes a pixel, and
 * can turn their rows upside down. stb does the decoding and encoding; failures come back as text
 * in `error`.
 */
#include "engine/render/RgbaImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/storage/OutputFile.h"

namespace engine::render {

// Swaps rows from both ends towards the middle through one spare row. With 5 rows, 0 and 4 then 1
// and 3 trade places and row 2 stays; an empty image is left alone.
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

std::optional<RgbaImage> LoadImageFile(const std::filesystem::path& file, std::string& error, int maxSide) {
    int width = 0, height = 0, channels = 0;
    // The size is read from the header before any pixels are decoded, so an oversized picture
    // costs little memory. If the header cannot be read, stbi_load below fails and supplies the
    // reason.
    if (stbi_info(file.c_str(), &width, &height, &channels) && (width > maxSide || height > maxSide)) {
        error = file.string() + ": " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels, larger than the " + std::to_string(maxSide) + " a side that is read";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the product is computed in size_t and not in int.
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

bool SavePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "no frame has been drawn";
        return false;
    }
    // Encoded in memory first: the file is then written in one checked piece (a full disk is an error,
    // not a cut picture).
    std::vector<uint8_t> png;
    // stb may hand over the PNG in several pieces, so each is added at the end. The lambda
    // captures nothing, as it must convert to a plain function pointer; the vector arrives through
    // `context`.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        error = "cannot encode the frame as PNG for " + file.string();
        return false;
    }
    return WriteOutputFile(file, png, error);
}

}  // namespace engine::render
