/*
 * Keeps the loaded font faces and chooses among them by family name (Face) or by character
 * (Resolve). System builds one shared library on first use, asking fontconfig for the file of each
 * family and opening it through FreeTypeFace. A separate fallback face serves characters that the
 * chosen face lacks.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/text/FreeTypeFace.h"

namespace engine {

namespace {

// The file of an installed family as fontconfig matches it, when the match really is that family.
std::optional<std::pair<std::filesystem::path, int>> FindFamily(std::string_view family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return std::nullopt;
    std::optional<std::pair<std::filesystem::path, int>> found;
    const std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // Fontconfig returns its nearest font even when the family is absent, so the matched name
        // is compared, ignoring case, before the file is accepted.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(name.c_str())) == 0)
            found.emplace(reinterpret_cast<const char*>(file), index);
        // The strings read above belong to match; found already holds its own copy of the path.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

std::unique_ptr<FontFace> OpenSystemFamily(std::string_view family) {
    auto file = FindFamily(family);
    if (!file) {
        Log::Error("the font \"" + std::string(family) + "\" is not installed");
        return nullptr;
    }
    return FreeTypeFace::Open(file->first, file->second);
}

}  // namespace

FontLibrary& FontLibrary::System() {
    // Built once, even with concurrent first calls. A family that can't be opened is left out.
    static FontLibrary library = [] {
        FontLibrary made;
        if (auto face = OpenSystemFamily(kDefaultFamily))
            made.Add(std::move(face));
        if (auto face = OpenSystemFamily(kFallbackFamily))
            made.SetFallback(std::move(face));
        return made;
    }();
    return library;
}

void FontLibrary::Add(std::unique_ptr<FontFace> face) {
    // Dropping null here lets Face dereference each entry unchecked.
    if (face)
        faces_.push_back(std::move(face));
}

void FontLibrary::SetFallback(std::unique_ptr<FontFace> face) {
    fallback_ = std::move(face);
}

// Names must match exactly, including case, and the first face added wins among duplicates. An
// unknown name gets the first face, or the fallback when none was added; the result is null only
// when there is neither.
const FontFace* FontLibrary::Face(std::string_view family) const {
    for (const auto& face : faces_)
        if (face->familyName() == family)
            return face.get();
    if (fallback_ && fallback_->familyName() == family)
        return fallback_.get();
    return faces_.empty() ? fallback_.get() : faces_.front().get();
}

ResolvedGlyph FontLibrary::Resolve(const FontFace& face, char32_t character) const {
    if (uint32_t index = face.GlyphIndex(character))
        return {&face, index};
    if (fallback_ && fallback_.get() != &face)
        if (uint32_t index = fallback_->GlyphIndex(character))
            return {fallback_.get(), index};
    // Glyph 0 of the requested face, so a character that neither face has still draws as the
    // missing-glyph box.
    return {&face, 0};
}

}  // namespace engine
