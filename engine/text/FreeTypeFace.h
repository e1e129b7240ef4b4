#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/text/FontFace.h"

namespace engine {

// A font file read by FreeType, glyphs unhinted.
class FreeTypeFace final : public FontFace {
public:
    // The face, or nullptr (with a logged error) when the file cannot be read as a font.
    static std::unique_ptr<FreeTypeFace> Open(const std::filesystem::path& file, int faceIndex = 0);
    ~FreeTypeFace() override;

    const std::string& familyName() const override { return family_; }
    const FontMetrics& metrics() const override { return metrics_; }
    uint32_t GlyphIndex(char32_t character) const override;
    const GlyphInfo& Glyph(uint32_t glyphIndex) const override;
    float Kerning(uint32_t left, uint32_t right) const override;
    GlyphBitmap RenderGlyph(uint32_t glyphIndex, int pixelSize) const override;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Handle;
    FreeTypeFace(std::unique_ptr<Handle> handle, std::filesystem::path file);

    std::unique_ptr<Handle> handle_;
    std::filesystem::path file_;
    std::string family_;
    FontMetrics metrics_;
    bool hasKerning_ = false;
    mutable std::map<char32_t, uint32_t> indices_;
    mutable std::map<uint32_t, GlyphInfo> glyphs_;
};

}  // namespace engine
