#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

// A fixed label of a template: shows the localized text of its key each time it is shown; a change
// of language reaches the labels on screen at once through RefreshAll.
class LocalizedText : public engine::Component {
public:
    std::string key;

    // Template field "key".
    static void Register(engine::ComponentRegistry& registry);
    // Shows the current language's text on every fixed label of the loaded scenes, shown or not.
    static void RefreshAll();

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply();
};
