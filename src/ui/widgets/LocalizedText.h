#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

// A fixed label of a template: shows the localized text of its key each time it is shown, so a
// change of language reaches it at the next showing.
class LocalizedText : public engine::Component {
public:
    std::string key;

    // Template field "key".
    static void Register(engine::ComponentRegistry& registry);

protected:
    void OnEnable() override;
};
