#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/text/TextAnchor.h"
#include "engine/world/ColourTarget.h"

namespace engine {

// A label standing in the 3D scene (the station's "3/5"), drawn facing the camera at its object's
// position. In files:
//   { "type": "TextMesh", "text": "3/5", "fontSize": 48, "characterSize": 0.1, "color": "#FFFFFF",
//     "anchor": "MiddleCenter" }
// The text's height in world units is characterSize × fontSize / 10 (fontSize 0 counts as 13),
// times the object's scale. Far from the camera a line is still drawn at least `minScreenHeight`
// of the screen's height tall (0: no least size), and an `outlineColor` with alpha above 0 draws
// an outline `outlineWidth` of the text's height wide round every glyph (its alpha times the text's).
class TextMesh : public Component, public ColourTarget {
public:
    std::string text;
    int fontSize = 0;
    float characterSize = 1.0f;
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::UpperLeft;
    float minScreenHeight = 0.0f;
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.08f;

    // Height of one line in the object's local units.
    float lineHeight() const;

    glm::vec4 colour() const override { return color; }
    void SetColour(const glm::vec4& c) override { color = c; }
};

}  // namespace engine
