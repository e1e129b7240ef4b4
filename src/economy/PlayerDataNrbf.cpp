/*
 * Converts a player record to the object graph that .NET's BinaryFormatter would store, and back.
 * SaveTypes describes the stored classes; those descriptions and the written values both come from
 * VisitFields, so names, types and values line up by position. Writing builds linked instances in
 * an arena and hands the root to WriteGraph. Reading parses the bytes into a Graph, then walks it
 * from the root, matching members by name and checking kinds as it goes. A mismatch throws
 * MappingError, which Deserialize turns into its error text, and the caller's record is replaced
 * only after the whole walk has succeeded.
 */
#include "economy/PlayerDataNrbf.h"

#include <stdexcept>
#include <string_view>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

using engine::DateTime;
using namespace engine::nrbf;

namespace {

// These assembly names are written into the stream and .NET resolves types by them, so they are
// part of the stored format, down to the spaces.
const std::string kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kSystemCore =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kGameAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Both prefixes stop right after the key or element type, so the assembly that follows is not
// compared. A dictionary's value type is not compared here either; it is checked when each value
// is read.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[System.Int32,";
constexpr std::string_view kHashSetPrefix = "System.Collections.Generic.HashSet`1[[System.Int32,";

// Gives the bracketed form .NET uses for a generic argument: "System.Int32" becomes
// "[System.Int32, mscorlib, Version=...]".
std::string Qualified(const std::string& type, const std::string& assembly) {
    return "[" + type + ", " + assembly + "]";
}

MemberType Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
// A system class is declared by its name alone. Types from other assemblies use BinaryType::Class,
// which also carries the assembly name.
MemberType SystemClass(const std::string& name) {
    return {BinaryType::SystemClass, PrimitiveType::None, name, {}};
}

// The .NET types of one Dictionary<int, V>: the dictionary with and without its entry array
// (a dictionary that never held anything writes no array), its KeyValuePair struct and the
// array's element type.
struct DictionaryTypes {
    // `used` is `unused` with the array member added at the end. The writer relies on that
    // position when it fills values.back().
    ClassType used, unused, pair;
    MemberType pairElement;
};

// The same split for HashSet<int>; its elements are plain integers, so it needs no pair type.
struct HashSetTypes {
    ClassType used, unused;
    MemberType element;
};

// The class descriptions shared by all writers, built on the first Get() and constant afterwards.
class SaveTypes {
public:
    static const SaveTypes& Get() {
        static const SaveTypes types;
        return types;
    }

    ClassType comparer;
    DictionaryTypes boolMap, intMap, parkMap, carMap;
    HashSetTypes intSet;
    ClassType playerData, parkData, carData;

