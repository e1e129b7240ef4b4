#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/PlayerData.h"
#include "economy/PlayerDataNrbf.h"
#include "render/PreparedSave.h"
#include "support/TestPaths.h"

namespace {

// The prepared record has been through every chain; it was made at this moment.
constexpr const char* kStart = "2027-01-02T09:31:00Z";
constexpr const char* kForms = "UIRoot/Form/";
constexpr const char* kContinue = "FormGuide/PanelBg/BtnBg";  // a tap anywhere on the guide's mask
constexpr double kFirstTap = 6.0;                             // the park is on screen by then
constexpr double kQuitAfter = 1.5;
constexpr double kPlayOn =
    60.0;  // seconds of play after the chain: a new road pays its first round within them

// A press in a chain: after `wait` seconds, a tap on the interface object at this path below
// UIRoot/Form (through the guide's overlay, where the guide spotlights it).
struct Press {
    double wait;
    std::string path;
};

// One chain of the guide, from a record just before its trigger to its end.
struct Chain {
    const char* name;
    std::vector<int> steps;
    std::function<void(nlohmann::json& record)> prepare;
    std::vector<Press> presses;      // the first one triggers the chain, unless a timer does
    std::vector<std::string> stack;  // the forms open at the chain's end, bottom first
    double firstTap = kFirstTap;
    bool bSpends = false;  // the chain hires the manager, who spends the gold on upgrades
};

std::ostream& operator<<(std::ostream& out, const Chain& chain) {
    return out << chain.name;
}

// Every press of a step waits for the step before it (its `timerToNext`) and for the spotlight to
// close in on the target (0.8 s, when nothing can be pressed).
constexpr double kNext = 1.3;
const Press kBuyCar{0.0, "FormMain/BtnCarCount"};

void CarCount(nlohmann::json& record, int level) {
    record["dicOwnParkData"]["1"]["nCarcountLvl"] = level;
    record["dbGold"] = 1e6;
}

const Chain kChains[] = {
    {"station",
     {501, 502, 503},
     [](nlohmann::json& r) { CarCount(r, 2); },
     {kBuyCar,
      {kNext, "FormMain/BtnStation"},
      {0.5 + kNext, "FormStation/BtnLvlup_Station"},
      {kNext, kContinue}},
     {"FormMain", "FormStation"}},
    // The last step waits out the copter delivering the drawn car; the close takes the player back.
    {"garage",
     {301, 302, 303},
     [](nlohmann::json& r) { CarCount(r, 3); },
     {kBuyCar,
      {kNext, "FormMain/BtnGarage"},
      {0.5 + kNext, "FormGarage/BtnFreeDraw"},
      {5.0 + kNext, "FormGarage/BtnClose"}},
     {"FormMain"}},
    {"event offer",
     {401},
     [](nlohmann::json& r) { CarCount(r, 4); },
     {kBuyCar, {kNext, "FormMain/BtnEvent"}},
     {"FormMain"}},
    {"park map",
     {1001, 1002},
     [](nlohmann::json& r) { CarCount(r, 5); },
     {kBuyCar, {kNext, "FormMain/BtnMap"}, {0.5 + kNext, kContinue}},
     {"FormMain", "FormSwitchPark"}},
    {"lucky wheel",
     {601, 602, 603},
     [](nlohmann::json& r) { CarCount(r, 6); },
     {kBuyCar, {kNext, kContinue}, {kNext, "FormMain/BtnTurnTable"}, {0.5 + kNext, "FormTurnTable/BtnSpin"}},
     {"FormMain", "FormTurnTable"}},
    {"manager",
     {1101, 1102, 1103},
     [](nlohmann::json& r) { CarCount(r, 8); },
     {kBuyCar,
      {kNext, "FormMain/BtnStation"},
      {0.5 + kNext, "FormStation/TabManager"},
      {0.3 + kNext, "FormStation/BtnBuyManager"}},
     {"FormMain", "FormStation"},
     kFirstTap,
     true},
    // The first redraw finds that the account can level up; the level's gift and the new road it
    // opens are collected afterwards.
    {"account level",
     {701},
     [](nlohmann::json& r) { r["dbExp"] = 100.0; },
     {{0.0, "FormMain/BtnAccountLvlup"},
      {2.0, "FormGetItem/Panel/BtnClose"},
      {2.0, "FormGetItem/Panel/BtnClose"}},
     {"FormMain"}},
    // The robber comes 300 s into the run; his pop-up is closed, then the guide shows him.
    {"robber",
     {801},
     [](nlohmann::json& r) { CarCount(r, 8); },
     {{0.0, "FormRobberTips/Panel/BtnClose"}, {kNext, "FormMain/BtnRobber"}},
     {"FormMain"},
     305.0},
    // Once the robber is known he breaks the road 10 s after he comes.
    {"repair",
     {901, 902},
     [](nlohmann::json& r) { CarCount(r, 8); },
     {{0.0, "FormMain/BtnRepair"}, {0.5 + kNext, "FormRepair/BtnRepair"}},
     {"FormMain"},
     318.0},
};

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a run of the game program left in its data folder.
struct Result {
    int status = -1;
    PlayerData saved;
    nlohmann::json dump;
    std::vector<nlohmann::json> analytics;
    std::string log;

