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
// copied. An image with a side longer than kOwnPageSide (a logo, a wheel) gets a page of its own, just its
// size with the white block beside it, which can be given back (ReleasePage) when it is no longer shown.
// Regions are given in the coordinates of a full square page, which uvScale() turns into the texture's own.
class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kFirstPageRows = 640;
    static constexpr int kPageRowStep = 128;
    static constexpr int kOwnPageSide = kPageSize / 4;

    explicit TextureAtlas(const GlFunctions& gl);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies an image in, its edge pixels repeated into the padding (for sprites). Nothing when the
    // image is larger than a page.
    std::optional<AtlasRegion> AddImage(const RgbaImage& image);
    // Whether `page` holds one image alone.
    bool IsOwnPage(int page) const { return pages_.at(static_cast<size_t>(page)).own; }
    // Frees a page of one image's own; its number may be given to the next such page.
    void ReleasePage(int page);
    // Copies an 8-bit coverage bitmap in as white with that alpha (for glyphs), rows from the top.
    std::optional<AtlasRegion> AddCoverage(const uint8_t* coverage, int width, int height, int pitch);
    // The centre of the white block that every page has at the same place: plain-colour quads
    // sample it.
    static glm::vec2 WhiteUv() { return glm::vec2(2.0f / kPageSize); }

    GLuint texture(int page) const { return pages_.at(static_cast<size_t>(page)).texture; }
    // What a region's coordinates on `page` are multiplied by to sample its texture.
    glm::vec2 uvScale(int page) const {
        const Page& p = pages_.at(static_cast<size_t>(page));
        return {float(kPageSize) / float(p.width), float(kPageSize) / float(p.rows)};
    }
    // The rows of a page's texture.
    int pageRows(int page) const { return pages_.at(static_cast<size_t>(page)).rows; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        GLuint texture = 0;
        int width = kPageSize;
        int rows = 0;
        bool own = false;  // one image's alone
        AtlasPacker packer{kPageSize};
    };
    // A texture of width x rows, its pixels undefined.
    GLuint NewTexture(int width, int rows) const;
    // The white block, 2x2 inside its border, with its lower-left corner at (x, y) of the bound texture.
    void PutWhiteBlock(int x, int y) const;
    // Grows the shared page's rows to hold what its packer placed, copying what it holds.
    void GrowSharedPage();
    // Uploads padded pixels (rows from the top) of (w+2) x (h+2), with the image inside the border.
    std::optional<AtlasRegion> Upload(const std::vector<uint8_t>& padded, int width, int height);
    // The same onto a page of the image's own.
    AtlasRegion UploadOwnPage(const std::vector<uint8_t>& padded, int width, int height);
    // The region of a w x h image placed at `at` (its lower-left pixel) on `page`.
    static AtlasRegion RegionAt(int page, glm::ivec2 at, int width, int height);
    Page& AddPage();

    const GlFunctions& gl_;
    std::vector<Page> pages_;
    size_t shared_ = 0;  // the page that takes the next images and glyphs
};

}  // namespace engine::render
