#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/serialize/NrbfBlockStore.h"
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

// A member or element value to write, 16 bytes. Primitive values carry their little-endian bit
// pattern.
struct OutValue {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    union {
        uint64_t bits = 0;       // Primitive
        const Instance* object;  // Object
    };

    static OutValue Null() { return {}; }
    static OutValue Bool(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1u : 0u); }
    static OutValue Int32(int32_t v) { return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static OutValue Int64(int64_t v) { return Primitive(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static OutValue Double(double v);
    static OutValue DateTimeRaw(uint64_t raw) { return Primitive(PrimitiveType::DateTime, raw); }
    static OutValue Ref(const Instance& object) {
        OutValue v;
        v.kind = Kind::Object;
        v.object = &object;
        return v;
    }

private:
    static OutValue Primitive(PrimitiveType type, uint64_t bits) {
        OutValue v;
        v.kind = Kind::Primitive;
        v.type = type;
        v.bits = bits;
        return v;
    }
};

// An object to write: a class instance (type set) or a one-dimensional array (element set).
// Identity is the address: two references to one Instance are one object in the stream.
struct Instance {
    const ClassType* type = nullptr;
    const MemberType* element = nullptr;
    std::span<OutValue> values;  // members in declaration order, or the elements; null until set

    // Sets the first values in order.
    void Set(std::initializer_list<OutValue> first);
};

// Owns the instances of one object graph and their values; addresses stay valid while it lives.
class InstanceArena {
public:
    // An instance with a value for each member of `type`.
    Instance& NewObject(const ClassType& type) { return Add(&type, nullptr, type.memberNames.size()); }
    Instance& NewArray(const MemberType& element, size_t length) { return Add(nullptr, &element, length); }

private:
    Instance& Add(const ClassType* type, const MemberType* element, size_t values);
    std::deque<Instance> instances_;
    BlockStore<OutValue> values_;
};

// Writes the graph under `root` exactly as .NET's BinaryFormatter writes it: the header, library
// records on first use, full class records the first time a class appears (and again when its
// member list differs from the first one), class-with-id records otherwise, objects in
// breadth-first order of first reference with BinaryFormatter's id numbering (value types
// nested inline with negative ids), and the end record.
std::vector<uint8_t> WriteGraph(const Instance& root);

}  // namespace engine::nrbf
