#pragma once
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
}

// Introduces the robber before the first road breakdown; closing it brings the robber in with its
// guide step.
class FormRobberTips : public Form {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnClickClose() override;
};
