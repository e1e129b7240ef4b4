#pragma once

namespace engine {

// Compressed texture formats the game asks about, with the host's format numbers.
enum class TextureFormat : int {
    ASTC_RGB_4x4 = 48,
    ASTC_RGB_5x5 = 49,
    ASTC_RGB_6x6 = 50,
    ASTC_RGB_8x8 = 51,
    ASTC_RGB_10x10 = 52,
    ASTC_RGB_12x12 = 53,
    ASTC_RGBA_4x4 = 54,
    ASTC_RGBA_5x5 = 55,
    ASTC_RGBA_6x6 = 56,
    ASTC_RGBA_8x8 = 57,
    ASTC_RGBA_10x10 = 58,
    ASTC_RGBA_12x12 = 59,
};

// The twelve ASTC formats in probing order: RGB 4x4 .. 12x12, then RGBA 4x4 .. 12x12.
inline constexpr TextureFormat kAstcFormats[] = {
    TextureFormat::ASTC_RGB_4x4,  TextureFormat::ASTC_RGB_5x5,    TextureFormat::ASTC_RGB_6x6,
    TextureFormat::ASTC_RGB_8x8,  TextureFormat::ASTC_RGB_10x10,  TextureFormat::ASTC_RGB_12x12,
    TextureFormat::ASTC_RGBA_4x4, TextureFormat::ASTC_RGBA_5x5,   TextureFormat::ASTC_RGBA_6x6,
    TextureFormat::ASTC_RGBA_8x8, TextureFormat::ASTC_RGBA_10x10, TextureFormat::ASTC_RGBA_12x12,
};

}  // namespace engine