    // The member type a field of the record is declared with.
    MemberType TypeOf(const int32_t&) const { return Primitive(PrimitiveType::Int32); }
    MemberType TypeOf(const int64_t&) const { return Primitive(PrimitiveType::Int64); }
    MemberType TypeOf(const bool&) const { return Primitive(PrimitiveType::Boolean); }
    MemberType TypeOf(const double&) const { return Primitive(PrimitiveType::Double); }
    MemberType TypeOf(const DateTime&) const { return Primitive(PrimitiveType::DateTime); }
    // The used and unused layouts carry the same class name, so a field's declared type does not
    // depend on whether its map ever held anything.
    MemberType TypeOf(const OrderedMap<int32_t, bool>&) const { return SystemClass(boolMap.used.name); }
    MemberType TypeOf(const OrderedMap<int32_t, int32_t>&) const { return SystemClass(intMap.used.name); }
    MemberType TypeOf(const OrderedMap<int32_t, ParkData>&) const { return SystemClass(parkMap.used.name); }
    MemberType TypeOf(const OrderedMap<int32_t, CarData>&) const { return SystemClass(carMap.used.name); }
    // HashSet lives in System.Core rather than mscorlib, so unlike the dictionaries it must be
    // declared together with its assembly.
    MemberType TypeOf(const OrderedSet<int32_t>&) const {
        return {BinaryType::Class, PrimitiveType::None, intSet.used.name, kSystemCore};
    }

private:
    SaveTypes() {
        const std::string int32 = Qualified("System.Int32", kMscorlib);
        // Must be filled first: the dictionary and set layouts below copy comparer.name, which
        // would still be empty.
        comparer = {"System.Collections.Generic.GenericEqualityComparer`1[" + int32 + "]", "", false, {}, {}};
        boolMap = Dictionary(Qualified("System.Boolean", kMscorlib), Primitive(PrimitiveType::Boolean));
        intMap = Dictionary(int32, Primitive(PrimitiveType::Int32));
        parkMap = Dictionary(Qualified("ParkData", kGameAssembly),
                             {BinaryType::Class, PrimitiveType::None, "ParkData", kGameAssembly});
        carMap = Dictionary(Qualified("CarData", kGameAssembly),
                            {BinaryType::Class, PrimitiveType::None, "CarData", kGameAssembly});
        const std::string setName = "System.Collections.Generic.HashSet`1[" + int32 + "]";
        // The writer sets these members by position, so this order must match the Set call in the
        // OrderedSet overload of Value.
        intSet.unused = {
            setName,
            kSystemCore,
            false,
            {"Version", "Comparer", "Capacity"},
            {Primitive(PrimitiveType::Int32), SystemClass(comparer.name), Primitive(PrimitiveType::Int32)}};
        intSet.used = intSet.unused;
        intSet.used.memberNames.push_back("Elements");
        intSet.used.memberTypes.push_back({BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}});
        intSet.element = Primitive(PrimitiveType::Int32);
        // The records come last because TypeOf copies the names of the map and set types built
        // above.
        playerData = Record<PlayerData>("PlayerData");
        parkData = Record<ParkData>("ParkData");
        carData = Record<CarData>("CarData");
    }

    // Builds the pair, unused and used types for one value type. The pair comes first because the
    // array member is named after it.
    DictionaryTypes Dictionary(const std::string& valueArgument, const MemberType& valueType) const {
        // For bool values this gives "[[System.Int32, mscorlib, ...],[System.Boolean, mscorlib,
        // ...]]", appended to both the dictionary's and the pair's name.
        const std::string arguments = "[" + Qualified("System.Int32", kMscorlib) + "," + valueArgument + "]";
        DictionaryTypes t;
        t.pair = {"System.Collections.Generic.KeyValuePair`2" + arguments,
                  "",
                  true,
                  {"key", "value"},
                  {Primitive(PrimitiveType::Int32), valueType}};
        t.pairElement = SystemClass(t.pair.name);
        t.unused = {
            "System.Collections.Generic.Dictionary`2" + arguments,
            "",
            false,
            {"Version", "Comparer", "HashSize"},
            {Primitive(PrimitiveType::Int32), SystemClass(comparer.name), Primitive(PrimitiveType::Int32)}};
        t.used = t.unused;
        t.used.memberNames.push_back("KeyValuePairs");
        // .NET names an array type by its element type followed by "[]".
        t.used.memberTypes.push_back(SystemClass(t.pair.name + "[]"));
        return t;
    }

    // Derives a record's layout from its fields, so a field added to VisitFields appears in the
    // layout and in the written values together.
    template <class R>
    ClassType Record(const std::string& name) const {
        ClassType type{name, kGameAssembly, false, {}, {}};
        // Only the field types of this instance matter: they pick the TypeOf overload, and the
        // values are not used.
        const R blank;
        VisitFields(blank, [&](const char* member, const auto& field) {
            type.memberNames.push_back(member);
            type.memberTypes.push_back(TypeOf(field));
        });
        return type;
    }
};

// ---- writing -------------------------------------------------------------------------------

class RecordWriter {
public:
    std::vector<uint8_t> Write(const PlayerData& data, PlayerDataNrbf::Appended appended) {
        // Keeps the addresses of two maps inside `data`, by which Value recognises them later.
        // This must happen before Object starts the walk, and `data` must stay in place until it
        // ends.
        ownedParks_ = {&data.dicOwnParkData, appended.parks};
        ownedCars_ = {&data.dicOwnCarData, appended.cars};
        // One comparer instance serves the whole graph; the maps and sets all refer to it.
        comparer_ = &arena_.NewObject(types_.comparer);
        return WriteGraph(Object(data, types_.playerData));
    }

private:
    template <class R>
    const Instance& Object(const R& record, const ClassType& type) {
        // Value may create nested instances in the same arena while this one is being filled, so
        // the arena must not move existing instances as it grows.
        Instance& object = arena_.NewObject(type);
        size_t member = 0;
        VisitFields(record, [&](const char*, const auto& field) { object.values[member++] = Value(field); });
        return object;
    }

