#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/GameEnums.h"
#include "base/Singleton.h"
#include "config/ConfigDataMgr.h"
#include "economy/DropResult.h"
#include "economy/EconomyTypes.h"
#include "economy/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/reactive/Routine.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"
#include "engine/time/DateTime.h"
#include "platform/SDKMgr.h"
#include "services/FileMgr.h"
#include "services/Timer.h"

// A user-interface element whose visibility follows the unlocked functions.
class IFuncUnlockBtn {
public:
    virtual ~IFuncUnlockBtn() = default;
    virtual void Refresh() = 0;
};

// The player-data manager: owns the player record and is the only code that changes it. Every
// economy rule lives here; the rule areas are split over GameDataMgr_*.cpp.
class GameDataMgr : public Singleton<GameDataMgr> {
public:
    using InitCallback = std::function<void()>;
    using RecordObserver = std::function<void(std::unique_ptr<PlayerData>)>;

    static constexpr const char* kSaveFileName = "gameData.data";
    static constexpr const char* kCloudFileName = "gameData_cloud.data";
    // A stored record that start-up drops for a new player (another format version, or the
    // developer's clear-data setting) is kept under this name.
    static constexpr const char* kReplacedFileName = "gameData_replaced.data";

    // ---- Persistence -------------------------------------------------------------------------
    // Loads or creates the player record one frame later, runs the start-up checks and then calls
    // OnInitComplete once. Does nothing once the record is loaded, or while a load is running.
    void Init(InitCallback OnInitComplete);
    // Reads the stored record one frame after it starts; the cloud copy wins (unless it is of another
    // format version and the local record is not) and is deleted.
    engine::Routine LoadGameData(RecordObserver observer);
    // Replaces the record with a new player's and saves it at once.
    void InitPlayerData();
    // Lets go of the record and the start-up state when a run ends, while its engine still stands, so
    // that the next run in the same process loads its own record.
    void EndRun();
    // Writes the record; without isForce at most once a save interval of the trusted clock (one
    // second; the simulation, whose summary comes from the run and not the files, spaces them further).
    void SaveGameData(bool isForce = false);
    static constexpr double kSaveIntervalSeconds = 1.0;
    void SetSaveInterval(double seconds) { saveIntervalSeconds_ = seconds; }
    std::unique_ptr<PlayerData> GetPlayerDataFromJson(const std::string& strJson) const;
    std::string GetJsonFromPlayerData() const;
    void SavePlayerDataToCloud(std::function<void(eSDKResultType)> _OnSaveGameData) const;
    bool IsNewerVersionData(const PlayerData* _playerData) const;
    // Whether start-up could play this record (a copy from elsewhere, before it replaces the local
    // one): this format version, and every owned park the tables know at levels and a road level
    // the tables have. False with the reason otherwise.
    bool CanStartWith(const PlayerData& record, std::string& why) const;
    void CheckPlayerDataNull();
    void InitLanguage();
    void SetLanguageData(int32_t language);
    bool IsGuideDataShowed(int32_t nGuideID) const;
    void SetGuideDataShowed(int32_t nGuideID);

    // The save files (also used by the cloud-save check for its staged copy).
    FileMgr& Files();

    bool IsInited() const { return bInited_; }
    // The stored or new record could not be set up against the tables (the reason is logged).
    bool SetupFailed() const { return bSetupFailed_; }
    engine::Subject<void>& OnInitCompleteMsg() { return OnInitCompleteMsg_; }
    bool HasPlayerData() const { return playerData_ != nullptr; }
    const PlayerData& GetPlayerData() const { return *playerData_; }

