#include "sim/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "park/BasePath.h"
#include "park/Car.h"
#include "park/FlyBonus.h"
#include "park/Park.h"
#include "park/Robber.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "sim/ParkThroughput.h"

namespace {

constexpr std::array kProps{eParkBaseProp::Speed,   eParkBaseProp::Income, eParkBaseProp::CarCount,
                            eParkBaseProp::Station, eParkBaseProp::Queue,  eParkBaseProp::Customer};
constexpr int kMostBuysPerDecision = 50;
constexpr int32_t kFlyBonusAccountLvl = 3;

int32_t& LevelOf(ParkData& park, eParkBaseProp prop) {
    switch (prop) {
    case eParkBaseProp::Speed: return park.nSpeedLvl;
    case eParkBaseProp::Income: return park.nIncomeLvl;
    case eParkBaseProp::CarCount: return park.nCarcountLvl;
    case eParkBaseProp::Station: return park.nStationLvl;
    case eParkBaseProp::Queue: return park.nQueueLvl;
    case eParkBaseProp::Customer: return park.nCustomerLvl;
    }
    return park.nSpeedLvl;
}

// The upgrade buttons the main screen shows: the car count at once, the others once unlocked.
bool Offered(eParkBaseProp prop) {
    const GameDataMgr& data = GameDataMgr::Ins();
    switch (prop) {
    case eParkBaseProp::CarCount: return true;
    case eParkBaseProp::Speed:
    case eParkBaseProp::Income: return data.IsFuncUnlock(eFuncUnlock::AllPropLvlupBtn);
    default: return data.IsFuncUnlock(eFuncUnlock::StationBtn);
    }
}

bool Affordable(int32_t nParkID, eParkBaseProp prop) {
    return Offered(prop) && GameDataMgr::Ins().IsParkPropCanLvlup(nParkID, prop) == eResultType::Success;
}

// The length of the road the cars drive in a round.
float LoopLength(const Park& park) {
    if (park.pathDrive == nullptr)
        return 0.0f;
    const auto& points = park.pathDrive->Positions();
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    return length;
}

// The park as its levels make it now, its cars' mean speed and pay included.
ParkSituation SituationOf(const Park& park, float loopLength) {
    GameDataMgr& data = GameDataMgr::Ins();
    ParkSituation situation;
    situation.cars = park.CarCountLvl();
    situation.stationPlaces = park.MaxCustomerCount_Station();
    situation.queuePlaces = park.MaxCustomerCount_Queue();
    situation.customerInterval = park.IntervalSecCreateCustomer();
    double speed = 0.0;
    double gold = 0.0;
    for (const Car* car : park.listCar) {
        speed += data.GetCarCurSpeed(park.ParkID(), car->CarID());
        gold += data.GetParkGoldPerRound(park.ParkID(), car->CarID());
    }
    const double cars = static_cast<double>(std::max<size_t>(park.listCar.size(), 1));
    speed = std::max(speed / cars, 1e-3);
    situation.goldPerRound = gold / cars;
    const double spacing = 0.5 * (Park::kDepartureSpacingMin + Park::kDepartureSpacingMax);
    const int riders = std::max(1, std::min(situation.cars, situation.stationPlaces));
    situation.loopSeconds = (loopLength + spacing * (riders - 1)) / speed;
    return situation;
}

// The park with one more level of `prop`.
// Each change goes through the record's own access, which forgets the speeds worked out before it.
ParkSituation SituationAfter(const Park& park, float loopLength, eParkBaseProp prop) {
    GameDataMgr& data = GameDataMgr::Ins();
    ++LevelOf(*data.GetParkData(park.ParkID()), prop);
    const ParkSituation after = SituationOf(park, loopLength);
    --LevelOf(*data.GetParkData(park.ParkID()), prop);
    return after;
}

}  // namespace

AutoPlayer::AutoPlayer(std::function<void(const std::string&)> onMilestone) : onMilestone_(std::move(onMilestone)) {}

AutoPlayer::~AutoPlayer() = default;

