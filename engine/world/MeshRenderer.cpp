/*
 * Keeps a list of materials and a parallel list of flags telling which slots are this renderer's
 * own copies. The two must have equal length. Assigning a material clears its flag; asking for one
 * to write goes through MakeOwn, which copies the shared one first.
 */
#include "engine/world/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void MeshRenderer::MakeOwn(size_t index) {
    if (owned_[index])
        return;
    // Later calls return early on the flag, so edits already made to the copy are kept.
    materials_[index] = materials_[index] ? std::make_shared<Material>(*materials_[index])
                                          : std::make_shared<Material>();
    owned_[index] = true;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    MakeOwn(0);
    return materials_.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i])
            MakeOwn(i);
    return materials_;
}

bool MeshRenderer::ownsMaterial(size_t index) const {
    return index < owned_.size() && owned_[index];
}

glm::vec4 MeshRenderer::colour() const {
    // Reading goes through the shared accessor, so it makes no copy; white stands for a missing
    // material.
    const auto first = sharedMaterial();
    return first ? first->color : glm::vec4(1.0f);
}

void MeshRenderer::SetColour(const glm::vec4& colour) {
    material()->color = colour;
}

}  // namespace engine
