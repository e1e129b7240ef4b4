#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/AnimationEvent.h"

namespace engine {

class GameObject;
class ResourceStore;

// What a curve of a clip drives on the object it names.
enum class ClipProperty {
    LocalPosition,  // [x, y, z]
    LocalRotation,  // Euler angles in degrees [x, y, z], interpolated as angles (so a key of 360 turns fully)
    LocalScale,     // [x, y, z]
    Colour,         // a colour, on the object's ColourTarget (mesh renderer, 3D text)
    Alpha,          // a number, the alpha of the object's ColourTarget
};

// One property of one object over time; values between keys are interpolated linearly and held
// before the first and after the last key.
struct ClipCurve {
    std::string path;  // the object, relative to the animated object ("" is the object itself)
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<float> times;       // ascending
    std::vector<glm::vec4> values;  // one per time
    glm::vec4 Evaluate(float time) const;
};

// A shared, read-only animation clip read from Animations/<name>.json:
//   { "length": 1.0, "loop": true,
//     "curves": [ { "path": "Body", "property": "localPosition",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0.2, 0] } ] },
//                 { "path": "Body", "property": "alpha", "keys": [ { "time": 0, "value": 1 } ] } ],
//     "events": [ { "time": 0.6, "function": "DoParkBrokenEff", "string": "", "float": 0, "int": 0 } ] }
// Properties: "localPosition", "localRotation", "localScale", "color", "alpha". "length" defaults to
// the latest key or event time; "loop" to false.
class AnimationClip {
public:
    std::string name;  // the last part of its resource path ("Robber_Attack")
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // by time

    // Puts every curve's value at `time` (seconds, clamped to the clip) onto `root` and its children.
    void Sample(GameObject& root, float time) const;

    // The shared clip at `path` (e.g. "Animations/Robber_Attack") of this store; null, with a logged
    // error, when the file is missing or unusable.
    static std::shared_ptr<const AnimationClip> Load(ResourceStore& store, std::string_view path);
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    // Reads a clip file's text; throws std::invalid_argument saying what is wrong and where.
    static AnimationClip Parse(std::string_view text, std::string name);
};

}  // namespace engine
