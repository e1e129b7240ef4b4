#pragma once
#include <glm/vec4.hpp>

#include "engine/ui/MeshEffect.h"

namespace engine {
class ComponentRegistry;
}

enum class Whole : int32_t { Every = 0, Whole = 1 };
enum class GradientType : int32_t { TopToDown = 0, DownToTop = 1, LeftToRight = 2, RightToLeft = 3, LeftSlope = 4, RightSlope = 5 };

// Colours a text with a blend from OneColor at the starting edge to TwoColor at the far one, over
// the whole text or over each character. The slopes run from the upper-left (LeftSlope) or the
// upper-right (RightSlope) corner.
class FontGradient : public engine::MeshEffect {
public:
    glm::vec4 OneColor{1.0f};
    glm::vec4 TwoColor{0.0f, 0.0f, 0.0f, 1.0f};
    Whole m_Whole = Whole::Every;
    GradientType m_GradientType = GradientType::TopToDown;
    int32_t m_Everyword = 6;  // vertices of one character (two triangles)

    static void Register(engine::ComponentRegistry& registry);

    void ModifyMesh(std::vector<engine::UiQuad>& quads) override;
};
