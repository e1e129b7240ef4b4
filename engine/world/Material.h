#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ResourceStore;

// How a surface looks: a shared resource read from Materials/<name>.json, e.g.
//   { "color": "#7A7A80FF", "lit": true, "transparent": false }
// Every key is optional (white, lit, opaque). Everyone who loads the same path gets the same object,
// so writing to it changes every object drawn with it; MeshRenderer::material() gives one object a
// copy of its own instead.
class Material {
public:
    std::string name;                  // the resource path it was read from ("Materials/Road")
    glm::vec4 color{1.0f};             // alpha in .a
    bool lit = true;                   // shaded by the lights and the ambient colour, or flat
    bool transparent = false;          // alpha-blended, drawn after the opaque surfaces

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // The shared material at `path` (resource path without extension) of this store; null, with a
    // logged error, when the file is missing or unusable.
    static std::shared_ptr<Material> Load(ResourceStore& store, std::string_view path);
    // The same from the current engine's store.
    static std::shared_ptr<Material> Load(std::string_view path);
    // Reads a material file's text; throws std::invalid_argument saying what is wrong.
    static Material Parse(std::string_view text, std::string name);
};

}  // namespace engine
