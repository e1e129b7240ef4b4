/*
 * Builds a PlayerData from a random generator, leaning towards values that tend to break a round
 * trip: integer limits, signed zeros, infinities, NaN, and the first and last tick. RandomRecord
 * fills the members one after another through small helpers, and the collections go through Churn,
 * which mixes additions with removals. The generator is the only source of variation, so the same
 * generator state gives the same record as long as the order of draws is kept.
 */
#include "RandomRecord.h"

#include <bit>
#include <limits>

namespace savetest {
namespace {

// The upper bound of Range is excluded, so the draw is 0 to 99 and a percent of 40 succeeds for 40
// of the 100 values.
bool Chance(engine::Random& rng, int percent) {
    return rng.Range(0, 100) < percent;
}

int32_t Int(engine::Random& rng) {
    static const int32_t kEdges[] = {0, 1, -1, INT32_MAX, INT32_MIN, 102, 10};
    // The bound 7 is the length of kEdges and must change with it. The other draws keep the low 32
    // bits, so negative numbers are as likely as the rest.
    if (Chance(rng, 40))
        return kEdges[rng.Range(0, 7)];
    return static_cast<int32_t>(rng.NextU64());
}

double Double(engine::Random& rng, bool allowNanPayloads) {
    using L = std::numeric_limits<double>;
    static const double kEdges[] = {
        0.0,           -0.0,   L::max(), L::lowest(), L::denorm_min(),       -L::denorm_min(), L::min(),
        1e300,         -1e300, 100.0,    0.1,         1.2345678901234568e21, L::infinity(),    -L::infinity(),
        L::quiet_NaN()};
    if (Chance(rng, 50))
        return kEdges[rng.Range(0, std::size(kEdges))];
    // Any bit pattern may come out, including NaNs with odd payloads. d != d holds only for NaN;
    // without allowNanPayloads these become the one standard NaN, for forms that cannot carry a
    // payload, such as the JSON text "NaN".
    double d = std::bit_cast<double>(rng.NextU64());
    if (d != d && !allowNanPayloads)
        return L::quiet_NaN();
    return d;
}

engine::DateTime Date(engine::Random& rng) {
    auto kind = static_cast<engine::DateTimeKind>(rng.Range(0, 3));
    int64_t ticks;
    // Draws 0 and 1 pick the two ends of the range; 2 and 3 both take the default, so half the
    // dates are random. The modulus is MaxTicks + 1 so that MaxTicks itself can be drawn.
    switch (rng.Range(0, 4)) {
        case 0:
            ticks = 0;
            break;
        case 1:
            ticks = engine::DateTime::MaxTicks;
            break;
        default:
            ticks =
                static_cast<int64_t>(rng.NextU64() % static_cast<uint64_t>(engine::DateTime::MaxTicks + 1));
    }
    return engine::DateTime(ticks, kind);
}

// Adds some entries and removes some again, so the order after removals is exercised.
template <class Add, class Remove>
void Churn(engine::Random& rng, Add add, Remove remove) {
    // Up to 8 additions and then up to 2 removals, with keys from -3 to 39. A key may be added
    // twice, and a removal may name a key that is not there.
    int adds = rng.Range(0, 9);
    for (int i = 0; i < adds; ++i)
        add(rng.Range(-3, 40));
    int removes = rng.Range(0, 3);
    for (int i = 0; i < removes; ++i)
        remove(rng.Range(-3, 40));
}

template <class V, class Make>
void FillMap(engine::Random& rng, OrderedMap<int32_t, V>& map, Make make) {
    // Uses Set because Churn can draw the same key again; the later value then replaces the
    // earlier one.
    Churn(
        rng, [&](int32_t key) { map.Set(key, make(key)); }, [&](int32_t key) { map.Remove(key); });
}

void FillSet(engine::Random& rng, OrderedSet<int32_t>& set) {
    Churn(
        rng, [&](int32_t key) { set.Add(key); }, [&](int32_t key) { set.Remove(key); });
}

ParkData Park(engine::Random& rng, int32_t id) {
    // The park's id is the map key it is stored under; the other numbers are free and may be
    // negative or extreme.
    ParkData park(id);
    park.nSpeedLvl = Int(rng);
    park.nIncomeLvl = Int(rng);
    park.nCarcountLvl = Int(rng);
    park.nStationLvl = Int(rng);
    park.nQueueLvl = Int(rng);
    park.nCustomerLvl = Int(rng);
    park.SpeedUpAreaLvl = Int(rng);
    park.nRoadLvl = Int(rng);
    FillMap(rng, park.dicDecorateLvl, [&](int32_t) { return Int(rng); });
    return park;
}

}  // namespace

// Each member is drawn in its own statement, which fixes the order of draws. Adding or moving one
// changes the values of the members after it for a given seed.
PlayerData RandomRecord(engine::Random& rng, bool allowNanPayloads) {
    PlayerData p;
    p.nVersion = Int(rng);
    p.lSaveVersion = static_cast<int64_t>(rng.NextU64());
    p.currentLanguage = Int(rng);
    p.bIsGameBGMOpen = Chance(rng, 50);
    p.bIsGameSoundOpen = Chance(rng, 50);
    p.bIsVibrateOpen = Chance(rng, 50);
    p.dbDiamond = Double(rng, allowNanPayloads);
    p.dbGold = Double(rng, allowNanPayloads);
    p.dbExp = Double(rng, allowNanPayloads);
    p.nAccountLvl = Int(rng);
    FillMap(rng, p.mDicGuideData, [&](int32_t) { return Chance(rng, 50); });
    FillMap(rng, p.dicOwnParkData, [&](int32_t id) { return Park(rng, id); });
    FillMap(rng, p.dicOwnCarData, [&](int32_t id) {
        CarData car(id);
        car.nLvl = Int(rng);
        return car;
    });
    FillSet(rng, p.UnlockParkIDs);
    FillSet(rng, p.UnlockCarIDs);
    p.dtDrawCarFree = Date(rng);
    p.dtOfflineTime = Date(rng);
    p.nAdGoldx2LookTimes = Int(rng);
    FillSet(rng, p.unlockFuncs);
    p.bParkUnlockShowed = Chance(rng, 50);
    p.bFirstFlyBonus = Chance(rng, 50);
    p.dateTimeLastSignin = Date(rng);
    p.nGarageAdFreeRemainTimes = Int(rng);
    p.nTurnTableAdFreeRemainTimes = Int(rng);
    p.bFirstManagerBuyed = Chance(rng, 50);
    p.bFirstExModeBuyed = Chance(rng, 50);
    p.bFirstTurnTableBuyed = Chance(rng, 50);
    p.bFirstEventBtnBuyed = Chance(rng, 50);
    p.nLookedAdCount = Int(rng);
    p.bGetAdTaskReward1 = Chance(rng, 50);
    p.bGetAdTaskReward2 = Chance(rng, 50);
    p.nSigninTotalDays = Int(rng);
    FillSet(rng, p.nSigninRewardGettedDays);
    return p;
}

}  // namespace savetest
