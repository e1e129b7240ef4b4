/*
 * Marks the graphic on the same object dirty; without a graphic it does nothing.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void MeshEffect::SetGraphicDirty() {
    if (auto* graphic = gameObject().GetComponent<Graphic>())
        graphic->SetVerticesDirty();
}

}  // namespace engine
