/*
 * Runs one park: passengers are created at an interval, queue up, enter the station, ride a car
 * and walk out, and a finished loop pays gold and experience. Each frame Update runs deferred
 * work, counts down departures, steps the round and then the breakdown timers. A passenger passes
 * from queCustomer_InQueue to queCustomer_InStation to queCustomer_InDrive. A car stays in listCar
 * and is also in listCar_InRound, in starting order, during a round. Init builds cars and spots
 * from the saved levels, and bInited_ holds back upgrades until then.
 */
#include "park/Park.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reactive/Scheduler.h"
#include "engine/tween/TweenService.h"
#include "engine/world/Material.h"
#include "engine/world/TextMesh.h"
#include "park/BasePath.h"
#include "park/Car.h"
#include "park/Customer.h"
#include "park/PathMover.h"
#include "park/ReachGold.h"
#include "park/Robber.h"
#include "park/WayPoint.h"
#include "services/GameSoundMgr.h"
#include "services/MsgMgr.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"
#include "services/VibrateController.h"
#include "ui/FormMgr.h"

namespace {

constexpr int32_t kBasicCarID = 1;
constexpr int32_t kReachSoundID = 4;
constexpr float kAtLoopEndProgress = 0.8f;
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace

// Looked up on each call, so the level getters follow an upgrade at once. The park's record has to
// exist by then.
const ParkData& Park::Data() const {
    return *std::as_const(GameDataMgr::Ins()).GetParkData(ParkID());
}

WayPointInfo Park::pt_Station() const {
    return waypoint_station != nullptr ? waypoint_station->Info() : WayPointInfo{};
}
int32_t Park::SpeedLvl() const {
    return GameDataMgr::Ins().ParkSpeedFactors(ParkID()).nSpeedLvl;
}
int32_t Park::IncomeLvl() const { return Data().nIncomeLvl; }
int32_t Park::CarCountLvl() const { return Data().nCarcountLvl; }
int32_t Park::StationLvl() const { return Data().nStationLvl; }
int32_t Park::QueueLvl() const { return Data().nQueueLvl; }
int32_t Park::CustomerLvl() const { return Data().nCustomerLvl; }

int32_t Park::MaxCustomerCount_Station() const {
    // Level 1 gives the base count and each further level one more: a base of 4 at level 3 makes
    // 6.
    return config_.baseStationCustomerMaxCount + StationLvl() - 1;
}

int32_t Park::MaxCustomerCount_Queue() const {
    return config_.baseQueueCustomerMaxCount + QueueLvl() - 1;
}

float Park::IntervalSecCreateCustomer() const {
    // Each level above the first takes 3% of the base: 10 s becomes 7 s at level 11. The lower
    // bound is needed because the formula alone would turn negative from level 35.
    const float seconds =
        config_.baseBornCustomerInterval * (1.0f - 0.03f * static_cast<float>(CustomerLvl() - 1));
    return std::max(seconds, kMinCustomerInterval);
}

// ---- Creation and start ------------------------------------------------------------------------

void Park::Awake() {
    ShowTrafficLight();
    Subscribe();
}

void Park::ShowTrafficLight() {
    if (trafficLightRoot == nullptr)
        return;
    for (const auto& child : trafficLightRoot->children())
        child->SetActive(!EndsWith(child->name(), "_disable"));
}

// Upgrades reach only the park on screen; a hidden park catches up when it is shown again
// (CatchUpWithLevels), so the hidden scene of an older road level never answers for its park.
void Park::Subscribe() {
    MsgMgr& bus = MsgMgr::Ins();
    // Wraps an action so that it runs only for this park's number, while the park is on screen and
    // after Init has built it.
    auto forThisShownPark = [this](auto action) {
        return [this, action](const int32_t& nParkID) {
            if (nParkID == ParkID() && isActiveAndEnabled() && bInited_)
                action();
        };
    };
    // The new spot and car come first, then the idle cars close up, so the added car takes part in
    // the move.
    subscriptions_.push_back(bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_CarCount, forThisShownPark([this] {
        AddACarCountAndIdlePt();
        CarsIdleToFrontIdlePt();
    })));
    subscriptions_.push_back(bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_Customer,
                                                    forThisShownPark([this] { IntervalCreateCustomer(); })));
    subscriptions_.push_back(bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_Decorate,
                                                    forThisShownPark([this] { UpdateDecorates(); })));
    // This one checks neither the park's number nor whether it is shown, so a hidden park swaps
    // its car too. Asking for more than one basic car means that one is left after the swap.
    subscriptions_.push_back(bus.Subscribe<int32_t>(GameMsg::Park_ReplaceOldCarWithNewCar, [this](const int32_t& id) {
        if (bInited_ && CarsWithID(kBasicCarID) > 1)
            ReplaceOldCarWithNewCar(id);
    }));
    subscriptions_.push_back(bus.Subscribe<ParkDecorateData>(
        GameMsg::Park_PlayGetDecorateAnim, [this](const ParkDecorateData& data) {
            if (data.first == ParkID() && isActiveAndEnabled())
                PlayDecorateAnim(data.second);
        }));
    subscriptions_.push_back(bus.Subscribe(GameMsg::Park_ShowRobberGuide, [this] {
        if (isActiveAndEnabled() && robber != nullptr) {
            robber->Init(this, true);
            ToolsMgr::ShowGuide(kRobberGuideStep, 0.0f);
        }
    }));
}

