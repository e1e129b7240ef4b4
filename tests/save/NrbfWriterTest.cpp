#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

namespace {

using namespace engine::nrbf;

bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Runs of null elements are written as BinaryFormatter writes them: one null alone, runs up to 255
// with a one-byte count, longer runs with a four-byte count; each reads back to the same elements.
TEST(NrbfWriter, RunsOfNullElementsTakeTheShortestRecord) {
    const int runs[] = {1, 2, 255, 256, 300, 7};  // the last run ends the array
    const MemberType element{BinaryType::Object, PrimitiveType::None, {}, {}};
    ClassType holder{
        "Holder", "", false, {"items"}, {{BinaryType::ObjectArray, PrimitiveType::None, {}, {}}}};
    InstanceArena arena;
    size_t length = std::size(runs) - 1;  // an Int32 between runs
    for (int run : runs)
        length += static_cast<size_t>(run);
    Instance& items = arena.NewArray(element, length);
    size_t at = 0;
    for (size_t i = 0; i + 1 < std::size(runs); ++i) {
        at += static_cast<size_t>(runs[i]);  // the elements are null until set
        items.values[at++] = OutValue::Int32(static_cast<int32_t>(i));
    }
    Instance& root = arena.NewObject(holder);
    root.Set({OutValue::Ref(items)});
    const std::vector<uint8_t> bytes = WriteGraph(root);

    EXPECT_TRUE(Contains(bytes, {10, 8, 8, 0, 0, 0, 0}));  // one null, then the boxed 0
    EXPECT_TRUE(Contains(bytes, {13, 2, 8, 8}));
    EXPECT_TRUE(Contains(bytes, {13, 255, 8, 8}));
    EXPECT_TRUE(Contains(bytes, {14, 0x00, 0x01, 0, 0, 8, 8}));  // 256
    EXPECT_TRUE(Contains(bytes, {14, 0x2C, 0x01, 0, 0, 8, 8}));  // 300
    EXPECT_TRUE(Contains(bytes, {13, 7, 11}));                   // the last run, then the end

    Graph graph;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, graph, error)) << error;
    const Object* array = graph.Deref(*graph.Member(*graph.Root(), "items"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->Values().size(), items.values.size());
    for (size_t i = 0; i < items.values.size(); ++i) {
        EXPECT_EQ(array->Values()[i].IsNull(), items.values[i].kind == OutValue::Kind::Null) << i;
        if (!array->Values()[i].IsNull()) {
            EXPECT_EQ(array->Values()[i].i, static_cast<int64_t>(items.values[i].bits)) << i;
        }
    }
}

}  // namespace