    // ---- Properties over the record ----------------------------------------------------------
    int32_t AdGoldx2LookTimes() const { return playerData_->nAdGoldx2LookTimes; }
    void SetAdGoldx2LookTimes(int32_t v) { playerData_->nAdGoldx2LookTimes = v; }
    int32_t LookedAdCount() const { return playerData_->nLookedAdCount; }
    void SetLookedAdCount(int32_t v) { playerData_->nLookedAdCount = v; }
    bool IsGetAdTaskReward1() const { return playerData_->bGetAdTaskReward1; }
    void SetIsGetAdTaskReward1(bool v) { playerData_->bGetAdTaskReward1 = v; }
    bool IsGetAdTaskReward2() const { return playerData_->bGetAdTaskReward2; }
    void SetIsGetAdTaskReward2(bool v) { playerData_->bGetAdTaskReward2 = v; }
    int32_t GarageAdFreeRemainTimes() const { return playerData_->nGarageAdFreeRemainTimes; }
    void SetGarageAdFreeRemainTimes(int32_t v) { playerData_->nGarageAdFreeRemainTimes = v; }
    int32_t TurnTableAdFreeRemainTimes() const { return playerData_->nTurnTableAdFreeRemainTimes; }
    void SetTurnTableAdFreeRemainTimes(int32_t v) { playerData_->nTurnTableAdFreeRemainTimes = v; }
    bool FirstFlyBonus() const { return playerData_->bFirstFlyBonus; }
    void SetFirstFlyBonus(bool v) { playerData_->bFirstFlyBonus = v; }
    bool bFirstManagerBuyed() const { return playerData_->bFirstManagerBuyed; }
    void SetbFirstManagerBuyed(bool v) { playerData_->bFirstManagerBuyed = v; }
    bool bFirstExModeBuyed() const { return playerData_->bFirstExModeBuyed; }
    void SetbFirstExModeBuyed(bool v) { playerData_->bFirstExModeBuyed = v; }
    bool bFirstTurnTableBuyed() const { return playerData_->bFirstTurnTableBuyed; }
    void SetbFirstTurnTableBuyed(bool v) { playerData_->bFirstTurnTableBuyed = v; }
    bool bFirstEventBtnBuyed() const { return playerData_->bFirstEventBtnBuyed; }
    void SetbFirstEventBtnBuyed(bool v) { playerData_->bFirstEventBtnBuyed = v; }
    engine::DateTime DtOffline() const { return playerData_->dtOfflineTime; }
    void SetDtOffline(engine::DateTime v) { playerData_->dtOfflineTime = v; }
    // The three switches read as on while there is no record yet.
    bool IsGameBGMOpen() const { return !playerData_ || playerData_->bIsGameBGMOpen; }
    void SetIsGameBGMOpen(bool v) { playerData_->bIsGameBGMOpen = v; }
    bool IsGameSoundOpen() const { return !playerData_ || playerData_->bIsGameSoundOpen; }
    void SetIsGameSoundOpen(bool v) { playerData_->bIsGameSoundOpen = v; }
    bool IsGameVibrateOpen() const { return !playerData_ || playerData_->bIsVibrateOpen; }
    void SetIsGameVibrateOpen(bool v) { playerData_->bIsVibrateOpen = v; }
    engine::DateTime DtDrawCarFree() const { return playerData_->dtDrawCarFree; }
    const auto& UnlockCarIDs() const { return playerData_->UnlockCarIDs; }
    const auto& UnlockParkIDs() const { return playerData_->UnlockParkIDs; }
    const auto& DicOwnParkData() const { return playerData_->dicOwnParkData; }
    const auto& DicOwnCarData() const { return playerData_->dicOwnCarData; }

    // ---- Currencies, experience and account level --------------------------------------------
    double Gold() const { return playerData_->dbGold; }
    // Negative values and the largest double store 0; fires OnGetGold.
    void SetGold(double value);
    double Diamond() const { return playerData_->dbDiamond; }
    // The same guard as gold; publishes Update_Main_Diamond.
    void SetDiamond(double value);
    double Exp() const { return playerData_->dbExp; }
    void SetExp(double value) { playerData_->dbExp = value; }
    int32_t AccountLvl() const { return playerData_->nAccountLvl; }
    void SetAccountLvl(int32_t value) { playerData_->nAccountLvl = value; }
    engine::Subject<void>& OnGetGold() { return OnGetGold_; }

