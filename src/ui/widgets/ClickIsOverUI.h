#pragma once
#include <glm/vec2.hpp>

namespace engine {
class Canvas;
}

// Whether a pointer or a screen point (pixels from the lower-left) is over the interface.
class ClickIsOverUI {
public:
    static ClickIsOverUI& Instance();

    bool IsPointerOverUIObject(int fingerID) const;
    bool IsPointerOverUIObject(glm::vec2 screenPosition) const;
    bool IsPointerOverUIObject(engine::Canvas& canvas, glm::vec2 screenPosition) const;
};
