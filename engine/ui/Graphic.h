#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiQuad.h"

namespace engine {

class Canvas;
class RectTransform;

// The base of everything the interface draws: a colour, the ray-cast target switch and the mesh.
// The mesh is rebuilt when it is asked for after a change (of the colour, the rectangle's size or
// the graphic's own settings) and is then passed through the object's mesh effects.
class Graphic : public Component {
public:
    // Multiplies the vertex colours (the alpha in .a); tweens may write it directly.
    glm::vec4 color{1.0f};
    // Whether pointer ray casts hit this graphic.
    bool raycastTarget = true;

    // The quads to draw, laid out and through the mesh effects, in canvas units from the pivot.
    const std::vector<UiQuad>& GetMesh();
    // Rebuilds the mesh on the next GetMesh (settings that are not watched changed).
    void SetVerticesDirty() { meshDirty_ = true; }

    // The rectangle of the masks above this graphic, in canvas units from the canvas's lower-left
    // corner, or none when no mask clips it.
    std::optional<glm::vec4> clipRect() const;

    RectTransform* rectTransform() const;
    // The canvas this graphic draws on, or nullptr outside any canvas.
    Canvas* canvas() const;

    // Whether a point in the object's local space (canvas units from its pivot) hits this graphic,
    // masks aside: inside its rectangle by default.
    virtual bool IsRaycastLocationValid(glm::vec2 localPoint) const;

protected:
    // Writes the graphic's own quads (the colour already applied) into `quads` (empty on entry).
    virtual void PopulateMesh(std::vector<UiQuad>& quads) = 0;
    // Whether something the graphic's mesh depends on, beyond its colour and size, has changed.
    virtual bool MeshOutdated() const { return false; }
    // The rectangle of the object: x, y, w, h in canvas units from its pivot.
    glm::vec4 localRect() const;
    // A quad covering `rect` with uv from `uv` (x0, y0, x1, y1), in this graphic's colour.
    UiQuad MakeQuad(const glm::vec4& rect, const glm::vec4& uv) const;

private:
    std::vector<UiQuad> mesh_;
    bool meshDirty_ = true;
    glm::vec4 builtColor_{-1.0f};
    glm::vec2 builtSize_{-1.0f};
};

}  // namespace engine
