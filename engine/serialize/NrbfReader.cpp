/*
 * Turns the bytes of a serialized stream into a Graph, one record at a time and without recursion.
 * After the header, Parser takes a top-level record while nothing is open, and otherwise fills the
 * next slot of the object on top of a stack of half-filled ones. A nested object joins the graph
 * at once, leaves a reference in its parent and is filled before the parent goes on. The bytes
 * left and a memory budget bound what is stored. Failures travel as ParseError to ReadGraph, which
 * answers with false and an empty graph.
 */
#include "engine/serialize/NrbfReader.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/serialize/Utf8.h"

namespace engine::nrbf {
namespace {

// Carries a refusal from deep inside Parser to ReadGraph, which passes its text on as `error`.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Parser {
public:
    // A 100-byte input may take 12 * 100 + 1048576 = 1049776 bytes; the fixed part lets small
    // streams pass despite the cost of each object.
    Parser(std::span<const uint8_t> bytes, Graph& graph)
        : bytes_(bytes),
          graph_(graph),
          budget_(kGraphBytesPerInputByte * bytes.size() + kGraphBytesAllowance) {}

    void Run() {
        ReadHeader();
        for (;;) {
            if (stack_.empty()) {
                if (!ReadTopLevelRecord())
                    break;
                continue;
            }
            Frame& frame = stack_.back();
            // A frame is closed on the round after its last slot was taken, so a child that
            // finishes uncovers its parent with `next` already at the slot to read.
            if (frame.next == graph_.objects[frame.object].values.size()) {
                stack_.pop_back();
                continue;
            }
            FillSlot();
        }
        CheckReferences();
    }

private:
    // Names the object by its index in Graph::objects, and the slot to fill next. Slots before
    // `next` are done or belong to a child still being filled.
    struct Frame {
        size_t object;
        size_t next;
    };

    // What one object costs beyond its values: the record, its place in the id index and on the
    // stack of objects being filled.
    static constexpr size_t kObjectCost = sizeof(Object) + 64;
    static constexpr size_t kStringCost = sizeof(std::string);

    // The offset is where the current record or raw value starts, not the byte at which reading
    // failed.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ParseError("offset " + std::to_string(recordStart_) + ": " + message);
    }

    size_t Remaining() const { return bytes_.size() - pos_; }

    // Takes `count` items of `size` bytes each from the memory budget.
    void Charge(size_t count, size_t size) {
        // Dividing keeps the test right where count * size could overflow: with 100 bytes left and
        // size 16, 6 items pass and 7 do not. `size` must not be 0.
        if (count > budget_ / size)
            Fail("object graph too large for the input");
        budget_ -= count * size;
    }

    const uint8_t* Take(size_t n) {
        // Compared with what is left, since pos_ + n could wrap for a huge n. This keeps pos_
        // within the data, so Remaining cannot underflow.
        if (n > Remaining())
            Fail("unexpected end of data");
        const uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }

    template <typename T>
    T Read() {
        // Copied and not cast in place, because a value may start at an address not aligned for T.
        T value;
        std::memcpy(&value, Take(sizeof(T)), sizeof(T));  // the format and our targets are little-endian
        return value;
    }

    uint8_t U8() { return *Take(1); }
    int32_t I32() { return Read<int32_t>(); }

    // A count that must be covered by at least `minBytesEach` bytes per item of the input left.
    size_t Count(int32_t count, size_t minBytesEach, const char* what) {
        if (count < 0)
            Fail(std::string("negative ") + what);
        size_t n = static_cast<size_t>(count);
        // With minBytesEach 0 the input sets no limit and the caller must bound the count itself,
        // as FillSlot does for a null run.
        if (minBytesEach > 0 && n > Remaining() / minBytesEach)
            Fail(std::string(what) + " exceeds the data left");
        return n;
    }

