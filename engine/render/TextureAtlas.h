#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/GlFunctions.h"

namespace engine::render {

struct RgbaImage;

// Where an image sits in the atlas: its page and its texture coordinates (uvMin at the image's
// lower-left corner, uvMax at its upper-right).
struct AtlasRegion {
    int page = 0;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};

    // A point given in 0..1 of the image (0,0 lower-left) in the page's texture coordinates.
    glm::vec2 Map(glm::vec2 uv) const { return uvMin + (uvMax - uvMin) * uv; }
};

// Sprites, glyphs and one white block share RGBA pages (alpha premultiplied), so that a run of images, labels
// and plain-colour quads draws from one texture. Pages are added as they fill. A page is kPageSize wide and
// only as many rows high as it holds: it starts with kFirstPageRows (about what the first screens fill, as
// growing holds the old and the new texture for a moment) and grows in steps of kPageRowStep, its contents
// copied. Regions are given in the coordinates of a full square page, which uvScale() turns into the
// texture's own.
class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kFirstPageRows = 768;
    static constexpr int kPageRowStep = 256;

    explicit TextureAtlas(const GlFunctions& gl);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies an image in, its edge pixels repeated into the padding (for sprites). Nothing when the
    // image is larger than a page.
    std::optional<AtlasRegion> AddImage(const RgbaImage& image);
    // Copies an 8-bit coverage bitmap in as white with that alpha (for glyphs), rows from the top.
    std::optional<AtlasRegion> AddCoverage(const uint8_t* coverage, int width, int height, int pitch);
    // The centre of the white block that every page has at the same place: plain-colour quads
    // sample it.
    static glm::vec2 WhiteUv() { return glm::vec2(2.0f / kPageSize); }

    GLuint texture(int page) const { return pages_.at(static_cast<size_t>(page)).texture; }
    // What a region's coordinates on `page` are multiplied by to sample its texture.
    glm::vec2 uvScale(int page) const {
        return {1.0f, float(kPageSize) / float(pages_.at(static_cast<size_t>(page)).rows)};
    }
    // The rows of a page's texture.
    int pageRows(int page) const { return pages_.at(static_cast<size_t>(page)).rows; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        GLuint texture = 0;
        int rows = 0;
        AtlasPacker packer{kPageSize};
    };
    // A texture of kPageSize x rows, its pixels undefined.
    GLuint NewTexture(int rows) const;
    // Grows the last page's rows to hold what its packer placed, copying what it holds.
    void GrowLastPage();
    // Uploads padded pixels (rows from the top) of (w+2) x (h+2), with the image inside the border.
    std::optional<AtlasRegion> Upload(const std::vector<uint8_t>& padded, int width, int height);
    Page& AddPage();

    const GlFunctions& gl_;
    std::vector<Page> pages_;
};

}  // namespace engine::render
