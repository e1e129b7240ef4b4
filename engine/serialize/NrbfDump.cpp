/*
 * Prints a graph as text, one object after another, straight to a stream. DumpGraph writes the
 * header, the libraries and a heading per object, and AppendValues adds the value lines, using
 * TypeText for declared types and ValueText for contents. It relies on the graph being consistent:
 * class and array objects must have their layout or shape, as those read by ReadGraph do.
 */
#include "engine/serialize/NrbfDump.h"

#include <charconv>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string_view>

namespace engine::nrbf {
namespace {

// The parts are views, so a temporary such as a std::to_string result may be passed: it lives
// until the call has ended.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        out.append(part);
}

void Append(std::ostream& out, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        out << part;
}

std::string ShortestDouble(double d) {
    char buf[32];
    // Without a precision to_chars writes the shortest digits that read back as the same double,
    // 0.1 as "0.1", in at most 24 characters. It writes no terminator, hence the end pointer
    // below.
    auto result = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, result.ptr);
}

std::string TypeText(const TypeInfo& type) {
    std::string text(BinaryTypeName(type.binaryType));
    if (type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::PrimitiveArray)
        Append(text, {" ", PrimitiveTypeName(type.primitive)});
    if (!type.className.empty())
        Append(text, {" ", type.className});
    if (type.binaryType == BinaryType::Class)
        Append(text, {" (library ", std::to_string(type.libraryId), ")"});
    return text;
}

std::string ValueText(const Graph& graph, const Value& value) {
    std::string text;
    switch (value.kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Reference: {
            Append(text, {"-> ", std::to_string(value.ref)});
            const Object* target = graph.Find(value.ref);
            // A string's text is shown beside its id, as in -> 7 "abc", to save a search through
            // the listing. Other targets show their id alone.
            if (target && target->kind == ObjectKind::String)
                Append(text, {" \"", graph.Text(*target), "\""});
            return text;
        }
        case ValueKind::Primitive:
            break;
    }
    Append(text, {PrimitiveTypeName(value.type), " ", PrimitiveText(graph, value)});
    return text;
}

void AppendValues(std::ostream& out, const Graph& graph, const Object& object, const ClassLayout* layout) {
    const std::span<const Value> values = object.Values();
    for (size_t i = 0; i < values.size(); ++i) {
        out << "    ";
        // Classes come with a layout and label their values by member name; arrays come without
        // one and use the flat index. Names and values pair up by position, so both lists must
        // have the same length.
        if (layout) {
            out << layout->memberNames[i];
            // memberTypes is filled only for a typed layout and must not be indexed otherwise.
            if (layout->typed)
                Append(out, {" [", TypeText(layout->memberTypes[i]), "]"});
        } else {
            Append(out, {"[", std::to_string(i), "]"});
        }
        Append(out, {" = ", ValueText(graph, values[i]), "\n"});
    }
}

}  // namespace

std::string PrimitiveText(const Graph& graph, const Value& value) {
    switch (value.type) {
        case PrimitiveType::Boolean:
            return value.i ? "true" : "false";
        case PrimitiveType::Single:
            return ShortestDouble(static_cast<float>(value.d));
        case PrimitiveType::Double:
            return ShortestDouble(value.d);
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            // The value holds an index into the graph's texts, not the characters.
            return graph.Text(value);
        case PrimitiveType::DateTime: {
            static constexpr std::string_view kKinds[] = {"Unspecified", "Utc", "Local", "Local(ambiguous)"};
            std::string text;
            // The low 62 bits are the ticks and the top two the kind, so the index into kKinds is
            // 0 to 3. For 0x4000000000000005 this gives ticks 5 and Utc.
            Append(text,
                   {"ticks ", std::to_string(value.u & 0x3FFFFFFFFFFFFFFFull), " ", kKinds[value.u >> 62]});
            return text;
        }
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            // Unsigned types are read from `u`, so that a large UInt64 doesn't come out negative.
            // The signed ones and TimeSpan fall to the default and use `i`.
            return std::to_string(value.u);
        default:
            return std::to_string(value.i);
    }
}

void DumpGraph(const Graph& graph, std::ostream& out) {
    Append(out, {"SerializedStreamHeader root ", std::to_string(graph.rootId), " header ",
                 std::to_string(graph.headerId), "\n"});
    for (const auto& [id, name] : graph.libraries)
        Append(out, {"BinaryLibrary ", std::to_string(id), " ", name, "\n"});
    for (const Object& object : graph.objects) {
        Append(out, {RecordTypeName(object.record), " id ", std::to_string(object.id)});
        const ClassLayout* layout = graph.LayoutOf(object);
        switch (object.kind) {
            case ObjectKind::String:
                Append(out, {" \"", graph.Text(object), "\"\n"});
                // A string has no values, and its line is already ended, so the rest of the loop
                // body is skipped.
                continue;
            case ObjectKind::Class:
                Append(out, {" class ", layout->name});
                if (!layout->system)
                    Append(out, {" (library ", std::to_string(layout->libraryId), ")"});
                break;
            case ObjectKind::Array: {
                const ArrayInfo& array = *graph.ArrayOf(object);
                Append(out, {" array of ", TypeText(array.element), " length"});
                // One length per dimension: a 2 by 3 array prints "2 3" here and then six values
                // numbered 0 to 5.
                for (int32_t length : array.lengths)
                    Append(out, {" ", std::to_string(length)});
                break;
            }
        }
        out << "\n";
        AppendValues(out, graph, object, layout);
    }
    out << "MessageEnd\n";
}

std::string DumpGraph(const Graph& graph) {
    // Holds the whole listing in memory, unlike the stream overload.
    std::ostringstream out;
    DumpGraph(graph, out);
    return out.str();
}

}  // namespace engine::nrbf
