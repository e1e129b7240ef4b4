#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstring>

#include "TestPaths.h"
#include "engine/render/GltfMesh.h"

namespace {

using engine::render::LoadGltfMesh;

// A glTF binary with one mesh: a triangle (positions, normals, 8-bit vertex colours, 16-bit
// indices) with a blended unlit material, and a second primitive without indices or material.
struct TriangleFile {
    tinygltf::Model model;

    TriangleFile() {
        const float positions[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
        const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        const uint8_t colors[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
        const uint16_t indices[] = {0, 1, 2};
        tinygltf::Buffer buffer;
        auto append = [&](const void* data, size_t size) {
            const size_t offset = buffer.data.size();
            buffer.data.resize(offset + size);
            std::memcpy(buffer.data.data() + offset, data, size);
            while (buffer.data.size() % 4)
                buffer.data.push_back(0);
            tinygltf::BufferView view;
            view.buffer = 0;
            view.byteOffset = offset;
            view.byteLength = size;
            model.bufferViews.push_back(view);
            return static_cast<int>(model.bufferViews.size() - 1);
        };
        auto accessor = [&](int view, int componentType, int type, size_t count, bool normalized = false) {
            tinygltf::Accessor a;
            a.bufferView = view;
            a.componentType = componentType;
            a.type = type;
            a.count = count;
            a.normalized = normalized;
            if (view == 0) {
                a.minValues = {0, 0, 0};
                a.maxValues = {1, 2, 0};
            }
            model.accessors.push_back(a);
            return static_cast<int>(model.accessors.size() - 1);
        };
        const int pos = accessor(append(positions, sizeof positions), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
        const int nor = accessor(append(normals, sizeof normals), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
        const int col = accessor(append(colors, sizeof colors), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                 TINYGLTF_TYPE_VEC4, 3, true);
        const int idx = accessor(append(indices, sizeof indices), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                 TINYGLTF_TYPE_SCALAR, 3);
        model.buffers.push_back(buffer);

        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 0.5};
        material.alphaMode = "BLEND";
        material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
        model.materials.push_back(material);
        model.extensionsUsed.push_back("KHR_materials_unlit");

        tinygltf::Primitive first;
        first.attributes = {{"POSITION", pos}, {"NORMAL", nor}, {"COLOR_0", col}};
        first.indices = idx;
        first.material = 0;
        first.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Primitive second;
        second.attributes = {{"POSITION", pos}};
        second.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh mesh;
        mesh.primitives = {first, second};
        model.meshes.push_back(mesh);
        tinygltf::Node node;
        node.mesh = 0;
        model.nodes.push_back(node);
        tinygltf::Scene scene;
        scene.nodes = {0};
        model.scenes.push_back(scene);
        model.asset.version = "2.0";
    }

    std::filesystem::path Write(const std::filesystem::path& dir) {
        const auto file = dir / "triangle.glb";
        tinygltf::TinyGLTF writer;
        EXPECT_TRUE(writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, true));
        return file;
    }
};

TEST(GltfMesh, ReadsPrimitivesWithTheirOwnMaterials) {
    testsupport::TempDir dir;
    TriangleFile triangle;
    std::string error;
    auto mesh = LoadGltfMesh(triangle.Write(dir.path()), error);
    ASSERT_TRUE(mesh) << error;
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
    const Case cases[] = {
        {"an index past the vertices", [](tinygltf::Model& m) { m.buffers[0].data[m.bufferViews[3].byteOffset] = 9; }},
        {"a colour count unlike the positions", [](tinygltf::Model& m) { m.accessors[2].count = 2; }},
        {"no mesh", [](tinygltf::Model& m) { m.meshes.clear(); m.nodes[0].mesh = -1; }},
        {"lines", [](tinygltf::Model& m) { m.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE; }},
    };
    for (const Case& c : cases) {
        TriangleFile triangle;
        c.damage(triangle.model);
        std::string error;
        EXPECT_FALSE(LoadGltfMesh(triangle.Write(dir.path()), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(dir.path() / "none.glb", error));
    EXPECT_NE(error.find("none.glb"), std::string::npos);
}

}  // namespace