void Park::Start() {
    Init();
    // The watch covers the two values the text is made of. The direct call below fills the text
    // without waiting for a change.
    stationWatch_ = engine::Engine::Current().scheduler().ObserveEveryValueChanged(
        [this] { return std::pair(CurCustomerCount_Station(), StationLvl()); },
        [this](const std::pair<int32_t, int32_t>&) { ChangeStationText(); });
    ChangeStationText();
}

void Park::Init() {
    InitCars();
    IntervalCreateCustomer();
    InitDecorates();
    SetShown(transAllBathsRoot, false);
    // Set before the messages go out, so a listener that answers with an upgrade finds the park
    // ready.
    bInited_ = true;
    MsgMgr::Ins().Publish(GameMsg::Park_InitCompleted);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
    RefreshRoadBrokenTime();
}

void Park::OnEnable() {
    // Hiding the park can cut a road flash short, so the colour starts from white again. On the
    // first enable the cars do not exist yet, and Start builds them.
    SetRoadColour(kWhite);
    if (bInited_)
        CatchUpWithLevels();
}

void Park::CatchUpWithLevels() {
    // Remembered before the loop, which makes the condition false: 3 spots at level 5 get two
    // more, and then the idle cars close up once.
    const bool addedCars = static_cast<int32_t>(listPt_Idle.size()) < CarCountLvl();
    while (static_cast<int32_t>(listPt_Idle.size()) < CarCountLvl())
        AddACarCountAndIdlePt();
    if (addedCars)
        CarsIdleToFrontIdlePt();
    // Restarted only for a new interval, since a restart throws away the waiting time already
    // passed.
    if (intervalSeconds_ != IntervalSecCreateCustomer())
        IntervalCreateCustomer();
    UpdateDecorates();
}

// ---- Station text and light ----------------------------------------------------------------------

void Park::ChangeStationText() {
    strStation.clear();
    strStation += std::to_string(CurCustomerCount_Station());
    strStation += '/';
    strStation += std::to_string(MaxCustomerCount_Station());
    if (txtStation != nullptr)
        txtStation->text = strStation;
}

void Park::ChangeLight() {
    // Green while the station is closed to passengers and cars are leaving, red in the other two
    // states.
    clrLight_ = curState == eParkState::InRound_StopEnterStation ? kGreen : kRed;
    if (matLight != nullptr)
        matLight->color = clrLight_;
}

