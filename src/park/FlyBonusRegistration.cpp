/*
 * Registers FlyBonus with the given registry under the name "FlyBonus" and binds three of its
 * pointer fields to references of the same names.
 */
#include "park/FlyBonusRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "park/FlyBonus.h"

void RegisterFlyBonus(engine::ComponentRegistry& registry) {
    registry.Register<FlyBonus>("FlyBonus")
        .Reference<engine::Image>("imgIcon", &FlyBonus::imgIcon)
        .Reference("goAdFlag", &FlyBonus::goAdFlag)
        .Reference<engine::Label>("txtCount", &FlyBonus::txtCount);
}