    // The length comes seven bits per byte, lowest first, with the top bit set while more follow:
    // 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
    std::string LengthPrefixedString() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = U8();
            // The fifth byte may hold only bits 28 to 30. A larger value or a continuation bit is
            // refused, so the length stays below 2^31 and the loop ends here at the latest.
            if (shift == 28 && b > 0x07)
                Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        if (length > Remaining())
            Fail("string length exceeds the data left");
        // Charged before the text is copied, so callers that keep the string need not charge for
        // its bytes again.
        Charge(1, kStringCost + length);
        const uint8_t* p = Take(length);
        return Utf8FromBytes({p, length});
    }

    // The index is stored in Value::u and is what Graph::Text looks up, so entries must keep their
    // places.
    uint64_t AddText(std::string text) {
        graph_.texts.push_back(std::move(text));
        return graph_.texts.size() - 1;
    }

    // The lead byte alone gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four. A stray continuation byte such as 0x80 is taken as the start of two and left
    // to the validity check.
    std::string ReadChar() {
        // At the end of the data 0 stands in for the lead byte, so that Take(1) reports the
        // missing byte.
        uint8_t lead = bytes_.size() > pos_ ? bytes_[pos_] : 0;
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const uint8_t* p = Take(length);
        std::string_view text(reinterpret_cast<const char*>(p), length);
        if (!IsValidUtf8(text))
            Fail("invalid UTF-8 in a Char");
        Charge(1, kStringCost);
        return std::string(text);
    }

    // The type must be known beforehand, as only the bare value is read here. Assignment widens
    // narrow integers by their own sign: 0xFF becomes -1 in `i` as SByte and 255 in `u` as Byte.
    Value ReadPrimitive(PrimitiveType type) {
        Value v;
        v.kind = ValueKind::Primitive;
        v.type = type;
        switch (type) {
            case PrimitiveType::Boolean:
                // A nonzero byte of whatever value becomes 1.
                v.i = U8() != 0;
                break;
            case PrimitiveType::Byte:
                v.u = U8();
                break;
            case PrimitiveType::SByte:
                v.i = Read<int8_t>();
                break;
            case PrimitiveType::Int16:
                v.i = Read<int16_t>();
                break;
            case PrimitiveType::UInt16:
                v.u = Read<uint16_t>();
                break;
            case PrimitiveType::Int32:
                v.i = Read<int32_t>();
                break;
            case PrimitiveType::UInt32:
                v.u = Read<uint32_t>();
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
                v.i = Read<int64_t>();
                break;
            case PrimitiveType::UInt64:
            case PrimitiveType::DateTime:
                v.u = Read<uint64_t>();
                break;
            case PrimitiveType::Single:
                v.d = Read<float>();
                break;
            case PrimitiveType::Double:
                v.d = Read<double>();
                break;
            case PrimitiveType::Char:
                v.u = AddText(ReadChar());
                break;
            case PrimitiveType::Decimal:
                v.u = AddText(LengthPrefixedString());
                break;
            default:
                Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot hold a value");
        }
        return v;
    }

    PrimitiveType ReadPrimitiveType() {
        auto type = static_cast<PrimitiveType>(U8());
        if (!IsValuePrimitive(type))
            Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        return type;
    }

    BinaryType ReadBinaryType() {
        uint8_t code = U8();
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            Fail("invalid binary type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    // A library record must come before the first use of its id; unlike objects, libraries cannot
    // be referred to forwards.
    void RequireLibrary(int32_t libraryId) const {
        if (!graph_.LibraryName(libraryId))
            Fail("unknown library id " + std::to_string(libraryId));
    }

    // Needs binaryType to be set already. For types without extra data it must take no bytes, or
    // everything after it would be misread.
    void ReadAdditionalInfo(TypeInfo& info) {
        switch (info.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                info.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                info.className = LengthPrefixedString();
                break;
            case BinaryType::Class:
                info.className = LengthPrefixedString();
                info.libraryId = I32();
                RequireLibrary(info.libraryId);
                break;
            default:
                break;
        }
    }

    // The order is fixed: root id, header id, major, minor. Whether the root exists can only be
    // checked after the whole stream is read.
    void ReadHeader() {
        recordStart_ = pos_;
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialization stream header");
        graph_.rootId = I32();
        graph_.headerId = I32();
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version");
    }

    void ReadLibrary() {
        int32_t id = I32();
        std::string name = LengthPrefixedString();
        // Tested before emplace, which would keep the old entry and leave the new name out of
        // reach by id.
        if (graph_.LibraryName(id))
            Fail("duplicate library id " + std::to_string(id));
        Charge(1, kObjectCost);
        graph_.libraryIndexById.emplace(id, graph_.libraries.size());
        graph_.libraries.emplace_back(id, std::move(name));
    }

    // Charging first makes an oversized count fail before memory is requested. The new values are
    // Null, which is why a null run only has to move past them.
    void AllocateSlots(Object& object, size_t count) {
        Charge(count, sizeof(Value));
        object.values.resize(count);
    }

    // The id is entered before slots that come as records are filled, so an object nested inside
    // can already use this one as its class metadata.
    size_t AddObject(Object&& object) {
        Charge(1, kObjectCost);
        auto [it, inserted] = graph_.indexById.emplace(object.id, graph_.objects.size());
        if (!inserted)
            Fail("duplicate object id " + std::to_string(object.id));
        graph_.objects.push_back(std::move(object));
        return it->second;
    }

    // Adds the object and, when it has values to read, makes it the object being filled.
    size_t AddAndOpen(Object&& object) {
        // Asked before the move empties `values`. An object without slots needs no frame.
        bool hasSlots = !object.values.empty();
        size_t index = AddObject(std::move(object));
        if (hasSlots)
            stack_.push_back({index, 0});
        return index;
    }

    int32_t ReadClassInfo(ClassLayout& layout) {
        int32_t id = I32();
        layout.name = LengthPrefixedString();
        // Each name takes at least its length byte, so there cannot be more names than bytes left.
        size_t count = Count(I32(), 1, "member count");
        for (size_t i = 0; i < count; ++i)
            layout.memberNames.push_back(LengthPrefixedString());
        return id;
    }

    // The type codes of all members come first, then the extra data of all members. A single
    // merged loop would take the second member's code for the first one's data.
    void ReadMemberTypes(ClassLayout& layout) {
        Charge(layout.memberNames.size(), sizeof(TypeInfo));
        layout.typed = true;
        layout.memberTypes.resize(layout.memberNames.size());
        for (auto& type : layout.memberTypes)
            type.binaryType = ReadBinaryType();
        for (auto& type : layout.memberTypes)
            ReadAdditionalInfo(type);
    }

    // Reads only the part before the member values; those are read later, slot by slot, through
    // the frame opened at the end.
    size_t ReadClass(RecordType record) {
        Object object;
        object.kind = ObjectKind::Class;
        object.record = record;
        if (record == RecordType::ClassWithId) {
            object.id = I32();
            int32_t metadataId = I32();
            // The named object may itself have come as ClassWithId, since the layout index is
            // copied along. The new object is not in the graph yet, so it cannot name itself.
            const Object* metadata = graph_.Find(metadataId);
            if (!metadata || metadata->kind != ObjectKind::Class)
                Fail("class metadata id " + std::to_string(metadataId) + " names no earlier class record");
            object.layout = metadata->layout;
        } else {
            ClassLayout layout;
            object.id = ReadClassInfo(layout);
            bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                         record == RecordType::ClassWithMembersAndTypes;
            if (typed)
                ReadMemberTypes(layout);
            layout.system = record == RecordType::SystemClassWithMembers ||
                            record == RecordType::SystemClassWithMembersAndTypes;
            // The library id follows the member types in the record, so it cannot be read any
            // earlier.
            if (!layout.system) {
                layout.libraryId = I32();
                RequireLibrary(layout.libraryId);
            }
            Charge(1, sizeof(ClassLayout));
            object.layout = static_cast<int32_t>(graph_.layouts.size());
            graph_.layouts.push_back(std::move(layout));
        }
        // One slot per member name keeps values and memberNames in step, which Graph::Member
        // counts on.
        AllocateSlots(object, graph_.layouts[static_cast<size_t>(object.layout)].memberNames.size());
        return AddAndOpen(std::move(object));
    }

    // `values` already has its final size; the elements lie packed, with no record types between
    // them.
    void ReadPrimitiveElements(Object& array) {
        for (auto& value : array.values)
            value = ReadPrimitive(array.element.primitive);
    }

    size_t ReadBinaryArray() {
        Object array;
        array.kind = ObjectKind::Array;
        array.record = RecordType::BinaryArray;
        array.id = I32();
        uint8_t arrayType = U8();
        if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
            Fail("invalid array type");
        array.arrayType = static_cast<BinaryArrayType>(arrayType);
        // Each dimension has a four-byte length, hence 4 as the least size per item.
        size_t rank = Count(I32(), 4, "array rank");
        bool rectangular = array.arrayType == BinaryArrayType::Rectangular ||
                           array.arrayType == BinaryArrayType::RectangularOffset;
        if (rank == 0 || (!rectangular && rank != 1))
            Fail("invalid array rank");
        // Relies on the kinds with lower bounds being numbered from SingleOffset up.
        bool offset = arrayType >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
        // Covers both lengths and lower bounds, even for an array that has no lower bounds.
        Charge(2 * rank, sizeof(int32_t));
        const size_t maxSlots = budget_ / sizeof(Value);
        size_t total = 1;
        for (size_t i = 0; i < rank; ++i) {
            int32_t length = I32();
            if (length < 0)
                Fail("negative array length");
            array.lengths.push_back(length);
            // Past the budget the exact product no longer matters (and could overflow).
            bool overBudget = length > 0 && total > maxSlots / static_cast<size_t>(length);
            // With maxSlots 1000, lengths 50 and 30 give 50 first; then 50 > 1000 / 30 = 33, so
            // total becomes 1001 and a check below refuses it. A later length of 0 still brings
            // total to 0, the right size for an empty array.
            total = overBudget ? maxSlots + 1 : total * static_cast<size_t>(length);
        }
        if (offset) {
            for (size_t i = 0; i < rank; ++i)
                array.lowerBounds.push_back(I32());
        }
        array.element.binaryType = ReadBinaryType();
        ReadAdditionalInfo(array.element);
        if (array.element.binaryType == BinaryType::Primitive) {
            size_t size = static_cast<size_t>(PrimitiveSize(array.element.primitive));
            // A primitive size of 0 is counted as one byte per element, the least a value can
            // take, which also avoids dividing by zero.
            if (total > Remaining() / (size == 0 ? 1 : size))
                Fail("array length exceeds the data left");
        }
        AllocateSlots(array, total);
        // Primitive elements follow directly and are read at once, so the object is complete when
        // added. Elements of other types come as records and need a frame.
        if (array.element.binaryType == BinaryType::Primitive) {
            ReadPrimitiveElements(array);
            return AddObject(std::move(array));
        }
        return AddAndOpen(std::move(array));
    }

    size_t ReadSingleArray(RecordType record) {
        Object array;
        array.kind = ObjectKind::Array;
        array.record = record;
        array.id = I32();
        int32_t length = I32();
        array.lengths.push_back(length);
        if (record == RecordType::ArraySinglePrimitive) {
            array.element.binaryType = BinaryType::Primitive;
            array.element.primitive = ReadPrimitiveType();
            size_t size = static_cast<size_t>(PrimitiveSize(array.element.primitive));
            // Count also refuses a negative length here; the path below has to test it separately.
            AllocateSlots(array, Count(length, size == 0 ? 1 : size, "array length"));
            ReadPrimitiveElements(array);
            return AddObject(std::move(array));
        }
        array.element.binaryType =
            record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        if (length < 0)
            Fail("negative array length");
        // The bytes left set no limit here, since a null run of a few bytes can cover many
        // elements. The budget in AllocateSlots does.
        AllocateSlots(array, static_cast<size_t>(length));
        return AddAndOpen(std::move(array));
    }

    size_t ReadString() {
        Object object;
        object.kind = ObjectKind::String;
        object.record = RecordType::BinaryObjectString;
        object.id = I32();
        object.text = LengthPrefixedString();
        return AddObject(std::move(object));
    }

    // Reads a record that makes an object; false when `record` is no such record.
    bool ReadObjectRecord(RecordType record, size_t& index) {
        // On true the object is in the graph, but its slots may still wait to be read through the
        // stack. On false `index` is not set.
        switch (record) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                index = ReadClass(record);
                return true;
            case RecordType::BinaryObjectString:
                index = ReadString();
                return true;
            case RecordType::BinaryArray:
                index = ReadBinaryArray();
                return true;
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                index = ReadSingleArray(record);
                return true;
            default:
                return false;
        }
    }

    RecordType ReadRecordType() {
        recordStart_ = pos_;
        uint8_t code = U8();
        auto record = static_cast<RecordType>(code);
        // Tested before the range check so that these two get a message of their own.
        if (record == RecordType::MethodCall || record == RecordType::MethodReturn)
            Fail("remoting records (" + std::string(RecordTypeName(record)) + ") are not supported");
        if (code > static_cast<uint8_t>(RecordType::ArraySingleString))
            Fail("unknown record type " + std::to_string(code));
        return record;
    }

    [[noreturn]] void Unexpected(RecordType record, const char* where) const {
        Fail("unexpected " + std::string(RecordTypeName(record)) + " record " + where);
    }

    // MessageEnd is accepted only here, with the stack empty; inside an unfinished object it fails
    // as an unexpected record.
    bool ReadTopLevelRecord() {
        RecordType record = ReadRecordType();
        size_t index;
        if (record == RecordType::MessageEnd)
            return false;
        if (record == RecordType::BinaryLibrary) {
            ReadLibrary();
        } else if (!ReadObjectRecord(record, index)) {
            Unexpected(record, "between objects");
        }
        return true;
    }

    // Without written member types a slot counts as Object, so its value is expected as a record
    // and not as raw bytes.
    const TypeInfo& SlotType(const Object& object, size_t slot) const {
        if (object.kind == ObjectKind::Array)
            return object.element;
        const ClassLayout& layout = graph_.layouts[static_cast<size_t>(object.layout)];
        return layout.typed ? layout.memberTypes[slot] : kUntyped;
    }

    void FillSlot() {
        // Indices and not references to the frame, because reading a child pushes onto stack_,
        // which can move its frames.
        const size_t frameIndex = stack_.size() - 1;
        const size_t objectIndex = stack_[frameIndex].object;
        const size_t slot = stack_[frameIndex].next;
        const TypeInfo& type = SlotType(graph_.objects[objectIndex], slot);
        // A declared primitive has no record type before it; reading one would eat the value's
        // first byte.
        if (type.binaryType == BinaryType::Primitive) {
            recordStart_ = pos_;
            Value v = ReadPrimitive(type.primitive);
            graph_.objects[objectIndex].values[slot] = std::move(v);
            ++stack_[frameIndex].next;
            return;
        }
        RecordType record = ReadRecordType();
        // Counts the current slot too: at slot 3 of 10, 7 are free, and a null run of 7 moves
        // `next` to 10, which makes Run close the frame.
        size_t free = graph_.objects[objectIndex].values.size() - slot;
        Value v;
        size_t child;
        switch (record) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                return;  // the value follows
            case RecordType::MemberPrimitiveTyped:
                v = ReadPrimitive(ReadPrimitiveType());
                break;
            case RecordType::MemberReference:
                v.kind = ValueKind::Reference;
                v.ref = I32();
                break;
            // The fresh `v` is already Null, so there is nothing to read.
            case RecordType::ObjectNull:
                break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                size_t count =
                    record == RecordType::ObjectNullMultiple256 ? U8() : Count(I32(), 0, "null count");
                // A run must end within this object; it cannot spill over into the parent's slots.
                if (count == 0 || count > free)
                    Fail("null run does not fit the values left");
                stack_[frameIndex].next += count;
                return;
            }
            default:
                ++stack_[frameIndex].next;  // the child's values come next, so the slot is taken now
                if (!ReadObjectRecord(record, child))
                    Unexpected(record, "as a value");
                v.kind = ValueKind::Reference;
                v.ref = graph_.objects[child].id;
                graph_.objects[objectIndex].values[slot] = std::move(v);
                return;
        }
        graph_.objects[objectIndex].values[slot] = std::move(v);
        ++stack_[frameIndex].next;
    }

    // Has to wait for the end of the stream, since a reference may name an object that comes
    // later. The messages carry no offset, as the place of the reference was not kept.
    void CheckReferences() const {
        for (const Object& object : graph_.objects) {
            for (const Value& value : object.values) {
                if (value.IsReference() && !graph_.Find(value.ref))
                    throw ParseError("reference to missing object " + std::to_string(value.ref));
            }
        }
        if (!graph_.Root())
            throw ParseError("root object " + std::to_string(graph_.rootId) + " is missing");
    }

    // SlotType returns a reference, so the default type needs storage that outlives the call.
    static inline const TypeInfo kUntyped{};

    std::span<const uint8_t> bytes_;
    Graph& graph_;
    size_t pos_ = 0;
    size_t recordStart_ = 0;
    size_t budget_;  // bytes the graph may still take
    std::vector<Frame> stack_;
};

}  // namespace

bool ReadGraph(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
    // Ids left from an earlier read would collide with those of this stream.
    graph = Graph{};
    try {
        Parser(bytes, graph).Run();
        // On success `error` keeps whatever text it had, so callers must go by the result.
        return true;
    } catch (const ParseError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    // Drops what was read before the failure, so a caller does not meet half-filled objects or
    // dangling references.
    graph = Graph{};
    return false;
}

}  // namespace engine::nrbf