void Park::SetRoadColour(const glm::vec4& colour) {
    clrRoad_ = colour;
    if (matRoad != nullptr)
        matRoad->color = colour;
}

// ---- Cars and spots ------------------------------------------------------------------------------

void Park::InitCars() {
    for (int32_t i = 0; i < CarCountLvl(); ++i)
        AddACarCountAndIdlePt();
}

void Park::AddACarCountAndIdlePt() {
    // The count so far is the new spot's index. Spot 0 is the template itself, the later ones are
    // copies of it.
    const int32_t s = static_cast<int32_t>(listPt_Idle.size());
    WayPoint* spot = startPtTemplate;
    if (s > 0) {
        engine::GameObject& copy = engine::GameObject::Create(
            startPtTemplate->gameObject().name() + "_" + std::to_string(s), transWayPtRoot_Start);
        copy.transform().SetRotation(startPtTemplate->transform().rotation());
        // Spots fill row by row: with nRow = 3, spot 7 lies 1 row offset along x and 2 column
        // offsets along z from the template.
        copy.transform().SetPosition(startPtTemplate->transform().position() +
                                     glm::vec3(static_cast<float>(s % nRow) * fRowOffset, 0.0f,
                                               static_cast<float>(s / nRow) * fColOffset));
        spot = &copy.AddComponent<WayPoint>();
        spot->bUseCurve = startPtTemplate->bUseCurve;
        spot->info = startPtTemplate->info;
    }
    spot->Init();
    // Listed before the car is made, because the car is given only the index of its spot.
    listPt_Idle.push_back(spot->info);
    AddNewCar(s);
    // The ground markings are one resource named after the car-count level, so the old one is
    // removed and the whole set is loaded anew.
    if (transIdlePosRoot != nullptr) {
        for (const auto& child : transIdlePosRoot->children())
            engine::Destroy(*child);
        ResMgr::Ins().GetResourceInstantiate(std::to_string(CarCountLvl()), transIdlePosRoot, ResouceType::IdlePos);
    }
}

int32_t Park::CarsWithID(int32_t carID) const {
    return static_cast<int32_t>(
        std::count_if(listCar.begin(), listCar.end(), [carID](const Car* car) { return car->CarID() == carID; }));
}

void Park::AddNewCar(int32_t nIdlePosIndex) {
    const ConfigDataMgr& tables = ConfigDataMgr::Ins();
    const CarConfigData* carConfig = nullptr;
    std::string look;
    // The first car is the basic one, whatever else the player owns.
    if (listCar.empty()) {
        carConfig = tables.getCarConfigData(kBasicCarID);
        look = carConfig->templateName;
    } else {
        for (const auto& [carID, owned] : GameDataMgr::Ins().DicOwnCarData()) {
            // Takes the first owned model that no car of this park uses yet, so a special model is
            // not added twice. When all are in use, a basic car is added instead.
            if (carID != kBasicCarID && CarsWithID(carID) == 0) {
                carConfig = tables.getCarConfigData(carID);
                look = carConfig->templateName;
                break;
            }
        }
        if (carConfig == nullptr) {
            // The basic cars take the default looks in turn by their place in the line-up, so the
            // same record shows the same colours after every start.
            carConfig = tables.getCarConfigData(kBasicCarID);
            const auto& looks = ConfigDataMgr::GlobalData()->defaultCarTemplate;
            // The first car is not counted: as sixth car, with 5 already listed and 3 looks, it
            // gets look (5 - 1) % 3 = 1.
            look = looks.empty() ? carConfig->templateName : looks[(listCar.size() - 1) % looks.size()];
        }
    }
    engine::GameObject* object = ResMgr::Ins().GetInstantiateFromPool(look, transCarRoot, ResouceType::Car);
    if (object == nullptr)
        return;
    Car* car = object->GetComponent<Car>();
    if (car == nullptr)
        car = &object->AddComponent<Car>();
    // A pooled object may still carry the scale and turn of its last use.
    object->transform().SetLocalScale(glm::vec3(1.0f));
    object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->Init(this, carConfig, nIdlePosIndex);
    listCar.push_back(car);
    car->DoScaleEff();
}