std::optional<eParkBaseProp> AutoPlayer::ChooseUpgrade(const Park& park) const {
    const int32_t id = park.ParkID();
    GameDataMgr& data = GameDataMgr::Ins();
    // A round sends as many cars as the station holds passengers.
    if (park.MaxCustomerCount_Station() < park.CarCountLvl() && Affordable(id, eParkBaseProp::Station))
        return eParkBaseProp::Station;
    const float loopLength = LoopLengthSeen(park);
    std::vector<UpgradeOption> options;
    for (eParkBaseProp prop : kProps) {
        if (!Affordable(id, prop))
            continue;
        UpgradeOption option{prop, SituationAfter(park, loopLength, prop), data.GetParkPropLvlupCost(id, prop)};
        // A new car rides only with a station place for its passenger, bought next.
        if (prop == eParkBaseProp::CarCount && option.after.stationPlaces < option.after.cars) {
            option.after.stationPlaces = option.after.cars;
            option.cost += data.GetParkPropLvlupCost(id, eParkBaseProp::Station);
        }
        options.push_back(option);
    }
    return BestUpgrade(SituationOf(park, loopLength), options);
}

// The road stretched by how much longer the last round took than the road alone suggests: the cars
// also wait at the start, slow down off the loop and park again.
float AutoPlayer::LoopLengthSeen(const Park& park) const {
    const float road = LoopLength(park);
    if (roundPark_ != park.ParkID() || lastRoundSeconds_ <= 0.0f)
        return road;
    const ParkSituation now = SituationOf(park, road);
    const double seconds = static_cast<double>(lastRoundSeconds_);
    return std::max(road, static_cast<float>(road * seconds / std::max(now.loopSeconds, 1e-3)));
}

// Times the rounds: from the cars' departure until all are back.
void AutoPlayer::WatchRounds(const Park& park, float dt) {
    if (roundPark_ != park.ParkID()) {
        roundPark_ = park.ParkID();
        roundSeconds_ = 0.0f;
        lastRoundSeconds_ = 0.0f;
    }
    if (park.curState != eParkState::StopRound) {
        roundSeconds_ += dt;
    } else if (roundSeconds_ > 0.0f) {
        lastRoundSeconds_ = roundSeconds_;
        roundSeconds_ = 0.0f;
    }
}

void AutoPlayer::Step(float dt) {
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.HasPlayerData() || !data.IsInited())
        return;
    Park* park = GameMgr::Ins().CurPark;
    if (park != nullptr && park->Inited() && park->gameObject().activeInHierarchy()) {
        HoldSpeedUps(*park, dt);
        TapRobber(*park, dt);
        WatchRounds(*park, dt);
    }
    PlayFlyBonus(dt);
    decisionTimer_ += dt;
    if (decisionTimer_ < kDecisionSeconds)
        return;
    decisionTimer_ = 0.0f;
    LevelUpAccount();
    MoveToNewPark();
    DrawFreeCar();
    park = GameMgr::Ins().CurPark;
    if (park != nullptr && park->Inited() && park->gameObject().activeInHierarchy()) {
        TakeDecorations(*park);
        BuyUpgrades(*park);
    }
}

// The main screen sets both speed-ups every frame from the buttons held: this player holds the cars'
// button half of the time and the passengers' a third of it, in a ten-second rhythm.
void AutoPlayer::HoldSpeedUps(Park& park, float dt) {
    constexpr float kRhythm = 10.0f;
    constexpr float kCarsHeld = 0.5f;
    constexpr float kCustomersHeld = 0.3f;
    rhythm_ = std::fmod(rhythm_ + dt, kRhythm);
    park.DoManualCarSpeedUp(rhythm_ < kCarsHeld * kRhythm);
    park.DoManualCustomerSpeedUp(rhythm_ < kCustomersHeld * kRhythm);
}

// The garage's free draw, whenever one is ready; a new car takes a basic car's place on the road.
void AutoPlayer::DrawFreeCar() {
    GameDataMgr& data = GameDataMgr::Ins();
    if (data.IsFuncUnlock(eFuncUnlock::GarageBtn) && data.CanDrawFreeNow())
        data.DrawCarFree();
}

// Decoration levels cost nothing: the station screen offers each one the account level allows.
void AutoPlayer::TakeDecorations(Park& park) {
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.IsFuncUnlock(eFuncUnlock::StationBtn))
        return;
    bool changed = false;
    for (eDecorateType type : {eDecorateType::SpeedUpArea, eDecorateType::Light, eDecorateType::Cup,
                               eDecorateType::Ball, eDecorateType::Statue})
        while (data.IsParkDecorateCanLvlup(park.ParkID(), type) &&
               data.DoAddParkDecorateLvl(park.ParkID(), type) == eResultType::Success)
            changed = true;
    if (changed)
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Decorate, park.ParkID());
}

void AutoPlayer::LevelUpAccount() {
    GameDataMgr& data = GameDataMgr::Ins();
    while (data.DoAccountLvlup())
        onMilestone_("account level " + std::to_string(data.AccountLvl()));
}

