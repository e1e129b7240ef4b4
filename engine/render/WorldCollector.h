#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/WorldBatch.h"
#include "engine/render/WorldPass.h"

namespace engine {
class Camera;
class Engine;
class Light;
class MeshRenderer;
class ResourceStore;
class TextMesh;
}  // namespace engine

namespace engine::render {

class MeshCache;
struct GpuMesh;
enum class MeshUse;

// What the loaded scenes show this frame: enabled components on active objects, cameras in
// rising depth (in hierarchy order among equals), the rest in hierarchy order.
struct SceneContents {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<TextMesh*> texts;
};
SceneContents GatherScene(Engine& engine);

// Turns mesh renderers into draw items and cameras and lights into views.
class WorldCollector {
public:
    WorldCollector(MeshCache& meshes, ResourceStore& resources) : meshes_(meshes), resources_(resources) {}

    // One item per primitive of each renderer's mesh, with the renderer's material for that
    // primitive or the file's own.
    std::vector<WorldItem> Items(const std::vector<MeshRenderer*>& renderers);
    // The camera's view of the world, lit by the first two lights and the ambient colour.
    static WorldView View(const Camera& camera, const std::vector<Light*>& lights, const glm::vec3& ambient,
                          float aspect);

    // Mesh paths that name no readable file.
    const std::set<std::string>& missing() const { return missing_; }

private:
    // The mesh of a path, ready for `use`; nullptr when no readable file has that path.
    const GpuMesh* MeshAt(const std::string& path, MeshUse use);

    struct Found {
        std::filesystem::path file;  // empty: not found
        const GpuMesh* mesh = nullptr;
    };
    MeshCache& meshes_;
    ResourceStore& resources_;
    std::map<std::string, Found, std::less<>> byPath_;
    std::set<std::string> missing_;
};

}  // namespace engine::render