    // nID 1 is gold, 2 diamonds; nothing is spent.
    bool IsItemEnough(int32_t nID, double dbCount, bool bShowNotEnoughTips = false);
    double AccountLvlupExpCost() const;
    bool IsCanAccountLvlup() const;
    bool DoAccountLvlup();
    void CheckParkUnlock();
    void CheckCarUnlock();
    void CheckParkRoadLvlup();

    // ---- Income and speed --------------------------------------------------------------------
    double GetParkGoldPerRound(int32_t nParkID, int32_t nReachCarID) const;
    double GetParkExpPerRound(int32_t nParkID) const;
    float GetCarGoldRate(int32_t nCarID) const;
    float GetDecorateGoldRate(int32_t nParkID) const;
    float GetCarCurSpeed(int32_t nParkID, int32_t nCarID) const;
    // The park-wide inputs of the speeds of an owned park's cars and passengers.
    struct SpeedFactors {
        int32_t nSpeedLvl = 1;
        float boost = 1.0f;     // the speed boost
        float decorate = 1.0f;  // the cars' decorations
    };
    // Kept for the frame of the running engine (see keptSpeeds_).
    SpeedFactors ParkSpeedFactors(int32_t nParkID) const {
        if (keptSpeeds_.IsOfThisFrame())
            for (const auto& [id, factors] : keptSpeeds_.parks)
                if (id == nParkID)
                    return factors;
        return KeepParkSpeedFactors(nParkID);
    }
    float GetDecorateSpeedUpRate(int32_t nParkID) const;
    double GetParkIncomePerSec(int32_t nParkID) const;
    double GetAllParkIncomePerSec() const;

    // ---- Park properties, upgrades and unlocks -----------------------------------------------
    double GetParkPropLvlupCost(int32_t nParkId, eParkBaseProp propType) const;
    bool IsParkPropLvlMax(int32_t nParkID, eParkBaseProp propType) const;
    // The highest level of a park's property: one more than the number of priced rows.
    int32_t ParkPropMaxLvl(int32_t nParkID, eParkBaseProp propType) const;
    eResultType IsParkPropCanLvlup(int32_t nParkID, eParkBaseProp propType, bool bShowTipsWhenFail = false);
    eResultType DoParkLvlup(int32_t nParkID, eParkBaseProp propType, bool bShowTipsWhenFail = true);
    // The property's current level in an owned park.
    int32_t GetParkPropLvl(int32_t nParkID, eParkBaseProp propType) const;
    // The park to change: the speeds worked out this frame are forgotten, so change it before
    // asking for a speed again (or ask for it again after the change).
    ParkData* GetParkData(int32_t nParkID);
    const ParkData* GetParkData(int32_t nParkID) const;
    ParkData& AddParkData(int32_t nParkID);
    bool IsParkUnlock(int32_t nParkID) const;
    bool IsParkNew(int32_t nID) const;
    void DoGetNewPark(int32_t nParkID);
    const ParkData& GetNewestParkData() const;
    void ShowParkUnlockForm();

