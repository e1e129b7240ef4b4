#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/PropertyValue.h"

namespace engine {

class ComponentType;
class GameObject;
struct PropertyDescriptor;

// The parsed form of a template or scene file (see TemplateParser.h for the format).
struct TemplateProperty {
    const PropertyDescriptor* descriptor;
    PropertyValue value;
    std::string jsonPath;
};

struct TemplateComponent {
    const ComponentType* type;
    bool enabled = true;
    std::vector<TemplateProperty> properties;
    std::string jsonPath;
};

struct TemplateNode {
    std::string name = "GameObject";
    bool active = true;
    bool rect = false;  // a UI object (it or a parent has "rect")
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// One file: a template has one root, a scene any number. References are paths from the template's
// root, or, in a scene, from the scene (the first name is a root object's).
struct TemplateAsset {
    std::string file;  // relative to the assets folder, e.g. "Prefabs/TemplateItem/ReachGold.json"
    bool scene = false;
    std::vector<TemplateNode> roots;
};

// Where a component built from a file came from; copies of live objects use it to set the
// properties that are not bound to members again.
struct ComponentOrigin {
    std::shared_ptr<const TemplateAsset> asset;
    const TemplateComponent* declared;
    std::weak_ptr<GameObject> instanceRoot;  // the built template's root; empty for scenes
};

}  // namespace engine
