/*
 * Turns the first mesh of a glTF binary into vertices, indices and bounds on the CPU, and merges
 * opaque primitives for cheaper drawing. Loading reads the whole file, scans its JSON for nesting,
 * has tinygltf parse it, then copies the primitives out through bounds-checked accessor readers.
 * Errors travel in one string: the step that fails sets it, and the loader puts the file name in
 * front of parse and primitive errors. One bad primitive refuses the whole mesh. Positions are
 * taken as stored, with no node transform applied.
 */
#include "engine/render/GltfMesh.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "engine/storage/AtomicFile.h"

namespace engine::render {

namespace {

// Reads accessor element `i` as up to four floats (normalised integers become 0..1).
class AccessorReader {
public:
    // Resolves accessor, view and buffer in turn, checking each index before it is used. A failure
    // sets `error` and returns with data_ still null, which is what ok() tests, so callers check
    // ok() before they use count() or read an element.
    AccessorReader(const tinygltf::Model& model, int accessorIndex, std::string& error) {
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
            error = "an accessor index is out of range";
            return;
        }
        const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(accessorIndex)];
        // A sparse accessor patches values over its base, and one without a view has no bytes to
        // point at; neither can be read as evenly spaced elements.
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()) ||
            accessor.sparse.isSparse) {
            error = "an accessor has no plain buffer view";
            return;
        }
        const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
            error = "a buffer view names no buffer";
            return;
        }
        const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
        components_ = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        componentSize_ = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        const int stride = accessor.ByteStride(view);
        // More than four components would not fit the vec4 that Read returns, which rules out 3x3
        // and 4x4 matrices.
        if (components_ <= 0 || components_ > 4 || componentSize_ <= 0 || stride <= 0) {
            error = "an accessor has an unsupported type";
            return;
        }
        count_ = accessor.count;
        const size_t start = view.byteOffset + accessor.byteOffset;
        const size_t element = static_cast<size_t>(components_ * componentSize_);
        // Every term is checked before it is added or multiplied: a count near 2^64 must not wrap.
        const bool fits =
            start >= view.byteOffset && start <= buffer.size() && accessor.byteOffset <= view.byteLength &&
            (count_ == 0 ||
             (element <= view.byteLength - accessor.byteOffset &&
              count_ - 1 <= (view.byteLength - accessor.byteOffset - element) / static_cast<size_t>(stride)));
        // Bytes from `start` to the end of the last element, which need not fill its stride. With
        // 12-byte elements, stride 16 and 44 bytes left in the view, count - 1 may be at most (44
        // - 12) / 16 = 2, so three elements fit and `last` is 2 * 16 + 12 = 44. The view's length
        // comes from the file too, so `last` is compared with the real buffer as well.
        const size_t last = fits && count_ > 0 ? (count_ - 1) * static_cast<size_t>(stride) + element : 0;
        if (!fits || last > buffer.size() - start) {
            error = "an accessor reads past its buffer";
            return;
        }
        data_ = buffer.data() + start;
        stride_ = static_cast<size_t>(stride);
        type_ = accessor.componentType;
        normalized_ = accessor.normalized;
    }

    bool ok() const { return data_ != nullptr; }
    size_t count() const { return count_; }
    int components() const { return components_; }

    // Components the accessor lacks keep their value from `fill`: an RGB colour read with a fill
    // of 1 gets alpha 1. `i` is not checked here and must be below count().
    glm::vec4 Read(size_t i, glm::vec4 fill) const {
        const unsigned char* p = data_ + i * stride_;
        for (int c = 0; c < components_; ++c)
            fill[c] = Component(p + static_cast<size_t>(c * componentSize_));
        return fill;
    }
    uint32_t ReadIndex(size_t i) const {
        const unsigned char* p = data_ + i * stride_;
        switch (type_) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            // Copied rather than cast, because the file's offsets do not promise an address
            // aligned for the type.
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            uint32_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        }
    }

