/*
 * Checks what LoadGltfMesh reads from a small binary file, what it refuses, and how
 * MergeOpaquePrimitives joins parts. Most loading tests write a TriangleFile into a temporary
 * folder, whole or with its model damaged, and load it from there; the nesting test puts its file
 * together by hand. A refusal has to give both an empty result and an error text. The merge test
 * needs no file, because Part makes primitives in memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TriangleFile.h"
#include "engine/render/GltfMesh.h"
#include "support/TestPaths.h"

namespace {

using engine::render::LoadGltfMesh;
using rendertest::TriangleFile;

TEST(GltfMesh, ReadsPrimitivesWithTheirOwnMaterials) {
    testsupport::TempDir dir;
    TriangleFile triangle;
    std::string error;
    auto mesh = LoadGltfMesh(triangle.Write(dir.path() / "triangle.glb"), error);
    ASSERT_TRUE(mesh) << error;
    // Both size checks are ASSERTs because the lines after them index into the vectors.
    ASSERT_EQ(mesh->primitives.size(), 2u);
    const auto& first = mesh->primitives[0];
    ASSERT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(first.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(first.vertices[2].position, glm::vec3(0, 2, 0));
    EXPECT_EQ(first.vertices[1].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(first.vertices[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(first.baseColor, glm::vec4(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_FALSE(first.lit);
    EXPECT_TRUE(first.transparent);
    const auto& second = mesh->primitives[1];
    EXPECT_EQ(second.indices, (std::vector<uint32_t>{0, 1, 2})) << "unindexed: one index per vertex";
    EXPECT_EQ(second.vertices[0].color, glm::vec4(1.0f)) << "no COLOR_0: white";
    EXPECT_EQ(second.vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_TRUE(second.lit);
    EXPECT_FALSE(second.transparent);
    EXPECT_EQ(mesh->boundsMax, glm::vec3(1, 2, 0));
}

TEST(GltfMesh, RefusesFilesThatDoNotFit) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        void (*damage)(tinygltf::Model&);
    };
    // The first triangle has vertices 0 to 2, so index 9 points past them. The huge counts aim at
    // overflow: 2^62 elements of 12 bytes come to 3 * 2^64, which is 0 in 64-bit arithmetic, so a
    // plain product would seem to fit in the buffer.
    const Case cases[] = {
        {"an index past the vertices",
         [](tinygltf::Model& m) { m.buffers[0].data[m.bufferViews[3].byteOffset] = 9; }},
        {"a colour count unlike the positions", [](tinygltf::Model& m) { m.accessors[2].count = 2; }},
        {"no mesh",
         [](tinygltf::Model& m) {
             m.meshes.clear();
             // The node has to let go of the mesh too (-1 means none in tinygltf); otherwise it
             // would refer to a mesh that is gone, and the case would test a bad reference
             // instead.
             m.nodes[0].mesh = -1;
         }},
        {"lines", [](tinygltf::Model& m) { m.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE; }},
        {"a count of 2^62", [](tinygltf::Model& m) { m.accessors[0].count = size_t{1} << 62; }},
        {"a count of 2^63", [](tinygltf::Model& m) { m.accessors[0].count = size_t{1} << 63; }},
        {"a count of 2^64-1", [](tinygltf::Model& m) { m.accessors[3].count = ~size_t{0}; }},
    };
    for (const Case& c : cases) {
        // A new triangle for each case, so that one case's damage does not carry over into the
        // next.
        TriangleFile triangle;
        c.damage(triangle.model);
        std::string error;
        EXPECT_FALSE(LoadGltfMesh(triangle.Write(dir.path() / "triangle.glb"), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(dir.path() / "none.glb", error));
    EXPECT_NE(error.find("none.glb"), std::string::npos);
}

// A glTF binary whose JSON nests 200,000 levels deep (600 KB): refused before the parser, which
// recurses per level, could overflow the stack.
TEST(GltfMesh, RefusesJsonNestedTooDeep) {
    testsupport::TempDir dir;
    constexpr size_t kLevels = 200000;
    std::string json = R"({"asset": {"version": "2.0"}, "extras": )" + std::string(kLevels, '[') +
                       std::string(kLevels, ']') + "}";
    // Chunks of a binary glTF end on a 4-byte boundary, and a JSON chunk is filled up with spaces.
    // This must come before the lengths below are taken.
    while (json.size() % 4)
        json += ' ';
    // Appends the four bytes as they lie in memory, which is the little-endian order of the format
    // on a little-endian machine.
    auto u32 = [](std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    std::string glb = "glTF";
    u32(glb, 2);
    // The length of the whole file: 12 bytes of header (magic, version, this length), 8 bytes of
    // chunk header (chunk length and type), then the JSON.
    u32(glb, static_cast<uint32_t>(12 + 8 + json.size()));
    u32(glb, static_cast<uint32_t>(json.size()));
    glb += "JSON" + json;
    const auto file = dir.path() / "deep.glb";
    std::ofstream(file, std::ios::binary) << glb;
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(file, error));
    EXPECT_NE(error.find("deep.glb"), std::string::npos) << error;
    // The reason is checked as well, so that a refusal on other grounds does not pass for the
    // depth limit.
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
}

// Makes a part whose values can be followed through a merge. The indices run backwards, 2, 1, 0
// for three vertices, so a shifted index shows which part it came from, and the vertex colour's
// red of 0.5 shows whether the base colour was multiplied in.
engine::render::MeshPrimitive Part(glm::vec4 base, bool lit, bool transparent, uint32_t vertices) {
    engine::render::MeshPrimitive p;
    p.baseColor = base;
    p.lit = lit;
    p.transparent = transparent;
    for (uint32_t i = 0; i < vertices; ++i) {
        p.vertices.push_back({glm::vec3(static_cast<float>(i)), glm::vec3(0, 1, 0), glm::vec4(0.5f, 1, 1, 1)});
        p.indices.push_back(vertices - 1 - i);
    }
    return p;
}

TEST(GltfMesh, OpaquePartsMergePerLightingWithTheirColoursBakedIn) {
    engine::render::MeshData mesh;
    // Two lit opaque parts, red with 3 vertices and blue with 6, have to become one of 9. Red (1,
    // 0, 0) times the vertex colour (0.5, 1, 1) gives (0.5, 0, 0). Blue's first index is 5 and
    // moves up by red's 3 vertices to 8. The unlit green part stays on its own.
    mesh.primitives = {Part({1, 0, 0, 1}, true, false, 3), Part({1, 1, 1, 0.5f}, true, true, 3),
                       Part({0, 1, 0, 1}, false, false, 3), Part({0, 0, 1, 1}, true, false, 6)};
    const auto merged = engine::render::MergeOpaquePrimitives(mesh);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_TRUE(merged[0].lit);
    ASSERT_EQ(merged[0].vertices.size(), 9u) << "the red and blue parts, not the transparent one";
    EXPECT_EQ(merged[0].vertices[0].color, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(merged[0].vertices[3].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(merged[0].indices[0], 2u);
    EXPECT_EQ(merged[0].indices[3], 3u + 5u) << "the second part's indices follow its own vertices";
    // The base colours are already in the vertices, so the merged part's own has to be white or
    // they would count twice.
    EXPECT_EQ(merged[0].baseColor, glm::vec4(1.0f));
    EXPECT_FALSE(merged[1].lit);
    EXPECT_EQ(merged[1].vertices.size(), 3u);
    EXPECT_EQ(merged[1].vertices[0].color, glm::vec4(0, 1, 0, 1));
}

}  // namespace
