#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serialize/NrbfTypes.h"

namespace engine::nrbf {

// Type information of a member or of an array's elements.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
    int32_t libraryId = 0;                          // Class

    bool operator==(const TypeInfo&) const = default;
};

// A class's name and member list, shared by every object that refers to it (ClassWithId).
struct ClassLayout {
    std::string name;
    bool system = true;     // mscorlib class (no library record)
    int32_t libraryId = 0;  // when not system
    bool typed = false;     // member types were written
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;  // one per member when typed
};

enum class ValueKind : uint8_t { Null, Primitive, Reference };

// A member or element value, 16 bytes, since a stream may hold millions of them. Integers are
// kept sign-extended in `i` (Boolean, SByte, Int16, Int32, Int64, TimeSpan ticks) or
// zero-extended in `u` (Byte, UInt16, UInt32, UInt64 and the raw 64 bits of a DateTime); Single
// and Double in `d`; Decimal and Char as text, whose index in Graph::texts is `u`.
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;
    int32_t ref = 0;
    union {
        int64_t i = 0;
        uint64_t u;
        double d;
    };

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsPrimitive(PrimitiveType t) const { return kind == ValueKind::Primitive && type == t; }
    bool IsReference() const { return kind == ValueKind::Reference; }
};

enum class ObjectKind : uint8_t { Class, Array, String };

struct Object {
    int32_t id = 0;
    ObjectKind kind = ObjectKind::Class;
    RecordType record = RecordType::ClassWithId;
    int32_t layout = -1;  // Class: index into Graph::layouts
    std::string text;     // String
    // Array
    BinaryArrayType arrayType = BinaryArrayType::Single;
    TypeInfo element;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    // Class members in layout order, or array elements in row-major order.
    std::vector<Value> values;
};

// One MS-NRBF stream as read: every object by id, in stream order. References are checked to
// point at an object of the stream; inline objects (nested records) appear as references too.
struct Graph {
    int32_t rootId = 0;
    int32_t headerId = 0;
    std::deque<Object> objects;  // grows without moving what it holds
    std::vector<ClassLayout> layouts;
    std::vector<std::pair<int32_t, std::string>> libraries;  // id and name, in stream order
    std::unordered_map<int32_t, size_t> indexById;
    std::unordered_map<int32_t, size_t> libraryIndexById;
    std::vector<std::string> texts;  // of Char and Decimal values

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    // The object a reference value points at; null for any other value.
    const Object* Deref(const Value& value) const;
    const ClassLayout* LayoutOf(const Object& object) const;
    // A class object's member by name; null when it has no such member.
    const Value* Member(const Object& object, std::string_view name) const;
    const std::string* LibraryName(int32_t libraryId) const;
    // The text of a Char or Decimal value.
    const std::string& Text(const Value& value) const { return texts.at(value.u); }
};

}  // namespace engine::nrbf
