#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/PlayerData.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* kStart = "2027-01-02T09:30:00Z";

// The game program run headless from a prepared record with a script; the test reads the interface
// dump and the save it left.
// Every guide step but the repair's chain (901, 902), as a player who has played a while has seen them.
constexpr int32_t kGuideChainsBeforeTheRepair[] = {101, 102,  103,  201,  202,  301, 302, 303,
                                                   401, 501,  502,  503,  601,  602, 603, 701,
                                                   801, 1001, 1002, 1101, 1102, 1103};

class RewardRunsTest : public ::testing::Test {
protected:
    // A new player's save, made by a short run, then changed.
    void Prepare(const std::function<void(PlayerData&)>& change) {
        ASSERT_EQ(Program("--headless --frames 300 --start-time " + std::string(kStart)), 0);
        PlayerData record = Saved();
        change(record);
        std::string error;
        ASSERT_TRUE(engine::WriteFileAtomically(Save(), PlayerDataNrbf::Serialize(record), {}, error))
            << error;
    }
    int Play(const nlohmann::json& steps, int frames) {
        const auto script = dir.path() / "script.json";
        std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
        const int status =
            Program("--headless --frames " + std::to_string(frames) + " --start-time " + kStart +
                    " --script " + script.string() + " --ui-dump " + (dir.path() / "ui.json").string());
        std::ifstream in(dir.path() / "ui.json");
        dump = nlohmann::json::parse(in, nullptr, false);
        return status;
    }
    PlayerData Saved() {
        std::ifstream in(Save(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        PlayerData record;
        std::string error;
        EXPECT_TRUE(PlayerDataNrbf::Deserialize(bytes, record, error)) << error;
        return record;
    }
    std::vector<std::string> Stack() const { return dump.value("formStack", std::vector<std::string>{}); }
    // The text of a label in the dump.
    std::string Label(const std::string& path) const {
        for (const auto& canvas : dump["canvases"])
            for (const auto& object : canvas["objects"])
                if (object.value("path", "") == path)
                    return object.value("label", "");
        return "";
    }

    testsupport::TempDir dir;
    nlohmann::json dump;

private:
    std::filesystem::path Save() const { return dir.path() / "gameData.data"; }
    int Program(const std::string& arguments) {
        const std::string command = testsupport::ProgramPath("parkloop").string() + " --data-dir " +
                                    dir.path().string() + " " + arguments + " > " +
                                    (dir.path() / "log.txt").string() + " 2>&1";
        return std::system(command.c_str());
    }
};

using Names = std::vector<std::string>;

TEST_F(RewardRunsTest, ALevelUpThatRaisesTheRoadPaysTheGiftThenShowsTheRoad) {
    Prepare([](PlayerData& record) {
        record.nAccountLvl = 1;  // level 2 raises park 1's road
        record.dbExp = 100.0;    // more than level 2 costs
        record.dbGold = 1000.0;
    });
    ASSERT_EQ(Play({{{"at", 10.0}, {"tap", "UIRoot/Form/FormMain/BtnAccountLvlup"}},
                    {{"at", 12.0}, {"tap", "UIRoot/Form/FormGetItem/Panel/BtnClose"}},
                    {{"at", 13.5}, {"quit", true}}},
                   900),
              0);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormGetItem"}));
    EXPECT_EQ(Label("UIRoot/Form/FormGetItem/Panel/Desc"), "New roadx1");
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.nAccountLvl, 2);
    EXPECT_EQ(saved.dicOwnParkData.Find(1)->nRoadLvl, 2);
    EXPECT_GT(saved.dbGold, 2000.0) << "the gift was paid";
}

TEST_F(RewardRunsTest, TheOfflineCardPaysTheTimeAwayAndMovesTheStamp) {
    const auto awayTwoHours = [](PlayerData& record) {
        record.dicOwnParkData.Find(1)->nCarcountLvl = 13;
        record.dtOfflineTime = engine::DateTime(2027, 1, 2, 7, 30, 0, engine::DateTimeKind::Utc);
        record.dbGold = 0.0;
    };
    Prepare(awayTwoHours);
    ASSERT_EQ(Play({{{"at", 8.0}, {"quit", true}}}, 600), 0);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormOfflineReward"}));
    const std::string shown =
        Label("UIRoot/Form/FormOfflineReward/Panel/Amount/Text");  // three times the pay
    ASSERT_EQ(shown.substr(0, 1), "x");
    ASSERT_EQ(shown.back(), 'K');
    const double tripled = std::stod(shown.substr(1)) * 1000.0;

    Prepare(awayTwoHours);
    ASSERT_EQ(Play({{{"at", 8.0}, {"tap", "UIRoot/Form/FormOfflineReward/Panel/BtnGet"}},
                    {{"at", 9.0}, {"quit", true}}},
                   600),
              0);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    const PlayerData saved = Saved();
    EXPECT_GT(saved.dtOfflineTime, engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Utc));
    EXPECT_NEAR(saved.dbGold, tripled / 3.0, tripled * 0.01) << "the card's amount, once";
}

