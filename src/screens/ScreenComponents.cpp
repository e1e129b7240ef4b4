#include "screens/ScreenComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "screens/FormDialog.h"
#include "screens/FormGM.h"
#include "screens/FormGarage.h"
#include "screens/FormMain.h"
#include "screens/FormMapUnlock.h"
#include "screens/FormNewCar.h"
#include "screens/FormSetting.h"
#include "screens/FormStation.h"
#include "screens/FormSwitchPark.h"
#include "screens/ParkInfoCell.h"
#include "screens/SigninCell.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    FormMain::Register(registry);
    FormStation::Register(registry);
    FormGarage::Register(registry);
    FormNewCar::Register(registry);
    FormSetting::Register(registry);
    SigninCell::Register(registry);
    FormGM::Register(registry);
    FormSwitchPark::Register(registry);
    ParkInfoCell::Register(registry);
    FormMapUnlock::Register(registry);
    FormDialog::Register(registry);
}
