#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/serialize/NrbfTypes.h"

namespace engine::nrbf {

// The .NET type of a member or of an array's elements, as a writer declares it. `assembly` is
// the full assembly name of a Class type; empty means mscorlib (a SystemClass).
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::string assembly;

    bool operator==(const MemberType&) const = default;
};

// A .NET class (or struct, when valueType) as it appears in a stream: its full name, its
// assembly (empty for mscorlib) and its serialized members in order.
struct ClassType {
    std::string name;
    std::string assembly;
    bool valueType = false;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

struct Instance;

// A member or element value to write. Primitive values carry their little-endian bit pattern.
struct OutValue {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    uint64_t bits = 0;
    const Instance* object = nullptr;

    static OutValue Null() { return {}; }
    static OutValue Bool(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u, nullptr}; }
    static OutValue Int32(int32_t v) {
        return {Kind::Primitive, PrimitiveType::Int32, static_cast<uint32_t>(v), nullptr};
    }
    static OutValue Int64(int64_t v) {
        return {Kind::Primitive, PrimitiveType::Int64, static_cast<uint64_t>(v), nullptr};
    }
    static OutValue Double(double v);
    static OutValue DateTimeRaw(uint64_t raw) {
        return {Kind::Primitive, PrimitiveType::DateTime, raw, nullptr};
    }
    static OutValue Ref(const Instance& object) { return {Kind::Object, PrimitiveType::None, 0, &object}; }
};

// An object to write: a class instance (type set) or a one-dimensional array (element set).
// Identity is the address: two references to one Instance are one object in the stream.
struct Instance {
    const ClassType* type = nullptr;
    const MemberType* element = nullptr;
    std::vector<OutValue> values;  // members in declaration order, or the elements
};

// Owns the instances of one object graph; addresses stay valid while it lives.
class InstanceArena {
public:
    Instance& NewObject(const ClassType& type) { return Add(&type, nullptr); }
    Instance& NewArray(const MemberType& element) { return Add(nullptr, &element); }

private:
    Instance& Add(const ClassType* type, const MemberType* element);
    std::deque<Instance> instances_;
};

// Writes the graph under `root` exactly as .NET's BinaryFormatter writes it: the header, library
// records on first use, full class records the first time a class appears (and again when its
// member list differs from the first one), class-with-id records otherwise, objects in
// breadth-first order of first reference with BinaryFormatter's id numbering (value types
// nested inline with negative ids), and the end record.
std::vector<uint8_t> WriteGraph(const Instance& root);

}  // namespace engine::nrbf
