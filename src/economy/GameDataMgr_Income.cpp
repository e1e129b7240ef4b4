// Gold and experience per car round, car speed and the income estimate. Read-only.
//
// Rates, speeds and factors are floats and are computed in floats, step by step, as the numbers
// players see were always computed; only gold amounts are doubles.
#include <cmath>
#include <string>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"

namespace {

// Taken as a float on purpose: the estimate divides by 1.9500000476837158.
constexpr float kRoundSeconds = 1.95f;

}  // namespace

// Collects what is the same for all cars of a park, so GetParkIncomePerSec looks it up once and
// not again for each slot.
GameDataMgr::GoldFactors GameDataMgr::ParkGoldFactors(int32_t nParkID) const {
    GoldFactors factors;
    factors.carBaseIncome = ParkLvlRow(nParkID, OwnedPark(nParkID).nIncomeLvl).carBaseIncome;
    factors.boost = IsInAdGoldx2() ? 2.0f : 1.0f;
    // The rates are shares on top of 1: Cup 0.2 and Statue 0.1 give a factor of 1.3. Float sums
    // depend on their order, so moving the 1.0 could change the last digits.
    factors.decorate = (GetParkDecorateParam(nParkID, eDecorateType::Cup) +
                        GetParkDecorateParam(nParkID, eDecorateType::Statue)) +
                       1.0f;
    return factors;
}

// The factors of a park not yet kept for this frame (or of a run without an engine).
GameDataMgr::SpeedFactors GameDataMgr::KeepParkSpeedFactors(int32_t nParkID) const {
    // Without an engine there is no frame count to tell when kept factors grow old, so they are
    // worked out on each call.
    if (!engine::Engine::HasCurrent())
        return WorkOutParkSpeedFactors(nParkID);
    // Called for its effect: it drops what an older frame kept, so the pair added below belongs to
    // the current frame.
    KeptForThisFrame();
    const SpeedFactors factors = WorkOutParkSpeedFactors(nParkID);
    keptSpeeds_.parks.emplace_back(nParkID, factors);
    return factors;
}

GameDataMgr::KeptSpeeds& GameDataMgr::KeptForThisFrame() const {
    // Only the first use in a new frame clears and stamps the store; later uses in that frame find
    // it filled.
    if (!keptSpeeds_.IsOfThisFrame()) {
        engine::Engine& running = engine::Engine::Current();
        ForgetSpeeds();
        keptSpeeds_.engine = &running;
        keptSpeeds_.frame = running.time().frameCount();
    }
    return keptSpeeds_;
}

// Must follow a change to anything the speed factors are built from, as in DoAddParkDecorateLvl.
// The engine and frame stamp stay, so the store fills again within the same frame.
void GameDataMgr::ForgetSpeeds() const {
    keptSpeeds_.speedx2.reset();
    keptSpeeds_.parks.clear();
}

GameDataMgr::SpeedFactors GameDataMgr::WorkOutParkSpeedFactors(int32_t nParkID) const {
    SpeedFactors factors;
    factors.nSpeedLvl = OwnedPark(nParkID).nSpeedLvl;
    factors.boost = IsInEventAd_Speedx2() ? 2.0f : 1.0f;
    factors.decorate = (GetParkDecorateParam(nParkID, eDecorateType::Light) +
                        GetParkDecorateParam(nParkID, eDecorateType::Ball)) +
                       1.0f;
    return factors;
}

double GameDataMgr::GoldPerRound(const GoldFactors& factors, int32_t nCarID) const {
    // The three rates are multiplied as floats and widened only afterwards. A base income of 100
    // with boost 2, car rate 1.5 and decoration factor 1.25 gives 100 * 3.75 = 375.
    const float factor = factors.boost * GetCarGoldRate(nCarID) * factors.decorate;
    return factors.carBaseIncome * static_cast<double>(factor);
}

float GameDataMgr::CarSpeed(const SpeedFactors& factors, int32_t nCarID) const {
    // Speed level 1 adds nothing and each further level adds 2. A base of 10 at level 4 gives 16,
    // and with boost 2 and decoration factor 1.5 the speed is 48.
    const float base = CarRow(nCarID).baseSpeed + static_cast<float>((factors.nSpeedLvl - 1) * 2);
    return factors.decorate * (factors.boost * base);
}

