#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// Shows and hides other objects with this one: a button drawn over a panel but kept elsewhere in
// the form (where the guide looks for it) comes and goes with its panel.
class ShowWith : public engine::Component {
public:
    std::vector<engine::GameObject*> listObjects;

    // Template field "listObjects".
    static void Register(engine::ComponentRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetShown(bool shown);
};