    OutValue Value(int32_t v) { return OutValue::Int32(v); }
    OutValue Value(int64_t v) { return OutValue::Int64(v); }
    OutValue Value(bool v) { return OutValue::Bool(v); }
    OutValue Value(double v) { return OutValue::Double(v); }
    OutValue Value(const DateTime& v) { return OutValue::DateTimeRaw(v.ToBinaryRaw()); }
    OutValue Value(const ParkData& v) { return OutValue::Ref(Object(v, types_.parkData)); }
    OutValue Value(const CarData& v) { return OutValue::Ref(Object(v, types_.carData)); }
    OutValue Value(const OrderedMap<int32_t, bool>& v) { return Map(v, types_.boolMap); }
    OutValue Value(const OrderedMap<int32_t, int32_t>& v) { return Map(v, types_.intMap); }
    OutValue Value(const OrderedMap<int32_t, ParkData>& v) {
        // The comparison is by address, so only the record's own park map gets the appended
        // entries. With no entries given, the pointer is null and the map is written as it stands.
        return Map(v, types_.parkMap, &v == ownedParks_.owned ? ownedParks_.appended : nullptr);
    }
    OutValue Value(const OrderedMap<int32_t, CarData>& v) {
        return Map(v, types_.carMap, &v == ownedCars_.owned ? ownedCars_.appended : nullptr);
    }

    OutValue Value(const OrderedSet<int32_t>& set) {
        // A set that was filled and then emptied still counts as used and is written with an empty
        // array; only one that never held anything leaves the array out.
        bool used = set.History().EverUsed() || !set.Empty();
        Instance& object = arena_.NewObject(used ? types_.intSet.used : types_.intSet.unused);
        object.Set({OutValue::Int32(set.History().Version()), OutValue::Ref(*comparer_),
                    OutValue::Int32(Buckets(set.History(), set.Count()))});
        if (used) {
            Instance& elements = arena_.NewArray(types_.intSet.element, set.Count());
            size_t at = 0;
            for (int32_t element : set)
                elements.values[at++] = OutValue::Int32(element);
            object.values.back() = OutValue::Ref(elements);  // the used type's last member
        }
        return OutValue::Ref(object);
    }

    // Writes a map as if the appended entries had been added to it, without changing the map. The
    // first pass works out the resulting count and history, the second writes the pairs.
    template <class V>
    OutValue Map(const OrderedMap<int32_t, V>& map, const DictionaryTypes& types,
                 const OrderedMap<int32_t, V>* appended = nullptr) {
        // A copy, so that the simulated additions below leave the record's own history alone.
        CollectionHistory history = map.History();
        size_t count = map.Count();
        if (appended) {
            for (const auto& [key, value] : *appended) {
                // OnAdd gets the count before the addition. With 2 entries and 3 appended, one of
                // them already held, the calls are OnAdd(2) and OnAdd(3), and the final count is
                // 4.
                if (!map.ContainsKey(key))
                    history.OnAdd(count++);
            }
        }
        bool used = history.EverUsed() || count > 0;
        Instance& object = arena_.NewObject(used ? types.used : types.unused);
        object.Set({OutValue::Int32(history.Version()), OutValue::Ref(*comparer_),
                    OutValue::Int32(Buckets(history, count))});
        if (used) {
            // The array is sized from `count`, so the loops below must add exactly that many
            // pairs. That is why the second pass repeats the ContainsKey test of the first.
            Instance& pairs = arena_.NewArray(types.pairElement, count);
            size_t at = 0;
            const auto add = [&](int32_t key, const V& value) {
                Instance& pair = arena_.NewObject(types.pair);
                pair.Set({OutValue::Int32(key), Value(value)});
                pairs.values[at++] = OutValue::Ref(pair);
            };
            for (const auto& [key, value] : map)
                add(key, value);
            if (appended) {
                for (const auto& [key, value] : *appended) {
                    if (!map.ContainsKey(key))
                        add(key, value);
                }
            }
            object.values.back() = OutValue::Ref(pairs);  // the used type's last member
        }
        return OutValue::Ref(object);
    }