// A car replaced while it is out on its round takes its pending departure with it, and the
// passenger it carries (not the oldest rider) walks out.
void Park::ReplaceOldCarWithNewCar(int32_t /*nNewCarID*/) {
    auto old = std::find_if(listCar.begin(), listCar.end(), [](const Car* c) { return c->CarID() == kBasicCarID; });
    if (old == listCar.end())
        return;
    Car* car = *old;
    // Taken off the list before the search below, so the spot it held counts as free for the new
    // car.
    listCar.erase(old);
    auto inRound = std::find(listCar_InRound.begin(), listCar_InRound.end(), car);
    if (inRound != listCar_InRound.end()) {
        listCar_InRound.erase(inRound);
        std::erase_if(departures_, [car](const Departure& d) { return d.car.lock().get() == car; });
        LeaveStationCustomer(*car);
    }
    // A drive that still waits for its fly item compares this pointer with its park and drops the
    // car when they differ.
    car->park = nullptr;
    WayPointInfo spot;
    // This is the lowest free spot, not necessarily the old car's. With none free, no new car is
    // added.
    const int32_t free = FindIdlePt(spot);
    if (free != -1)
        AddNewCar(free);
    engine::Destroy(car->gameObject());
}

Car* Park::GetCarInIdlePt(int32_t n) const {
    // A car sent on its round has index -1 and so matches no spot, which makes the spot free for
    // others.
    for (Car* car : listCar)
        if (car->nCurIdlePointIndex == n)
            return car;
    return nullptr;
}

// Only a car standing on its spot can leave: one still moving forward between spots waits.
Car* Park::GetFirstCarInStation() const {
    for (int32_t n = 0; n < static_cast<int32_t>(listPt_Idle.size()); ++n)
        if (Car* car = GetCarInIdlePt(n); car != nullptr && car->curState == eCarState::Idle)
            return car;
    return nullptr;
}

int32_t Park::FindIdlePt(WayPointInfo& info) const {
    for (int32_t n = 0; n < static_cast<int32_t>(listPt_Idle.size()); ++n) {
        if (GetCarInIdlePt(n) == nullptr) {
            info = listPt_Idle[static_cast<size_t>(n)];
            return n;
        }
    }
    // With all spots taken the caller gets -1 and a blank point with speed rate 0.
    info = WayPointInfo{};
    info.fSpeedRate = 0.0f;
    return -1;
}

int32_t Park::FindFrontIdlePt(WayPointInfo& info, int32_t nCurIdlePtIndex) const {
    int32_t found = -1;
    // Looks only at spots straight ahead, nRow apart, and keeps the one furthest forward. With
    // nRow = 3 a car on 7 checks 4 and then 1, and takes 1 if it is free even when 4 is occupied.
    // Without a free one, info stays untouched and -1 comes back.
    for (int32_t n = nCurIdlePtIndex; n - nRow >= 0;) {
        n -= nRow;
        if (GetCarInIdlePt(n) == nullptr) {
            found = n;
            info = listPt_Idle[static_cast<size_t>(n)];
        }
    }
    return found;
}

void Park::CarsIdleToFrontIdlePt() {
    // Goes from the lowest spot up, so the cars in front choose before those behind them.
    for (int32_t n = 0; n < static_cast<int32_t>(listPt_Idle.size()); ++n) {
        Car* car = GetCarInIdlePt(n);
        if (car != nullptr && car->curState == eCarState::Idle)
            car->FindFrontIdlePt();
    }
}

void Park::DoManualCarSpeedUp(bool bSpeedUp) {
    CarManulSpeedUpRate = bSpeedUp ? kCarManualSpeedUp : 1.0f;
    // The rate is stored for the park, while the effect is switched only on cars that are in the
    // round now.
    for (Car* car : listCar_InRound)
        car->DoManualSpeedUp(bSpeedUp);
}