private:
    float Component(const unsigned char* p) const {
        switch (type_) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // A stored 51 becomes 0.2 when the accessor is normalised and stays 51.0 when it is
            // not.
            return normalized_ ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, sizeof v);
            return normalized_ ? v / 65535.0f : v;
        }
        default:
            return 0.0f;
        }
    }

    // Points into the model's buffer without owning it, so the model must outlive the reader. Set
    // last in the constructor, after the range check has passed.
    const unsigned char* data_ = nullptr;
    size_t stride_ = 0;
    size_t count_ = 0;
    int components_ = 0;
    int componentSize_ = 0;
    int type_ = 0;
    bool normalized_ = false;
};

// A primitive without a material has index -1 and keeps the MeshPrimitive defaults: white, lit and
// opaque. Alpha mode MASK counts as opaque here, since BLEND alone sets `transparent`.
void ApplyMaterial(const tinygltf::Model& model, int index, MeshPrimitive& out) {
    if (index < 0 || index >= static_cast<int>(model.materials.size()))
        return;
    const tinygltf::Material& material = model.materials[static_cast<size_t>(index)];
    const auto& factor = material.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
        out.baseColor = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
    out.lit = material.extensions.count("KHR_materials_unlit") == 0;
    out.transparent = material.alphaMode == "BLEND";
}

// POSITION is read first because its count fixes the number of vertices that the other attributes
// and the indices are checked against. On false `out` may be half filled, and the caller drops it.
bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, MeshPrimitive& out,
                   std::string& error) {
    // Strips and fans are refused because the indices are later taken as separate triples.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        error = "only triangle primitives are drawn";
        return false;
    }
    auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        error = "a primitive has no POSITION";
        return false;
    }
    AccessorReader positions(model, position->second, error);
    if (!positions.ok())
        return false;
    out.vertices.resize(positions.count());
    for (size_t i = 0; i < positions.count(); ++i) {
        out.vertices[i].position = glm::vec3(positions.Read(i, glm::vec4(0.0f)));
        // The up normal and white colour stay where the file has no NORMAL or COLOR_0.
        out.vertices[i].normal = glm::vec3(0, 1, 0);
        out.vertices[i].color = glm::vec4(1.0f);
    }
    // A missing attribute counts as success and leaves the defaults. One that is present must
    // match the vertex count, or the loop below would write past `out.vertices`.
    auto readInto = [&](const char* name, auto assign) {
        auto it = primitive.attributes.find(name);
        if (it == primitive.attributes.end())
            return true;
        AccessorReader reader(model, it->second, error);
        if (!reader.ok())
            return false;
        if (reader.count() != out.vertices.size()) {
            error = std::string(name) + " has a different count from POSITION";
            return false;
        }
        for (size_t i = 0; i < reader.count(); ++i)
            assign(out.vertices[i], reader.Read(i, glm::vec4(1.0f)));
        return true;
    };
    if (!readInto("NORMAL", [](MeshVertex& v, glm::vec4 n) { v.normal = glm::vec3(n); }) ||
        !readInto("COLOR_0", [](MeshVertex& v, glm::vec4 c) { v.color = c; }))
        return false;
    if (primitive.indices >= 0) {
        AccessorReader indices(model, primitive.indices, error);
        if (!indices.ok())
            return false;
        out.indices.resize(indices.count());
        for (size_t i = 0; i < indices.count(); ++i) {
            out.indices[i] = indices.ReadIndex(i);
            // Checked here so that merging and the GPU upload can use the indices without looking
            // at them again.
            if (out.indices[i] >= out.vertices.size()) {
                error = "an index points past the vertices";
                return false;
            }
        }
    } else {
        // Without indices the vertices are triangles in file order; numbering them 0, 1, 2... lets
        // the rest of the code treat every primitive as indexed.
        out.indices.resize(out.vertices.size());
        for (size_t i = 0; i < out.indices.size(); ++i)
            out.indices[i] = static_cast<uint32_t>(i);
    }
    ApplyMaterial(model, primitive.material, out);
    return true;
}

