#pragma once
#include <cstdint>

#include "engine/serialize/NrbfTypes.h"

namespace engine::nrbf {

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

}  // namespace engine::nrbf
