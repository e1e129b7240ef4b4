#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GlFunctions.h"

namespace engine::render {

// A primitive's vertex and index buffers on the GPU, with the file's own material.
struct GpuPrimitive {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT where every vertex has a 16-bit number
    glm::vec4 baseColor{1.0f};
    bool lit = true;
    bool transparent = false;
};

// How objects draw a mesh: with the file's own materials (its opaque primitives merged), or each
// primitive with a material of the object's.
enum class MeshUse { OwnMaterials, PerPrimitive };

// A mesh on the GPU holds what the ways it has been drawn need, each primitive once: the merged
// opaque primitives for objects with the file's own materials, every primitive for objects with
// their own (a primitive not uploaded yet has no vertex array).
struct GpuMesh {
    std::vector<GpuPrimitive> primitives;
    // For objects that keep the file's own materials: the opaque primitives merged (one per
    // lighting) and the indices of the transparent ones, which are drawn apart.
    std::vector<GpuPrimitive> mergedOpaque;
    std::vector<size_t> transparentPrimitives;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    bool ownMaterialsReady = false;
    bool perPrimitiveReady = false;

    bool ReadyFor(MeshUse use) const {
        return use == MeshUse::OwnMaterials ? ownMaterialsReady : perPrimitiveReady;
    }
};

// glTF meshes uploaded by file, what each use needs when it is first asked for (the file is read
// again for a second use; nothing of it is kept in memory). A file that cannot be read is
// remembered as missing (and logged once), so that it is not read again every frame.
class MeshCache {
public:
    explicit MeshCache(const GlFunctions& gl) : gl_(gl) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh of a file, ready for `use`, or nullptr when it cannot be read.
    const GpuMesh* Get(const std::filesystem::path& file, MeshUse use);
    const std::set<std::string>& missing() const { return missing_; }
    // The vertex attributes 3..7 (model matrix columns and tint) read from the bound instance
    // buffer at `offset`, one element per instance.
    void BindInstanceAttributes(size_t offset) const;

private:
    // Uploads what `use` needs and `mesh` lacks; a new mesh takes the file's layout first.
    void Upload(const struct MeshData& data, MeshUse use, GpuMesh& mesh, bool isNew) const;
    GpuPrimitive UploadPrimitive(const struct MeshPrimitive& source) const;
    void Release(GpuPrimitive& primitive) const;

    const GlFunctions& gl_;
    std::map<std::filesystem::path, std::unique_ptr<GpuMesh>> meshes_;
    std::set<std::string> missing_;
};

}  // namespace engine::render
