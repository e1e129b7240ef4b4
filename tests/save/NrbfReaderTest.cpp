/*
 * Checks the NRBF reader against streams put together byte by byte with StreamBuilder, and against
 * two fixture files. Well-formed streams go through MustRead, and the graph is then queried by
 * member name, by object id or as a text dump. Broken or oversized ones go through ErrorOf, which
 * also demands that a failed read leaves no objects behind. Expected errors are parts of the
 * reader's messages, so rewording a message means changing the tests with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FixtureRecords.h"
#include "StreamBuilder.h"
#include "engine/serialize/NrbfDump.h"
#include "engine/serialize/NrbfReader.h"

namespace {

using namespace engine::nrbf;
using savetest::StreamBuilder;

// Returns the graph even when the read failed: EXPECT_TRUE records the failure with the reader's
// message and goes on. That is why tests assert that Root() is not null before they use it.
Graph MustRead(const std::vector<uint8_t>& bytes) {
    Graph graph;
    std::string error;
    EXPECT_TRUE(ReadGraph(bytes, graph, error)) << error;
    return graph;
}

// The graph starts empty, so the check on its objects catches a reader that fails but leaves a
// half-read graph behind. The message goes back to the caller, which searches it for the expected
// reason.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    Graph graph;
    std::string error;
    EXPECT_FALSE(ReadGraph(bytes, graph, error));
    EXPECT_TRUE(graph.objects.empty());
    return error;
}

// A class record with members of every primitive type, read member by member.
TEST(NrbfReader, ReadsEveryPrimitiveType) {
    struct Member {
        PrimitiveType type;
        std::vector<uint8_t> raw;
        std::string text;  // as PrimitiveText prints it
    };
    // Copies a value's bytes as the host stores them. NRBF stores numbers low byte first, so the
    // table below is right on a little-endian machine.
    auto bytesOf = [](auto v) {
        std::vector<uint8_t> b(sizeof v);
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    };
    // Char is stored as UTF-8, here three bytes for one character, and Decimal as text behind a
    // length byte: 5, then "-1.25". In the DateTime the top two bits hold the kind and the low 62
    // the ticks: 0x88DF5E8433580400 has top bits 10 (Local) and leaves 0x08DF5E8433580400, which
    // is 639333594000000000.
    std::vector<Member> members = {
        {PrimitiveType::Boolean, {1}, "true"},
        {PrimitiveType::Byte, {200}, "200"},
        {PrimitiveType::Char, {0xE4, 0xB8, 0xAD}, "\xE4\xB8\xAD"},
        {PrimitiveType::Decimal, {5, '-', '1', '.', '2', '5'}, "-1.25"},
        {PrimitiveType::Double, bytesOf(-0.5), "-0.5"},
        {PrimitiveType::Int16, bytesOf(int16_t{-300}), "-300"},
        {PrimitiveType::Int32, bytesOf(int32_t{-70000}), "-70000"},
        {PrimitiveType::Int64, bytesOf(int64_t{-5000000000}), "-5000000000"},
        {PrimitiveType::SByte, {0xFF}, "-1"},
        {PrimitiveType::Single, bytesOf(1.5f), "1.5"},
        {PrimitiveType::TimeSpan, bytesOf(int64_t{-36000000000}), "-36000000000"},
        {PrimitiveType::DateTime, bytesOf(uint64_t{0x88DF5E8433580400}), "ticks 639333594000000000 Local"},
        {PrimitiveType::UInt16, bytesOf(uint16_t{65535}), "65535"},
        {PrimitiveType::UInt32, bytesOf(uint32_t{4000000000u}), "4000000000"},
        {PrimitiveType::UInt64, bytesOf(uint64_t{18446744073709551615u}), "18446744073709551615"},
    };
    StreamBuilder s;
    // Record type 4 is a class record that carries its member types and names no library. After
    // the member count the stream goes column by column: all names, then a binary type per member,
    // then a primitive type per member, then all values.
    s.Header().U8(4).I32(1).Str("Sample").I32(static_cast<int32_t>(members.size()));
    for (size_t i = 0; i < members.size(); ++i)
        s.Str("m" + std::to_string(i));
    // Binary type 0 is Primitive, which is why each member needs a primitive type byte in the next
    // column.
    for (size_t i = 0; i < members.size(); ++i)
        s.U8(0);
    for (const Member& m : members)
        s.U8(static_cast<uint8_t>(m.type));
    // Nothing separates the values, so the reader must take the exact width of each type. One
    // wrong width shifts what follows, and later members fail as well.
    for (const Member& m : members)
        s.bytes.insert(s.bytes.end(), m.raw.begin(), m.raw.end());
    s.End();

    Graph graph = MustRead(s.bytes);
    const Object* root = graph.Root();
    ASSERT_NE(root, nullptr);
    for (size_t i = 0; i < members.size(); ++i) {
        const Value* v = graph.Member(*root, "m" + std::to_string(i));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->type, members[i].type);
        EXPECT_EQ(PrimitiveText(graph, *v), members[i].text) << PrimitiveTypeName(members[i].type);
    }
}

// Untyped member lists, forward references, a library record between members, nulls in runs,
// negative and scattered ids, every array record, strings shared by reference.
TEST(NrbfReader, ReadsUntypedMembersArraysAndReferencesInAnyOrder) {
    StreamBuilder s;
    // Makes -7 the root id in the header. The root is found by this id, so ids may be negative and
    // need not ascend.
    s.Header(-7);
    // object -7: ClassWithMembers (library 40) with 4 untyped members
    s.Library(40, "Lib").U8(3).I32(-7).Str("Holder").I32(4).Str("a").Str("b").Str("c").Str("d").I32(40);
    // Object 1000 has not been read at this point, so the reader cannot refuse an id it has not
    // met. Whether the object exists can be settled once the stream has ended.
    s.U8(9).I32(1000);                                    // a: forward reference to the array 1000
    // A library record fills no member slot: the string after it still becomes member b.
    s.Library(41, "Other");                               // a library record may come before any value
    s.U8(6).I32(55).Str("shared");                        // b: inline string 55
    s.U8(8).U8(8).I32(-3);                                // c: MemberPrimitiveTyped Int32
    s.U8(2).I32(-9).Str("System.Inner").I32(1).Str("x");  // d: SystemClassWithMembers, inline
    s.U8(10);                                             //   x = null
    // 1000: ArraySingleObject of 6: ref to the string, 3 nulls, primitive, nested object by id
    s.U8(16).I32(1000).I32(6).U8(9).I32(55).U8(13).U8(3).U8(8).U8(8).I32(77).U8(1).I32(12).I32(-9);
    s.U8(10);                                               //   x of the ClassWithId object 12 = null
    // One reference and a run of 2 fill the 3 slots. Record 14 holds the run length in four bytes,
    // record 13 above in one.
    s.U8(17).I32(2000).I32(3).U8(9).I32(55).U8(14).I32(2);  // ArraySingleString
    // After the element type (8, Int32) the elements stand bare, without the record byte that
    // values in an object array have.
    s.U8(15).I32(3000).I32(3).U8(8).I32(1).I32(2).I32(3);   // ArraySinglePrimitive
    // A BinaryArray record: id 4000, array kind 2 (rectangular), rank 2, the lengths 2 and 3,
    // element type Primitive (0) of UInt64 (16). The element count is not stored; it is the
    // product of the lengths, 2 * 3 = 6.
    s.U8(7)
        .I32(4000)
        .U8(2)
        .I32(2)
        .I32(2)
        .I32(3)
        .U8(0)
        .U8(16)
        .Raw(uint64_t{1})
        .Raw(uint64_t{2})
        .Raw(uint64_t{3})
        .Raw(uint64_t{4})
        .Raw(uint64_t{5})
        .Raw(uint64_t{6});  // 2x3 rectangular UInt64
    s.End();
    s.bytes.insert(s.bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});  // stale bytes after the end

    Graph graph = MustRead(s.bytes);
    const Object* root = graph.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(graph.LayoutOf(*root)->name, "Holder");
    // Follows the forward reference: the member holds the id 1000, and Deref finds the object now
    // that the whole stream is read.
    const Object* array = graph.Deref(*graph.Member(*root, "a"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->Values().size(), 6u);
    EXPECT_EQ(graph.Text(*graph.Deref(array->Values()[0])), "shared");
    EXPECT_TRUE(array->Values()[1].IsNull() && array->Values()[2].IsNull() && array->Values()[3].IsNull());
    EXPECT_EQ(array->Values()[4].i, 77);
    // The ClassWithId object keeps its own record type, while LayoutOf leads to the class name
    // that was stored with object -9.
    const Object* byId = graph.Deref(array->Values()[5]);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->record, RecordType::ClassWithId);
    EXPECT_EQ(graph.LayoutOf(*byId)->name, "System.Inner");
    EXPECT_EQ(graph.Member(*root, "c")->i, -3);
    const Object* strings = graph.Find(2000);
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(graph.Text(*graph.Deref(strings->Values()[0])), "shared");
    EXPECT_TRUE(strings->Values()[1].IsNull() && strings->Values()[2].IsNull());
    EXPECT_EQ(graph.Find(3000)->Values()[2].i, 3);
    const Object* matrix = graph.Find(4000);
    // The lengths are kept apart from the values, which lie in one flat list: element [1][2] is at
    // 1 * 3 + 2 = 5 and holds the sixth value.
    EXPECT_EQ(graph.ArrayOf(*matrix)->lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(matrix->Values()[5].u, 6u);
    EXPECT_EQ(graph.libraries.size(), 2u);
}

// Each row pairs a broken stream with part of the message it must give. The length bytes FF FF 03
// carry seven bits each, low bits first: 127 + 127 * 128 + 3 * 16384 = 65535, far more than the
// data left. 80 80 80 80 10 gives 16 * 2^28 = 2^32, which no 32-bit length can hold. In "bad
// char", C3 announces a second byte that 28 cannot be.
TEST(NrbfReader, RejectsBrokenStreamsWithAReason) {
    auto header = [] { return StreamBuilder().Header(); };
    // Rows without End() either test that very absence or must fail before the reader could get
    // there.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "unexpected end of data"},
        {"no header", StreamBuilder().End().bytes, "not a serialization stream header"},
        {"wrong version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
         "unsupported format version"},
        {"no end", header().U8(6).I32(1).Str("x").bytes, "unexpected end of data"},
        {"unknown record", header().U8(30).bytes, "unknown record type 30"},
        {"remoting", header().U8(21).bytes, "not supported"},
        {"missing root", header().U8(6).I32(2).Str("x").End().bytes, "root object 1 is missing"},
        {"dangling reference", header().U8(16).I32(1).I32(1).U8(9).I32(99).End().bytes, "missing object 99"},
        {"duplicate id", header().U8(6).I32(1).Str("x").U8(6).I32(1).Str("y").End().bytes,
         "duplicate object id 1"},
        {"string too long", header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x03).bytes, "string length exceeds"},
        {"huge array", header().U8(16).I32(1).I32(0x7FFFFFFF).End().bytes, "too large"},
        {"huge primitive array", header().U8(15).I32(1).I32(0x10000000).U8(8).End().bytes,
         "exceeds the data left"},
        {"negative length", header().U8(17).I32(1).I32(-1).End().bytes, "negative array length"},
        {"huge member count", header().U8(2).I32(1).Str("C").I32(1 << 30).End().bytes,
         "member count exceeds"},
        {"unknown metadata", header().U8(1).I32(1).I32(5).End().bytes, "names no earlier class record"},
        {"self metadata", header().U8(1).I32(1).I32(1).End().bytes, "names no earlier class record"},
        {"unknown library", header().U8(3).I32(1).Str("C").I32(0).I32(9).End().bytes, "unknown library id 9"},
        {"null run too long", header().U8(16).I32(1).I32(2).U8(13).U8(3).End().bytes,
         "null run does not fit"},
        {"value record at top", header().U8(9).I32(1).End().bytes,
         "unexpected MemberReference record between objects"},
        {"end inside object", header().U8(16).I32(1).I32(1).End().bytes,
         "unexpected MessageEnd record as a value"},
        {"bad primitive", header().U8(15).I32(1).I32(1).U8(18).End().bytes, "invalid primitive type 18"},
        {"bad binary type", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(9).End().bytes,
         "invalid binary type 9"},
        {"bad char", header().U8(15).I32(1).I32(1).U8(3).U8(0xC3).U8(0x28).End().bytes,
         "invalid UTF-8 in a Char"},
        {"long length prefix", header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x10).bytes,
         "string length out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message need only contain the reason, so details such as counts may follow. The
        // second ErrorOf call runs on failure alone, to print the full message.
        EXPECT_NE(ErrorOf(c.bytes).find(c.reason), std::string::npos) << ErrorOf(c.bytes);
    }
}

// Nested arrays each covered by one null run would otherwise need memory far beyond the input.
TEST(NrbfReader, BoundsTheGraphByTheInputSize) {
    StreamBuilder s;
    // The outer array's 5000 slots are each filled by one of the arrays below, so the stream is
    // complete and well formed; its size is the one ground for refusing it.
    s.Header().U8(16).I32(1).I32(5000);
    // One pass writes 14 bytes (1 + 4 + 4 + 1 + 4) that claim a million elements. The 5000 passes
    // come to 70,000 bytes and five billion elements. Ids start at 2 because the outer array has
    // id 1.
    for (int i = 0; i < 5000; ++i)
        s.U8(16).I32(i + 2).I32(1000000).U8(14).I32(1000000);
    s.End();
    EXPECT_NE(ErrorOf(s.bytes).find("too large"), std::string::npos);
}

// Streams whose few bytes claim much memory: each must be refused, however the bytes are spent
// (values that null runs make cheap, bytes after the end record, masses of one-byte texts and
// names). Masses of empty records are no such stream: each takes less than 24 bytes of graph
// for every byte of its record.
TEST(NrbfReader, BoundsTheGraphsMemoryByTheInputSize) {
    constexpr int32_t kBytes = 1 << 20;  // large enough for the fixed allowance not to matter
    // The stream must be shorter than kBytes when it gets here, since resize would otherwise cut
    // off its end.
    auto padded = [](StreamBuilder s) {
        s.bytes.resize(kBytes);  // the reader ignores whatever follows the end record
        return s.bytes;
    };
    auto nullRuns = [&] {
        StreamBuilder s;
        const int32_t runs = 16000;  // 2 bytes each, 255 slots each
        // The runs fill the array exactly: 16000 * 255 = 4,080,000 slots from 32,000 bytes. Even
        // after padding to 1,048,576 bytes that is almost four slots for each byte of input.
        s.Header().U8(16).I32(1).I32(runs * 255);
        for (int32_t i = 0; i < runs; ++i)
            s.U8(13).U8(255);
        return padded(s.End());
    };
    auto oneByteChars = [&] {
        StreamBuilder s;
        // The 4096 bytes held back leave room for the header, the array record's fields and the
        // end record, so that the stream stays within kBytes.
        const int32_t chars = kBytes - 4096;
        s.Header().U8(15).I32(1).I32(chars).U8(3);  // each Char is a text of its own
        s.bytes.resize(s.bytes.size() + static_cast<size_t>(chars), 'a');
        return s.End().bytes;
    };
    auto emptyMemberNames = [&] {
        StreamBuilder s;
        const int32_t members = kBytes - 4096;
        s.Header().U8(2).I32(1).Str("C").I32(members);
        // resize appends zero bytes, and each is a complete name: a length prefix of 0. The member
        // count therefore fits the bytes that follow it, and it is the memory for the names and
        // values that has to stop the read.
        s.bytes.resize(s.bytes.size() + static_cast<size_t>(members));  // names of length 0
        // Record 2 stores no member types, so values come as records, and one five-byte null run
        // covers every member.
        s.U8(14).I32(members);
        return s.End().bytes;
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"null runs and trailing bytes", nullRuns()},
        {"one-byte Char elements", oneByteChars()},
        {"empty member names", emptyMemberNames()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_LE(bytes.size(), static_cast<size_t>(kBytes));
        EXPECT_NE(ErrorOf(bytes).find("too large for the input"), std::string::npos) << ErrorOf(bytes);
    }
}

// Holds only for a fixture that ends with its end record: the reader ignores later bytes, so a
// prefix that lost nothing but those would load.
TEST(NrbfReader, EveryTruncationOfAFixtureFailsCleanly) {
    std::vector<uint8_t> bytes = savetest::ReadBytes(savetest::FixtureDir() / "rich.data");
    // Stops one short of the full size, because the whole file is valid. Each prefix is read from
    // its start, so the time grows with the square of the fixture's size; ASSERT ends the test at
    // the first wrong length.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Graph graph;
        std::string error;
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(ReadGraph(prefix, graph, error)) << length;
        ASSERT_FALSE(error.empty());
    }
}

// Looks for each text anywhere in the dump, so neither the order nor the other lines are checked.
// Leading spaces and ids count, which ties the list to both the dump's layout and this fixture.
TEST(NrbfReader, DumpNamesRecordsIdsClassesAndMembers) {
    std::string dump = DumpGraph(MustRead(savetest::ReadBytes(savetest::FixtureDir() / "newplayer.data")));
    for (const char* line :
         {"BinaryLibrary 2 Assembly-CSharp, Version=0.0.0.0",
          "ClassWithMembersAndTypes id 1 class PlayerData (library 2)",
          "    nVersion [Primitive Int32] = Int32 102",
          "    dtDrawCarFree [Primitive DateTime] = DateTime ticks 639333594000000000 Local",
          "ClassWithId id 8 class System.Collections.Generic.HashSet`1", "    [0] = -> -20", "MessageEnd"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
}

}  // namespace
