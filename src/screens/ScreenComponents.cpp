#include "screens/ScreenComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "screens/FormGarage.h"
#include "screens/FormMain.h"
#include "screens/FormNewCar.h"
#include "screens/FormStation.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    FormMain::Register(registry);
    FormStation::Register(registry);
    FormGarage::Register(registry);
    FormNewCar::Register(registry);
}
