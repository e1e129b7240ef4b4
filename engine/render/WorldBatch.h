#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct GpuPrimitive;

// One primitive of one object to draw: its world matrix, the colour of its material (alpha in .a),
// and whether the material is lit and alpha blended.
struct WorldItem {
    const GpuPrimitive* primitive = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool lit = true;
    bool transparent = false;
};

// What the instance buffer holds per drawn instance.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 tint;
};

// One instanced draw: `count` instances from `first` in the instance list.
struct WorldDraw {
    const GpuPrimitive* primitive = nullptr;
    bool lit = true;
    bool transparent = false;
    size_t first = 0;
    size_t count = 0;
};

struct WorldDrawList {
    std::vector<InstanceData> instances;
    std::vector<WorldDraw> draws;  // opaque first, then transparent ones far to near
};

// Groups the items into instanced draws: every opaque item of the same primitive and lighting is
// one draw; transparent items are sorted far to near from `eye` (by their origin) and only
// neighbours in that order share a draw.
WorldDrawList BuildWorldDraws(const std::vector<WorldItem>& items, const glm::vec3& eye);

}  // namespace engine::render
