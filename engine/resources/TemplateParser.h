#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/TemplateAsset.h"

namespace engine {

class ComponentRegistry;

// Reads a template or scene file. A template file is one object:
//   { "name": "BtnGarage", "active": true,
//     "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "pos": [-120, 200],
//               "size": [180, 180] },
//     "transform": { "pos": [0, 0, 0], "rot": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Image", "enabled": true, "sprite": "Sprite/Icon/icon_garage" } ],
//     "children": [ ... objects ... ] }
// Every key is optional ("name" defaults to "GameObject"). "rect" makes a UI object (so are all
// objects below one); a UI object's "transform" takes only "rot" and "scale". "rot" is Euler angles
// in degrees [x, y, z] or a quaternion [x, y, z, w]. A component's other keys are its registered
// properties. A scene file is { "name": "...", "objects": [ ... objects ... ] }. Objects nest at most
// 100 levels deep; vector, colour and rotation numbers must fit in a float.
// Throws TemplateError naming the file and the JSON location of the first problem.
std::shared_ptr<TemplateAsset> ParseTemplate(std::string_view text, std::string file,
                                             const ComponentRegistry& registry, bool scene);

// A JSON number that fits in a float; nullopt when the value is no number or lies beyond a float's
// range (a float would hold infinity for it).
std::optional<float> ParseFloat(const nlohmann::json& value);

// A colour as the files write it: "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1 (alpha 1
// when left out); nullopt when the value is no such colour or a number does not fit in a float.
std::optional<glm::vec4> ParseColour(const nlohmann::json& value);

// "#RRGGBB" or "#RRGGBBAA" as (r, g, b, a) in 0..1; nullopt when the text is not such a colour.
std::optional<glm::vec4> ParseHexColour(std::string_view text);

}  // namespace engine
