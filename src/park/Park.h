#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameEnums.h"
#include "config/ParkConfigDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Subscription.h"
#include "park/WayPointInfo.h"

class BasePath;
class Car;
class Customer;
class Robber;
class WayPoint;
class ParkData;
namespace engine {
class Material;
class TextMesh;
}  // namespace engine

enum class eParkState : int32_t {
    StopRound = 0,                 // no round: passengers fill the station
    InRound_StopEnterStation = 1,  // cars are leaving; nobody may enter the station
    InRound_EnterStation = 2,      // the leaving cars are far; the station fills again
};

// The root of one park scene: its cars and passengers, the round cycle, the parking spots, the
// station's light and text, the player's manual speed-ups, the road-breakdown timers and the
// decorations. While hidden it stays frozen: nothing moves, pays or is created.
class Park : public engine::Component {
public:
    static constexpr int32_t nRow = 6;
    static constexpr float fRowOffset = 2.65f;
    static constexpr float fColOffset = 5.2f;
    static constexpr float kCarManualSpeedUp = 1.8f;
    static constexpr float kCustomerSpeedUp = 1.5f;
    static constexpr float kBrokenSpeedRate = 0.5f;
    static constexpr float kMinCustomerInterval = 0.1f;
    static constexpr float kDepartureSpacingMin = 7.2f;
    static constexpr float kDepartureSpacingMax = 8.2f;
    static constexpr float kGuideRepairSeconds = 2000.0f;
    static constexpr int32_t kRobberGuideStep = 801;
    static constexpr int32_t kRepairGuideStep = 901;

    // Authored in the scene.
    WayPoint* startPtTemplate = nullptr;
    engine::GameObject* transWayPtRoot_Start = nullptr;
    engine::GameObject* transCarRoot = nullptr;
    engine::GameObject* transCustomerRoot = nullptr;
    engine::GameObject* transReachGoldRoot = nullptr;
    engine::GameObject* transIdlePosRoot = nullptr;
    engine::GameObject* transAllBathsRoot = nullptr;
    engine::GameObject* trafficLightRoot = nullptr;
    engine::GameObject* transDecoRoot_SpeedUpErea = nullptr;
    engine::GameObject* transDecoRoot_Light = nullptr;
    engine::GameObject* transDecoRoot_Cup = nullptr;
    engine::GameObject* transDecoRoot_Ball = nullptr;
    engine::GameObject* transDecoRoot_Statue = nullptr;
    engine::GameObject* goEffRoadBroken = nullptr;
    std::shared_ptr<engine::Material> matRoad;
    std::shared_ptr<engine::Material> matLight;
    BasePath* pathDrive = nullptr;
    BasePath* pathCustomer_InQueue = nullptr;
    BasePath* pathCustomer_Leave = nullptr;
    engine::TextMesh* txtStation = nullptr;
    Robber* robber = nullptr;
    WayPoint* waypoint_station = nullptr;
    glm::vec4 clrAmbient{1.0f};
    float fAmbientClrIntensity = 0.0f;
    glm::vec4 clrRoadBroken{1.0f, 0.0f, 0.0f, 1.0f};
    engine::GameObject* goShed = nullptr;

    // Run time.
    eParkState curState = eParkState::StopRound;
    std::vector<WayPointInfo> listPt_Idle;
    std::vector<Car*> listCar;
    std::vector<Car*> listCar_InRound;
    std::deque<Customer*> queCustomer_InQueue;
    // Where the passenger stands in the queue (0 at its head), or kNotQueued.
    static constexpr size_t kNotQueued = SIZE_MAX;
    size_t QueuePlaceOf(const Customer& customer) const;
    std::deque<Customer*> queCustomer_InStation;
    std::deque<Customer*> queCustomer_InDrive;
    float CarManulSpeedUpRate = 1.0f;
    float CustomerSpeedUpRate = 1.0f;
    bool IsInBrokenState = false;
    bool IsFirstBroken = false;
    float timerNextBrokenEventShow = 0.0f;
    float timerNextAutoRepair = 0.0f;
    engine::Subscription dispInterval;
    std::string strStation;
    std::map<int32_t, std::vector<engine::GameObject*>> dicDecorates;
    // Counted for the simulator's summary and the soak's checks.
    int64_t nRoundsPaid = 0;
    int64_t nCustomersCreated = 0;
    int64_t nCustomersServed = 0;
    double dbGoldEarned = 0.0;
    double dbExpEarned = 0.0;