    // ---- Timed boosts, ad counters and modes -------------------------------------------------
    void AddGoldx2Time();
    void AddEventEffTime(eEventBtnType eventType);
    const EventBtnConfigData* GetEventBtnConfigByType(eEventBtnType eventType) const;
    bool IsInAdGoldx2() const;
    // Every passenger asks several times a frame: kept like the speed factors (see keptSpeeds_).
    bool IsInEventAd_Speedx2() const {
        if (keptSpeeds_.speedx2 && keptSpeeds_.IsOfThisFrame())
            return *keptSpeeds_.speedx2;
        return WorkOutSpeedx2();
    }
    bool IsInEventAd_Expx2() const;
    engine::DateTime DtAdGoldx2End() const { return DtAdGoldx2End_; }
    void SetDtAdGoldx2End(engine::DateTime v) { DtAdGoldx2End_ = v; }
    engine::DateTime DtEventEnd_Speedx2() const { return DtEventEnd_Speedx2_; }
    void SetDtEventEnd_Speedx2(engine::DateTime v) {
        DtEventEnd_Speedx2_ = v;
        ForgetSpeeds();
    }
    engine::DateTime DtEventEnd_Expx2() const { return DtEventEnd_Expx2_; }
    void SetDtEventEnd_Expx2(engine::DateTime v) { DtEventEnd_Expx2_ = v; }
    engine::DateTime CommonAdCanClickTime() const { return CommonAdCanClickTime_; }
    void SetCommonAdCanClickTime(engine::DateTime v) { CommonAdCanClickTime_ = v; }
    void EnterAdCommonCd();
    // One more completed rewarded video today, kept within 0 ... the videos of ad task 2.
    void AddLookedAdCount();
    // One more gold-boost advertisement today; the sixth of a day pays 100 diamonds (returns true then).
    bool AddAdGoldx2LookTimes();
    bool IsHaveAdTaskRewardGet() const;
    bool IsInManagerMode() const;
    bool IsInExMode() const;

    // ---- Offline reward and daily sign-in ----------------------------------------------------
    void CheckOfflineReward();
    // The time away that the offline reward pays: from the offline stamp to the start of this
    // session (the time played since is not offline time).
    engine::TimeSpan OfflineSpan() const;
    // Gold for the time away, capped at offlineRewardMaxMin minutes (never negative).
    double GetOfflineRewardGold() const;
    // A session starts when the record is ready and when the app comes back to the front after the
    // player left (an offline stamp taken since the session began).
    void BeginSession();
    engine::DateTime SessionStart() const { return dtSessionStart_; }
    void CheckSignIn();
    int32_t SigninTotalDays() const;
    bool IsSigninRewardGetted(int32_t nDay) const;
    // The car that sign-in days 2, 5 and 7 give; 0 for the diamond days.
    static int32_t SigninRewardCar(int32_t day);
    // Pays the current day's reward once; false (and nothing paid) when it was taken already.
    bool DoGetSigninReward(bool bDouble);

    // ---- Car collection and car draw ---------------------------------------------------------
    CarData& AddCarData(int32_t nCarID);
    void DoCarLvlup(int32_t nID);
    void GetCar(int32_t carId);
    void ChangeDrawCarFreeTime(bool bRefresh);
    bool CanDrawFreeNow() const;
    void ReachDrawCarFreeTime();
    // The draw row of the current account level (the last row when none matches).
    const DrawCarConfigData& GetDrawCarConfig() const;
    // The car the next draw gives: the first unlocked car not owned, else a roll of the row's group.
    int32_t GetDrawCarID(const DrawCarConfigData& row);
    // Draws one car with the row of the current account level, paid or free; returns the car id.
    int32_t DrawCar(bool bDiamondCost);
    // The free draw: only while free draws are left today and the wait is over; uses one of them.
    std::optional<int32_t> DrawCarFree();
    // The paid draw: only with the row's diamonds (the lack-of-diamonds tip shows otherwise).
    std::optional<int32_t> DrawCarWithDiamond();

    // ---- Decorations -------------------------------------------------------------------------
    int32_t GetParkDecorateLvl(int32_t nParkID, eDecorateType decorateType) const;
    bool IsParkDecorateUnlock(int32_t nParkID, eDecorateType decorateType) const;
    int32_t GetParkDecorateNextLvlupAccountLvl(int32_t nParkID, eDecorateType decorateType) const;
    bool IsParkDecorateLvlMax(int32_t nParkID, eDecorateType decorateType) const;
    bool IsParkDecorateCanLvlup(int32_t nParkID, eDecorateType decorateType) const;
    bool IsParkDecorateCanAdvance(int32_t nParkID, eDecorateType decorateType) const;
    float GetParkDecorateParam(int32_t nParkID, eDecorateType decorateType) const;
    float GetParkDecorateParam_Next(int32_t nParkID, eDecorateType decorateType) const;
    eResultType DoAddParkDecorateLvl(int32_t nParkID, eDecorateType decorateType);