void Park::DoManualCustomerSpeedUp(bool bSpeedUp) {
    CustomerSpeedUpRate = bSpeedUp ? kCustomerSpeedUp : 1.0f;
    for (Customer* customer : queCustomer_InQueue) {
        // Switching off reaches the whole queue, because a passenger that has stopped since may
        // still show the effect. Switching on skips those that stand.
        if (!bSpeedUp)
            customer->DoSpeedUp(false);
        else if (customer->IsMoving())
            customer->DoSpeedUp(true);
    }
}

// ---- Customers ---------------------------------------------------------------------------------

void Park::IntervalCreateCustomer() {
    // The old timer has to go first, or both would create passengers.
    dispInterval.Dispose();
    intervalSeconds_ = IntervalSecCreateCustomer();
    dispInterval = engine::Engine::Current().scheduler().Interval(intervalSeconds_, [this] {
        // The timer keeps ticking while the park is hidden or the queue is full. Such a tick is
        // lost, not made up for later.
        if (gameObject().activeInHierarchy() &&
            static_cast<int32_t>(queCustomer_InQueue.size()) < MaxCustomerCount_Queue())
            CreateCustomer();
    });
}

void Park::CreateCustomer() {
    const auto& configs = ConfigDataMgr::Ins().getAllCustomerConfigData();
    if (configs.empty())
        return;
    // The empty table was ruled out above, so there is at least one row to draw. The passenger
    // keeps a pointer to the row, not a copy.
    const auto& config =
        configs[static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int32_t>(configs.size())))];
    engine::GameObject* object =
        ResMgr::Ins().GetInstantiateFromPool(config.templateName, transCustomerRoot, ResouceType::Customer);
    if (object == nullptr)
        return;
    Customer* customer = object->GetComponent<Customer>();
    if (customer == nullptr)
        customer = &object->AddComponent<Customer>();
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    customer->Init(&config, this);
    customer->StartMoveToQueue();
    queCustomer_InQueue.push_back(customer);
    // Numbers run on without gaps in queue order, which lets QueuePlaceOf find a place by
    // subtraction.
    customer->queueNumber = queueJoined_++;
    ++nCustomersCreated;
}

size_t Park::QueuePlaceOf(const Customer& customer) const {
    // Number 12 after 9 departures from the queue is place 3. For a passenger that has left, the
    // unsigned subtraction wraps to a huge value and fails the size check, and the search below
    // then gives kNotQueued.
    const uint64_t place = customer.queueNumber - queueLeft_;
    if (place < queCustomer_InQueue.size() && queCustomer_InQueue[place] == &customer)
        return place;
    const auto at = std::find(queCustomer_InQueue.begin(), queCustomer_InQueue.end(), &customer);
    return at == queCustomer_InQueue.end() ? kNotQueued
                                           : static_cast<size_t>(at - queCustomer_InQueue.begin());
}

bool Park::EnterStationCustomer() {
    if (curState == eParkState::InRound_StopEnterStation ||
        CurCustomerCount_Station() >= MaxCustomerCount_Station() || queCustomer_InQueue.empty())
        return false;
    Customer* head = queCustomer_InQueue.front();
    // Only the head may enter, and only after it has stopped at the end of the queue. The others
    // wait behind it even if there is room.
    if (head->curState != eCustomerState::WaitEnterStation || head->IsMoving())
        return false;
    queCustomer_InQueue.pop_front();
    // Must go up with each removal from the front, or the subtraction in QueuePlaceOf no longer
    // hits and each lookup has to search.
    ++queueLeft_;
    // Listed as soon as it is sent, before it has arrived, so a departing car may pick it while it
    // is still walking.
    queCustomer_InStation.push_back(head);
    head->StartEnterStation();
    return true;
}

