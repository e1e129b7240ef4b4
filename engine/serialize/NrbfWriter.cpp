/*
 * Serializes a graph of instances into one NRBF byte stream, breadth first from the root. The
 * first reference to an object queues it, and the main loop writes queued objects until none are
 * left, while structs are written inside their holder. Identity is the address of an instance or
 * assembly string, so these must stay in place until the stream is done. Numbers are handed out as
 * calls happen, so reordering the calls changes the bytes.
 */
#include "engine/serialize/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {

OutValue OutValue::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Primitive(PrimitiveType::Double, bits);
}

// The list must not be longer than `values`, as the copy does not check; slots past the list's end
// keep what they held.
void Instance::Set(std::initializer_list<OutValue> first) {
    std::copy(first.begin(), first.end(), values.begin());
}

Instance& InstanceArena::Add(const ClassType* type, const MemberType* element, size_t values) {
    Instance& instance = instances_.emplace_back();
    instance.type = type;
    instance.element = element;
    instance.values = values_.Allocate(values);
    return instance;
}

namespace {

class GraphWriter {
public:
    std::vector<uint8_t> Write(const Instance& root) {
        out_.reserve(8192);
        // The root takes number 1 and enters ids_ before anything else, so a member that points
        // back to it is not queued again.
        int32_t rootId = IdOf(&root, false);
        queue_.push_back(&root);
        U8(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        // Indexed because WriteObject appends to queue_ and may reallocate it, which would
        // invalidate iterators. Objects are numbered before they are queued, so at() finds them.
        for (size_t next = 0; next < queue_.size(); ++next) {
            const Instance* object = queue_[next];
            WriteObject(*object, ids_.at(object));
        }
        U8(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    struct WrittenClass {
        const ClassType* type;
        int32_t id;
    };

    void U8(uint8_t v) { out_.push_back(v); }
    void U8(RecordType v) { out_.push_back(static_cast<uint8_t>(v)); }
    void U8(BinaryType v) { out_.push_back(static_cast<uint8_t>(v)); }
    void U8(PrimitiveType v) { out_.push_back(static_cast<uint8_t>(v)); }
    void Bytes(const void* p, size_t n) {
        size_t at = out_.size();
        out_.resize(at + n);
        std::memcpy(out_.data() + at, p, n);
    }
    void I32(int32_t v) { Bytes(&v, 4); }  // the format and our targets are little-endian

    // The length goes first, seven bits per byte from the low end, with the high bit set while
    // more follow: 300 becomes AC 02. The loop body runs once even for an empty string, giving a
    // single 0 byte.
    void String(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            U8(length ? static_cast<uint8_t>(b | 0x80) : b);
        } while (length);
        Bytes(s.data(), s.size());
    }

    void Primitive(const OutValue& value) {
        Bytes(&value.bits, static_cast<size_t>(PrimitiveSize(value.type)));
    }

    // BinaryFormatter's numbering: one counter shared by objects, value types and libraries. A
    // lookup of an object already numbered still uses up a number, unless it repeats the
    // previous lookup.
    int32_t IdOf(const void* object, bool valueType) {
        // With counter_ at 2, looking up new objects A, B, then A, A gives 2, 3, 2, 2 and leaves
        // counter_ at 5: the third lookup uses up 4, the last one nothing.
        if (object == previous_)
            return previousId_;
        int32_t current = counter_++;
        // A struct enters neither ids_ nor previous_, so no MemberReference can reach it, and the
        // lookup before it still counts as the previous one.
        if (valueType)
            return -current;
        auto [it, inserted] = ids_.emplace(object, current);
        previous_ = object;
        previousId_ = it->second;
        return it->second;
    }

    // Library id of an assembly (0 for mscorlib); writes its library record on first use.
    int32_t LibraryOf(const std::string& assembly) {
        if (assembly.empty())
            return 0;
        for (const auto& [name, id] : libraries_) {
            if (*name == assembly)
                return id;
        }
        int32_t id = IdOf(&assembly, false);
        libraries_.emplace_back(&assembly, id);
        // Goes straight into the output, so callers must resolve their libraries before the first
        // byte of their own record.
        U8(RecordType::BinaryLibrary);
        I32(id);
        String(assembly);
        return id;
    }

    static bool SameMembers(const ClassType& a, const ClassType& b) {
        return a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
    }

    void WriteObject(const Instance& object, int32_t id) {
        if (object.type) {
            WriteClass(object, id);
        } else {
            WriteArray(object, id);
        }
    }

    void WriteClass(const Instance& object, int32_t id) {
        const ClassType& type = *object.type;
        int32_t libraryId = LibraryOf(type.assembly);
        const WrittenClass* first = nullptr;
        for (const WrittenClass& written : classes_) {
            if (written.type->name == type.name) {
                first = &written;
                break;
            }
        }
        // ClassWithId carries no names or types, just the id of the earlier record that has them,
        // so an equal class name is not enough here.
        if (first && (first->type == &type || SameMembers(*first->type, type))) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(first->id);
        } else {
            WriteClassRecord(type, id, libraryId);
            // Only the first layout under a name is kept; an instance with a different layout
            // writes its full record every time.
            if (!first)
                classes_.push_back({&type, id});
        }
        // Structs among the values can add to classes_ and so move its entries; `first` must not
        // be used from here on.
        for (size_t i = 0; i < object.values.size(); ++i)
            WriteValue(type.memberTypes[i], object.values[i]);
    }

    void WriteClassRecord(const ClassType& type, int32_t id, int32_t libraryId) {
        // Gathered up front because the first use of an assembly writes a library record, which
        // would otherwise land in the middle of this class record.
        std::vector<int32_t> memberLibraries;
        for (const MemberType& member : type.memberTypes) {
            memberLibraries.push_back(member.binaryType == BinaryType::Class ? LibraryOf(member.assembly)
                                                                             : 0);
        }
        U8(type.assembly.empty() ? RecordType::SystemClassWithMembersAndTypes
                                 : RecordType::ClassWithMembersAndTypes);
        I32(id);
        String(type.name);
        I32(static_cast<int32_t>(type.memberNames.size()));
        for (const std::string& name : type.memberNames)
            String(name);
        for (const MemberType& member : type.memberTypes)
            U8(member.binaryType);
        for (size_t i = 0; i < type.memberTypes.size(); ++i)
            WriteAdditionalInfo(type.memberTypes[i], memberLibraries[i]);
        if (!type.assembly.empty())
            I32(libraryId);
    }

    void WriteAdditionalInfo(const MemberType& member, int32_t libraryId) {
        switch (member.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(member.primitive);
                break;
            case BinaryType::SystemClass:
                String(member.className);
                break;
            case BinaryType::Class:
                String(member.className);
                I32(libraryId);
                break;
            default:
                break;
        }
    }

    void WriteArray(const Instance& array, int32_t id) {
        const MemberType& element = *array.element;
        auto length = static_cast<int32_t>(array.values.size());
        if (element.binaryType == BinaryType::Primitive) {
            U8(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(length);
            U8(element.primitive);
            // Elements carry no type codes, and each is sized by its own type, so that type must
            // equal element.primitive or the bytes after it shift.
            for (const OutValue& value : array.values)
                Primitive(value);
            return;
        }
        int32_t libraryId = element.binaryType == BinaryType::Class ? LibraryOf(element.assembly) : 0;
        U8(RecordType::BinaryArray);
        I32(id);
        U8(static_cast<uint8_t>(BinaryArrayType::Single));
        I32(1);
        I32(length);
        U8(element.binaryType);
        WriteAdditionalInfo(element, libraryId);
        WriteElements(element, array.values);
    }

    void WriteElements(const MemberType& element, std::span<const OutValue> values) {
        for (size_t i = 0; i < values.size();) {
            if (values[i].kind != OutValue::Kind::Null) {
                WriteValue(element, values[i++]);
                continue;
            }
            size_t run = 0;
            while (i < values.size() && values[i].kind == OutValue::Kind::Null)
                ++run, ++i;
            // One null takes 1 byte, a run of 2 to 255 takes 2, and a longer one takes 5, so 300
            // nulls cost 5 bytes instead of 300.
            if (run == 1) {
                U8(RecordType::ObjectNull);
            } else if (run < 256) {
                U8(RecordType::ObjectNullMultiple256);
                U8(static_cast<uint8_t>(run));
            } else {
                U8(RecordType::ObjectNullMultiple);
                I32(static_cast<int32_t>(run));
            }
        }
    }

    void WriteValue(const MemberType& declared, const OutValue& value) {
        switch (value.kind) {
            case OutValue::Kind::Null:
                U8(RecordType::ObjectNull);
                return;
            case OutValue::Kind::Primitive:
                // A member declared primitive gets bare bytes, since its type already stands in
                // the class record; in any other slot the type code must go along.
                if (declared.binaryType != BinaryType::Primitive) {
                    U8(RecordType::MemberPrimitiveTyped);
                    U8(value.type);
                }
                Primitive(value);
                return;
            case OutValue::Kind::Object:
                break;
        }
        const Instance& object = *value.object;
        if (object.type && object.type->valueType) {
            WriteObject(object, IdOf(&object, true));  // structs are written in place
            return;
        }
        // Asked before IdOf, which enters the object in ids_; asked afterwards, every object would
        // look known and none would be queued.
        bool known = ids_.count(&object) > 0;
        int32_t id = IdOf(&object, false);
        if (!known)
            queue_.push_back(&object);
        U8(RecordType::MemberReference);
        I32(id);
    }

    std::vector<uint8_t> out_;
    std::vector<const Instance*> queue_;
    std::unordered_map<const void*, int32_t> ids_;
    std::vector<std::pair<const std::string*, int32_t>> libraries_;
    std::vector<WrittenClass> classes_;
    int32_t counter_ = 1;
    const void* previous_ = nullptr;
    int32_t previousId_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteGraph(const Instance& root) {
    return GraphWriter().Write(root);
}

}  // namespace engine::nrbf
