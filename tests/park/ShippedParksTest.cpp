#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "core/GameComponents.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Animation.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/TextMesh.h"
#include "park/BasePath.h"
#include "park/Car.h"
#include "park/ClickEff.h"
#include "park/Customer.h"
#include "park/Park.h"
#include "park/ReachGold.h"
#include "park/Robber.h"
#include "park/WayPoint.h"
#include "services/FileUtils.h"
#include "services/ResMgr.h"
#include "services/TimeHandler.h"
#include "support/RecordingFormMgr.h"
#include "support/TestPaths.h"
#include "ui/FormMgr.h"

namespace {

// The distance between neighbours in the queue, used to work out how long a queue path has to be.
constexpr float kQueueSpacing = 3.0f;
// How many decoration levels share one stage, and so one look.
constexpr int32_t kLevelsPerStage = 3;

// The shipped game's assets under the game's own types, with a new player's record.
class ShippedParksTest : public ::testing::Test {
protected:
    ShippedParksTest() {
        engine::EngineConfig config;
        config.dataDir = dataDir.path();
        engine = std::make_unique<engine::Engine>(config);
        // The types have to be registered before a scene is loaded, since scenes and templates
        // refer to the game's components.
        RegisterGameComponents(engine->registry());
        FileUtils::Ins().SetWriteDirectory(dataDir.path());
        FormMgr::SetIns(forms);
        TimeHandler::Reset();
        TimeHandlerHost host;
        host.realtimeSinceStartup = [] { return 0.0; };
        TimeHandler::Configure(std::move(host), TimeSourceSettings{});
        TimeHandler::GameStartTime = engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);
        GameDataMgr::Ins().InitPlayerData();
        // The build list holds each scene named in the park table, so that Load can ask for any of
        // them by name.
        std::vector<std::string> scenes{"Main"};
        for (const ParkConfigData& park : ConfigDataMgr::Ins().getAllParkConfigData())
            scenes.insert(scenes.end(), park.sceneName.begin(), park.sceneName.end());
        engine->scenes().SetBuildList(scenes);
        engine->scenes().CreateScene("Main");
    }
    ~ShippedParksTest() override {
        // Waiting saves are written before the engine goes and before the temporary directory is
        // destroyed with the other members.
        GameDataMgr::Ins().Files().Flush();
        engine.reset();
        TimeHandler::Reset();
        FormMgr::SetIns(nullptr);
    }

    // Returns null when the scene has not arrived within three frames, which the caller must
    // check. The callback gives the park its configuration as soon as the scene is there. A scene
    // without a root of its own name, or without a Park on it, is still returned, so that the test
    // can report what is absent.
    engine::Scene* Load(const std::string& name, int32_t nParkID) {
        engine::Scene* loaded = nullptr;
        const bool requested = engine->scenes().LoadScene(name, engine::LoadSceneMode::Additive, [&](engine::Scene& s) {
            loaded = &s;
            if (engine::GameObject* root = s.Find(name))
                if (Park* park = root->GetComponent<Park>())
                    park->SetConfig(*ConfigDataMgr::Ins().getParkConfigData(nParkID));
        });
        EXPECT_TRUE(requested) << name;
        for (int i = 0; i < 3 && loaded == nullptr; ++i)
            engine->Frame(1.0f / 60.0f);
        return loaded;
    }

    // Each row of the park with a positive price is one upgrade, and level 1 needs none, so four
    // priced rows mean a highest level of 5. The member pointer picks the price column, which lets
    // one function serve any kind of upgrade.
    static int32_t MaxLevel(int32_t nParkID, double ParkLvlConfigData::*cost) {
        int32_t priced = 0;
        for (const ParkLvlConfigData& row : ConfigDataMgr::Ins().getAllParkLvlConfigData())
            if (row.parkID == nParkID && row.*cost > 0.0)
                ++priced;
        return priced + 1;
    }

    // Takes the first row for this park and type. The last of its parameters has index size - 1,
    // and three levels make a stage: 10 parameters give 9 / 3 = stage 3, while 9 give 8 / 3 =
    // stage 2. Without a row the answer is 0, so at least one look is still asked for.
    static int32_t HighestDecorationStage(int32_t nParkID, eDecorateType type) {
        for (const DecorateConfigData& row : ConfigDataMgr::Ins().getAllDecorateConfigData())
            if (row.ParkID == nParkID && row.type == static_cast<int32_t>(type))
                return (static_cast<int32_t>(row.param.size()) - 1) / kLevelsPerStage;
        return 0;
    }