bool Park::LeaveStationCustomer() {
    if (queCustomer_InDrive.empty())
        return false;
    // Takes the rider that set off first, whichever car it rides. The overload below takes the
    // given car's own passenger.
    Customer* customer = queCustomer_InDrive.front();
    queCustomer_InDrive.pop_front();
    customer->StartLeaveStation();
    return true;
}

bool Park::LeaveStationCustomer(Car& car) {
    // Locked before the reset, which drops the car's only link to it. A car without a passenger,
    // or whose passenger is not in the drive list, gives false.
    auto rider = car.passenger.lock();
    car.passenger.reset();
    auto at = std::find(queCustomer_InDrive.begin(), queCustomer_InDrive.end(), rider.get());
    if (rider == nullptr || at == queCustomer_InDrive.end())
        return false;
    queCustomer_InDrive.erase(at);
    rider->StartLeaveStation();
    return true;
}

void Park::RestoreCustomer(Customer& customer) {
    // By now the passenger has been taken out of the drive list, so no list points to the object
    // that goes back to the pool.
    ++nCustomersServed;
    ResMgr::Ins().RecycleObj(customer.gameObject());
}

// ---- Round cycle -------------------------------------------------------------------------------

void Park::Update() {
    RunDeferred();
    const float dt = engine::Engine::Current().time().deltaTime();
    StepDepartures(dt);
    StepRound();
    StepBrokenTimers(dt);
}

void Park::RunDeferred() {
    if (deferred_.empty())
        return;
    // Moved out first, since an action may defer itself again and would then grow the very list
    // being walked. What is added now runs in the next frame.
    auto work = std::move(deferred_);
    deferred_.clear();
    for (auto& action : work)
        action();
}

void Park::StepRound() {
    switch (curState) {
    case eParkState::StopRound:
        // At most one passenger is admitted per frame. The round starts only when the station is
        // full.
        if (CurCustomerCount_Station() < MaxCustomerCount_Station())
            EnterStationCustomer();
        else
            StartRound();
        break;
    case eParkState::InRound_StopEnterStation: {
        // Nothing is in the round when no car stood ready or the last one was replaced. The front
        // and back taken below need at least one car.
        if (listCar_InRound.empty()) {
            curState = eParkState::StopRound;
            ChangeLight();
            break;
        }
        const PathMover* first = listCar_InRound.front()->pathMover();
        // The station opens again when the first car is past 80% of its path or the last one has
        // driven far enough, whichever happens earlier.
        if ((first != nullptr && first->CurProgress() > kAtLoopEndProgress) || listCar_InRound.back()->IsCarDriveFar())
            ChangeState(eParkState::InRound_EnterStation);
        break;
    }
    case eParkState::InRound_EnterStation:
        // The round ends when its cars are all parked. An empty list passes this test too, so a
        // round whose cars were replaced also ends.
        if (std::all_of(listCar_InRound.begin(), listCar_InRound.end(),
                        [](const Car* car) { return car->curState == eCarState::Idle; })) {
            listCar_InRound.clear();
            curState = eParkState::StopRound;
            ChangeLight();
        }
        break;
    }
}

const Car* Park::CarAheadOf(const Car& car) const {
    const auto it = std::find(listCar_InRound.begin(), listCar_InRound.end(), &car);
    // The first car of the round, and a car that is not in it, have nobody ahead.
    return it == listCar_InRound.end() || it == listCar_InRound.begin() ? nullptr : *(it - 1);
}

