#include "sim/AutoPlayer.h"

#include <array>
#include <cmath>

#include "config/ConfigDataMgr.h"
#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "park/FlyBonus.h"
#include "park/Park.h"
#include "park/Robber.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"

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

// The park's income estimate with one more level of `prop`, less the estimate now.
double IncomeGain(int32_t nParkID, eParkBaseProp prop) {
    GameDataMgr& data = GameDataMgr::Ins();
    const double now = data.GetParkIncomePerSec(nParkID);
    int32_t& level = LevelOf(*data.GetParkData(nParkID), prop);
    ++level;
    const double then = data.GetParkIncomePerSec(nParkID);
    --level;
    return then - now;
}

}  // namespace

AutoPlayer::AutoPlayer(std::function<void(const std::string&)> onMilestone) : onMilestone_(std::move(onMilestone)) {}

AutoPlayer::~AutoPlayer() = default;

std::optional<eParkBaseProp> AutoPlayer::ChooseUpgrade(const Park& park) {
    const int32_t id = park.ParkID();
    GameDataMgr& data = GameDataMgr::Ins();
    // A round sends as many cars as the station holds passengers.
    if (park.MaxCustomerCount_Station() < park.CarCountLvl() && Affordable(id, eParkBaseProp::Station))
        return eParkBaseProp::Station;
    std::optional<eParkBaseProp> best;
    double bestValue = 0.0;
    std::optional<eParkBaseProp> cheapest;
    double cheapestCost = 0.0;
    for (eParkBaseProp prop : kProps) {
        if (!Affordable(id, prop))
            continue;
        const double cost = data.GetParkPropLvlupCost(id, prop);
        const double value = IncomeGain(id, prop) / std::max(cost, 1.0);
        if (value > bestValue) {
            bestValue = value;
            best = prop;
        }
        if (!cheapest || cost < cheapestCost) {
            cheapest = prop;
            cheapestCost = cost;
        }
    }
    return best ? best : cheapest;
}

void AutoPlayer::Step(float dt) {
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.HasPlayerData() || !data.IsInited())
        return;
    Park* park = GameMgr::Ins().CurPark;
    if (park != nullptr && park->Inited() && park->gameObject().activeInHierarchy()) {
        HoldSpeedUps(*park, dt);
        TapRobber(*park, dt);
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
    if (flyBonus_ == nullptr) {
        engine::GameObject& object = engine::GameObject::Create("SimFlyBonus");
        flyBonus_ = &object.AddComponent<FlyBonus>();
    }
    if (flyBonus_->gameObject().activeSelf()) {
        bonusSeen_ += dt;
        if (bonusSeen_ >= kReactionSeconds && !flyBonus_->bFlyInOrAway) {
            flyBonus_->OnClickBonus();
            bonusSeen_ = 0.0f;
        }
        return;
    }
    bonusSeen_ = 0.0f;
    flyBonus_->fTimerFlyBonesNextShow -= dt;
    if (flyBonus_->fTimerFlyBonesNextShow > 0.0f || data.AccountLvl() <= kFlyBonusAccountLvl)
        return;
    engine::Random& random = engine::Engine::Current().random();
    if (random.Value() >= ConfigDataMgr::GlobalData()->flyBonusProb)
        return;
    eFlyBonusType type = eFlyBonusType::Gold_Large;
    if (data.FirstFlyBonus())
        type = random.Value() < 0.5f ? eFlyBonusType::Gold_Ad_Small : eFlyBonusType::Gold_Ad_Large;
    data.SetFirstFlyBonus(true);
    flyBonus_->Init(type);
}
