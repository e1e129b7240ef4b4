#include "engine/render/MeshCache.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GltfMesh.h"
#include "engine/render/WorldBatch.h"

namespace engine::render {

MeshCache::~MeshCache() {
    for (auto& [file, mesh] : meshes_) {
        if (!mesh)
            continue;
        for (GpuPrimitive& p : mesh->primitives)
            Release(p);
        for (GpuPrimitive& p : mesh->mergedOpaque)
            Release(p);
    }
}

const GpuMesh* MeshCache::Get(const std::filesystem::path& file) {
    auto found = meshes_.find(file);
    if (found != meshes_.end())
        return found->second.get();
    // A mesh that cannot be had is refused once, by name; the frames after draw the rest without it.
    std::string error;
    std::unique_ptr<GpuMesh> mesh;
    try {
        if (auto data = LoadGltfMesh(file, error))
            mesh = Upload(*data);
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
    }
    if (!mesh) {
        missing_.insert(file.string());
        Log::Error("mesh not drawn: " + error);
    }
    return (meshes_[file] = std::move(mesh)).get();
}

void MeshCache::Release(GpuPrimitive& p) const {
    gl_.DeleteVertexArrays(1, &p.vao);
    gl_.DeleteBuffers(1, &p.vertexBuffer);
    gl_.DeleteBuffers(1, &p.indexBuffer);
}

std::unique_ptr<GpuMesh> MeshCache::Upload(const MeshData& data) const {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->boundsMin = data.boundsMin;
    mesh->boundsMax = data.boundsMax;
    for (const MeshPrimitive& source : data.primitives) {
        mesh->primitives.push_back(UploadPrimitive(source));
        if (mesh->primitives.back().transparent)
            mesh->transparentPrimitives.push_back(mesh->primitives.size() - 1);
    }
    for (const MeshPrimitive& merged : MergeOpaquePrimitives(data))
        mesh->mergedOpaque.push_back(UploadPrimitive(merged));
    return mesh;
}

GpuPrimitive MeshCache::UploadPrimitive(const MeshPrimitive& source) const {
    GpuPrimitive p;
    p.indexCount = static_cast<GLsizei>(source.indices.size());
    p.baseColor = source.baseColor;
    p.lit = source.lit;
    p.transparent = source.transparent;
    gl_.GenVertexArrays(1, &p.vao);
    gl_.GenBuffers(1, &p.vertexBuffer);
    gl_.GenBuffers(1, &p.indexBuffer);
    gl_.BindVertexArray(p.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, p.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size() * sizeof(MeshVertex)),
                   source.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, color));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint32_t)),
                   source.indices.data(), GL_STATIC_DRAW);
    for (GLuint index = 3; index <= 7; ++index) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribDivisor(index, 1);
    }
    gl_.BindVertexArray(0);
    return p;
}

void MeshCache::BindInstanceAttributes(size_t offset) const {
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column)
        gl_.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset + offsetof(InstanceData, model) +
                                                              column * sizeof(glm::vec4)));
    gl_.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset + offsetof(InstanceData, tint)));
}

}  // namespace engine::render
