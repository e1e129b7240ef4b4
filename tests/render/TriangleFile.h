/*
 * Builds a small glTF model in memory and saves it as a binary file for tests that load meshes.
 * The constructor packs the vertex data into one buffer, describes it with views and accessors,
 * and links these up through primitives, mesh, node and scene by index. The model is open to
 * change between construction and Write, so a test can drop or alter parts first.
 */
#pragma once
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>

namespace rendertest {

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
        // Adds one block and returns the index of its view. Padding keeps the next block on a
        // 4-byte boundary, as its floats need, and is left out of the view's length: the 6 bytes
        // of indices take up 8. The blocks start at 0, 36, 72 and 84.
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
            // glTF requires bounds for positions. View 0 holds them because they are appended
            // first; another block in that place would get these bounds instead.
            if (view == 0) {
                a.minValues = {0, 0, 0};
                a.maxValues = {1, 2, 0};
            }
            model.accessors.push_back(a);
            return static_cast<int>(model.accessors.size() - 1);
        };
        const int pos = accessor(append(positions, sizeof positions), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
        const int nor = accessor(append(normals, sizeof normals), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
        // Normalized makes a reader take the bytes 0 to 255 as 0 to 1.
        const int col = accessor(append(colors, sizeof colors), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                 TINYGLTF_TYPE_VEC4, 3, true);
        const int idx = accessor(append(indices, sizeof indices), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                 TINYGLTF_TYPE_SCALAR, 3);
        // This stores a copy, so it has to follow the last append.
        model.buffers.push_back(buffer);

        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 0.5};
        // In glTF's default opaque mode the alpha of 0.5 would be ignored.
        material.alphaMode = "BLEND";
        material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
        model.materials.push_back(material);
        model.extensionsUsed.push_back("KHR_materials_unlit");

        tinygltf::Primitive first;
        first.attributes = {{"POSITION", pos}, {"NORMAL", nor}, {"COLOR_0", col}};
        first.indices = idx;
        first.material = 0;
        first.mode = TINYGLTF_MODE_TRIANGLES;
        // It shares the first one's positions, and with no indices its three vertices are taken in
        // order.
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

    std::filesystem::path Write(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        tinygltf::TinyGLTF writer;
        // The flags embed images and buffers, turn pretty printing off and choose the binary form.
        // A failed write fails the test, but the path is still returned.
        EXPECT_TRUE(writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, true));
        return file;
    }
};

}  // namespace rendertest