void Park::StartRound() {
    curState = eParkState::InRound_StopEnterStation;
    ChangeLight();
    const int32_t riders = CurCustomerCount_Station();
    engine::Random& random = engine::Engine::Current().random();
    for (int32_t i = 0; i < riders; ++i) {
        Car* car = GetFirstCarInStation();
        // With more riders than standing cars, the rest stay in the station for a later round.
        if (car == nullptr)
            break;
        // Frees the spot at once. The car still counts as idle until it drives, so without this
        // the next pass would pick the same car again.
        car->nCurIdlePointIndex = -1;
        listCar_InRound.push_back(car);
        const float r = random.Range(kDepartureSpacingMin, kDepartureSpacingMax);
        const float speed = car->Speed();
        // The spacing in world units becomes a delay: with r = 6 and speed 20 the third car (i =
        // 2) leaves after 0.6 s, the first without delay. A speed of 0 gives no delay instead of a
        // division by zero.
        departures_.push_back({engine::RefTo(*car), speed > 0.0f ? r * static_cast<float>(i) / speed : 0.0f});
    }
}

// Departures count down only while the park runs, so a hidden park sends nobody off.
void Park::StepDepartures(float dt) {
    for (size_t i = 0; i < departures_.size();) {
        Departure& d = departures_[i];
        d.remaining -= dt;
        if (d.remaining > 0.0f) {
            ++i;
            continue;
        }
        // Locked before the erase, because d refers to the element being removed. The index then
        // stays, as the next departure has moved into its place.
        auto car = d.car.lock();
        departures_.erase(departures_.begin() + static_cast<std::ptrdiff_t>(i));
        if (car != nullptr && car->park == this)
            Depart(*car);
    }
}

void Park::Depart(Car& car) {
    if (queCustomer_InStation.empty())
        return;
    Customer* rider = queCustomer_InStation.front();
    queCustomer_InStation.pop_front();
    queCustomer_InDrive.push_back(rider);
    // Remembered on the car, so that the right passenger walks out even when cars come back in
    // another order.
    car.passenger = engine::RefTo(*rider);
    // Shared by all copies of the continuation, so the car starts once however often it is called.
    auto called = std::make_shared<bool>(false);
    engine::ComponentRef<Car> carRef = engine::RefTo(car);
    std::function<void()> continuation = [this, self = engine::RefTo(*this), carRef, called] {
        // The weak reference is tested before the park is touched, because the fly item may finish
        // after the park is gone.
        if (*called || self.expired())
            return;
        *called = true;
        StartCarDrive(carRef);
    };
    // The car does not move yet; it starts when whoever receives this message calls the
    // continuation.
    MsgMgr::Ins().Publish(GameMsg::Main_FlyCustomerItem,
                          FlyCustomerItemData{ParkID(), car.gameObject().weak_from_this(), continuation});
}

// The continuation of the passenger's fly item: when the park is hidden meanwhile, the car leaves
// once it is shown again.
void Park::StartCarDrive(engine::ComponentRef<Car> carRef) {
    if (!isActiveAndEnabled()) {
        deferred_.push_back([this, carRef] { StartCarDrive(carRef); });
        return;
    }
    auto car = carRef.lock();
    // Checked again here, since the car may have been replaced or destroyed while the item was
    // flying.
    if (car == nullptr || car->park != this || car->pathMover() == nullptr)
        return;
    car->pathMover()->ChangePath(pathDrive);
    car->StartDrive();
}

void Park::ChangeState(eParkState state) {
    // Set first, because EnterStationCustomer refuses everyone while the state is still the closed
    // one.
    curState = state;
    if (state == eParkState::InRound_EnterStation) {
        EnterStationCustomer();
        CarsIdleToFrontIdlePt();
    }
    ChangeLight();
}