    // The most queue places a player can hold on a road level. A road the park leaves at the next
    // account level only sees the queue places its rounds pay for: every round at the best car's
    // gold rate and doubled by the gold video, on top of a new player's gold in the first park.
    static int32_t LongestQueueOnRoad(const ParkConfigData& config, size_t road) {
        const ConfigDataMgr& tables = ConfigDataMgr::Ins();
        const int32_t longest =
            config.baseQueueCustomerMaxCount + MaxLevel(config.ID, &ParkLvlConfigData::queueLvlupCost) - 1;
        const auto& opens = config.roadLvlUpAccountLvl;
        if (road + 1 >= opens.size() || opens[road + 1] != opens[road] + 1)
            return longest;
        const double rounds = tables.getAccountLvlConfigData(opens[road])->lvlupCostExp /
                              (ConfigDataMgr::GlobalData()->carBaseGetExp * std::pow(1000.0, config.ID - 1));
        double carRate = 0.0;
        for (const CarConfigData& car : tables.getAllCarConfigData())
            if (car.unlockAccountLvl <= static_cast<float>(opens[road]))
                carRate = std::max(carRate, static_cast<double>(car.baseGoldRate));
        const int32_t firstRow = config.ID * 1000 + 1;
        double gold = (config.ID == 1 ? GameDataMgr::Ins().Gold() : 0.0) +
                      rounds * tables.getParkLvlConfigData(firstRow)->carBaseIncome * carRate * 2.0;
        int32_t places = config.baseQueueCustomerMaxCount;
        for (int32_t row = firstRow; places < longest; ++row, ++places) {
            gold -= tables.getParkLvlConfigData(row)->queueLvlupCost;
            if (gold < 0.0)
                break;
        }
        return places;
    }

    static float PathLength(const BasePath& path) {
        float length = 0.0f;
        // Adds up the straight distances between neighbouring points, generated ones included. A
        // path with one point or none has length 0.
        for (size_t i = 1; i < path.arrWayptInfo.size(); ++i)
            length += glm::distance(path.arrWayptInfo[i - 1].pos, path.arrWayptInfo[i].pos);
        return length;
    }

    void CheckPark(const Park& park, const ParkConfigData& config, size_t road);
    void CheckMeshes(const engine::GameObject& root);

    testsupport::TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingFormMgr> forms = std::make_shared<RecordingFormMgr>();
};

void ShippedParksTest::CheckMeshes(const engine::GameObject& root) {
    for (const engine::MeshRenderer* mesh : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A mesh name is a path below the assets directory without its extension. The message
        // names the object, because many objects can use the same mesh.
        const auto file = engine->config().assetsDir / (mesh->mesh + ".glb");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << mesh->gameObject().path() << " names " << mesh->mesh;
    }
}

void ShippedParksTest::CheckPark(const Park& park, const ParkConfigData& config, size_t road) {
    for (engine::GameObject* object :
         {park.transWayPtRoot_Start, park.transCarRoot, park.transCustomerRoot, park.transReachGoldRoot,
          park.transIdlePosRoot, park.transAllBathsRoot, park.trafficLightRoot, park.transDecoRoot_SpeedUpErea,
          park.transDecoRoot_Light, park.transDecoRoot_Cup, park.transDecoRoot_Ball, park.transDecoRoot_Statue,
          park.goEffRoadBroken, park.goShed})
        EXPECT_NE(object, nullptr);
    ASSERT_NE(park.startPtTemplate, nullptr);
    EXPECT_EQ(park.startPtTemplate->info.wayPointType, eWayPointType::Car_Idle);
    ASSERT_NE(park.waypoint_station, nullptr);
    EXPECT_NE(park.txtStation, nullptr);
    EXPECT_NE(park.matRoad, nullptr);
    EXPECT_NE(park.matLight, nullptr);
    ASSERT_NE(park.robber, nullptr);
    ASSERT_NE(park.robber->anim, nullptr);
    EXPECT_TRUE(park.robber->anim->HasState("Walk"));
    EXPECT_TRUE(park.robber->anim->HasState("Attack"));

    ASSERT_NE(park.pathDrive, nullptr);
    const auto& drive = park.pathDrive->arrWayptInfo;
    ASSERT_GE(drive.size(), 2u);
    EXPECT_EQ(drive.front().wayPointType, eWayPointType::Car_Drive);
    EXPECT_EQ(std::count_if(drive.begin(), drive.end(), [](const WayPointInfo& p) { return p.bAreaSpeedup; }), 4);
    ASSERT_NE(park.pathCustomer_InQueue, nullptr);
    ASSERT_NE(park.pathCustomer_Leave, nullptr);
    EXPECT_EQ(park.pathCustomer_InQueue->arrWayptInfo.back().wayPointType, eWayPointType::Customer_Queue);
    EXPECT_EQ(park.pathCustomer_Leave->arrWayptInfo.back().wayPointType, eWayPointType::Customer_Leave);
    const int32_t longestQueue = LongestQueueOnRoad(config, road);
    EXPECT_GE(PathLength(*park.pathCustomer_InQueue), kQueueSpacing * static_cast<float>(longestQueue - 1));

    for (const auto& [type, group] : {std::pair{eDecorateType::SpeedUpArea, park.transDecoRoot_SpeedUpErea},
                                      {eDecorateType::Light, park.transDecoRoot_Light},
                                      {eDecorateType::Cup, park.transDecoRoot_Cup},
                                      {eDecorateType::Ball, park.transDecoRoot_Ball},
                                      {eDecorateType::Statue, park.transDecoRoot_Statue}})
        EXPECT_GT(static_cast<int32_t>(group->childCount()), HighestDecorationStage(config.ID, type))
            << "decoration " << static_cast<int>(type);
    bool disabledLamp = false;
    for (const auto& child : park.trafficLightRoot->children())
        disabledLamp = disabledLamp || child->name().ends_with("_disable");
    EXPECT_TRUE(disabledLamp);
}

