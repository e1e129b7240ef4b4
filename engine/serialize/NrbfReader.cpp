/*
 * Reads an NRBF byte stream into a Graph in one forward pass, with a stack of its own in place of
 * recursion. Run reads the header and then loops: while no object is open it takes a top-level
 * record, otherwise FillSlot reads the next value of the innermost open object, which may open
 * another. Memory for the graph is charged to budget_ before it is taken, so a short input can't
 * claim a huge graph. Libraries and class layouts must come before their use, while object
 * references may point forward and are checked at the end. Errors are thrown as ParseError and end
 * in ReadGraph.
 */
#include "engine/serialize/NrbfReader.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/serialize/Utf8.h"

namespace engine::nrbf {
namespace {

// A private type, so that ReadGraph can tell bad input from other exceptions.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Good for a single Run. It keeps a view of the input and a reference to the graph, so both must
// outlive it.
class Parser {
public:
    // The budget grows with the input, plus a fixed allowance that leaves small streams room for
    // tables and blocks.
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
            // The object has all its values. Popping it resumes its parent, whose `next` was moved
            // past this child before the child was opened.
            if (frame.next == graph_.objects[frame.object].valueCount) {
                stack_.pop_back();
                continue;
            }
            FillSlot();
        }
        CheckReferences();
    }

private:
    // An object whose values are still being read: `object` is its position in graph_.objects and
    // `next` the first slot not yet filled. Positions are kept because the object is reached
    // through the graph each time.
    struct Frame {
        size_t object;
        size_t next;
    };

    // What one object costs beyond its values and its place in the id index: the record and its
    // share of the table of the object deque's blocks.
    static constexpr size_t kObjectCost = sizeof(Object) + 4;
    // The allocator's header of a heap block.
    static constexpr size_t kHeapBlockCost = 16;
    // What a string's characters may take on the heap beyond its slot: the characters, the
    // terminator and the block's header. Charged for short strings too, which may live in the
    // slot, so that the charge does not depend on the standard library.
    static constexpr size_t kStringHeapCost = 1 + kHeapBlockCost;

