#pragma once
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
}

// The card that greets the first drawn car: what its template says, closed by its close button.
class FormNewCar : public Form {
public:
    static void Register(engine::ComponentRegistry& registry);
};