    // A .NET reader sizes its table from this and drops the entries when it is 0, so a
    // collection with entries always gets a table that holds them.
    static int32_t Buckets(const CollectionHistory& history, size_t count) {
        // An empty collection keeps its recorded size, even 0. With 5 entries, a recorded size of
        // 7 is kept, while a size of 3 is replaced by BucketsFor(5).
        if (count == 0 || static_cast<size_t>(history.Buckets()) >= count)
            return history.Buckets();
        return CollectionHistory::BucketsFor(count);
    }

    // A map of the record and the entries it is written with behind its own.
    template <class V>
    struct WithAppended {
        const OrderedMap<int32_t, V>* owned = nullptr;
        const OrderedMap<int32_t, V>* appended = nullptr;
    };

    const SaveTypes& types_ = SaveTypes::Get();
    // Holds the graph's instances, which refer to one another, until WriteGraph has turned them
    // into bytes.
    InstanceArena arena_;
    const Instance* comparer_ = nullptr;
    WithAppended<ParkData> ownedParks_;
    WithAppended<CarData> ownedCars_;
};

// ---- reading -------------------------------------------------------------------------------

struct MappingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks a parsed graph and copies it into a record. The member being read is tracked in path_ and
// the work still allowed in itemsLeft_, so a reader serves one walk.
class RecordReader {
public:
    // The allowance is added to the number of values in the graph: objects holding 5000 values in
    // total give 6024 items.
    explicit RecordReader(const Graph& graph) : graph_(graph), itemsLeft_(kItemAllowance) {
        for (const engine::nrbf::Object& object : graph.objects)
            itemsLeft_ += object.valueCount;
    }

    // The root is recognised by its class name alone; the assembly it was written from is not
    // compared.
    void Read(PlayerData& data) {
        const engine::nrbf::Object* root = graph_.Root();
        const ClassLayout* layout = root ? graph_.LayoutOf(*root) : nullptr;
        if (!layout || layout->name != "PlayerData")
            throw MappingError("the root object is not a PlayerData");
        Fill(*root, data);
    }

private:
    // The error names the member being read ("dicOwnParkData.nRoadLvl").
    [[noreturn]] void Fail(const std::string& what) const {
        // Outer members come first. Map keys are not part of the path, so an error in one park
        // names the field but not which park it was.
        std::string path;
        for (const char* name : path_)
            path += (path.empty() ? "" : ".") + std::string(name);
        throw MappingError(path.empty() ? what : path + ": " + what);
    }

    // Every field, entry and element read takes one item. Without shared objects the record has
    // no more items than the graph has values; a stream whose objects refer to one another over
    // and over (one park's data under thousands of keys) would make the record far larger than
    // the file, and is refused.
    static constexpr size_t kItemAllowance = 1024;
    void TakeItem() {
        if (itemsLeft_ == 0)
            Fail("the stream refers to the same objects too often");
        --itemsLeft_;
    }

    // Looks members up by name, so their order in the stream does not matter, and a member the
    // stream lacks leaves the field as it was.
    template <class R>
    void Fill(const engine::nrbf::Object& object, R& record) {
        // One slot per nesting level, overwritten for each field. An exception skips the pop,
        // which does no harm because the reader is dropped with it.
        path_.push_back("");
        VisitFields(record, [&](const char* name, auto& field) {
            const engine::nrbf::Value* value = graph_.Member(object, name);
            if (!value)
                return;
            path_.back() = name;
            TakeItem();
            Read(*value, field);
        });
        path_.pop_back();
    }