    // Reports where the current record began, which can lie some bytes before the one that failed.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ParseError("offset " + std::to_string(recordStart_) + ": " + message);
    }

    // Can't wrap below zero, because Take moves pos_ only after checking it against the end.
    size_t Remaining() const { return bytes_.size() - pos_; }

    // Takes `count` items of `size` bytes each from the memory budget.
    void Charge(size_t count, size_t size) {
        // Divides instead of multiplying, so a huge count can't overflow past the check. With 100
        // bytes left and 24 each, a count of 4 passes and leaves 4, while 5 fails. After the check
        // the product below is in range.
        if (size > 0 && count > budget_ / size)
            Fail("object graph too large for the input");
        budget_ -= count * size;
    }

    // Makes room for one more item at the end of `items`, charging a larger buffer before it is
    // taken and giving back the one it replaces.
    template <class T>
    void MakeRoom(std::vector<T>& items) {
        if (items.size() < items.capacity())
            return;
        const size_t old = items.capacity();
        // Capacities run 4, 8, 16 and so on. Doubling keeps the total cost of copying linear in
        // the number of items.
        const size_t grown = old < 4 ? 4 : 2 * old;
        Charge(grown, sizeof(T));
        items.reserve(grown);
        // Given back only now, since both buffers exist while reserve moves the items over.
        budget_ += old * sizeof(T);
    }

    // Returns the position of the new item, which the callers store as an index into the table.
    template <class T>
    size_t Append(std::vector<T>& items, T&& item) {
        MakeRoom(items);
        items.push_back(std::move(item));
        return items.size() - 1;
    }

    const uint8_t* Take(size_t n) {
        // Compares with what is left and doesn't add n to pos_, which could overflow. Input is
        // consumed through this check, so the returned pointer has n readable bytes.
        if (n > Remaining())
            Fail("unexpected end of data");
        const uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }

    template <typename T>
    T Read() {
        T value;
        // A copy rather than a cast pointer, because values lie at arbitrary, possibly unaligned
        // offsets.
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
        // Stops an absurd count before anything is reserved for it: with 100 bytes left and 4 per
        // item, 25 passes and 26 fails. A minimum of 0 turns this limit off.
        if (minBytesEach > 0 && n > Remaining() / minBytesEach)
            Fail(std::string(what) + " exceeds the data left");
        return n;
    }

    // The length comes in groups of seven bits, lowest first, and a set high bit says that another
    // byte follows. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string LengthPrefixedString() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = U8();
            // The fifth byte may add only three bits, which keeps the length below 2^31. Values
            // above 7 include those with the continuation bit, so the loop ends here at the
            // latest.
            if (shift == 28 && b > 0x07)
                Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        // Tested before the charge, so a length that is too big is reported as missing data and
        // not as a graph that is too large.
        if (length > Remaining())
            Fail("string length exceeds the data left");
        Charge(1, kStringHeapCost + length);
        const uint8_t* p = Take(length);
        return Utf8FromBytes({p, length});
    }

    // The returned index is what a Char or Decimal value keeps in `u` and a String object in
    // `detail`; Graph::Text looks it up.
    uint64_t AddText(std::string text) { return Append(graph_.texts, std::move(text)); }

    std::string ReadChar() {
        // At the end of the input 0 stands in for the lead byte, which gives length 1 and lets
        // Take report the missing data.
        uint8_t lead = bytes_.size() > pos_ ? bytes_[pos_] : 0;
        // The lead byte decides the length: C3 starts a two-byte character, E2 a three-byte one. A
        // stray continuation byte such as 85 also lands on two and is left to the validity check.
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const uint8_t* p = Take(length);
        std::string_view text(reinterpret_cast<const char*>(p), length);
        if (!IsValidUtf8(text))
            Fail("invalid UTF-8 in a Char");
        Charge(1, kStringHeapCost + length);
        return std::string(text);
    }

    // Which field of the value is filled depends on the type: `u` for unsigned numbers, DateTime
    // and text indexes, `i` for signed ones, TimeSpan and Boolean, `d` for floating point.
    // PrimitiveText reads the same fields, so the two must change together.
    Value ReadPrimitive(PrimitiveType type) {
        Value v;
        v.kind = ValueKind::Primitive;
        v.type = type;
        switch (type) {
            case PrimitiveType::Boolean:
                // Any nonzero byte becomes 1.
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
        // Refuses types without a value of their own here, before an array or member is set up
        // with one.
        if (!IsValuePrimitive(type))
            Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        return type;
    }

    BinaryType ReadBinaryType() {
        uint8_t code = U8();
        // Checked on the raw byte, so that no value outside the enumeration reaches the switches
        // on it.
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            Fail("invalid binary type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    void RequireLibrary(int32_t libraryId) const {
        // Libraries are looked up as they stand now, so the library record must precede the class
        // that names it.
        if (!graph_.LibraryName(libraryId))
            Fail("unknown library id " + std::to_string(libraryId));
    }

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
            // The remaining types carry no extra bytes, so nothing may be read for them.
            default:
                break;
        }
    }

    void ReadHeader() {
        recordStart_ = pos_;
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialization stream header");
        // The root id is only stored here. Whether such an object exists is known at the end, in
        // CheckReferences.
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
        auto idAt = [this](uint32_t at) { return graph_.libraries[at].first; };
        // The position the library is about to get. The index asks `idAt` only about entries it
        // already holds, so the id can be added, and a duplicate refused, before the library
        // itself is stored.
        auto position = static_cast<uint32_t>(graph_.libraries.size());
        if (!AddId(graph_.libraryIndex, id, position, idAt))
            Fail("duplicate library id " + std::to_string(id));
        Append(graph_.libraries, std::pair<int32_t, std::string>(id, std::move(name)));
    }

    // The object's `count` values, null until read.
    std::span<Value> AllocateSlots(Object& object, size_t count) {
        // CostOf must be asked before Allocate, as it predicts that very call. The cost is 0 when
        // the current shared block has room.
        Charge(1, graph_.values.CostOf(count));
        // valueCount has 32 bits, so a larger count would be cut off.
        if (count > UINT32_MAX)
            Fail("object graph too large for the input");
        std::span<Value> slots = graph_.values.Allocate(count);
        object.valueData = slots.data();
        object.valueCount = static_cast<uint32_t>(count);
        return slots;
    }

    // Adds an id to an index, charging a grown table before it is taken and giving back the one
    // it replaces.
    template <class IdAt>
    bool AddId(IdIndex& index, int32_t id, uint32_t position, IdAt idAt) {
        const size_t before = index.Bytes();
        const size_t cost = index.CostOfAdd();
        Charge(1, cost);
        bool added = index.Add(id, position, idAt);
        // The size changes only if the table was replaced, and then the old one's bytes return to
        // the budget. A duplicate id leaves the table as it was.
        if (index.Bytes() != before)
            budget_ += before;
        return added;
    }

    size_t AddObject(const Object& object) {
        Charge(1, kObjectCost);
        // Positions are 32-bit and the index stores position + 1, with 0 for an empty slot. This
        // limit keeps the largest entry at UINT32_MAX instead of wrapping to 0.
        if (graph_.objects.size() >= UINT32_MAX)
            Fail("object graph too large for the input");
        auto idAt = [this](uint32_t at) { return graph_.objects[at].id; };
        auto position = static_cast<uint32_t>(graph_.objects.size());
        // The object goes in first: the index reads the ids of the objects it holds.
        graph_.objects.push_back(object);
        if (!AddId(graph_.objectIndex, object.id, position, idAt))
            Fail("duplicate object id " + std::to_string(object.id));
        return position;
    }

    // Adds the object and, when it has values to read, makes it the object being filled.
    size_t AddAndOpen(const Object& object) {
        size_t index = AddObject(object);
        // An object without values is complete already and is not pushed.
        if (object.valueCount > 0)
            Append(stack_, Frame{index, 0});
        return index;
    }

    // Returns the object's id, which the format writes ahead of the class name, and leaves the
    // name and members in `layout`.
    int32_t ReadClassInfo(ClassLayout& layout) {
        int32_t id = I32();
        layout.name = LengthPrefixedString();
        // A member name takes at least its one length byte, which bounds the count by the input
        // left.
        size_t count = Count(I32(), 1, "member count");
        // Pays for the string slots; the characters are charged as each name is read.
        Charge(count, sizeof(std::string));
        layout.memberNames.reserve(count);
        for (size_t i = 0; i < count; ++i)
            layout.memberNames.push_back(LengthPrefixedString());
        return id;
    }

    void ReadMemberTypes(ClassLayout& layout) {
        Charge(layout.memberNames.size(), sizeof(TypeInfo));
        layout.typed = true;
        layout.memberTypes.resize(layout.memberNames.size());
        // The format writes the type codes of all members first and their additional information
        // after that, so these two loops can't be merged.
        for (auto& type : layout.memberTypes)
            type.binaryType = ReadBinaryType();
        for (auto& type : layout.memberTypes)
            ReadAdditionalInfo(type);
    }

    size_t ReadClass(RecordType record) {
        Object object;
        object.kind = ObjectKind::Class;
        object.record = record;
        // This record has no member list of its own: it names an earlier object and shares that
        // one's layout. The earlier object may itself be a ClassWithId, since its `detail` already
        // leads to the layout.
        if (record == RecordType::ClassWithId) {
            object.id = I32();
            int32_t metadataId = I32();
            const Object* metadata = graph_.Find(metadataId);
            if (!metadata || metadata->kind != ObjectKind::Class)
                Fail("class metadata id " + std::to_string(metadataId) + " names no earlier class record");
            object.detail = metadata->detail;
        } else {
            ClassLayout layout;
            object.id = ReadClassInfo(layout);
            bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                         record == RecordType::ClassWithMembersAndTypes;
            if (typed)
                ReadMemberTypes(layout);
            layout.system = record == RecordType::SystemClassWithMembers ||
                            record == RecordType::SystemClassWithMembersAndTypes;
            // The library id is present only for non-system classes and follows the member types,
            // so it has to be read at this point.
            if (!layout.system) {
                layout.libraryId = I32();
                RequireLibrary(layout.libraryId);
            }
            object.detail = static_cast<int32_t>(Append(graph_.layouts, std::move(layout)));
        }
        // Takes the member count from the graph's table, which serves both branches: one slot per
        // member, in layout order.
        AllocateSlots(object, graph_.layouts[static_cast<size_t>(object.detail)].memberNames.size());
        return AddAndOpen(object);
    }

    void ReadPrimitiveElements(std::span<Value> elements, PrimitiveType type) {
        // Primitive elements follow each other directly, with no record header between them.
        for (auto& value : elements)
            value = ReadPrimitive(type);
    }

    // Adds the array whose shape is `info`: its elements are read now when primitive, otherwise
    // it becomes the object being filled.
    size_t AddArray(Object& array, ArrayInfo&& info, size_t count) {
        std::span<Value> elements = AllocateSlots(array, count);
        // Done before the array is added, because the raw elements follow its header immediately.
        // No other record can come between them, so the array needs no frame.
        if (info.element.binaryType == BinaryType::Primitive)
            ReadPrimitiveElements(elements, info.element.primitive);
        // Noted before `info` is moved into the table.
        const bool primitive = info.element.binaryType == BinaryType::Primitive;
        array.detail = static_cast<int32_t>(Append(graph_.arrays, std::move(info)));
        return primitive ? AddObject(array) : AddAndOpen(array);
    }

    size_t ReadBinaryArray() {
        Object array;
        array.kind = ObjectKind::Array;
        array.record = RecordType::BinaryArray;
        array.id = I32();
        ArrayInfo info;
        uint8_t arrayType = U8();
        if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
            Fail("invalid array type");
        info.arrayType = static_cast<BinaryArrayType>(arrayType);
        // Each dimension has a four-byte length still to come, which bounds the rank.
        size_t rank = Count(I32(), 4, "array rank");
        bool rectangular = info.arrayType == BinaryArrayType::Rectangular ||
                           info.arrayType == BinaryArrayType::RectangularOffset;
        // More than one dimension is allowed only for the rectangular types; single and jagged
        // arrays have exactly one.
        if (rank == 0 || (!rectangular && rank != 1))
            Fail("invalid array rank");
        // Relies on the offset types standing together at the end of the enumeration.
        bool offset = arrayType >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
        // Pays for both the lengths and the lower bounds, even if the array type has no bounds.
        Charge(2, kHeapBlockCost + rank * sizeof(int32_t));
        info.lengths.reserve(rank);
        // The number of values that the rest of the budget could pay for.
        const size_t maxSlots = budget_ / sizeof(Value);
        size_t total = 1;
        for (size_t i = 0; i < rank; ++i) {
            int32_t length = I32();
            if (length < 0)
                Fail("negative array length");
            info.lengths.push_back(length);
            // Past the budget the exact product no longer matters (and could overflow).
            bool overBudget = length > 0 && total > maxSlots / static_cast<size_t>(length);
            // With maxSlots 1000 and lengths 100 and 20, 100 exceeds 1000 / 20 = 50, so total
            // becomes 1001 and not 2000. Further positive lengths leave it there, and a length of
            // 0 still makes it 0.
            total = overBudget ? maxSlots + 1 : total * static_cast<size_t>(length);
        }
        if (offset) {
            info.lowerBounds.reserve(rank);
            // The bounds are kept for the reader of the graph; they don't change the number of
            // elements.
            for (size_t i = 0; i < rank; ++i)
                info.lowerBounds.push_back(I32());
        }
        info.element.binaryType = ReadBinaryType();
        ReadAdditionalInfo(info.element);
        if (info.element.binaryType == BinaryType::Primitive) {
            size_t size = static_cast<size_t>(PrimitiveSize(info.element.primitive));
            // An element of size 0, one with no fixed size, counts as one byte, the least it can
            // take. This is checked before slots for the elements are allocated.
            if (total > Remaining() / (size == 0 ? 1 : size))
                Fail("array length exceeds the data left");
        }
        return AddArray(array, std::move(info), total);
    }

    size_t ReadSingleArray(RecordType record) {
        Object array;
        array.kind = ObjectKind::Array;
        array.record = record;
        array.id = I32();
        int32_t length = I32();
        ArrayInfo info;
        Charge(1, kHeapBlockCost + sizeof(int32_t));
        // Stored before its sign is checked; both paths below refuse a negative length before the
        // array is added.
        info.lengths = {length};
        if (record == RecordType::ArraySinglePrimitive) {
            info.element.binaryType = BinaryType::Primitive;
            info.element.primitive = ReadPrimitiveType();
            size_t size = static_cast<size_t>(PrimitiveSize(info.element.primitive));
            size_t count = Count(length, size == 0 ? 1 : size, "array length");
            return AddArray(array, std::move(info), count);
        }
        info.element.binaryType =
            record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        // No comparison with the data left here, as a null run of a few bytes can fill many
        // elements. The budget is what limits these arrays.
        if (length < 0)
            Fail("negative array length");
        return AddArray(array, std::move(info), static_cast<size_t>(length));
    }

    size_t ReadString() {
        Object object;
        object.kind = ObjectKind::String;
        object.record = RecordType::BinaryObjectString;
        object.id = I32();
        object.detail = static_cast<int32_t>(AddText(LengthPrefixedString()));
        // A string has no slots, so it is added without being opened.
        return AddObject(object);
    }

    // Reads a record that makes an object; false when `record` is no such record.
    bool ReadObjectRecord(RecordType record, size_t& index) {
        // `index` is set only when the result is true.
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
        // Marks the place that Fail reports from here on.
        recordStart_ = pos_;
        uint8_t code = U8();
        auto record = static_cast<RecordType>(code);
        // Tested ahead of the range check, so that these records are named in the error and not
        // called unknown.
        if (record == RecordType::MethodCall || record == RecordType::MethodReturn)
            Fail("remoting records (" + std::string(RecordTypeName(record)) + ") are not supported");
        if (code > static_cast<uint8_t>(RecordType::ArraySingleString))
            Fail("unknown record type " + std::to_string(code));
        return record;
    }

    [[noreturn]] void Unexpected(RecordType record, const char* where) const {
        Fail("unexpected " + std::string(RecordTypeName(record)) + " record " + where);
    }

    bool ReadTopLevelRecord() {
        RecordType record = ReadRecordType();
        size_t index;
        // Ends the parse; bytes after this record are not looked at.
        if (record == RecordType::MessageEnd)
            return false;
        if (record == RecordType::BinaryLibrary) {
            ReadLibrary();
        } else if (!ReadObjectRecord(record, index)) {
            Unexpected(record, "between objects");
        }
        return true;
    }

    const TypeInfo& SlotType(const Object& object, size_t slot) const {
        if (object.kind == ObjectKind::Array)
            return graph_.arrays[static_cast<size_t>(object.detail)].element;
        const ClassLayout& layout = graph_.layouts[static_cast<size_t>(object.detail)];
        // Members without written types count as Object, so that FillSlot expects a record header
        // for each of them.
        return layout.typed ? layout.memberTypes[slot] : kUntyped;
    }

    void FillSlot() {
        // Works with positions, not a Frame reference, because a nested object may push to stack_
        // and move its frames.
        const size_t frameIndex = stack_.size() - 1;
        const size_t objectIndex = stack_[frameIndex].object;
        const size_t slot = stack_[frameIndex].next;
        // This pointer may be kept across nested reads, since the value store never moves what it
        // holds.
        Value* const slots = graph_.objects[objectIndex].valueData;
        // Refers into the layout or array table, which may grow when a nested record is read, so
        // it must not be used after that.
        const TypeInfo& type = SlotType(graph_.objects[objectIndex], slot);
        if (type.binaryType == BinaryType::Primitive) {
            // A slot declared primitive has no record header, so the start for error messages is
            // set here and not by ReadRecordType.
            recordStart_ = pos_;
            slots[slot] = ReadPrimitive(type.primitive);
            ++stack_[frameIndex].next;
            return;
        }
        RecordType record = ReadRecordType();
        // The slots not yet filled, this one included.
        size_t free = graph_.objects[objectIndex].valueCount - slot;
        Value v;
        size_t child;
        switch (record) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                // `next` stays where it is, so the following call fills the same slot.
                return;  // the value follows
            case RecordType::MemberPrimitiveTyped:
                v = ReadPrimitive(ReadPrimitiveType());
                break;
            case RecordType::MemberReference:
                v.kind = ValueKind::Reference;
                // The target may come later in the stream, so it isn't looked up yet.
                v.ref = I32();
                break;
            case RecordType::ObjectNull:
                // A default value is already null, so there is nothing to set.
                break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                size_t count =
                    record == RecordType::ObjectNullMultiple256 ? U8() : Count(I32(), 0, "null count");
                // With five elements and two filled, a run of 3 fits and one of 4 is refused. A
                // run of 0 would make no progress.
                if (count == 0 || count > free)
                    Fail("null run does not fit the values left");
                // Slots start out null, so skipping them is enough.
                stack_[frameIndex].next += count;
                return;
            }
            default:
                ++stack_[frameIndex].next;  // the child's values come next, so the slot is taken now
                if (!ReadObjectRecord(record, child))
                    Unexpected(record, "as a value");
                // The nested object lives in graph_.objects like the others, and its slot gets a
                // reference to its id. Its own values are read by the next rounds of Run.
                v.kind = ValueKind::Reference;
                v.ref = graph_.objects[child].id;
                slots[slot] = v;
                return;
        }
        slots[slot] = v;
        ++stack_[frameIndex].next;
    }

    // Waits for the whole stream because references may point forward. Errors carry no offset, as
    // no record is being read.
    void CheckReferences() const {
        for (const Object& object : graph_.objects) {
            for (const Value& value : object.Values()) {
                if (value.IsReference() && !graph_.Find(value.ref))
                    throw ParseError("reference to missing object " + std::to_string(value.ref));
            }
        }
        if (!graph_.Root())
            throw ParseError("root object " + std::to_string(graph_.rootId) + " is missing");
    }

    // A static object, so that SlotType can return a reference to it.
    static inline const TypeInfo kUntyped{};

    std::span<const uint8_t> bytes_;
    Graph& graph_;
    size_t pos_ = 0;
    size_t recordStart_ = 0;
    size_t budget_;  // bytes the graph may still take
    // The innermost open object is last. Deep nesting grows this vector, which is charged to the
    // budget, and not the call stack.
    std::vector<Frame> stack_;
};

}  // namespace

bool ReadGraph(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
    // Drops whatever the caller's graph held, so that ids of an earlier read can't clash with new
    // ones.
    graph = Graph{};
    try {
        Parser(bytes, graph).Run();
        return true;
    } catch (const ParseError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        // The budget bounds what is asked for, but the heap may still refuse it.
        error = "out of memory";
    }
    // A failed read leaves an empty graph, never a partly filled one. On success `error` is left
    // untouched.
    graph = Graph{};
    return false;
}

}  // namespace engine::nrbf