    bool Active(const std::string& path) const {
        for (const auto& canvas : dump["canvases"])
            for (const auto& object : canvas["objects"])
                if (object.value("path", "") == path)
                    return object.value("active", false);
        return false;
    }
    bool Logged(const std::string& event, const std::string& key, const std::string& value) const {
        for (const auto& line : analytics)
            if (line.is_object() && line.value("event", "") == event && line["data"].value(key, "") == value)
                return true;
        return false;
    }
};

// Runs the game program headless on `dir` for `seconds` of game time with these more arguments.
Result RunGame(const std::filesystem::path& dir, double seconds, const std::string& arguments) {
    const auto log = dir / "log.txt";
    const std::string command = testsupport::ProgramPath("parkloop").string() + " --headless --frames " +
                                std::to_string(static_cast<int>(seconds * 60) + 60) + " --data-dir " +
                                dir.string() + " --ui-dump " + (dir / "ui.json").string() + " " + arguments +
                                " > " + log.string() + " 2>&1";
    Result result;
    result.status = std::system(command.c_str());
    result.log = Text(log);
    result.dump = nlohmann::json::parse(Text(dir / "ui.json"), nullptr, false);
    std::istringstream lines(Text(dir / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
        result.analytics.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream in(dir / "gameData.data", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    EXPECT_TRUE(PlayerDataNrbf::Deserialize(bytes, result.saved, error)) << error;
    return result;
}

class GuideChainsTest : public ::testing::TestWithParam<Chain> {
protected:
    // Plays the chain from its record, taps and all, then quits `playOn` seconds after the last tap.
    Result Play(const Chain& chain, double playOn) {
        testsupport::TempDir dir;
        auto record =
            nlohmann::json::parse(rendertest::PreparedSaveJson(testsupport::SourceDir(), "newplayer-guided"));
        for (int step : chain.steps)
            record["mDicGuideData"].erase(std::to_string(step));
        chain.prepare(record);
        std::string error;
        EXPECT_TRUE(rendertest::WriteSave(record.dump(), dir.path(), error)) << error;

        nlohmann::json steps = nlohmann::json::array();
        double at = chain.firstTap;
        for (const Press& press : chain.presses) {
            at += press.wait;
            steps.push_back({{"at", at}, {"tap", kForms + press.path}});
        }
        const double quitAt = at + kQuitAfter + playOn;
        steps.push_back({{"at", quitAt}, {"quit", true}});
        const auto script = dir.path() / "script.json";
        std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
        return RunGame(dir.path(), quitAt,
                       std::string("--start-time ") + kStart + " --script " + script.string());
    }
};

// Each chain, triggered as a player meets it and followed by tapping what it points at, runs to its
// end: every step is recorded as shown and reported, the guide goes, and the park pays on.
TEST_P(GuideChainsTest, RunsToItsEndFromARecordJustBeforeItsTrigger) {
    const Chain& chain = GetParam();
    const Result ended = Play(chain, 0.0);
    ASSERT_EQ(ended.status, 0) << ended.log;
    for (int step : chain.steps) {
        SCOPED_TRACE(step);
        const bool* shown = ended.saved.mDicGuideData.Find(step);
        EXPECT_TRUE(shown != nullptr && *shown) << ended.log;
        const std::string id = std::to_string(step);
        EXPECT_TRUE(ended.Logged("task", "task_guide_step", "guideID_" + id));
        EXPECT_TRUE(ended.Logged("Event_OnUserGuideStep", "strEvent", "guide_" + id));
    }
    EXPECT_FALSE(ended.Active("UIRoot/Form/FormGuide")) << ended.log;
    EXPECT_EQ(ended.dump.value("formStack", std::vector<std::string>{}), chain.stack);
    EXPECT_EQ(ended.log.find("guide step"), std::string::npos) << ended.log;

    const Result later = Play(chain, kPlayOn);
    ASSERT_EQ(later.status, 0) << later.log;
    const std::string stack = later.dump["formStack"].dump();
    EXPECT_GT(later.saved.dbExp, ended.saved.dbExp) << "rounds are paid after the chain; forms " << stack;
    if (!chain.bSpends) {
        EXPECT_GT(later.saved.dbGold, ended.saved.dbGold) << "forms " << stack;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChain, GuideChainsTest, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// With the guide switched off in the settings file a new player meets no guide step and no tap
// blocker: his taps reach the park from the start.
TEST(GuideSwitchedOffTest, ANewPlayerGetsNoGuideAndNoTapBlocker) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::SourceDir() / "assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets.path() / "Settings" / "GameSetting.json") << R"({"bShowGuide": false})";
    testsupport::TempDir dir;
    const Result run =
        RunGame(dir.path(), 20.0, "--start-time 2027-01-02T09:30:00Z --assets " + assets.path().string());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.saved.mDicGuideData.Empty()) << "no step was shown";
    EXPECT_FALSE(run.Active("UIRoot/Form/FormGuide")) << run.log;
    EXPECT_FALSE(run.Active("UIRoot/Form/FormMain/GuideClickBtns")) << "the tap blocker of the first drive";
    for (const auto& line : run.analytics)
        EXPECT_NE(line.value("event", ""), "Event_OnUserGuideStep") << line.dump();
    EXPECT_TRUE(run.Active("UIRoot/Form/FormMain"));
    EXPECT_GT(run.saved.dbGold, 100.0) << "rounds are paid";
}

}  // namespace
