/*
 * Opens a scalable font file through FreeType and serves its glyph numbers, measurements, kerning
 * and rendered pixels. Open is the only way in: it hands a loaded handle to the private
 * constructor, which copies the face-wide metrics once. Measurements stay in font units, so one
 * cached entry serves every text size, while RenderGlyph works in pixels and is not cached. The
 * const methods still write to the caches and to the face's single glyph slot.
 */
#include "engine/text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {

namespace {

// One FreeType library for the process: faces are opened and used on the main thread only.
FT_Library Library() {
    // Runs once, and a failed start is remembered too: the null library makes each later Open
    // return nullptr.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            Log::Error("FreeType could not start");
        return made;
    }();
    return library;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

}  // namespace

struct FreeTypeFace::Handle {
    FT_Face face = nullptr;
    ~Handle() {
        if (face)
            FT_Done_Face(face);
    }
};

std::unique_ptr<FreeTypeFace> FreeTypeFace::Open(const std::filesystem::path& file, int faceIndex) {
    FT_Library library = Library();
    auto handle = std::make_unique<Handle>();
    // The order matters: the face is examined only after it has loaded. A loaded but unscalable
    // face is closed by the handle's destructor on return.
    if (!library || FT_New_Face(library, file.c_str(), faceIndex, &handle->face) != 0 ||
        !FT_IS_SCALABLE(handle->face)) {
        Log::Error("cannot read the font " + file.string());
        return nullptr;
    }
    return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(std::move(handle), file));
}

FreeTypeFace::FreeTypeFace(std::unique_ptr<Handle> handle, std::filesystem::path file)
    : handle_(std::move(handle)), file_(std::move(file)) {
    FT_Face face = handle_->face;
    family_ = face->family_name ? face->family_name : file_.stem().string();
    metrics_.unitsPerEm = face->units_per_EM;
    metrics_.ascender = face->ascender;
    metrics_.descender = face->descender;
    // FreeType's height is the baseline distance, so the gap is what remains after ascent and
    // descent: height 1200, ascender 900, descender -250 leaves 50.
    metrics_.lineGap = face->height - (face->ascender - face->descender);
    hasKerning_ = FT_HAS_KERNING(face);
}

FreeTypeFace::~FreeTypeFace() = default;

uint32_t FreeTypeFace::GlyphIndex(char32_t character) const {
    auto it = indices_.find(character);
    // A character the font lacks gets index 0, which is cached like the others.
    if (it == indices_.end())
        it = indices_.emplace(character, FT_Get_Char_Index(handle_->face, character)).first;
    return it->second;
}

const GlyphInfo& FreeTypeFace::Glyph(uint32_t glyphIndex) const {
    auto it = glyphs_.find(glyphIndex);
    if (it != glyphs_.end())
        return it->second;
    GlyphInfo info;
    FT_Face face = handle_->face;
    // A glyph that fails to load is cached with default measurements, so it is not tried again.
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags | FT_LOAD_NO_SCALE) == 0) {
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        info.advance = static_cast<float>(m.horiAdvance);
        info.bounds = glm::vec4(m.horiBearingX, m.horiBearingY - m.height, m.horiBearingX + m.width, m.horiBearingY);
    }
    // Map entries do not move on insertion, so returned references last as long as the face.
    return glyphs_.emplace(glyphIndex, info).first->second;
}

float FreeTypeFace::Kerning(uint32_t left, uint32_t right) const {
    if (!hasKerning_ || left == 0 || right == 0)
        return 0.0f;
    FT_Vector kerning{};
    if (FT_Get_Kerning(handle_->face, left, right, FT_KERNING_UNSCALED, &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x);
}

GlyphBitmap FreeTypeFace::RenderGlyph(uint32_t glyphIndex, int pixelSize) const {
    GlyphBitmap out;
    FT_Face face = handle_->face;
    // This changes the face's current pixel size, which the unscaled loads above do not depend on.
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, glyphIndex, kLoadFlags | FT_LOAD_RENDER) != 0)
        return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearing = glm::ivec2(face->glyph->bitmap_left, face->glyph->bitmap_top);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows in FreeType's buffer are pitch bytes apart, which may exceed the width, so each is
        // copied separately into tightly packed coverage.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    return out;
}

}  // namespace engine