    // ---- Drop groups -------------------------------------------------------------------------
    void InitDropGroupDic();
    std::optional<std::vector<DropResult>> getDropItemListByID(int32_t inID, double inCountRate = 1.0);
    std::optional<std::vector<DropResult>> GetDropItemFromDropGroups(
        const std::vector<DropGroupConfigData>& listDropGroups, double inCountRate = 1.0);
    std::vector<DropGroupConfigData> GetDropgroupAllDropsInfo(int32_t nDropGroupID) const;

    // ---- Function unlocks --------------------------------------------------------------------
    bool IsFuncUnlock(eFuncUnlock funcUnlock) const;
    void UnlockFunc(eFuncUnlock funcUnlock);
    void RegistFuncUnlockBtn(IFuncUnlockBtn* target);
    // A button that goes away before the main user interface unregisters itself.
    void UnregistFuncUnlockBtn(IFuncUnlockBtn* target);
    void RefreshFunUnlockBtns();
    // Unlocks every function whose threshold park 1's car-count level has reached.
    void CheckFuncUnlock();
    // After a car-count level-up of any park to exactly nCarcountLvl: the functions of that level.
    void UnlockFuncsOfCarCountLvl(int32_t nCarcountLvl);

protected:
    friend class Singleton<GameDataMgr>;
    // The game's manager reads the game's tables (ConfigDataMgr::Ins()) when it first needs them.
    GameDataMgr() = default;
    // A manager over other tables (tests, tools). The tables must outlive it.
    explicit GameDataMgr(const ConfigDataMgr& config) : config_(&config) {}
    // The record itself, for subclasses that set up situations (tests, tools).
    PlayerData& MutablePlayerData() {
        ForgetSpeeds();
        return *playerData_;
    }
    void SetPlayerData(std::unique_ptr<PlayerData> record) {
        playerData_ = std::move(record);
        ForgetSpeeds();
    }

private:
    // Park-wide inputs of a car round's gold and of a car's speed, read once for the estimate's slots.
    struct GoldFactors {
        double carBaseIncome = 0.0;
        float boost = 1.0f;
        float decorate = 1.0f;
    };
    GoldFactors ParkGoldFactors(int32_t nParkID) const;
    SpeedFactors KeepParkSpeedFactors(int32_t nParkID) const;
    bool WorkOutSpeedx2() const;
    struct KeptSpeeds;
    // What is kept for the running engine's frame, emptied first when it was kept for another.
    KeptSpeeds& KeptForThisFrame() const;
    SpeedFactors WorkOutParkSpeedFactors(int32_t nParkID) const;
    // After anything that may change a speed: a level, a decoration, the speed boost, the record.
    void ForgetSpeeds() const;
    double GoldPerRound(const GoldFactors& factors, int32_t nCarID) const;
    float CarSpeed(const SpeedFactors& factors, int32_t nCarID) const;

    const ConfigDataMgr& Config() const { return config_ != nullptr ? *config_ : ConfigDataMgr::Ins(); }
    // The lists that every car round scans, taken from the registry once (tables never change).
    struct RoundTables {
        const std::vector<CarConfigData>* cars = nullptr;
        const std::vector<ParkLvlConfigData>* parkLvls = nullptr;
        const std::vector<DecorateConfigData>* decorates = nullptr;
    };
    const RoundTables& Round() const;
    // The highest level of each park's property, counted from the tables on first use.
    mutable std::map<std::pair<int32_t, eParkBaseProp>, int32_t> propMaxLvls_;
    // The global settings row; throws when the table does not hold exactly one row.
    const GlobalConfigData& Global() const;
    const CarConfigData& CarRow(int32_t nCarID) const;
    const ParkLvlConfigData& ParkLvlRow(int32_t nParkID, int32_t nLvl) const;
    // The running engine's one seeded generator.
    static engine::Random& Rng();

