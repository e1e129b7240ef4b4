/*
 * Registers the form by name, with no field references to bind.
 */
#include "screens/FormNewCar.h"

#include "ui/FormFields.h"

void FormNewCar::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormNewCar>(registry, "FormNewCar");
}
