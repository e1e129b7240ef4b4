/*
 * Caches a graphic's quads and supplies the geometry that drawing and ray casts share. GetMesh
 * rebuilds only when something differs from the last build: the subclass fills the quads, then the
 * enabled mesh effects alter them in place. clipRect walks up the parents and intersects their
 * masks.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask.h"

namespace engine {

const std::vector<UiQuad>& Graphic::GetMesh() {
    const glm::vec2 size(localRect().z, localRect().w);
    // Colour and size are compared by value because they can change without a call to
    // SetVerticesDirty.
    if (meshDirty_ || color != builtColor_ || size != builtSize_ || MeshOutdated()) {
        mesh_.clear();
        PopulateMesh(mesh_);
        for (MeshEffect* effect : gameObject().GetComponents<MeshEffect>())
            if (effect->enabled())
                effect->ModifyMesh(mesh_);
        meshDirty_ = false;
        builtColor_ = color;
        builtSize_ = size;
    }
    return mesh_;
}

std::optional<glm::vec4> Graphic::clipRect() const {
    std::optional<glm::vec4> clip;
    // The walk starts at the parent, so a mask on the graphic's own object does not clip it.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        const RectTransform* rect = o->rectTransform();
        if (!mask || !mask->enabled() || !rect)
            continue;
        const glm::vec4 r = Canvas::ScreenRect(*rect);
        if (!clip) {
            clip = r;
            continue;
        }
        // Overlap of two masks: {0, 0, 100, 100} and {50, 50, 100, 100} give {50, 50, 50, 50}.
        // Masks that do not meet give a zero size, which differs from no clip at all.
        const glm::vec2 lo = glm::max(glm::vec2(*clip), glm::vec2(r));
        const glm::vec2 hi = glm::min(glm::vec2(clip->x + clip->z, clip->y + clip->w), glm::vec2(r.x + r.z, r.y + r.w));
        clip = glm::vec4(lo, glm::max(hi - lo, glm::vec2(0.0f)));
    }
    if (!clip)
        return clip;
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // Screen pixels become canvas units: at scale 2, a width of 200 becomes 100.
    return *clip / scale;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().rectTransform();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

// The ray cast has already checked the rectangle, so the default adds no further limit.
bool Graphic::IsRaycastLocationValid(glm::vec2) const {
    return true;
}

glm::vec4 Graphic::localRect() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->rect() : glm::vec4(0.0f);
}

UiQuad Graphic::MakeQuad(const glm::vec4& r, const glm::vec4& uv) const {
    UiQuad q;
    // Corners run lower-left, upper-left, upper-right, lower-right.
    q.corners[0] = UiVertex{{r.x, r.y}, color, {uv.x, uv.y}};
    q.corners[1] = UiVertex{{r.x, r.y + r.w}, color, {uv.x, uv.w}};
    q.corners[2] = UiVertex{{r.x + r.z, r.y + r.w}, color, {uv.z, uv.w}};
    q.corners[3] = UiVertex{{r.x + r.z, r.y}, color, {uv.z, uv.y}};
    return q;
}

}  // namespace engine