    const ParkConfigData& config() const { return config_; }
    void SetConfig(const ParkConfigData& parkConfig) { config_ = parkConfig; }
    int32_t ParkID() const { return config_.ID; }

    WayPointInfo pt_Station() const;
    int32_t SpeedLvl() const;
    int32_t IncomeLvl() const;
    int32_t CarCountLvl() const;
    int32_t StationLvl() const;
    int32_t QueueLvl() const;
    int32_t CustomerLvl() const;
    int32_t CurCustomerCount_Station() const { return static_cast<int32_t>(queCustomer_InStation.size()); }
    int32_t MaxCustomerCount_Station() const;
    int32_t MaxCustomerCount_Queue() const;
    float IntervalSecCreateCustomer() const;
    float BrokenSpeedRate() const { return IsInBrokenState ? kBrokenSpeedRate : 1.0f; }

    bool EnterStationCustomer();
    // The oldest riding passenger walks out; false when nobody rides.
    bool LeaveStationCustomer();
    // This car's own passenger walks out; false when it carries nobody.
    bool LeaveStationCustomer(Car& car);
    void RestoreCustomer(Customer& customer);
    void CarReach(Car& car);
    void CarsIdleToFrontIdlePt();
    Car* GetFirstCarInStation() const;
    // The car that left just before `car` in the current round, or nullptr.
    const Car* CarAheadOf(const Car& car) const;
    Car* GetCarInIdlePt(int32_t n) const;
    int32_t FindIdlePt(WayPointInfo& info) const;
    int32_t FindFrontIdlePt(WayPointInfo& info, int32_t nCurIdlePtIndex) const;
    void DoManualCarSpeedUp(bool bSpeedUp);
    void DoManualCustomerSpeedUp(bool bSpeedUp);
    void ReplaceOldCarWithNewCar(int32_t nNewCarID);
    void EnterBrokenState(bool bBroken);
    void DoPlayBrokenEff();
    void RefreshRoadBrokenTime();

    void ChangeStationText();
    void ChangeLight();
    void IntervalCreateCustomer();
    void InitCars();
    void AddACarCountAndIdlePt();
    void StartRound();
    void ChangeState(eParkState state);
    void Init();

    // Decorations.
    void InitDecorates();
    void UpdateDecorates();
    void PlayDecorateAnim(eDecorateType decorateType);

    // The colours the road and the traffic light show now (also written to their materials).
    const glm::vec4& RoadColour() const { return clrRoad_; }
    const glm::vec4& LightColour() const { return clrLight_; }
    void SetRoadColour(const glm::vec4& colour);
    bool Inited() const { return bInited_; }
    // Departures scheduled but not yet gone (their passengers still wait in the station).
    size_t PendingDepartureCount() const { return departures_.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Departure {
        engine::ComponentRef<Car> car;
        float remaining;
    };

    const ParkData& Data() const;
    void Subscribe();
    void ShowTrafficLight();
    void AddNewCar(int32_t nIdlePosIndex);
    void CreateCustomer();
    void StepRound();
    void StepDepartures(float dt);
    void Depart(Car& car);
    void StartCarDrive(engine::ComponentRef<Car> car);
    void StepBrokenTimers(float dt);
    void CatchUpWithLevels();
    void RunDeferred();
    int32_t CarsWithID(int32_t carID) const;

    ParkConfigData config_;
    bool bInited_ = false;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription stationWatch_;
    std::vector<Departure> departures_;
    // Work that arrived while the park was hidden, done when it runs again.
    std::vector<std::function<void()>> deferred_;
    float intervalSeconds_ = 0.0f;
    // Passengers that joined and left the queue: one that joined as number n stands at n - left.
    uint64_t queueJoined_ = 0;
    uint64_t queueLeft_ = 0;
    glm::vec4 clrRoad_{1.0f};
    glm::vec4 clrLight_{1.0f, 0.0f, 0.0f, 1.0f};
};
