#pragma once
#include <any>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A reference to another object of the same template or scene: a path of names relative to the
// template root ("" is the root itself; in a scene the first name is a root object's name).
struct ObjectPath {
    std::string path;
    bool operator==(const ObjectPath&) const = default;
};

// A component property as read from a file; its kind is the kind its descriptor declares.
using PropertyValue = std::variant<int32_t, double, bool, std::string, glm::vec2, glm::vec3, glm::vec4,
                                   std::vector<int32_t>, std::vector<double>, std::vector<std::string>,
                                   std::vector<glm::vec3>, ObjectPath, std::vector<ObjectPath>, std::any>;

enum class PropertyKind {
    Int,          // JSON integer within 32 bits
    Float,        // JSON number
    Bool,         // JSON true/false
    String,       // JSON string
    Vec2,         // [x, y]
    Vec3,         // [x, y, z]
    Vec4,         // [x, y, z, w]
    Colour,       // "#RRGGBB" or "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1; stored as a vec4
    IntArray,     // [1, 2]
    FloatArray,   // [0.5, 1]
    StringArray,  // ["a", "b"]
    Vec3Array,    // [[x, y, z], ...]
    Object,       // "Path/To/Object" or null
    ObjectArray,  // ["A", "B/C"]
    Component,    // "Path/To/Object": a component of the declared type on that object
    ComponentArray,  // ["A", "B/C"]: a component of the declared type on each object
    Custom,       // any JSON, read by the property's own parser
};

}  // namespace engine
