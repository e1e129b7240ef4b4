#pragma once
#include <memory>
#include <string>

#include "engine/resources/TemplateAsset.h"

namespace engine {

class GameObject;

// An object template read from a file. Its active flag can be switched (a pool switches it off so
// that its copies start inactive); Instantiate builds a new live tree from it each time.
class Prefab {
public:
    explicit Prefab(std::shared_ptr<const TemplateAsset> asset);

    // The root object's name; every copy gets exactly this name.
    const std::string& name() const { return asset_->roots.front().name; }
    const std::string& file() const { return asset_->file; }
    bool activeSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    const TemplateNode& root() const { return asset_->roots.front(); }
    const std::shared_ptr<const TemplateAsset>& asset() const { return asset_; }

    // A new tree under `parent` (nullptr: the root of the active scene). When it is active in the
    // hierarchy its components are awoken and enabled, parents first, before this returns.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

private:
    std::shared_ptr<const TemplateAsset> asset_;
    bool active_;
};

}  // namespace engine