    static bool IsSigned(PrimitiveType t) {
        return t == PrimitiveType::SByte || t == PrimitiveType::Int16 || t == PrimitiveType::Int32 ||
               t == PrimitiveType::Int64;
    }
    static bool IsUnsigned(PrimitiveType t) {
        return t == PrimitiveType::Byte || t == PrimitiveType::UInt16 || t == PrimitiveType::UInt32 ||
               t == PrimitiveType::UInt64;
    }

    // Any integer primitive whose value lies in [min, max].
    int64_t Integer(const engine::nrbf::Value& v, int64_t min, int64_t max) const {
        // Signed values are held in v.i and unsigned ones in v.u, so each is compared in its own
        // type.
        if (v.kind == ValueKind::Primitive && IsSigned(v.type) && v.i >= min && v.i <= max)
            return v.i;
        // `min` is not tested because an unsigned value is never below the negative minimums the
        // callers pass. A UInt32 of 3000000000 is refused for an int32_t field, whose maximum is
        // 2147483647, but fits an int64_t one.
        if (v.kind == ValueKind::Primitive && IsUnsigned(v.type) && v.u <= static_cast<uint64_t>(max))
            return static_cast<int64_t>(v.u);
        Fail("expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }

    void Read(const engine::nrbf::Value& v, int32_t& field) const {
        field = static_cast<int32_t>(Integer(v, INT32_MIN, INT32_MAX));
    }
    void Read(const engine::nrbf::Value& v, int64_t& field) const {
        field = Integer(v, INT64_MIN, INT64_MAX);
    }
    void Read(const engine::nrbf::Value& v, bool& field) const {
        if (!v.IsPrimitive(PrimitiveType::Boolean))
            Fail("expected a Boolean");
        field = v.i != 0;
    }
    void Read(const engine::nrbf::Value& v, double& field) const {
        if (v.IsPrimitive(PrimitiveType::Double) || v.IsPrimitive(PrimitiveType::Single)) {
            field = v.d;
        } else if (v.kind == ValueKind::Primitive && IsSigned(v.type)) {
            // Integers beyond 2^53 in magnitude may be rounded to the nearest double.
            field = static_cast<double>(v.i);
        } else if (v.kind == ValueKind::Primitive && IsUnsigned(v.type)) {
            field = static_cast<double>(v.u);
        } else {
            Fail("expected a number");
        }
    }
    void Read(const engine::nrbf::Value& v, DateTime& field) const {
        if (!v.IsPrimitive(PrimitiveType::DateTime))
            Fail("expected a DateTime");
        // Empty when the raw bits are not a valid date, in which case the whole read fails.
        auto date = DateTime::FromBinaryRaw(v.u);
        if (!date)
            Fail("DateTime out of range");
        field = *date;
    }
    void Read(const engine::nrbf::Value& v, ParkData& field) { field = Record<ParkData>(v, "ParkData"); }
    void Read(const engine::nrbf::Value& v, CarData& field) { field = Record<CarData>(v, "CarData"); }

    // Starts from a default record, so members the stream lacks keep their defaults. An object
    // referred to twice is read twice and gives two independent copies.
    template <class R>
    R Record(const engine::nrbf::Value& v, std::string_view className) {
        const engine::nrbf::Object& object = ClassObject(v, className, false);
        R record;
        Fill(object, record);
        return record;
    }

    // The class object a reference points at, checking its name (whole or as a prefix).
    const engine::nrbf::Object& ClassObject(const engine::nrbf::Value& v, std::string_view name,
                                            bool prefix) const {
        const engine::nrbf::Object* object = graph_.Deref(v);
        // Anything without a class layout, including a reference that leads nowhere, takes the
        // same failure path as a wrong name.
        const ClassLayout* layout = object ? graph_.LayoutOf(*object) : nullptr;
        bool matches = layout && (prefix ? layout->name.starts_with(name) : layout->name == name);
        if (!matches)
            Fail("expected a " + std::string(name) + (prefix ? "...]" : ""));
        return *object;
    }

    // Returns null both for an absent member and for a null one, which callers treat as empty. An
    // absent array is normal: an unused collection is written without one.
    const engine::nrbf::Object* Array(const engine::nrbf::Object& owner, const char* member) const {
        const engine::nrbf::Value* v = graph_.Member(owner, member);
        if (!v || v->IsNull())
            return nullptr;
        const engine::nrbf::Object* array = graph_.Deref(*v);
        if (!array || array->kind != ObjectKind::Array)
            Fail(std::string(member) + " is not an array");
        return array;
    }

    // A missing member counts as 0, but one that is present and is not a fitting integer fails the
    // read.
    int32_t HistoryValue(const engine::nrbf::Object& owner, const char* member) const {
        const engine::nrbf::Value* v = graph_.Member(owner, member);
        return v ? static_cast<int32_t>(Integer(*v, INT32_MIN, INT32_MAX)) : 0;
    }

    template <class V>
    void Read(const engine::nrbf::Value& v, OrderedMap<int32_t, V>& map) {
        // Clears the map first, so a null reference reads as empty and no earlier entries mix with
        // the stream's.
        map = {};
        if (v.IsNull())
            return;
        const engine::nrbf::Object& dictionary = ClassObject(v, kDictionaryPrefix, true);
        if (const engine::nrbf::Object* pairs = Array(dictionary, "KeyValuePairs")) {
            for (const engine::nrbf::Value& element : pairs->Values()) {
                const engine::nrbf::Object& pair =
                    ClassObject(element, "System.Collections.Generic.KeyValuePair`2", true);
                const engine::nrbf::Value* key = graph_.Member(pair, "key");
                const engine::nrbf::Value* value = graph_.Member(pair, "value");
                if (!key || !value)
                    Fail("a KeyValuePair lacks its key or value");
                // One item for the entry itself; the fields of a park or car take their own in
                // Fill.
                TakeItem();
                int32_t k;
                Read(*key, k);
                V item{};
                Read(*value, item);
                // Unlike a repeated set element, a repeated key is refused, because its two values
                // could differ.
                if (!map.Add(k, std::move(item)))
                    Fail("duplicate key " + std::to_string(k));
            }
        }
        // Runs after the loop because it needs the final count.
        map.History().Restore(HistoryValue(dictionary, "Version"), HistoryValue(dictionary, "HashSize"),
                              map.Count());
    }

    void Read(const engine::nrbf::Value& v, OrderedSet<int32_t>& set) {
        set = {};
        if (v.IsNull())
            return;
        const engine::nrbf::Object& hashSet = ClassObject(v, kHashSetPrefix, true);
        if (const engine::nrbf::Object* elements = Array(hashSet, "Elements")) {
            for (const engine::nrbf::Value& element : elements->Values()) {
                TakeItem();
                int32_t item;
                Read(element, item);
                set.Add(item);  // a repeated element is dropped, as .NET's HashSet does
            }
        }
        // The count is taken after repeats are dropped, so it can be lower than the array's
        // length: elements 4, 4, 9 give 2.
        set.History().Restore(HistoryValue(hashSet, "Version"), HistoryValue(hashSet, "Capacity"),
                              set.Count());
    }

    // Held by reference, so the graph must outlive the reader.
    const Graph& graph_;
    // Holds bare pointers to the names that VisitFields passes, which must stay valid while their
    // member is being read.
    std::vector<const char*> path_;
    size_t itemsLeft_;
};

}  // namespace

std::vector<uint8_t> PlayerDataNrbf::Serialize(const PlayerData& data) {
    // An empty Appended has two null pointers, so the maps are written with their own entries
    // only.
    return Serialize(data, {});
}

std::vector<uint8_t> PlayerDataNrbf::Serialize(const PlayerData& data, Appended appended) {
    // A new writer for each call, so no instance or map address carries over from one record to
    // the next.
    return RecordWriter().Write(data, appended);
}

bool PlayerDataNrbf::Deserialize(std::span<const uint8_t> bytes, PlayerData& data, std::string& error) {
    Graph graph;
    if (!ReadGraph(bytes, graph, error))
        return false;
    // Read into a separate record, so a failure halfway leaves the caller's `data` untouched.
    PlayerData record;
    try {
        RecordReader(graph).Read(record);
    } catch (const MappingError& e) {
        error = e.what();
        return false;
    }
    data = std::move(record);
    return true;
}
