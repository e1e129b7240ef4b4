/*
 * Describes the park's components to the engine's component registry: each type is registered
 * under a string name, along with the string keys of the fields, colours and references that
 * authored data can fill in. One public function calls four file-local groups in turn, all writing
 * to the registry passed in. Most members are bound straight through member pointers; a waypoint's
 * info record and the park's two materials instead go through conversion code. The key strings are
 * a contract with the authored data, so renaming a C++ member is harmless, while changing its
 * string is not.
 */
#include "park/ParkComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/world/Animation.h"
#include "engine/world/Animator.h"
#include "engine/world/Material.h"
#include "engine/world/TextMesh.h"
#include "park/BasePath.h"
#include "park/Car.h"
#include "park/ClickEff.h"
#include "park/Customer.h"
#include "park/FlyBonusRegistration.h"
#include "park/Garage.h"
#include "park/IdleInfo.h"
#include "park/Park.h"
#include "park/PathMover.h"
#include "park/ReachGold.h"
#include "park/Robber.h"
#include "park/WayPoint.h"

namespace {

// Accepts a point type as an integer or as a name. A name's position in kNames becomes the enum
// value, so "Car_Drive" and 2 give the same result. The table must therefore keep the numeric
// order of eWayPointType, since the casts check nothing.
eWayPointType WayPointTypeFrom(const nlohmann::json& j) {
    static constexpr const char* kNames[] = {"BezierPoint",    "Car_Idle",         "Car_Drive",      "Car_FindIdle",
                                             "Customer_Queue", "Customer_Station", "Customer_Leave", "Garage_Idle"};
    if (j.is_number_integer()) {
        const int value = j.get<int>();
        // The bounds here and in the loop below follow the eight entries of kNames; a new type
        // means changing the table and both limits together.
        if (value < 0 || value > 7)
            throw std::invalid_argument("wayPointType " + std::to_string(value) + " is not a point type");
        return static_cast<eWayPointType>(value);
    }
    // Anything that is neither an integer nor a string, such as 2.5 or null, makes get throw the
    // JSON library's own type error instead of invalid_argument.
    const std::string name = j.get<std::string>();
    for (int value = 0; value < 8; ++value)
        if (name == kNames[value])
            return static_cast<eWayPointType>(value);
    throw std::invalid_argument("wayPointType \"" + name + "\" is not a point type");
}

// The authored part of a point's record; its position and rotation come from its object.
WayPointInfo WayPointInfoFrom(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::invalid_argument("info must be an object");
    // Every key is optional, so without this check a misspelling such as "bshift" would silently
    // leave bShift false. A new key must be added to this list as well as read below.
    for (const auto& [key, value] : j.items())
        if (key != "wayPointType" && key != "bShift" && key != "bAreaSpeedup" && key != "fSpeedRate" &&
            key != "nIndex")
            throw std::invalid_argument("info has no field \"" + key + "\"");
    WayPointInfo info;
    // When the key is absent, the type keeps whatever default WayPointInfo gives it.
    if (j.contains("wayPointType"))
        info.wayPointType = WayPointTypeFrom(j.at("wayPointType"));
    // The fallbacks in these reads apply only to a missing key; one that is present with null
    // still throws.
    info.bShift = j.value("bShift", false);
    info.bAreaSpeedup = j.value("bAreaSpeedup", false);
    info.fSpeedRate = j.value("fSpeedRate", 1.0f);
    info.nIndex = j.value("nIndex", 0);
    return info;
}

// The custom "info" entry parses the JSON first, then assigns the whole struct, so keys left out
// of the record end up at their defaults rather than keeping earlier values.
void RegisterPaths(engine::ComponentRegistry& registry) {
    registry.Register<WayPoint>("WayPoint")
        .Field("bUseCurve", &WayPoint::bUseCurve)
        .Field("curveResolution", &WayPoint::curveResolution)
        .Field("curveHeight", &WayPoint::curveHeight)
        .Field("bUseCustomCurveDirection", &WayPoint::bUseCustomCurveDirection)
        .Field("curveDirection", &WayPoint::curveDirection)
        .Custom<WayPointInfo>("info", WayPointInfoFrom, [](WayPoint& w, const WayPointInfo& info) { w.info = info; });
    registry.Register<BasePath>("BasePath");
    registry.Register<PathMover_Car>("PathMover_Car");
    registry.Register<PathMover_Customer>("PathMover_Customer");
}

// For Park, a plain Reference binds a GameObject pointer, while Reference with a type argument
// binds a pointer to that component. Run-time state such as curState and listCar is deliberately
// absent, so authored data cannot set it here.
void RegisterPark(engine::ComponentRegistry& registry) {
    registry.Register<Park>("Park")
        .Reference<WayPoint>("startPtTemplate", &Park::startPtTemplate)
        .Reference("transWayPtRoot_Start", &Park::transWayPtRoot_Start)
        .Reference("transCarRoot", &Park::transCarRoot)
        .Reference("transCustomerRoot", &Park::transCustomerRoot)
        .Reference("transReachGoldRoot", &Park::transReachGoldRoot)
        .Reference("transIdlePosRoot", &Park::transIdlePosRoot)
        .Reference("transAllBathsRoot", &Park::transAllBathsRoot)
        .Reference("trafficLightRoot", &Park::trafficLightRoot)
        .Reference("transDecoRoot_SpeedUpErea", &Park::transDecoRoot_SpeedUpErea)
        .Reference("transDecoRoot_Light", &Park::transDecoRoot_Light)
        .Reference("transDecoRoot_Cup", &Park::transDecoRoot_Cup)
        .Reference("transDecoRoot_Ball", &Park::transDecoRoot_Ball)
        .Reference("transDecoRoot_Statue", &Park::transDecoRoot_Statue)
        .Reference("goEffRoadBroken", &Park::goEffRoadBroken)
        .Property<std::string>("matRoad", [](Park& p, std::string path) { p.matRoad = engine::Material::Load(path); })
        .Property<std::string>("matLight", [](Park& p, std::string path) { p.matLight = engine::Material::Load(path); })
        .Reference<engine::TextMesh>("txtStation", &Park::txtStation)
        .Reference<BasePath>("pathDrive", &Park::pathDrive)
        .Reference<BasePath>("pathCustomer_InQueue", &Park::pathCustomer_InQueue)
        .Reference<BasePath>("pathCustomer_Leave", &Park::pathCustomer_Leave)
        .Reference<Robber>("robber", &Park::robber)
        .Reference<WayPoint>("waypoint_station", &Park::waypoint_station)
        .Colour("clrAmbient", &Park::clrAmbient)
        .Field("fAmbientClrIntensity", &Park::fAmbientClrIntensity)
        .Colour("clrRoadBroken", &Park::clrRoadBroken)
        .Reference("goShed", &Park::goShed);
    registry.Register<Car>("Car")
        .Reference("goShiftEff", &Car::goShiftEff)
        .Reference("goAreaSpeedUpEff", &Car::goAreaSpeedUpEff)
        .Reference("goManualSpeedUpEff", &Car::goManualSpeedUpEff)
        .Reference("goHead", &Car::goHead);
    registry.Register<Customer>("Customer").Reference("goSpeedUpEff", &Customer::goSpeedUpEff);
    registry.Register<Robber>("Robber")
        .Reference<engine::Animator>("anim", &Robber::anim)
        .Reference("sliderTime", &Robber::sliderTime);
}

// The fly bonus is registered by its own function, so its keys are not listed here.
void RegisterFeedback(engine::ComponentRegistry& registry) {
    RegisterFlyBonus(registry);
    registry.Register<ReachGold>("ReachGold")
        .Reference<engine::TextMesh>("txtGold", &ReachGold::txtGold)
        .Reference<engine::Animation>("anim", &ReachGold::anim);
    registry.Register<ClickEff>("ClickEff").Reference<engine::Animation>("anim", &ClickEff::anim);
}

// Some keys, such as "transCarRoot" and "clrAmbient", also appear under Park; each is bound to a
// member of its own class.
void RegisterGarage(engine::ComponentRegistry& registry) {
    registry.Register<Garage>("Garage")
        .Reference("transCarRoot", &Garage::transCarRoot)
        .Reference("transIdleInfoRoot", &Garage::transIdleInfoRoot)
        .Reference("transIdlePtRoot", &Garage::transIdlePtRoot)
        .Reference("transCopter", &Garage::transCopter)
        .Reference("transCopterCarRoot", &Garage::transCopterCarRoot)
        .Colour("clrAmbient", &Garage::clrAmbient)
        .Field("fAmbientIntensity", &Garage::fAmbientIntensity);
    registry.Register<IdleInfo>("IdleInfo")
        .Reference<engine::TextMesh>("txtLvl", &IdleInfo::txtLvl)
        .Reference<engine::TextMesh>("txtRate", &IdleInfo::txtRate);
}

}  // namespace

// The groups above have internal linkage, so this is their only way in from other source files; a
// new group has no effect until it is called here.
void RegisterParkComponents(engine::ComponentRegistry& registry) {
    RegisterPaths(registry);
    RegisterPark(registry);
    RegisterFeedback(registry);
    RegisterGarage(registry);
}
