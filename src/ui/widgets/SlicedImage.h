#pragma once
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

// Draws the image on its object sliced: the sprite's border keeps its size and only the middle
// stretches, so one button or panel sprite serves every size.
class SlicedImage : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
};