void Park::CarReach(Car& car) {
    GameSoundMgr::Ins().PlaySound(kReachSoundID);
    VibrateController::DoVibrate(10, 255);
    GameDataMgr& data = GameDataMgr::Ins();
    // The gold depends on the park and the car's model, the experience on the park alone.
    const double gold = data.GetParkGoldPerRound(ParkID(), car.CarID());
    const double exp = data.GetParkExpPerRound(ParkID());
    data.SetGold(data.Gold() + gold);
    data.SetExp(data.Exp() + exp);
    ++nRoundsPaid;
    dbGoldEarned += gold;
    dbExpEarned += exp;
    if (engine::Log::InfoShown())  // the line costs more to make than the round's sums
        engine::Log::Info("Park " + std::to_string(ParkID()) + ": car " + std::to_string(car.CarID()) +
                          " completed a round: +" + ToolsMgr::CountToKorM(gold) + " gold, +" +
                          ToolsMgr::CountToKorM(exp) + " experience");
    if (engine::GameObject* pop =
            ResMgr::Ins().GetInstantiateFromPool("ReachGold", transReachGoldRoot, ResouceType::TemplateItem)) {
        pop->transform().SetLocalPosition(glm::vec3(0.0f));
        // The payment above is already booked, so a missing pop-up costs only the display.
        if (auto* reachGold = pop->GetComponent<ReachGold>())
            reachGold->SetGold(gold);
    }
    // Sent after both sums are stored, so that listeners read the new totals.
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

// ---- Road breakdown ----------------------------------------------------------------------------

void Park::StepBrokenTimers(float dt) {
    // Both timers run only while the park updates, so a hidden park neither breaks down nor
    // repairs itself.
    if (timerNextBrokenEventShow > 0.0f)
        timerNextBrokenEventShow -= dt;
    if (timerNextAutoRepair > 0.0f)
        timerNextAutoRepair -= dt;
    GameDataMgr& data = GameDataMgr::Ins();
    const bool robberShown = robber != nullptr && robber->gameObject().activeSelf();
    // A robber already on screen or a road already broken holds back the next event, although the
    // timer has run out.
    if (timerNextBrokenEventShow <= 0.0f && !robberShown && !IsInBrokenState &&
        data.IsFuncUnlock(eFuncUnlock::RoadBroken)) {
        if (data.IsGuideDataShowed(kRobberGuideStep)) {
            // Until the robber guide has been shown, a tips form opens instead, and only with the
            // main form on top. Otherwise the timer stays at or below zero and the test is
            // repeated each frame.
            if (robber != nullptr)
                robber->Init(this, false);
        } else if (FormMgr::Ins().IsTopFormInStack("FormMain")) {
            FormMgr::Ins().pushPopForm("FormRobberTips", {});
        }
    }
    if (timerNextAutoRepair <= 0.0f && IsInBrokenState) {
        IsInBrokenState = false;
        // The wait for the next event starts at the repair, not at the breakdown.
        RefreshRoadBrokenTime();
    }
    SetShown(goEffRoadBroken, IsInBrokenState);
}

void Park::RefreshRoadBrokenTime() {
    timerNextBrokenEventShow = ConfigDataMgr::GlobalData()->roadBrokenIntervalSec;
}

void Park::EnterBrokenState(bool bBroken) {
    IsInBrokenState = bBroken;
    SetShown(goEffRoadBroken, bBroken);
    if (!bBroken) {
        RefreshRoadBrokenTime();
        return;
    }
    const bool repairGuideShown = GameDataMgr::Ins().IsGuideDataShowed(kRepairGuideStep);
    IsFirstBroken = !repairGuideShown;
    // Until the repair guide has been shown, the breakdown counts as the first one and lasts
    // kGuideRepairSeconds instead of the configured time.
    timerNextAutoRepair = repairGuideShown ? ConfigDataMgr::GlobalData()->roadBrokenTimeSec : kGuideRepairSeconds;
}

void Park::DoPlayBrokenEff() {
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    auto get = [this] { return clrRoad_; };
    auto set = [this](glm::vec4 c) { SetRoadColour(c); };
    // One flash takes 0.3 s, half to the broken colour and half back to white. It starts from the
    // current colour, so a flash begun during another does not jump.
    engine::Sequence flash = tweens.CreateSequence();
    flash.Append(tweens.To(get, set, clrRoadBroken, 0.15f).SetEase(engine::Ease::Linear))
        .Append(tweens.To(get, set, kWhite, 0.15f).SetEase(engine::Ease::Linear));
    flash.SetTarget(*this);
}
