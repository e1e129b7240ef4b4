#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/ColourTarget.h"
#include "engine/world/Material.h"

namespace engine {

// Draws a mesh resource at its object's transform. In files:
//   { "type": "MeshRenderer", "mesh": "Meshes/Park1/Road_1", "materials": ["Materials/Road", ""] }
// `mesh` is a glTF binary file (Meshes/....glb); `materials` holds one material per primitive of
// the mesh, in primitive order ("" or a shorter list: the primitive keeps the file's own material).
class MeshRenderer : public Component, public ColourTarget {
public:
    std::string mesh;

    // The materials as assigned (shared resources, or this renderer's own copies once written).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The first material for writing: the first call gives this renderer a copy of its own (a new
    // white one when it had none), so the change shows on this object only. Never null.
    const std::shared_ptr<Material>& material();
    // Every material for writing, each copied on the first call the same way (empty slots stay empty).
    const std::vector<std::shared_ptr<Material>>& materials();
    // Whether slot `index` holds this renderer's own copy.
    bool ownsMaterial(size_t index) const;

    // The first material's colour; setting it writes this renderer's own copy.
    glm::vec4 colour() const override;
    void SetColour(const glm::vec4& colour) override;

private:
    void MakeOwn(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine
