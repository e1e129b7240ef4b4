/*
 * Checks that PlayerData survives the way to NRBF bytes and back, and that loading refuses bad
 * input. Fixture files are compared in three ways: loaded values against ExpectedRecord, rewritten
 * bytes against the file, and bytes of records built by hand against the file. Since the bytes
 * also depend on each collection's history of additions and removals, equal values alone do not
 * pass. Other streams are made with StreamOf or by patching Serialize's output, and must load to
 * given values or fail with a given message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "FixtureRecords.h"
#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

namespace {

using savetest::ExpectedRecord;
using savetest::FixtureDir;
using savetest::FixtureNames;
using savetest::ReadBytes;

// For input that must load. A failure is recorded with its message, and the record is returned all
// the same, so the caller's comparison still runs.
PlayerData Load(const std::vector<uint8_t>& bytes) {
    PlayerData data;
    std::string error;
    EXPECT_TRUE(PlayerDataNrbf::Deserialize(bytes, data, error)) << error;
    return data;
}

// Compares values alone; the bytes are the next test's matter. On a mismatch both records are
// printed as JSON, since the comparison itself does not tell which field differs.
TEST(PlayerDataNrbf, EveryFixtureLoadsToItsValues) {
    for (const std::string& name : FixtureNames()) {
        SCOPED_TRACE(name);
        PlayerData loaded = Load(ReadBytes(FixtureDir() / (name + ".data")));
        PlayerData expected = ExpectedRecord(name);
        EXPECT_EQ(loaded, expected) << "loaded:   " << PlayerDataJson::Write(loaded)
                                    << "\nexpected: " << PlayerDataJson::Write(expected);
    }
}

// Asks more than equal values: loading has to keep what the file says about the collections'
// history, or Serialize could not give the same bytes again.
TEST(PlayerDataNrbf, RewritingALoadedFixtureGivesTheSameBytes) {
    for (const std::string& name : FixtureNames()) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> original = ReadBytes(FixtureDir() / (name + ".data"));
        EXPECT_EQ(PlayerDataNrbf::Serialize(Load(original)), original);
    }
}

// Records built entry by entry (as the game builds them) write what BinaryFormatter wrote for
// the same history of additions.
TEST(PlayerDataNrbf, RecordsBuiltByAddingWriteTheFixtureBytes) {
    // The list leaves out "removed": its bytes depend on removals, which
    // RemovalsCountInTheWrittenHistory below replays step by step.
    for (std::string name : {"bare", "newplayer", "version101", "rich", "utc", "local_tz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PlayerDataNrbf::Serialize(ExpectedRecord(name)),
                  ReadBytes(FixtureDir() / (name + ".data")));
    }
}

// Entries written behind the owned parks and cars give the bytes of a record they were added to:
// into maps never used, maps of many entries (the history's table grows), and with a key the map
// already holds, which keeps the owned entry.
TEST(PlayerDataNrbf, AppendedEntriesWriteAsIfAdded) {
    struct Case {
        const char* fixture;
        std::vector<int32_t> parks, cars;
    };
    // The "rich" row adds eight parks and no cars, so one of the two appended maps is empty. In
    // "newplayer" the key 1 is already owned, while 50 is new.
    const Case cases[] = {
        {"bare", {7}, {9, 8}}, {"rich", {40, 41, 42, 43, 44, 45, 46, 47}, {}}, {"newplayer", {1, 50}, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const PlayerData data = ExpectedRecord(c.fixture);
        OrderedMap<int32_t, ParkData> parks;
        OrderedMap<int32_t, CarData> cars;
        // Two routes to one result: the entries go into separate maps that are handed to
        // Serialize, and into this copy with Add. data itself stays as it was.
        PlayerData added = data;
        for (int32_t id : c.parks) {
            ParkData park(id);
            // Makes the parks differ in content as well as in key, so that a swapped or lost park
            // shows in the bytes.
            park.nSpeedLvl = id;
            parks.Add(id, park);
            added.dicOwnParkData.Add(id, park);
        }
        for (int32_t id : c.cars) {
            cars.Add(id, CarData(id));
            added.dicOwnCarData.Add(id, CarData(id));
        }
        // The maps are passed by address and must live until Serialize returns. Their order of
        // additions has to match the order used for the copy, because it is part of what is
        // written.
        EXPECT_EQ(PlayerDataNrbf::Serialize(data, {&parks, &cars}), PlayerDataNrbf::Serialize(added));
    }
}

// Replays the operations behind the "removed" fixture. Pairs such as adding and removing key 1 in
// mDicGuideData leave the contents as they were, yet they belong to the history. Dropping or
// reordering a step can change the bytes even where the final values agree.
TEST(PlayerDataNrbf, RemovalsCountInTheWrittenHistory) {
    PlayerData data = ExpectedRecord("newplayer");
    data.dicOwnCarData.Add(2, CarData(2));
    data.dicOwnCarData.Add(3, CarData(3));
    data.dicOwnCarData.Add(4, CarData(4));
    data.dicOwnCarData.Remove(3);
    data.UnlockCarIDs.Add(4);
    data.UnlockCarIDs.Add(5);
    data.UnlockCarIDs.Remove(2);
    data.mDicGuideData.Add(1, true);
    data.mDicGuideData.Remove(1);
    data.unlockFuncs.Add(1);
    data.unlockFuncs.Remove(1);
    data.dicOwnParkData.At(1).dicDecorateLvl.Add(1, 1);
    data.dicOwnParkData.At(1).dicDecorateLvl.Remove(1);
    // The values must agree first; the byte comparison after it then tests the history.
    EXPECT_EQ(data, ExpectedRecord("removed"));
    EXPECT_EQ(PlayerDataNrbf::Serialize(data), ReadBytes(FixtureDir() / "removed.data"));
}

using engine::nrbf::BinaryType;
using engine::nrbf::ClassType;
using engine::nrbf::Instance;
using engine::nrbf::InstanceArena;
using engine::nrbf::MemberType;
using engine::nrbf::OutValue;
using engine::nrbf::PrimitiveType;

const std::string kGame = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The last two fields stay empty, as a primitive is described by its primitive type alone.
MemberType Prim(PrimitiveType t) {
    return {BinaryType::Primitive, t, {}, {}};
}

// StreamOf copies type and value as given and does not compare them, so whoever writes a member
// must make the two match.
struct Member {
    std::string name;
    MemberType type;
    OutValue value;
};

// A stream whose root is a class of the given name with just these members.
std::vector<uint8_t> StreamOf(const std::string& className, const std::vector<Member>& members) {
    // Names and types are filled in step, so index i means the same member in both lists and in
    // the root's values.
    ClassType type{className, kGame, false, {}, {}};
    for (const Member& m : members) {
        type.memberNames.push_back(m.name);
        type.memberTypes.push_back(m.type);
    }
    InstanceArena arena;
    // Must come after the loop above: the object gets one value slot per member of the type, and
    // the loop below assigns to those slots by index.
    Instance& root = arena.NewObject(type);
    for (size_t i = 0; i < members.size(); ++i)
        root.values[i] = members[i].value;
    return engine::nrbf::WriteGraph(root);
}

// Unlike Load, records no test failure, for tests in which a failed load is the expected outcome.
bool TryLoad(const std::vector<uint8_t>& bytes, PlayerData& data, std::string& error) {
    return PlayerDataNrbf::Deserialize(bytes, data, error);
}

// Replaces every occurrence of one 32-bit value in the stream by another.
void Patch(std::vector<uint8_t>& bytes, int32_t from, int32_t to) {
    // Tries every byte offset, since values in the stream are not aligned, and the bound keeps the
    // four-byte compare inside it. Any four matching bytes are replaced, whatever they belong to,
    // so callers need a value that occurs nowhere else.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], &from, 4) == 0)
            std::memcpy(&bytes[i], &to, 4);
    }
}

TEST(PlayerDataNrbf, UnknownMembersAreIgnoredAndMissingOnesKeepBareValues) {
    // Four members, four paths: nVersion is taken, addedLater is unknown and skipped, dbGold is
    // taken from an Int64, and the null map counts as an empty one.
    auto bytes =
        StreamOf("PlayerData", {{"nVersion", Prim(PrimitiveType::Int32), OutValue::Int32(102)},
                                {"addedLater", Prim(PrimitiveType::Double), OutValue::Double(1.5)},
                                {"dbGold", Prim(PrimitiveType::Int64), OutValue::Int64(1)},
                                {"mDicGuideData", {BinaryType::Object, {}, {}, {}}, OutValue::Null()}});
    // 0x0C is the type of a library record, so a reader that went on past the end record would try
    // to parse one and fail.
    bytes.insert(bytes.end(), {0x0C, 0x01, 0x02});  // stale bytes after the end record
    PlayerData data;
    std::string error;
    ASSERT_TRUE(TryLoad(bytes, data, error)) << error;
    // Starts from a new PlayerData, so the comparison also covers all members that the stream does
    // not mention.
    PlayerData expected;
    expected.nVersion = 102;
    expected.dbGold = 1;
    EXPECT_EQ(data, expected);
}

// Each row has one fault: a wrong root class, a wrong type or a value out of range. 1ll << 40 is a
// valid Int64 but does not fit nVersion's 32 bits. ~0ull >> 2 clears the two kind bits and leaves
// 2^62 - 1 = 4611686018427387903 ticks, beyond .NET's last date at 3155378975999999999.
TEST(PlayerDataNrbf, AMemberOfAnUnusableTypeFailsTheLoad) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"root", StreamOf("ParkData", {}), "the root object is not a PlayerData"},
        {"bool as int",
         StreamOf("PlayerData", {{"nVersion", Prim(PrimitiveType::Boolean), OutValue::Bool(true)}}),
         "nVersion: expected an integer"},
        {"int too large",
         StreamOf("PlayerData", {{"nVersion", Prim(PrimitiveType::Int64), OutValue::Int64(1ll << 40)}}),
         "nVersion: expected an integer in [-2147483648, 2147483647]"},
        {"int as bool",
         StreamOf("PlayerData", {{"bIsVibrateOpen", Prim(PrimitiveType::Int32), OutValue::Int32(1)}}),
         "bIsVibrateOpen: expected a Boolean"},
        {"ticks as date",
         StreamOf("PlayerData", {{"dtOfflineTime", Prim(PrimitiveType::Int64), OutValue::Int64(5)}}),
         "dtOfflineTime: expected a DateTime"},
        {"date past the end",
         StreamOf("PlayerData",
                  {{"dtOfflineTime", Prim(PrimitiveType::DateTime), OutValue::DateTimeRaw(~0ull >> 2)}}),
         "dtOfflineTime: DateTime out of range"},
        {"map as number",
         StreamOf("PlayerData", {{"mDicGuideData", Prim(PrimitiveType::Int32), OutValue::Int32(1)}}),
         "mDicGuideData: expected a System.Collections.Generic.Dictionary`2[[System.Int32,...]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData data;
        // A mark that no row's stream contains. If it is still there after the failure, the load
        // did not write to the caller's record.
        data.nVersion = 55;
        std::string error;
        EXPECT_FALSE(TryLoad(c.bytes, data, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(data.nVersion, 55) << "a failed load leaves the record alone";
    }
}

TEST(PlayerDataNrbf, ARepeatedMapKeyFailsButARepeatedSetElementIsDropped) {
    PlayerData data;
    // Keys of four equal, conspicuous bytes, so that Patch hits them and not some id or count.
    data.mDicGuideData.Add(0x11111111, true);
    data.mDicGuideData.Add(0x22222222, false);
    data.UnlockParkIDs.Add(0x33333333);
    data.UnlockParkIDs.Add(0x44444444);
    auto mapBytes = PlayerDataNrbf::Serialize(data);
    // Turns the second key into the first. The two entries also differ in value, true and false,
    // so dropping one would lose data.
    Patch(mapBytes, 0x22222222, 0x11111111);
    PlayerData loaded;
    std::string error;
    EXPECT_FALSE(TryLoad(mapBytes, loaded, error));
    EXPECT_NE(error.find("mDicGuideData: duplicate key"), std::string::npos) << error;

    // Serialized afresh from data, so the patched map key is not in these bytes and the load can
    // get as far as the set.
    auto setBytes = PlayerDataNrbf::Serialize(data);
    Patch(setBytes, 0x44444444, 0x33333333);
    ASSERT_TRUE(TryLoad(setBytes, loaded, error)) << error;
    EXPECT_EQ(loaded.UnlockParkIDs.Count(), 1u);
}

TEST(PlayerDataNrbf, ImplausibleCollectionSizesAreReplacedOnWriting) {
    PlayerData data;
    for (int i = 0; i < 5; ++i)
        data.unlockFuncs.Add(i);
    auto bytes = PlayerDataNrbf::Serialize(data);
    // Five elements need a table of 7: .NET starts at the prime 3, and the fourth element makes it
    // grow to the first prime not below 2 * 3 = 6.
    int32_t capacity = data.unlockFuncs.History().Buckets();
    ASSERT_EQ(capacity, 7);
    // A stored capacity below the count would make .NET drop elements; one of 2^31-1 would make
    // it allocate gigabytes. Either is replaced by the size .NET grows to for the count.
    // The set's members: Version 5, a reference (09 and an id) to the comparer, Capacity.
    size_t at = 0;
    // The pattern is 13 bytes long: Version at i, the 09 at i + 4, the id at i + 5 and Capacity at
    // i + 9. Version is 5 after five additions. Checking three fields guards against a chance
    // match, and at can use 0 for "not found" because the stream begins with its header.
    for (size_t i = 0; i + 13 <= bytes.size() && !at; ++i) {
        int32_t version, stored;
        std::memcpy(&version, &bytes[i], 4);
        std::memcpy(&stored, &bytes[i + 9], 4);
        if (version == 5 && bytes[i + 4] == 0x09 && stored == capacity)
            at = i + 9;
    }
    ASSERT_NE(at, 0u);
    // 2 lies below the count of 5, and 0x7FFFFFFF is the largest Int32.
    for (int32_t stored : {2, 0x7FFFFFFF}) {
        auto patched = bytes;
        std::memcpy(&patched[at], &stored, 4);
        PlayerData loaded;
        std::string error;
        ASSERT_TRUE(TryLoad(patched, loaded, error)) << error;
        EXPECT_EQ(loaded.unlockFuncs.History().Buckets(), 7);
        // Equal to the unpatched bytes: the replaced size is what gets written, and the bad one
        // does not come back.
        EXPECT_EQ(PlayerDataNrbf::Serialize(loaded), bytes);
    }
}

}  // namespace

namespace {

// The ids of the objects that the pairs of a dictionary member of the root refer to, in order.
std::vector<int32_t> ValueIdsOf(const std::vector<uint8_t>& bytes, const char* member) {
    // Goes from the root's member to the dictionary object, from there to its KeyValuePairs array,
    // and from each pair to the id in its "value" member. Nothing on the way is checked for null,
    // so the member must be a dictionary that was written with its pairs.
    engine::nrbf::Graph graph;
    std::string error;
    EXPECT_TRUE(engine::nrbf::ReadGraph(bytes, graph, error)) << error;
    const auto* dictionary = graph.Deref(*graph.Member(*graph.Root(), member));
    const auto* pairs = graph.Deref(*graph.Member(*dictionary, "KeyValuePairs"));
    std::vector<int32_t> ids;
    for (const auto& pair : pairs->Values())
        ids.push_back(graph.Member(*graph.Deref(pair), "value")->ref);
    return ids;
}

}  // namespace

// A file whose keys all refer to one park, whose decorations are many, would make a record
// hundreds of times the size of the file.
TEST(PlayerDataNrbf, ObjectsReferredToOverAndOverAreRefused) {
    PlayerData data;
    for (int32_t id = 1; id <= 400; ++id)
        data.dicOwnParkData.Add(id, ParkData(id));
    // Only park 1 gets decorations. Once all 400 keys refer to it, loading would make 400 * 2000 =
    // 800,000 entries out of the 2000 in the file.
    for (int32_t type = 0; type < 2000; ++type)
        data.dicOwnParkData.At(1).dicDecorateLvl.Add(type, 1);
    auto bytes = PlayerDataNrbf::Serialize(data);
    std::vector<int32_t> ids = ValueIdsOf(bytes, "dicOwnParkData");
    ASSERT_EQ(ids.size(), 400u);
    // Starts at 1, since ids[0] is the target that the others are redirected to. The byte 9 in
    // front of the id tells a reference from the place where the park's object states its own id.
    // The length of the stream does not change, so the rest stays readable.
    for (size_t i = 1; i < ids.size(); ++i) {
        uint8_t pattern[5] = {9};  // a member reference to the park's object
        std::memcpy(pattern + 1, &ids[i], 4);
        auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 5);
        ASSERT_NE(at, bytes.end());
        std::memcpy(&*at + 1, &ids[0], 4);
    }
    PlayerData loaded;
    std::string error;
    EXPECT_FALSE(TryLoad(bytes, loaded, error));
    EXPECT_NE(error.find("refers to the same objects too often"), std::string::npos) << error;
}

// The reader's memory budget follows the input's size; every record the writer makes, down to its
// densest form (one small entry object per map entry), must fit it.
TEST(PlayerDataNrbf, TheDensestRecordsTheWriterMakesReadBack) {
    constexpr int32_t kEntries = 100000;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture; they can still use
        // kEntries because it is a compile-time constant.
        void (*fill)(PlayerData&);
    };
    const Case cases[] = {
        {"10,000 cars",
         [](PlayerData& d) {
             for (int32_t id = 1; id <= 10000; ++id)
                 d.dicOwnCarData.Set(id, CarData(id));
         }},
        {"tutorial steps",
         [](PlayerData& d) {
             for (int32_t id = 1; id <= kEntries; ++id)
                 d.mDicGuideData.Set(id, id % 2 == 0);
         }},
        {"decorations",
         [](PlayerData& d) {
             // Puts the mass of entries one level down, in the map of a single park, where the
             // other rows fill maps of the record itself.
             ParkData park(1);
             for (int32_t type = 0; type < kEntries; ++type)
                 park.dicDecorateLvl.Set(type, 1);
             d.dicOwnParkData.Set(1, park);
         }},
        {"parks",
         [](PlayerData& d) {
             for (int32_t id = 1; id <= kEntries / 10; ++id)
                 d.dicOwnParkData.Set(id, ParkData(id));
         }},
        {"tutorial steps up to nearly the largest save",  // 14 bytes a step
         [](PlayerData& d) {
             // A step is a ClassWithId record: 1 type byte, 4 for its id, 4 for the id of its
             // class, 4 for the key and 1 for the Boolean, 14 in all. 1,150,000 steps take about
             // 16.1 million bytes.
             for (int32_t id = 1; id <= 1150000; ++id)
                 d.mDicGuideData.Set(id, id % 3 == 0);
         }},
    };
    for (const Case& c : cases) {
        PlayerData written;
        c.fill(written);
        const std::vector<uint8_t> bytes = PlayerDataNrbf::Serialize(written);
        // Stops here if a row has outgrown the limit, so that a failed load below points to the
        // reader's budget and not to the stream's length.
        ASSERT_LE(bytes.size(), PlayerDataNrbf::kMaxStreamBytes) << c.what;
        PlayerData read;
        std::string error;
        EXPECT_TRUE(PlayerDataNrbf::Deserialize(bytes, read, error)) << c.what << ": " << error;
        // Compared as a plain bool, so a failure names the case and does not try to print records
        // of up to 1,150,000 entries.
        EXPECT_TRUE(read == written) << c.what;
    }
}
