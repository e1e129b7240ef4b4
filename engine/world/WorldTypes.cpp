/*
 * Ties the JSON keys of component files to the members of the 3D world's components.
 * RegisterWorldTypes passes one registry to a helper per component type, and each helper names its
 * type and then chains the key bindings. Mesh materials and animator states take two steps: a
 * parser checks the JSON and returns plain paths or entries, then a setter loads the resources and
 * hands the finished list to the component. The parsers report a wrong shape by throwing
 * std::invalid_argument.
 */
#include "engine/world/WorldTypes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateParser.h"
#include "engine/world/Animation.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/TextMesh.h"

namespace engine {
namespace {

void RegisterCamera(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Colour("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
}

void RegisterLight(ComponentRegistry& registry) {
    registry.Register<Light>("Light")
        .Colour("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Enum("renderMode", &Light::renderMode,
              {{"Auto", LightRenderMode::Auto},
               {"ForcePixel", LightRenderMode::ForcePixel},
               {"ForceVertex", LightRenderMode::ForceVertex}});
}

// Checks the shape only and loads nothing. Empty strings pass through, because the materials
// setter gives them a meaning. One item of another type rejects the whole list: ["Materials/Road",
// 3] throws instead of yielding one path.
std::vector<std::string> ParseStrings(const nlohmann::json& j) {
    if (!j.is_array())
        throw std::invalid_argument("expected an array of resource paths");
    std::vector<std::string> out;
    for (const auto& item : j) {
        if (!item.is_string())
            throw std::invalid_argument("expected an array of resource paths");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// A copy of a live renderer shares its materials (its own copies too, until the copy writes one).
void RegisterMeshRenderer(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Custom<std::vector<std::string>>(
            "materials", ParseStrings,
            [](MeshRenderer& r, const std::vector<std::string>& paths) {
                // A slot's position is the primitive it belongs to, so each path must produce
                // exactly one element: ["Materials/Road", ""] becomes the loaded material followed
                // by null. A path that fails to load also leaves null in its slot, which keeps the
                // later ones from shifting.
                std::vector<std::shared_ptr<Material>> materials;
                for (const auto& path : paths)
                    materials.push_back(path.empty() ? nullptr : Material::Load(path));
                r.SetSharedMaterials(std::move(materials));
            },
            [](const MeshRenderer& from, MeshRenderer& to) { to.SetSharedMaterials(from.sharedMaterials()); });
}

// Pairs each name with the enum value equal to its index, so kTextAnchorNames has to follow the
// numeric order of TextAnchor. Moving a name within the array would make existing files select a
// different anchor.
std::vector<std::pair<std::string, TextAnchor>> AnchorNames() {
    std::vector<std::pair<std::string, TextAnchor>> names;
    for (size_t i = 0; i < kTextAnchorNames.size(); ++i)
        names.emplace_back(kTextAnchorNames[i], static_cast<TextAnchor>(i));
    return names;
}

void RegisterTextMesh(ComponentRegistry& registry) {
    registry.Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Colour("color", &TextMesh::color)
        .Enum("anchor", &TextMesh::anchor, AnchorNames())
        .Field("minScreenHeight", &TextMesh::minScreenHeight)
        .Colour("outlineColor", &TextMesh::outlineColor)
        .Field("outlineWidth", &TextMesh::outlineWidth);
}

void RegisterAnimation(ComponentRegistry& registry) {
    registry.Register<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Property<std::vector<std::string>>("clips",
                                            [](Animation& a, std::vector<std::string> paths) { a.SetClips(paths); });
}

// "states": [ { "name": "Walk", "clip": "Animations/Robber_Walk", "speed": 1 } ]; clips are read when
// the state list is set.
struct StateEntry {
    std::string name, clip;
    float speed = 1.0f;
};

// Only "name" is required: {"name": "Walk"} gives an entry with an empty clip path and speed 1.
// Entries keep their file order, and repeated names are not checked here.
std::vector<StateEntry> ParseStates(const nlohmann::json& j) {
    if (!j.is_array())
        throw std::invalid_argument("expected an array of states");
    std::vector<StateEntry> out;
    for (const auto& s : j) {
        // The order of these tests matters: s is const, and indexing a const JSON object with a
        // missing key is undefined, so contains() has to come before s["name"].
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw std::invalid_argument("a state is an object with a \"name\"");
        StateEntry state{s["name"].get<std::string>(), {}, 1.0f};
        // Visits every key so that a misspelt one is reported instead of ignored. A known key with
        // a value of the wrong type falls through to the same error: "clip": 5 fails the string
        // test, is not "speed", and throws. "name" is let through because it was checked above.
        for (const auto& [key, value] : s.items()) {
            if (key == "clip" && value.is_string())
                state.clip = value.get<std::string>();
            else if (const auto speed = key == "speed" ? ParseFloat(value) : std::nullopt)
                state.speed = *speed;
            else if (key != "name")
                throw std::invalid_argument("state \"" + state.name + "\": unknown or wrong key \"" + key + "\"");
        }
        out.push_back(std::move(state));
    }
    return out;
}

void RegisterAnimator(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Custom<std::vector<StateEntry>>("states", ParseStates,
                                        [](Animator& a, const std::vector<StateEntry>& entries) {
                                            // An entry without a clip still becomes a state,
                                            // holding a null clip. SetStates receives the complete
                                            // list in a single call.
                                            std::vector<AnimatorState> states;
                                            for (const auto& entry : entries)
                                                states.push_back({entry.name,
                                                                  entry.clip.empty() ? nullptr
                                                                                     : AnimationClip::Load(entry.clip),
                                                                  entry.speed});
                                            a.SetStates(std::move(states));
                                        });
}

}  // namespace

void RegisterWorldTypes(ComponentRegistry& registry) {
    RegisterCamera(registry);
    RegisterLight(registry);
    RegisterMeshRenderer(registry);
    RegisterTextMesh(registry);
    RegisterAnimation(registry);
    RegisterAnimator(registry);
}

}  // namespace engine