float GameDataMgr::GetCarGoldRate(int32_t nCarID) const {
    const float baseGoldRate = CarRow(nCarID).baseGoldRate;
    const CarData* owned = playerData_->dicOwnCarData.Find(nCarID);
    if (owned == nullptr)
        return baseGoldRate;
    // Level 1 earns the plain base rate, the same as a car not owned, and each further level adds
    // 0.1: base 1.0 at level 4 gives 1.3.
    return baseGoldRate + static_cast<float>(owned->nLvl - 1) * 0.1f;
}

double GameDataMgr::GetParkGoldPerRound(int32_t nParkID, int32_t nReachCarID) const {
    return GoldPerRound(ParkGoldFactors(nParkID), nReachCarID);
}

double GameDataMgr::GetParkExpPerRound(int32_t nParkID) const {
    const int32_t boost = IsInEventAd_Expx2() ? 2 : 1;
    // Each park is worth a thousand times the one before: park 1 scales by 1, park 2 by 1000, park
    // 3 by 1000000. The power is taken in double and then rounded to float.
    const float parkScale = static_cast<float>(std::pow(1000.0, static_cast<double>(nParkID - 1)));
    return static_cast<float>(boost * Global().carBaseGetExp) * parkScale;
}

// The bare share without the 1 that ParkGoldFactors adds, so a park without these decorations
// gives 0.
float GameDataMgr::GetDecorateGoldRate(int32_t nParkID) const {
    return GetParkDecorateParam(nParkID, eDecorateType::Cup) +
           GetParkDecorateParam(nParkID, eDecorateType::Statue);
}

float GameDataMgr::GetCarCurSpeed(int32_t nParkID, int32_t nCarID) const {
    return CarSpeed(ParkSpeedFactors(nParkID), nCarID);
}

float GameDataMgr::GetDecorateSpeedUpRate(int32_t nParkID) const {
    return GetParkDecorateParam(nParkID, eDecorateType::Light) +
           GetParkDecorateParam(nParkID, eDecorateType::Ball);
}

double GameDataMgr::GetParkIncomePerSec(int32_t nParkID) const {
    const ParkData& park = OwnedPark(nParkID);
    const int32_t slots = park.nCarcountLvl;
    // Whole-number division: car-count level 4 and queue level 3 give 3. With both levels at least
    // 1, as ClampLevelsToTables leaves them, d cannot be 0, which matters because the income is
    // divided by it.
    const int32_t d = (park.nCarcountLvl + park.nQueueLvl) / 2;
    const GoldFactors gold = ParkGoldFactors(nParkID);
    const SpeedFactors speed = ParkSpeedFactors(nParkID);
    const auto& cars = playerData_->dicOwnCarData;

    // Slot i drives the i-th car acquired, or the first car when the player has fewer cars.
    double income = 0.0;
    auto car = cars.begin();
    for (int32_t slot = 0; slot < slots; ++slot) {
        // With three cars and five slots, slots 0 to 2 take the three cars and slots 3 and 4
        // repeat the first. This needs at least one owned car as soon as there is a slot.
        const int32_t nCarID = car != cars.end() ? car->first : cars.begin()->first;
        if (car != cars.end())
            ++car;
        const double carSpeed = static_cast<double>(CarSpeed(speed, nCarID));
        // 100 gold per round at speed 3.9 with d = 2 gives about 100 * 3.9 / 1.95 / 2 = 100 per
        // second.
        income += GoldPerRound(gold, nCarID) * carSpeed / static_cast<double>(kRoundSeconds) /
                  static_cast<double>(d);
    }
    return income;
}

double GameDataMgr::GetAllParkIncomePerSec() const {
    double income = 0.0;
    for (const auto& [nParkID, park] : playerData_->dicOwnParkData)
        income += GetParkIncomePerSec(nParkID);
    return income;
}

const CarConfigData& GameDataMgr::CarRow(int32_t nCarID) const {
    return RequireFirstRow(
        *Round().cars, [&](const CarConfigData& row) { return row.ID == nCarID; },
        [&] { return "CarConfig car " + std::to_string(nCarID); });
}

// The level is matched by its value and not used as an index, so levels in the table may start
// anywhere or have gaps.
const ParkLvlConfigData& GameDataMgr::ParkLvlRow(int32_t nParkID, int32_t nLvl) const {
    return RequireFirstRow(
        *Round().parkLvls,
        [&](const ParkLvlConfigData& row) { return row.parkID == nParkID && row.lvl == nLvl; },
        [&] { return "ParkLvlConfig park " + std::to_string(nParkID) + " level " + std::to_string(nLvl); });
}
