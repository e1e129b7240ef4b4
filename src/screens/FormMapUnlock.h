#pragma once
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// Shown once in a player's life, after the park list is first closed: how far the account level is
// from opening the next park, or that every park is open.
class FormMapUnlock : public Form {
public:
    engine::Label* txtDesc = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnReset() override;
};
