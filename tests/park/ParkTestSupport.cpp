/*
 * Builds and takes down the surroundings of a park test and moves its time on. The constructor
 * sets up the engine, the global managers and a new player's record, in that order, and the
 * destructor undoes this while the engine is still there for the parts that need it. LoadPark then
 * brings in the scene, and the tests advance it through Frames.
 */
#include "ParkTestSupport.h"

#include "config/ConfigDataMgr.h"
#include "park/Car.h"
#include "core/GameComponents.h"
#include "engine/scene/SceneManager.h"
#include "services/FileUtils.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"

namespace parktest {

namespace {

// The shipped tables are read once, through an engine over the shipped assets, before any test's
// engine (whose assets are the fixture's) exists.
class ShippedTablesEnvironment : public ::testing::Environment {
public:
    // The first call of Ins reads the tables. The engine is local and gone on return, but the
    // singleton keeps what it read.
    void SetUp() override {
        engine::Engine shipped;
        ConfigDataMgr::Ins();
    }
};

// GoogleTest owns and deletes the environment, so nothing here may. Registering during static
// initialisation puts it ahead of the test run.
[[maybe_unused]] auto* const kTables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment);

}  // namespace

ParkTest::ParkTest() {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.seed = 5;
    config.dataDir = dataDir.path();
    config.assetsDir = testsupport::SourceDir() / "tests/fixtures/park";
    engine = std::make_unique<engine::Engine>(config);
    RegisterGameComponents(engine->registry());
    FileUtils::Ins().SetWriteDirectory(dataDir.path());
    FormMgr::SetIns(forms);
    forms->topForm = "FormMain";
    TimeHandler::Reset();
    TimeHandlerHost host;
    host.realtimeSinceStartup = [] { return 0.0; };
    TimeHandler::Configure(std::move(host), TimeSourceSettings{});
    TimeHandler::GameStartTime = engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);
    GameDataMgr::Ins().InitPlayerData();
    flyItems = std::make_unique<FlyItemStandIn>();
}

ParkTest::~ParkTest() {
    flyItems.reset();
    // Pending saves are written out here, while the member dataDir still exists; it is destroyed
    // after this body.
    GameDataMgr::Ins().Files().Flush();
    engine.reset();
    TimeHandler::Reset();
    TimeHandler::GameStartTime = engine::DateTime::MinValue;
    FormMgr::SetIns(nullptr);
}

Park& ParkTest::LoadPark(int32_t nParkID) {
    engine->scenes().SetBuildList({"TestPark"});
    Park* loaded = nullptr;
    engine->scenes().LoadScene("TestPark", engine::LoadSceneMode::Additive, [&](engine::Scene& scene) {
        loaded = scene.Find("TestPark")->GetComponent<Park>();
        loaded->SetConfig(*ConfigDataMgr::Ins().getParkConfigData(nParkID));
    });
    data().DoGetNewPark(nParkID);
    while (loaded == nullptr || !loaded->Inited())
        Frames(1);
    park = loaded;
    return *loaded;
}

void ParkTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine->Frame(kFrame);
}

// Needs at least one car in the park, and replaces the list of any round under way.
void ParkTest::HoldRoundLeaving(Park& p) {
    p.curState = eParkState::InRound_StopEnterStation;
    p.listCar_InRound = {p.listCar.front()};
}

engine::GameObject& ParkTest::Object(const std::string& path) {
    engine::GameObject* found = engine->scenes().FindIncludingInactive(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

}  // namespace parktest