TEST_F(ShippedParksTest, EveryParkSceneHoldsWhatTheGameLooksUp) {
    for (const ParkConfigData& config : ConfigDataMgr::Ins().getAllParkConfigData()) {
        GameDataMgr::Ins().AddParkData(config.ID);
        for (size_t road = 0; road < config.sceneName.size(); ++road) {
            const std::string& name = config.sceneName[road];
            SCOPED_TRACE(name);
            engine::Scene* scene = Load(name, config.ID);
            ASSERT_NE(scene, nullptr);
            int cameras = 0;
            int lights = 0;
            for (const auto& root : scene->rootObjects()) {
                cameras += root->GetComponent<engine::Camera>() != nullptr;
                lights += root->GetComponent<engine::Light>() != nullptr;
            }
            EXPECT_EQ(cameras, 1);
            EXPECT_TRUE(lights == 1 || lights == 2) << lights;
            engine::GameObject* root = scene->Find(name);
            ASSERT_NE(root, nullptr);
            Park* park = root->GetComponent<Park>();
            ASSERT_NE(park, nullptr);
            CheckPark(*park, config, road);
            CheckMeshes(*root);
            engine->scenes().UnloadScene(*scene);
            engine->Frame(1.0f / 60.0f);
        }
    }
}

TEST_F(ShippedParksTest, EveryTemplateTheParkMakesIsThere) {
    ResMgr& res = ResMgr::Ins();
    const ConfigDataMgr& tables = ConfigDataMgr::Ins();
    // Looks from the car table and the default looks go into one list, as both have to pass the
    // same checks. A look named twice is simply checked twice.
    std::vector<std::string> cars;
    for (const CarConfigData& car : tables.getAllCarConfigData())
        cars.push_back(car.templateName);
    for (const std::string& look : ConfigDataMgr::GlobalData()->defaultCarTemplate)
        cars.push_back(look);
    for (const std::string& look : cars) {
        engine::GameObject* object = res.GetResourceInstantiate(look, nullptr, ResouceType::Car);
        ASSERT_NE(object, nullptr) << look;
        const Car* car = object->GetComponent<Car>();
        ASSERT_NE(car, nullptr) << look;
        // These four objects are references set in the template, so a car can load without trouble
        // and still lack one of them.
        EXPECT_TRUE(car->goShiftEff && car->goAreaSpeedUpEff && car->goManualSpeedUpEff && car->goHead) << look;
        CheckMeshes(*object);
    }
    for (const CustomerConfigData& config : tables.getAllCustomerConfigData()) {
        engine::GameObject* object = res.GetResourceInstantiate(config.templateName, nullptr, ResouceType::Customer);
        ASSERT_NE(object, nullptr) << config.templateName;
        EXPECT_NE(object->GetComponent<Customer>(), nullptr);
        const auto* anim = object->GetComponent<engine::Animation>();
        ASSERT_NE(anim, nullptr) << config.templateName;
        // The clips are looked up by name and must both be in the Animation component of the
        // customer's root object.
        EXPECT_NE(anim->GetClip("Customer_Idle"), nullptr);
        EXPECT_NE(anim->GetClip("Customer_Walk"), nullptr);
        CheckMeshes(*object);
    }
    // Parking lots are stored under the number of cars they are for, so there must be one for each
    // count from 1 to 30 without a gap.
    for (int32_t count = 1; count <= 30; ++count)
        EXPECT_NE(res.GetResource(std::to_string(count), ResouceType::IdlePos), nullptr) << count;
    engine::GameObject* gold = res.GetResourceInstantiate("ReachGold", nullptr, ResouceType::TemplateItem);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(gold->GetComponent<ReachGold>(), nullptr);
    EXPECT_NE(gold->GetComponent<ReachGold>()->txtGold, nullptr);
    EXPECT_NE(gold->GetComponent<ReachGold>()->anim, nullptr);
    engine::GameObject* click = res.GetResourceInstantiate("ClickEff", nullptr, ResouceType::TemplateItem);
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->GetComponent<ClickEff>(), nullptr);
    EXPECT_NE(click->GetComponent<ClickEff>()->anim, nullptr);
    engine::GameObject* scale = res.GetResourceInstantiate("Eff_CarScale", nullptr, ResouceType::TemplateItem);
    ASSERT_NE(scale, nullptr);
    // The effect has no component of its own to look for; a mesh somewhere on it or below it is
    // enough.
    EXPECT_NE(scale->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
}

}  // namespace