// The JSON chunk of a glTF binary must not nest deeper than this: the parser recurses once per level.
constexpr int kMaxJsonDepth = 64;

// Why the JSON chunk of a glTF binary cannot be parsed safely, or empty. The scan does not recurse.
std::string NestingProblem(const std::vector<uint8_t>& glb) {
    // The first chunk's length sits at byte 12, its type at 16 and its JSON at 20.
    constexpr size_t kHeader = 12, kChunkHeader = 8;
    if (glb.size() < kHeader + kChunkHeader)
        return "not a glTF binary";
    uint32_t length = 0;
    std::memcpy(&length, glb.data() + kHeader, sizeof length);
    // The stated length is cut to what the file holds: a 100-byte file that claims 500 bytes of
    // JSON is scanned up to 20 + 80 = 100.
    const size_t end = kHeader + kChunkHeader + std::min<size_t>(length, glb.size() - kHeader - kChunkHeader);
    int depth = 0;
    bool inString = false;
    for (size_t i = kHeader + kChunkHeader; i < end; ++i) {
        const uint8_t c = glb[i];
        // Brackets inside strings are text and do not count. The character after a backslash is
        // skipped, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth)
                return "its JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return {};
}

}  // namespace

// Makes one pass per lighting. The merged primitive's own baseColor stays white, because the
// factor already went into the vertex colours and must not be applied twice.
std::vector<MeshPrimitive> MergeOpaquePrimitives(const MeshData& mesh) {
    std::vector<MeshPrimitive> merged;
    for (bool lit : {true, false}) {
        MeshPrimitive out;
        out.lit = lit;
        for (const MeshPrimitive& p : mesh.primitives) {
            if (p.transparent || p.lit != lit)
                continue;
            // Taken before this primitive's vertices are added. If the first primitive brought 4
            // vertices, index 0 of the second becomes 4.
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (MeshVertex v : p.vertices) {
                v.color *= p.baseColor;
                out.vertices.push_back(v);
            }
            for (uint32_t index : p.indices)
                out.indices.push_back(base + index);
        }
        // A lighting that no opaque primitive uses adds nothing, so the result may hold two
        // entries, one or none.
        if (!out.indices.empty())
            merged.push_back(std::move(out));
    }
    return merged;
}

std::optional<MeshData> LoadGltfMesh(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, kMaxMeshFileBytes, bytes, error))
        return std::nullopt;
    // Must come before the parse, whose recursion this limit bounds.
    if (const std::string problem = NestingProblem(bytes); !problem.empty()) {
        error = file.string() + ": " + problem;
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                     static_cast<unsigned>(bytes.size()), file.parent_path().string())) {
        error = file.string() + ": " + (error.empty() ? "unreadable" : error);
        return std::nullopt;
    }
    if (model.meshes.empty()) {
        error = file.string() + ": no mesh";
        return std::nullopt;
    }
    MeshData mesh;
    // The first vertex seeds both bounds: vertices from x = 5 to 7 give 5..7, where starting from
    // the zero defaults would give 0..7. The flag spans the primitives, and a mesh without
    // vertices keeps zero bounds.
    bool first = true;
    for (const tinygltf::Primitive& primitive : model.meshes.front().primitives) {
        MeshPrimitive out;
        if (!ReadPrimitive(model, primitive, out, error)) {
            error = file.string() + ": " + error;
            return std::nullopt;
        }
        for (const MeshVertex& v : out.vertices) {
            mesh.boundsMin = first ? v.position : glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = first ? v.position : glm::max(mesh.boundsMax, v.position);
            first = false;
        }
        mesh.primitives.push_back(std::move(out));
    }
    return mesh;
}

}  // namespace engine::render