    void OnRecordLoaded(std::unique_ptr<PlayerData> record, const InitCallback& OnInitComplete);
    // Extends a boost: from its end time while it runs, else from now.
    static void ExtendBoost(engine::DateTime& dtEnd, double seconds);
    // An owned park; throws for a park the player does not own.
    const ParkData& OwnedPark(int32_t nParkID) const;
    ParkData& OwnedPark(int32_t nParkID);
    const DecorateConfigData& DecorateRow(int32_t nParkID, eDecorateType decorateType) const;

    const ConfigDataMgr* config_ = nullptr;
    mutable RoundTables roundTables_;
    std::unique_ptr<PlayerData> playerData_;
    engine::Subject<void> OnGetGold_;
    engine::Subject<void> OnInitCompleteMsg_;
    std::map<int32_t, std::vector<DropGroupConfigData>> dictGroupConfigs;
    engine::DateTime saveDataTime;
    engine::DateTime DtAdGoldx2End_;
    engine::DateTime dtSessionStart_ = engine::DateTime::MinValue;
    engine::DateTime DtEventEnd_Speedx2_;
    engine::DateTime DtEventEnd_Expx2_;
    // Every car and passenger asks for the speed boost and its park's speed factors several times a
    // frame: they are worked out once a frame of the running engine, and again after ForgetSpeeds.
    // Without a running engine nothing is kept.
    struct KeptSpeeds {
        const engine::Engine* engine = nullptr;
        uint64_t frame = 0;
        std::optional<bool> speedx2;
        std::vector<std::pair<int32_t, SpeedFactors>> parks;

        bool IsOfThisFrame() const {
            if (!engine::Engine::HasCurrent())
                return false;
            engine::Engine& running = engine::Engine::Current();
            return engine == &running && frame == running.time().frameCount();
        }
    };
    mutable KeptSpeeds keptSpeeds_;
    engine::DateTime CommonAdCanClickTime_;
    std::vector<IFuncUnlockBtn*> allFuncUnlockBtns;
    bool bInited_ = false;
    bool bLoading_ = false;
    bool bSetupFailed_ = false;
    double saveIntervalSeconds_ = kSaveIntervalSeconds;
    // Owned parks and cars of the stored record that no table row has: the game plays without
    // them, and every save writes them back unchanged behind the others.
    OrderedMap<int32_t, ParkData> shelvedParks_;
    OrderedMap<int32_t, CarData> shelvedCars_;
    void ShelveEntriesTheTablesDoNotKnow();
    // A stored level outside the range the tables give and the level played instead. The stored one
    // goes back into the file for as long as the played one has not moved.
    struct ClampedLevel {
        std::function<int32_t*(PlayerData&)> field;  // nullptr once the entry is gone
        int32_t stored = 0;
        int32_t played = 0;
    };
    std::vector<ClampedLevel> clampedLevels_;
    // Brings every level of the record into the tables' range (logged once, for all of them).
    void ClampLevelsToTables();
    void ClampLevel(std::string_view what, std::function<int32_t*(PlayerData&)> field, int32_t lowest,
                    int32_t highest, std::string& report);
    // Puts the stored levels into `record` where the played ones are still in place; returns each
    // field it changed with the played level.
    std::vector<std::pair<int32_t*, int32_t>> RestoreClampedLevels(PlayerData& record) const;
    // The record as the files keep it: the played one with the shelved entries and stored levels.
    PlayerData StoredRecord() const;
    // The same serialised, from the played record itself: the largest record is not held twice.
    std::vector<uint8_t> StoredStream();
    // Throws MissingTableRow when the tables cannot give any record a start: the global table
    // without exactly one row, no first park or first car.
    void RequireStartTables() const;
    engine::Subscription loadRoutine_;
};