TEST_F(RewardRunsTest, AGarageRoundTripAfterMinutesOfPlayOffersNoOfflineReward) {
    Prepare([](PlayerData& record) {
        record.dicOwnParkData.Find(1)->nCarcountLvl = 13;
        record.dtOfflineTime =
            engine::DateTime(2027, 1, 2, 9, 29, 0, engine::DateTimeKind::Utc);  // left a minute ago
        for (int32_t step : kGuideChainsBeforeTheRepair)                        // past the whole guide
            record.mDicGuideData[step] = true;
        record.mDicGuideData[901] = record.mDicGuideData[902] = true;
    });
    ASSERT_EQ(Play({{{"at", 370.0}, {"tap", "UIRoot/Form/FormMain/BtnGarage"}},
                    {{"at", 375.0}, {"tap", "UIRoot/Form/FormGarage/BtnClose"}},
                    {{"at", 380.0}, {"quit", true}}},
                   23000),
              0);
    EXPECT_EQ(Stack(), (Names{"FormMain"})) << "the six minutes played are not offline time";
}

// The robber comes roadBrokenIntervalSec (300 s) into the run and breaks the road 10 s later. The
// guide steps that introduce him are marked shown, as the guide does when it runs.
TEST_F(RewardRunsTest, TheFirstBreakdownIsRepairedForFreeAndALaterOneTakesABreakOrMendsItself) {
    using Steps = std::vector<nlohmann::json>;
    const nlohmann::json openCard = {{"at", 318.0}, {"tap", "UIRoot/Form/FormMain/BtnRepair"}};
    // A second and a half later: on a first breakdown the guide's spotlight has closed in on the card's
    // button by then.
    const nlohmann::json repair = {{"at", 319.5}, {"tap", "UIRoot/Form/FormRepair/BtnRepair"}};
    const nlohmann::json collect = {{"at", 325.0}, {"tap", "UIRoot/Form/FormHouseAd/Panel/BtnCollect"}};
    struct Case {
        const char* name;
        bool bRepairGuideShown;
        Steps steps;
        double quitAt;
        Names stack;
    };
    const Case cases[] = {
        {"first breakdown: free", false, {openCard, repair}, 321.0, {"FormMain"}},
        {"later breakdown: the repair takes a reward break",
         true,
         {openCard, repair},
         321.0,
         {"FormMain", "FormRepair", "FormHouseAd"}},
        // The banner of the day's video tasks follows the first break watched.
        {"later breakdown: the break collected mends the road",
         true,
         {openCard, repair, collect},
         326.5,
         {"FormMain", "FormAdTask"}},
        {"later breakdown: mended after roadBrokenTimeSec, the card goes",
         true,
         {openCard},
         436.0,
         {"FormMain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare([&](PlayerData& record) {
            record.dicOwnParkData.Find(1)->nCarcountLvl = 8;
            // A player past the guide's first chains; the repair's own chain runs on a first breakdown.
            for (int32_t step : kGuideChainsBeforeTheRepair)
                record.mDicGuideData[step] = true;
            if (c.bRepairGuideShown)
                record.mDicGuideData[901] = true;
        });
        Steps steps = c.steps;
        steps.push_back({{"at", c.quitAt}, {"quit", true}});
        ASSERT_EQ(Play(steps, static_cast<int>(c.quitAt * 60) + 60), 0);
        EXPECT_EQ(Stack(), c.stack);
    }
}

}  // namespace