void AutoPlayer::MoveToNewPark() {
    GameDataMgr& data = GameDataMgr::Ins();
    GameMgr& world = GameMgr::Ins();
    if (world.CurPark == nullptr || !world.PendingScenes().empty())
        return;
    for (const ParkConfigData& config : ConfigDataMgr::Ins().getAllParkConfigData()) {
        if (!data.IsParkNew(config.ID))
            continue;
        if (parksSeen_.insert(config.ID).second)
            onMilestone_("park " + std::to_string(config.ID) + " opens");
        // The park list is reached through the map button.
        if (config.ID > world.CurPark->ParkID() && data.IsFuncUnlock(eFuncUnlock::MapBtn)) {
            world.LoadPark(config.ID, GameMgr::kCurrentRoadLvl);
            return;
        }
    }
}

void AutoPlayer::BuyUpgrades(Park& park) {
    GameDataMgr& data = GameDataMgr::Ins();
    for (int i = 0; i < kMostBuysPerDecision; ++i) {
        const auto prop = ChooseUpgrade(park);
        if (!prop)
            return;
        const double cost = data.GetParkPropLvlupCost(park.ParkID(), *prop);
        if (data.DoParkLvlup(park.ParkID(), *prop, false) != eResultType::Success)
            return;
        goldSpent_ += cost;
        ++upgradesBought_;
        AnnounceUpgrade(park, *prop);
    }
}

// What the upgrade buttons do after a successful purchase.
void AutoPlayer::AnnounceUpgrade(Park& park, eParkBaseProp prop) {

    switch (prop) {
    case eParkBaseProp::CarCount:
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, park.ParkID());
        ToolsMgr::CheckFuncUnlock();
        GameDataMgr::Ins().UnlockFuncsOfCarCountLvl(park.CarCountLvl());
        if (park.ParkID() == 1)
            onMilestone_("park 1 car count " + std::to_string(park.CarCountLvl()));
        break;
    case eParkBaseProp::Station:
        park.EnterStationCustomer();
        break;
    case eParkBaseProp::Customer:
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Customer, park.ParkID());
        break;
    default:
        break;
    }
}

// A robber is tapped away after the player's reaction time; a broken road whose repair is free is
// repaired at once, another one waits for its self-repair (the paid repair needs a video).
void AutoPlayer::TapRobber(Park& park, float dt) {
    if (park.IsInBrokenState && park.IsFirstBroken)
        park.EnterBrokenState(false);
    Robber* robber = park.robber;
    if (robber == nullptr || !robber->gameObject().activeSelf()) {
        robberSeen_ = 0.0f;
        return;
    }
    robberSeen_ += dt;
    if (robberSeen_ >= kReactionSeconds) {
        robber->OnClick();
        robberSeen_ = 0.0f;
    }
}

// The main screen's part of the fly bonus: it counts the wait down while the bonus is away and
// starts one by chance; the player taps it after its reaction time.
void AutoPlayer::PlayFlyBonus(float dt) {
    GameDataMgr& data = GameDataMgr::Ins();
    std::shared_ptr<FlyBonus> flyBonus = flyBonus_.lock();
    if (flyBonus == nullptr || flyBonus->destroyed()) {
        engine::GameObject& object = engine::GameObject::Create("SimFlyBonus");
        flyBonus_ = engine::RefTo(object.AddComponent<FlyBonus>());
        flyBonus = flyBonus_.lock();
    }
    if (flyBonus->gameObject().activeSelf()) {
        bonusSeen_ += dt;
        if (bonusSeen_ >= kReactionSeconds && !flyBonus->bFlyInOrAway) {
            flyBonus->OnClickBonus();
            bonusSeen_ = 0.0f;
        }
        return;
    }
    bonusSeen_ = 0.0f;
    flyBonus->fTimerFlyBonesNextShow -= dt;
    if (flyBonus->fTimerFlyBonesNextShow > 0.0f || data.AccountLvl() <= kFlyBonusAccountLvl)
        return;
    engine::Random& random = engine::Engine::Current().random();
    if (random.Value() >= ConfigDataMgr::GlobalData()->flyBonusProb)
        return;
    eFlyBonusType type = eFlyBonusType::Gold_Large;
    if (data.FirstFlyBonus())
        type = random.Value() < 0.5f ? eFlyBonusType::Gold_Ad_Small : eFlyBonusType::Gold_Ad_Large;
    data.SetFirstFlyBonus(true);
    flyBonus->Init(type);
}
