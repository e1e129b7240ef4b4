/*
 * Hands the same registry to the static Register of each form listed here, where each one adds its
 * own component type. A new form needs both its include and a call in this function. Only forms
 * are covered: cell types such as ParkInfoCell and SigninCell have their own Register, which is
 * not called from here.
 */
#include "screens/ScreenComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "screens/FormAdGoldx2.h"
#include "screens/FormAdTask.h"
#include "screens/FormGarage.h"
#include "screens/FormGetDecorate.h"
#include "screens/FormGetFlyBonus.h"
#include "screens/FormGetItem.h"
#include "screens/FormHouseAd.h"
#include "screens/FormMain.h"
#include "screens/FormNewCar.h"
#include "screens/FormOfflineReward.h"
#include "screens/FormRepair.h"
#include "screens/FormRobberTips.h"
#include "screens/FormStation.h"
#include "screens/FormTurnTable.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    FormHouseAd::Register(registry);
    FormMain::Register(registry);
    FormStation::Register(registry);
    FormAdGoldx2::Register(registry);
    FormAdTask::Register(registry);
    FormGetDecorate::Register(registry);
    FormGetFlyBonus::Register(registry);
    FormGetItem::Register(registry);
    FormOfflineReward::Register(registry);
    FormRepair::Register(registry);
    FormRobberTips::Register(registry);
    FormTurnTable::Register(registry);
    FormGarage::Register(registry);
    FormNewCar::Register(registry);
}
