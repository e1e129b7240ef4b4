/*
 * Recolours the quads of a text mesh with a two-colour gradient. ModifyMesh cuts the quads into
 * groups, either the whole text or a few quads each, and measures each group's bounds. Factor then
 * places every corner between 0 and 1 within those bounds, and that value blends OneColor into
 * TwoColor. Register reads the two enum settings by name through ByName.
 */
#include "ui/widgets/FontGradient.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/resources/ComponentRegistry.h"

namespace {

constexpr int kVerticesPerQuadGroup = 6;  // one character: a quad drawn as two triangles

// Starts inverted, with min at the largest float and max at the lowest, so the first vertex sets
// both.
struct Bounds {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const engine::UiQuad* begin, const engine::UiQuad* end) {
    Bounds b;
    for (const engine::UiQuad* q = begin; q != end; ++q)
        for (const engine::UiVertex& v : q->corners) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
    return b;
}

// Distance from the starting edge along the direction, over the extent; 0 when the extent is 0.
float Factor(GradientType type, const Bounds& b, glm::vec2 p) {
    const glm::vec2 size = b.max - b.min;
    // A group without width or height would divide by zero; it takes 0 and so shows plain
    // OneColor.
    auto over = [](float distance, float extent) { return extent > 0.0f ? distance / extent : 0.0f; };
    switch (type) {
        case GradientType::TopToDown:
            return over(b.max.y - p.y, size.y);
        case GradientType::DownToTop:
            return over(p.y - b.min.y, size.y);
        case GradientType::LeftToRight:
            return over(p.x - b.min.x, size.x);
        case GradientType::RightToLeft:
            return over(b.max.x - p.x, size.x);
        // The slopes add the horizontal and vertical distances from the starting corner. In a box
        // 30 wide and 10 high, LeftSlope gives the upper-right corner 30 / 40 = 0.75, the
        // lower-left 10 / 40 = 0.25 and the lower-right 1.
        case GradientType::LeftSlope:
            return over((p.x - b.min.x) + (b.max.y - p.y), size.x + size.y);
        case GradientType::RightSlope:
            return over((b.max.x - p.x) + (b.max.y - p.y), size.x + size.y);
    }
    return 0.0f;
}

// The position of a name in the array becomes the enum value, so the arrays passed in must keep
// the order of the enumerators. An unknown name throws.
template <class E, size_t N>
E ByName(const nlohmann::json& value, const std::array<const char*, N>& names) {
    const std::string name = value.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<E>(i);
    throw std::invalid_argument("unknown value \"" + name + "\"");
}

}  // namespace

void FontGradient::Register(engine::ComponentRegistry& registry) {
    registry.Register<FontGradient>("FontGradient")
        .Colour("OneColor", &FontGradient::OneColor)
        .Colour("TwoColor", &FontGradient::TwoColor)
        .Custom<Whole>("m_Whole",
                       [](const nlohmann::json& v) { return ByName<Whole>(v, std::array{"Every", "Whole"}); },
                       [](FontGradient& g, const Whole& w) { g.m_Whole = w; })
        .Custom<GradientType>("m_GradientType",
                              [](const nlohmann::json& v) {
                                  return ByName<GradientType>(v, std::array{"TopToDown", "DownToTop", "LeftToRight",
                                                                            "RightToLeft", "LeftSlope", "RightSlope"});
                              },
                              [](FontGradient& g, const GradientType& t) { g.m_GradientType = t; })
        .Field("m_Everyword", &FontGradient::m_Everyword);
}

void FontGradient::ModifyMesh(std::vector<engine::UiQuad>& quads) {
    if (!isActiveAndEnabled() || quads.empty())
        return;
    // Quads per gradient: all of them for Whole, otherwise m_Everyword / 6, so 6 gives one quad
    // and 12 gives two. The minimum of 1 keeps the loop below advancing when m_Everyword is under
    // 6.
    const size_t group = m_Whole == Whole::Whole
                             ? quads.size()
                             : static_cast<size_t>(std::max(1, m_Everyword / kVerticesPerQuadGroup));
    for (size_t start = 0; start < quads.size(); start += group) {
        engine::UiQuad* begin = quads.data() + start;
        // The last group may be shorter than the others.
        engine::UiQuad* end = quads.data() + std::min(quads.size(), start + group);
        const Bounds bounds = BoundsOf(begin, end);
        for (engine::UiQuad* q = begin; q != end; ++q)
            for (engine::UiVertex& v : q->corners) {
                const float t = Factor(m_GradientType, bounds, v.position);
                // Replaces the vertex colour, alpha included, instead of tinting it.
                v.color = OneColor + (TwoColor - OneColor) * t;
            }
    }
}
