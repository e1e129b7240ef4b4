#pragma once
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
}
class UIGridFancy;

// The park list, opened from the main screen's map button: every park of the park table, built
// again at each opening. The first close in the player's life introduces the next park.
class FormSwitchPark : public Form {
public:
    UIGridFancy* grid = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnReset() override;
    void OnClickClose() override;
};
