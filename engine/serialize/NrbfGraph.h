#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialize/NrbfBlockStore.h"
#include "engine/serialize/NrbfIdIndex.h"
#include "engine/serialize/NrbfTypes.h"
#include "engine/serialize/NrbfValue.h"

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

// What an array record says of its shape and elements.
struct ArrayInfo {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    TypeInfo element;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;  // only for the *Offset array types
};

enum class ObjectKind : uint8_t { Class, Array, String };

// One object of the stream, 24 bytes: what is shared or rare (class layouts, array shapes, texts)
// lives in the graph's tables, and the values in its value store.
struct Object {
    int32_t id = 0;
    ObjectKind kind = ObjectKind::Class;
    RecordType record = RecordType::ClassWithId;
    // Class: index into Graph::layouts; Array: into Graph::arrays; String: into Graph::texts.
    int32_t detail = -1;
    uint32_t valueCount = 0;
    Value* valueData = nullptr;

    // Class members in layout order, or array elements in row-major order.
    std::span<const Value> Values() const { return {valueData, valueCount}; }
};

// One MS-NRBF stream as read: every object by id, in stream order. References are checked to
// point at an object of the stream; inline objects (nested records) appear as references too.
// Move-only: objects point into its value store.
struct Graph {
    int32_t rootId = 0;
    int32_t headerId = 0;
    std::deque<Object> objects;  // grows without moving what it holds
    std::vector<ClassLayout> layouts;
    std::vector<ArrayInfo> arrays;
    std::vector<std::pair<int32_t, std::string>> libraries;  // id and name, in stream order
    std::vector<std::string> texts;  // of String objects and of Char and Decimal values
    IdIndex objectIndex;             // positions in `objects` by id
    IdIndex libraryIndex;            // positions in `libraries` by id
    BlockStore<Value> values;

    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    // The object a reference value points at; null for any other value.
    const Object* Deref(const Value& value) const;
    const ClassLayout* LayoutOf(const Object& object) const;
    const ArrayInfo* ArrayOf(const Object& object) const;
    // A class object's member by name; null when it has no such member.
    const Value* Member(const Object& object, std::string_view name) const;
    const std::string* LibraryName(int32_t libraryId) const;
    // The text of a Char or Decimal value, or of a String object.
    const std::string& Text(const Value& value) const { return texts.at(value.u); }
    const std::string& Text(const Object& string) const {
        return texts.at(static_cast<size_t>(string.detail));
    }
};

}  // namespace engine::nrbf
