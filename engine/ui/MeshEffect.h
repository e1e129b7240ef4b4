#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiQuad.h"

namespace engine {

// The mesh hook: a component beside a graphic that rewrites its quads each time the graphic's mesh
// is rebuilt (outline, shadow and gradient text effects). Effects run in component order.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(std::vector<UiQuad>& quads) = 0;

protected:
    // Asks the graphic on this object to rebuild its mesh (call when the effect's settings change).
    void SetGraphicDirty();
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

}  // namespace engine
