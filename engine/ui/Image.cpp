/*
 * Builds the quads of a picture in four ways: stretched, cut into nine by its borders, tiled, or
 * partly filled. The setters mark the mesh dirty, and the next GetMesh calls PopulateMesh, which
 * picks the builder by type and then stamps the sprite on all quads. Sliced and tiled images share
 * SliceAxis for their border positions; radial fills take their centre and starting direction from
 * RadialOf and are built one quarter turn at a time.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {

namespace {

// Tiles beyond this many per image are made larger instead, so a tiny sprite cannot flood the mesh.
constexpr int kMaxTiles = 4096;

// The four directions in clockwise order (y up): up, right, down, left.
constexpr glm::vec2 kClockwise[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// From the centre `c` (0..1 across the rectangle) along a direction to the rectangle's edge.
glm::vec2 ToEdge(glm::vec2 c, int direction) {
    const glm::vec2 d = kClockwise[direction];
    // Distance to the edge on that side: from (0.5, 0), up gives (0, 1) and right gives (0.5, 0).
    const float length = d.x > 0 ? 1 - c.x : d.x < 0 ? c.x : d.y > 0 ? 1 - c.y : c.y;
    return d * length;
}

// Where a radial fill turns round, the direction it starts in and how many quarter turns it spans.
struct RadialFill {
    glm::vec2 centre;
    int start;
    int quarters;
};

RadialFill RadialOf(FillMethod method, int origin, bool clockwise) {
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Radial90: {
            // Corners run lower-left, upper-left, upper-right, lower-right. Turning clockwise from
            // the lower-left starts upwards and ends to the right; the other way starts to the
            // right.
            static constexpr glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            return {corners[origin], clockwise ? origin : (origin + 1) % 4, 1};
        }
        case FillMethod::Radial180: {
            static constexpr glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr int inward[4] = {0, 1, 2, 3};  // up, right, down, left
            // The half turn starts a quarter before the inward direction, so that it is centred on
            // it. From the bottom edge clockwise: (0 + 3) % 4 = 3, so it goes left, up, right.
            return {edges[origin], (inward[origin] + (clockwise ? 3 : 1)) % 4, 2};
        }
        default: {
            static constexpr int towards[4] = {2, 1, 0, 3};  // bottom, right, top, left
            return {{0.5f, 0.5f}, towards[origin], 4};
        }
    }
}

}  // namespace

void Image::SetSprite(const std::string& path) {
    SetSprite(path.empty() ? nullptr : SpriteAsset::Load(path));
    // Set after the other overload, which replaces the path with the sprite's own; this keeps the
    // path that was asked for, even when there is no sprite.
    spritePath_ = path;
}

void Image::SetSprite(std::shared_ptr<const SpriteAsset> sprite) {
    sprite_ = std::move(sprite);
    spritePath_ = sprite_ ? sprite_->path() : std::string();
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // std::clamp passes NaN through, so it is turned into 0 first.
    fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite_ || !rectTransform())
        return;
    rectTransform()->SetSize(glm::vec2(sprite_->size()));
    SetVerticesDirty();
}

void Image::PopulateMesh(std::vector<UiQuad>& quads) {
    const glm::vec4 rect = localRect();
    const bool bordered = sprite_ && sprite_->hasBorder();
    switch (type_) {
        case ImageType::Sliced:
            // Without borders there is nothing to slice, and without a sprite the sliced and tiled
            // builders would dereference null, so both fall back to a single quad.
            bordered ? PopulateSliced(quads, rect) : PopulateSimple(quads, rect);
            break;
        case ImageType::Tiled:
            sprite_ ? PopulateTiled(quads, rect) : PopulateSimple(quads, rect);
            break;
        case ImageType::Filled:
            PopulateFilled(quads, AspectFitted(rect));
            break;
        case ImageType::Simple:
            PopulateSimple(quads, AspectFitted(rect));
            break;
    }
    for (UiQuad& q : quads) {
        q.texture = sprite_ ? UiTextureKind::Sprite : UiTextureKind::None;
        // The quads hold a plain pointer that `sprite_` keeps alive. That is why changing the
        // sprite has to mark the mesh dirty.
        q.sprite = sprite_.get();
    }
}

glm::vec4 Image::AspectFitted(const glm::vec4& rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->size().x <= 0 || sprite_->size().y <= 0 || rect.z <= 0 || rect.w <= 0)
        return rect;
    const float spriteAspect = float(sprite_->size().x) / float(sprite_->size().y);
    glm::vec4 out = rect;
    // A rectangle wider than the sprite keeps its height and is centred across: a square sprite in
    // 200 by 100 becomes 100 by 100, moved right by 50. Otherwise the width is kept and the height
    // is reduced.
    if (rect.z / rect.w > spriteAspect) {
        out.z = rect.w * spriteAspect;
        out.x += (rect.z - out.z) * 0.5f;
    } else {
        out.w = rect.z / spriteAspect;
        out.y += (rect.w - out.w) * 0.5f;
    }
    return out;
}

void Image::PopulateSimple(std::vector<UiQuad>& quads, const glm::vec4& rect) const {
    quads.push_back(MakeQuad(rect, {0, 0, 1, 1}));
}

namespace {

// The three spans of a sliced axis: edges at `start`, `start + a`, `end - b`, `end`, the borders
// shrunk in proportion when the rectangle is smaller than both together.
struct SlicedAxis {
    float position[4];
    float uv[4];
};

SlicedAxis SliceAxis(float start, float length, float borderA, float borderB, float spriteLength) {
    const float borders = borderA + borderB;
    // Borders of 30 and 30 in a length of 40 shrink by 2/3 to 20 each, leaving no middle. The uv
    // below uses the full borders, so their art is squeezed rather than cut.
    const float shrink = borders > length && borders > 0 ? length / borders : 1.0f;
    const float a = borderA * shrink, b = borderB * shrink;
    return {{start, start + a, start + length - b, start + length},
            {0, borderA / spriteLength, 1 - borderB / spriteLength, 1}};
}

}  // namespace

void Image::PopulateSliced(std::vector<UiQuad>& quads, const glm::vec4& rect) const {
    const glm::vec4 border = sprite_->border();
    const glm::vec2 size(sprite_->size());
    // The border is ordered left, bottom, right, top.
    const SlicedAxis x = SliceAxis(rect.x, rect.z, border.x, border.z, size.x);
    const SlicedAxis y = SliceAxis(rect.y, rect.w, border.y, border.w, size.y);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter_)
                continue;
            const glm::vec4 cell(x.position[column], y.position[row], x.position[column + 1] - x.position[column],
                                 y.position[row + 1] - y.position[row]);
            // Absent borders and a middle squeezed to nothing give empty cells, which need no
            // quad.
            if (cell.z <= 0 || cell.w <= 0)
                continue;
            quads.push_back(MakeQuad(cell, {x.uv[column], y.uv[row], x.uv[column + 1], y.uv[row + 1]}));
        }
}

void Image::PopulateTiled(std::vector<UiQuad>& quads, const glm::vec4& rect) const {
    const glm::vec4 border = sprite_->border();
    const glm::vec2 size(sprite_->size());
    const SlicedAxis x = SliceAxis(rect.x, rect.z, border.x, border.z, size.x);
    const SlicedAxis y = SliceAxis(rect.y, rect.w, border.y, border.w, size.y);
    // The middle repeats at the size of the sprite's middle; the borders are drawn once.
    glm::vec2 tile(size.x - border.x - border.z, size.y - border.y - border.w);
    const glm::vec2 middle(x.position[2] - x.position[1], y.position[2] - y.position[1]);
    // At least one unit each way: a sprite that is all border has no middle, and a zero tile would
    // divide by zero below.
    tile = glm::max(tile, glm::vec2(1.0f));
    const float count = std::ceil(middle.x / tile.x) * std::ceil(middle.y / tile.y);
    // Scaling both sides by the root divides the count by its excess: a middle of 1000 by 1000
    // with tiles of 10 needs 10000, so tiles grow by 1.5625 to 15.625, giving 64 by 64 = 4096.
    if (count > kMaxTiles)
        tile *= std::sqrt(count / kMaxTiles);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter_)
                continue;
            const glm::vec2 lo(x.position[column], y.position[row]);
            const glm::vec2 hi(x.position[column + 1], y.position[row + 1]);
            const glm::vec2 uvLo(x.uv[column], y.uv[row]), uvHi(x.uv[column + 1], y.uv[row + 1]);
            // A border span is one whole step, so corners are drawn once, edges repeat along one
            // axis and the centre along both.
            const glm::vec2 step(column == 1 ? tile.x : hi.x - lo.x, row == 1 ? tile.y : hi.y - lo.y);
            if (step.x <= 0 || step.y <= 0)
                continue;
            // The small margin stops a rounding remainder from adding a sliver of a tile.
            for (float ty = lo.y; ty < hi.y - 1e-4f; ty += step.y)
                for (float tx = lo.x; tx < hi.x - 1e-4f; tx += step.x) {
                    // The last tile of a row or column is cut, and so is its part of the sprite.
                    const glm::vec2 end = glm::min(glm::vec2(tx, ty) + step, hi);
                    // A span of 25 with tiles of 10 gives 10, 10 and 5; the last has part 0.5 and
                    // shows half of the sprite's middle.
                    const glm::vec2 part = (end - glm::vec2(tx, ty)) / step;
                    const glm::vec2 uvEnd = uvLo + (uvHi - uvLo) * part;
                    quads.push_back(MakeQuad({tx, ty, end.x - tx, end.y - ty}, {uvLo.x, uvLo.y, uvEnd.x, uvEnd.y}));
                }
        }
}

void Image::PopulateFilled(std::vector<UiQuad>& quads, const glm::vec4& rect) const {
    if (fillAmount_ <= 0.0f)
        return;
    const float a = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        // Origin 1 fills from the right or the top; other values fill from the left or the bottom.
        const bool fromEnd = fillOrigin_ == 1;
        glm::vec4 uv(0, 0, 1, 1);
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        if (fromEnd)
            uv[axis] = 1 - a;
        else
            uv[axis + 2] = a;
        // The uv range also serves as the fraction of the rectangle, so the picture is uncovered,
        // not squeezed. Filling 0.25 from the right of a width of 200 gives uv 0.75 to 1 and a
        // part 50 wide starting at 150.
        const glm::vec4 part(rect.x + rect.z * uv.x, rect.y + rect.w * uv.y, rect.z * (uv.z - uv.x), rect.w * (uv.w - uv.y));
        quads.push_back(MakeQuad(part, uv));
        return;
    }
    const RadialFill fill = RadialOf(fillMethod_, fillOrigin_, fillClockwise_);
    const float turned = a * float(fill.quarters) * 90.0f;
    for (int q = 0; q < fill.quarters; ++q) {
        // Each quarter takes up to 90 degrees of the turn: a full-circle fill of 0.6 is 216
        // degrees, shared as 90, 90 and 36, and the fourth quarter ends the loop.
        const float degrees = std::clamp(turned - 90.0f * float(q), 0.0f, 90.0f);
        if (degrees <= 0.0f)
            break;
        // Counter-clockwise steps back through the directions; 4 - q keeps the value from going
        // negative, and adding 3 is one step back modulo 4.
        const int from = (fill.start + (fillClockwise_ ? q : 4 - q)) % 4;
        const int to = (from + (fillClockwise_ ? 1 : 3)) % 4;
        const glm::vec2 u = ToEdge(fill.centre, from), v = ToEdge(fill.centre, to);
        // The swept part of the quarter, in (along u, along v) from the centre: a triangle or a quad.
        const glm::vec2 ray(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        // Dividing by the larger part puts the ray on the edge of the unit square: 30 degrees
        // gives about (1, 0.577).
        const glm::vec2 hit = ray / std::max(ray.x, ray.y);
        // Up to 45 degrees the last two corners coincide and the quad is a triangle. Beyond that
        // the sweep has passed the far corner, so (1, 1) is included: 60 degrees ends at about
        // (0.577, 1).
        const glm::vec2 shape[4] = {{0, 0}, {1, 0}, degrees > 45.0f ? glm::vec2(1, 1) : hit, hit};
        UiQuad quad;
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 n = fill.centre + shape[k].x * u + shape[k].y * v;
            // `n` runs from 0 to 1 across the rectangle, so it gives both the position and the uv,
            // and the picture stays in place as the fill grows.
            quad.corners[k] = UiVertex{glm::vec2(rect.x, rect.y) + n * glm::vec2(rect.z, rect.w), color, n};
        }
        quads.push_back(quad);
    }
}

}  // namespace engine
