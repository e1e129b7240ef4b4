#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

// One vertex as the 3D pass draws it.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;  // COLOR_0, white when the file has none
};

// A primitive of a mesh with the file's own material.
struct MeshPrimitive {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    glm::vec4 baseColor{1.0f};      // the material's base colour factor
    bool lit = true;                // false for KHR_materials_unlit
    bool transparent = false;       // alpha mode BLEND
};

struct MeshData {
    std::vector<MeshPrimitive> primitives;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// The opaque primitives of a mesh merged into one per lighting (lit first), each primitive's base
// colour multiplied into its vertex colours: what an object that keeps the file's own materials
// draws, in one call per lighting instead of one per primitive. Transparent primitives are left out.
std::vector<MeshPrimitive> MergeOpaquePrimitives(const MeshData& mesh);

// Larger mesh files are refused unread.
inline constexpr size_t kMaxMeshFileBytes = 64u << 20;

// The first mesh of a glTF 2.0 binary file (triangles only). Nothing, and the reason (naming the
// file) in `error`, when the file is missing or unreadable, its JSON nests too deep to parse
// safely, or its accessors do not fit its buffers.
std::optional<MeshData> LoadGltfMesh(const std::filesystem::path& file, std::string& error);

}  // namespace engine::render
