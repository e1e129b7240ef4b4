/*
 * Keeps meshes on the GPU by file and uploads on demand what a way of drawing needs. A request
 * that finds its use ready returns at once; otherwise the file is read, packed into small vertices
 * and put into buffers behind one vertex array per primitive. An entry with a null mesh marks a
 * file that could not be had, and the ready flags tell which uses need no more reading. The GL
 * context must be current for uploads, attribute binding and destruction.
 */
#include "engine/render/MeshCache.h"

#include <cstddef>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/GltfMesh.h"
#include "engine/render/WorldBatch.h"

namespace engine::render {

// Null entries stand for files that could not be read and own nothing on the GPU. `gl_` is a
// reference, so the function table must still exist here.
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

const GpuMesh* MeshCache::Get(const std::filesystem::path& file, MeshUse use) {
    auto found = meshes_.find(file);
    // A null entry returns nullptr here without touching the disk, which keeps a missing file from
    // being read again each frame.
    if (found != meshes_.end() && (!found->second || found->second->ReadyFor(use)))
        return found->second.get();
    const bool isNew = found == meshes_.end();
    // For a new file this inserts a null entry before loading, so a failed load is already
    // remembered. Otherwise the mesh exists but lacks this use, since null entries returned above.
    auto& mesh = isNew ? meshes_[file] : found->second;
    // A mesh that cannot be had is refused once, by name; the frames after draw the rest without it.
    std::string error;
    try {
        if (auto data = LoadGltfMesh(file, error)) {
            if (isNew)
                mesh = std::make_unique<GpuMesh>();
            Upload(*data, use, *mesh, isNew);
        }
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
    }
    // A load that returned nothing and one that threw both end up here, with the reason in
    // `error`.
    if (!mesh || !mesh->ReadyFor(use)) {
        missing_.insert(file.string());
        Log::Error("mesh not drawn: " + error);
        if (mesh)  // read once, unreadable now: drawn the way it was, and not read again
            (use == MeshUse::OwnMaterials ? mesh->ownMaterialsReady : mesh->perPrimitiveReady) = true;
    }
    return mesh.get();
}

void MeshCache::Release(GpuPrimitive& p) const {
    // A zero vertex array means the primitive was not uploaded, as with opaque ones drawn merged
    // so far.
    if (!p.vao)
        return;
    gl_.DeleteVertexArrays(1, &p.vao);
    gl_.DeleteBuffers(1, &p.vertexBuffer);
    gl_.DeleteBuffers(1, &p.indexBuffer);
}

void MeshCache::Upload(const MeshData& data, MeshUse use, GpuMesh& mesh, bool isNew) const {
    if (isNew) {
        mesh.boundsMin = data.boundsMin;
        mesh.boundsMax = data.boundsMax;
        mesh.primitives.resize(data.primitives.size());
        for (size_t i = 0; i < data.primitives.size(); ++i)
            if (data.primitives[i].transparent)
                mesh.transparentPrimitives.push_back(i);
    } else if (mesh.primitives.size() != data.primitives.size()) {
        // Primitives are matched by position in the file and transparentPrimitives holds such
        // positions, so a different count would pair the wrong ones or run past the end.
        throw std::runtime_error("the file changed since it was first read");
    }
    // Transparent primitives are drawn one by one either way; opaque ones are merged for objects
    // with the file's own materials.
    for (size_t i = 0; i < data.primitives.size(); ++i) {
        // With two opaque primitives and a transparent one, OwnMaterials uploads the third here
        // and the opaque ones merged below. A later PerPrimitive request adds the first two and
        // skips the third, which has its vertex array.
        const bool needed = use == MeshUse::PerPrimitive || data.primitives[i].transparent;
        if (needed && !mesh.primitives[i].vao)
            mesh.primitives[i] = UploadPrimitive(data.primitives[i]);
    }
    if (use == MeshUse::OwnMaterials) {
        for (const MeshPrimitive& merged : MergeOpaquePrimitives(data))
            mesh.mergedOpaque.push_back(UploadPrimitive(merged));
        // Set after the uploads, so an exception on the way leaves the use not ready for Get to
        // notice.
        mesh.ownMaterialsReady = true;
    } else {
        mesh.perPrimitiveReady = true;
    }
}

namespace {

// A vertex as the GPU holds it: the normal and the colour in normalised bytes, half the size of
// MeshVertex (colours come from 8-bit files and the base colour; normals are shaded per pixel).
struct PackedVertex {
    glm::vec3 position;
    // The fourth byte is padding that keeps the colour on a 4-byte boundary; the shader attribute
    // reads three.
    glm::i8vec4 normal;
    glm::u8vec4 color;
};

// Clamping comes first because a value out of range would not fit its byte. A normal component of
// 0.6 becomes 76, read back as 76 / 127, about 0.598; a colour of 0.2 becomes 51.
PackedVertex Pack(const MeshVertex& v) {
    const glm::vec3 normal = glm::round(glm::clamp(v.normal, -1.0f, 1.0f) * 127.0f);
    const glm::vec4 color = glm::round(glm::clamp(v.color, 0.0f, 1.0f) * 255.0f);
    return {v.position, glm::i8vec4(glm::ivec3(normal), 0), glm::u8vec4(glm::ivec4(color))};
}

// Needs the target index buffer bound, and indices that fit `Index`, as the conversion would
// silently cut larger ones.
template <class Index>
void UploadIndices(const GlFunctions& gl, const std::vector<uint32_t>& indices) {
    const std::vector<Index> narrowed(indices.begin(), indices.end());
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrowed.size() * sizeof(Index)),
                  narrowed.data(), GL_STATIC_DRAW);
}

}  // namespace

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
    std::vector<PackedVertex> packed;
    packed.reserve(source.vertices.size());
    for (const MeshVertex& v : source.vertices)
        packed.push_back(Pack(v));
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                   packed.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    auto attribute = [&](GLuint index, GLint size, GLenum type, size_t offset) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribPointer(index, size, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, stride,
                                reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(PackedVertex, position));
    attribute(1, 3, GL_BYTE, offsetof(PackedVertex, normal));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, color));
    // The vertex array records this binding, so it has to be made while the array is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.indexBuffer);
    // 65536 vertices are numbered up to 65535, the largest 16-bit value, so the limit itself still
    // fits.
    if (source.vertices.size() <= 65536) {
        p.indexType = GL_UNSIGNED_SHORT;
        UploadIndices<uint16_t>(gl_, source.indices);
    } else {
        UploadIndices<uint32_t>(gl_, source.indices);
    }
    // Attributes 3 to 7 advance once per instance. Their source is not set here:
    // BindInstanceAttributes must point them at a buffer before the primitive is drawn.
    for (GLuint index = 3; index <= 7; ++index) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribDivisor(index, 1);
    }
    gl_.BindVertexArray(0);
    return p;
}

// Call with the primitive's vertex array and the instance buffer bound, since each pointer call
// stores the current GL_ARRAY_BUFFER in that array. A matrix takes four attributes, one per
// column: column 2 is attribute 5, 2 * 16 = 32 bytes into the matrix.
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
