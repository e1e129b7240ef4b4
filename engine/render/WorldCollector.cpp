/*
 * Walks the scenes to sort live components into lists, then turns the mesh renderers among them
 * into draw items and a camera with its lights into a view. Items asks MeshAt for each renderer's
 * mesh, and what MeshAt learns about a path, success or failure, is kept in byPath_ for later
 * calls. The items point at primitives inside the cached meshes, so they are usable only while
 * those meshes exist.
 */
#include "engine/render/WorldCollector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshCache.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/TextMesh.h"

namespace engine::render {

namespace {

// The cast also matches classes derived from T; a component that is disabled or on an inactive
// object is left out.
template <class T>
void Take(const std::shared_ptr<Component>& component, std::vector<T*>& into) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && typed->isActiveAndEnabled())
        into.push_back(typed);
}

WorldItem OwnItem(const GpuPrimitive& primitive, const glm::mat4& model) {
    return {&primitive, model, primitive.baseColor, primitive.lit, primitive.transparent};
}

}  // namespace

SceneContents GatherScene(Engine& engine) {
    SceneContents contents;
    engine.scenes().FirstObject(
        [&](GameObject& object) {
            for (const auto& component : object.components()) {
                Take(component, contents.cameras);
                Take(component, contents.lights);
                Take(component, contents.meshes);
                Take(component, contents.texts);
            }
            // False means no match, so the search goes on through the remaining objects instead of
            // stopping at this one.
            return false;
        },
        false);
    std::stable_sort(contents.cameras.begin(), contents.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return contents;
}

const GpuMesh* WorldCollector::MeshAt(const std::string& path, MeshUse use) {
    auto found = byPath_.find(path);
    if (found == byPath_.end()) {
        Found located;
        if (auto file = resources_.Locate(path, {".glb"}))
            located.file = *file;
        else
            missing_.insert(path);
        found = byPath_.emplace(path, std::move(located)).first;
    }
    Found& entry = found->second;
    // A mesh prepared for one use may lack what the other needs, so it is fetched again for the
    // new use.
    if (!entry.file.empty() && (!entry.mesh || !entry.mesh->ReadyFor(use))) {
        entry.mesh = meshes_.Get(entry.file, use);
        if (!entry.mesh) {
            missing_.insert(path);
            // An empty file marks the path as failed, so later calls return nullptr without trying
            // to load it again.
            entry.file.clear();
        }
    }
    return entry.mesh;
}

std::vector<WorldItem> WorldCollector::Items(const std::vector<MeshRenderer*>& renderers) {
    std::vector<WorldItem> items;
    for (MeshRenderer* renderer : renderers) {
        if (renderer->mesh.empty())
            continue;
        const auto& materials = renderer->sharedMaterials();
        // Also true for an empty list, so a renderer without materials takes the merged path.
        const bool ownMaterials = std::none_of(materials.begin(), materials.end(), [](const auto& m) { return m != nullptr; });
        const GpuMesh* mesh =
            MeshAt(renderer->mesh, ownMaterials ? MeshUse::OwnMaterials : MeshUse::PerPrimitive);
        if (!mesh)
            continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        if (ownMaterials) {
            // A white tint leaves the vertex colours unchanged, as the shader multiplies the two.
            for (const GpuPrimitive& merged : mesh->mergedOpaque)
                items.push_back({&merged, model, glm::vec4(1.0f), merged.lit, false});
            for (size_t i : mesh->transparentPrimitives)
                if (mesh->primitives[i].vao)
                    items.push_back(OwnItem(mesh->primitives[i], model));
            continue;
        }
        for (size_t i = 0; i < mesh->primitives.size(); ++i) {
            if (!mesh->primitives[i].vao)
                continue;  // its file could not be read a second time
            // With materials {null, red} and three primitives, primitive 0 uses its own values, 1
            // is red, and 2, past the end of the list, uses its own again.
            const Material* material = i < materials.size() ? materials[i].get() : nullptr;
            if (material)
                items.push_back({&mesh->primitives[i], model, material->color, material->lit, material->transparent});
            else
                items.push_back(OwnItem(mesh->primitives[i], model));
        }
    }
    return items;
}

WorldView WorldCollector::View(const Camera& camera, const std::vector<Light*>& lights, const glm::vec3& ambient,
                               float aspect) {
    WorldView view;
    view.viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    view.ambient = ambient;
    // With fewer than two lights the unused slots keep WorldView's black colour and add nothing.
    for (size_t i = 0; i < 2 && i < lights.size(); ++i) {
        view.lightDirection[i] = lights[i]->direction();
        view.lightColor[i] = glm::vec3(lights[i]->color) * lights[i]->intensity;
    }
    return view;
}

}  // namespace engine::render
