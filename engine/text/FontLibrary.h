#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

// A character resolved to the face that draws it.
struct ResolvedGlyph {
    const FontFace* face = nullptr;
    uint32_t glyphIndex = 0;
};

// The faces the interface draws with: a primary face per family name and one fallback for
// characters the primary face lacks (CJK). On the desktop they are the system's DejaVu Sans and
// WenQuanYi Micro Hei, found through fontconfig. Faces live as long as the library.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";
    static constexpr std::string_view kFallbackFamily = "WenQuanYi Micro Hei";

    // The process-wide library of system fonts, loaded on first use.
    static FontLibrary& System();

    FontLibrary() = default;
    // Adds a face under its family name; the first face added is the default.
    void Add(std::unique_ptr<FontFace> face);
    // Sets the face used for characters the requested face lacks.
    void SetFallback(std::unique_ptr<FontFace> face);

    // The face of a family, or the default face when the family is unknown (nullptr when none at all).
    const FontFace* Face(std::string_view family) const;
    const FontFace* fallback() const { return fallback_.get(); }
    // The face and glyph that draw a character: the requested face when it has the character, else
    // the fallback when it has it, else the requested face's missing-glyph box.
    ResolvedGlyph Resolve(const FontFace& face, char32_t character) const;

private:
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unique_ptr<FontFace> fallback_;
};

}  // namespace engine
