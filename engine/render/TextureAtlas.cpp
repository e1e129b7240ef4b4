#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <optional>

#include "engine/render/RgbaImage.h"

namespace engine::render {

namespace {

// The image with premultiplied alpha and a one-pixel border that repeats its edges: linear
// filtering at the image's edge then reads the image's own colour instead of a neighbour's, and
// transparent pixels never darken their neighbours.
std::vector<uint8_t> PremultipliedWithEdges(const RgbaImage& image) {
    const int w = image.width + 2, h = image.height + 2;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, image.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, image.width - 1);
            const uint8_t* in = image.at(sx, sy);
            uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((in[c] * in[3] + 127) / 255);
            p[3] = in[3];
        }
    }
    return out;
}

}  // namespace

TextureAtlas::TextureAtlas(const GlFunctions& gl) : gl_(gl) {
    AddPage();
}

TextureAtlas::~TextureAtlas() {
    for (Page& page : pages_)
        if (page.texture)
            gl_.DeleteTextures(1, &page.texture);
}

GLuint TextureAtlas::NewTexture(int width, int rows) const {
    GLuint texture = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    // Left undefined: everything sampled is uploaded with its own border.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void TextureAtlas::PutWhiteBlock(int x, int y) const {
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

TextureAtlas::Page& TextureAtlas::AddPage() {
    Page page;
    page.rows = kFirstPageRows;
    page.texture = NewTexture(page.width, page.rows);
    pages_.push_back(std::move(page));
    shared_ = pages_.size() - 1;
    // A 2x2 white block (4x4 with its border), the first thing on the page, so at (1, 1) with its
    // centre at WhiteUv().
    Page& added = pages_.back();
    const glm::ivec2 white = *added.packer.Place(2, 2);
    PutWhiteBlock(white.x, white.y);
    return added;
}

void TextureAtlas::GrowSharedPage() {
    Page& page = pages_[shared_];
    const int used = page.packer.usedHeight();
    if (used <= page.rows)
        return;
    const int rows = (used + kPageRowStep - 1) / kPageRowStep * kPageRowStep;
    const GLuint grown = NewTexture(page.width, rows);
    // The old texture's rows are copied into the new one through a framebuffer that reads it.
    GLint readFramebuffer = 0;
    gl_.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    GLuint reader = 0;
    gl_.GenFramebuffers(1, &reader);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture, 0);
    gl_.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kPageSize, page.rows);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    gl_.DeleteFramebuffers(1, &reader);
    gl_.DeleteTextures(1, &page.texture);
    page.texture = grown;
    page.rows = rows;
}

AtlasRegion TextureAtlas::RegionAt(int page, glm::ivec2 at, int width, int height) {
    const float s = static_cast<float>(kPageSize);
    AtlasRegion region;
    region.page = page;
    region.uvMin = glm::vec2(at.x / s, (at.y + height) / s);
    region.uvMax = glm::vec2((at.x + width) / s, at.y / s);
    return region;
}

std::optional<AtlasRegion> TextureAtlas::Upload(const std::vector<uint8_t>& padded, int width, int height) {
    auto at = pages_[shared_].packer.Place(width, height);
    if (!at) {
        AddPage();
        at = pages_[shared_].packer.Place(width, height);
        if (!at)
            return std::nullopt;
    }
    GrowSharedPage();
    gl_.BindTexture(GL_TEXTURE_2D, pages_[shared_].texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the top go to rising texture rows, so the image's top is at the region's low v.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, at->x - 1, at->y - 1, width + 2, height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                      padded.data());
    return RegionAt(static_cast<int>(shared_), *at, width, height);
}

AtlasRegion TextureAtlas::UploadOwnPage(const std::vector<uint8_t>& padded, int width, int height) {
    // The white block where every page has it, in the first four columns; the image beside it.
    constexpr int kWhiteColumns = 4;
    Page page;
    page.own = true;
    page.width = kWhiteColumns + width + 2;
    page.rows = std::max(kWhiteColumns, height + 2);
    page.texture = NewTexture(page.width, page.rows);
    PutWhiteBlock(1, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, kWhiteColumns, 0, width + 2, height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                      padded.data());
    // A page given back lends its number to the next one.
    auto freed =
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.own && !p.texture; });
    if (freed == pages_.end())
        freed = pages_.insert(pages_.end(), Page{});
    *freed = std::move(page);
    return RegionAt(static_cast<int>(freed - pages_.begin()), {kWhiteColumns + 1, 1}, width, height);
}

void TextureAtlas::ReleasePage(int page) {
    Page& p = pages_.at(static_cast<size_t>(page));
    if (!p.own || !p.texture)
        return;
    gl_.DeleteTextures(1, &p.texture);
    p.texture = 0;
}

std::optional<AtlasRegion> TextureAtlas::AddImage(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > kPageSize - 2 || image.height > kPageSize - 2)
        return std::nullopt;
    if (std::max(image.width, image.height) > kOwnPageSide)
        return UploadOwnPage(PremultipliedWithEdges(image), image.width, image.height);
    return Upload(PremultipliedWithEdges(image), image.width, image.height);
}

std::optional<AtlasRegion> TextureAtlas::AddCoverage(const uint8_t* coverage, int width, int height, int pitch) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const int w = width + 2;
    std::vector<uint8_t> padded(static_cast<size_t>(w) * (height + 2) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &padded[(static_cast<size_t>(y + 1) * w + x + 1) * 4];
            p[0] = p[1] = p[2] = p[3] = coverage[static_cast<size_t>(y) * pitch + x];
        }
    return Upload(padded, width, height);
}


}  // namespace engine::render
