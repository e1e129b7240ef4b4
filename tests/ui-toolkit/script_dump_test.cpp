/*
 * Covers scripted input from its JSON text to its effect on a running interface, and the JSON dump
 * of what is on screen. A script is parsed into actions, a player hands out the actions that have
 * come due, and the replay tests advance the player before each engine frame so that its events
 * reach the buttons. Errors found while reading are returned as text, while a tap on an unusable
 * object fails the player during replay. The dump tests build a small scene, register sources for
 * the parts that come from outside the interface, and compare the captured JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/UiDump.h"
#include "engine/world/Camera.h"
#include "engine/world/TextMesh.h"
#include "support/TestPaths.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::InputScript;
using Kind = engine::WindowEvent::Kind;

struct BadScript {
    const char* json;
    const char* message;  // part of the error
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// Only a part of the message is compared, so its wording can change around the step number or the
// field name.
TEST_P(BadScripts, AreRefusedWithTheStepAndTheReason) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().json, error).has_value());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The large numbers sit at conversion limits. 1e39 fits a double but overflows a float to
// infinity. 2147483648 is one more than a 32-bit signed integer holds, 4294967296 would wrap to 0
// in 32 bits, and 18446744073709551615 would turn into -1 as a signed 64-bit value. Text that is
// not JSON and JSON that is not an object get the same message.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScripts,
    ::testing::Values(
        BadScript{"not json", "{\"steps\""}, BadScript{"[]", "{\"steps\""},
        BadScript{R"({"steps": [{"tap": [1, 2]}]})", "step 1: a step needs \"at\""},
        BadScript{R"({"steps": [{"at": 1, "tap": [1, 2]}, {"at": -1, "tap": [1, 2]}]})", "step 2"},
        BadScript{R"({"steps": [{"at": 1, "tap": [1]}]})", "\"tap\" is [x, y]"},
        BadScript{R"({"steps": [{"at": 1, "tap": ["a", 2]}]})", "\"tap\" is [x, y]"},
        BadScript{R"({"steps": [{"at": 1, "tap": [1e39, 2]}]})", "\"tap\" is not a finite point"},
        BadScript{R"({"steps": [{"at": 1, "jump": [1, 2]}]})", "one of tap, press"},
        BadScript{R"({"steps": [{"at": 1, "drag": [1, 2]}]})", "step 1"},
        BadScript{R"({"steps": [{"at": 1, "tap": [1, 2], "pointer": -1}]})", "\"pointer\""},
        BadScript{R"({"steps": [{"at": 1, "tap": [1, 2], "pointer": 2147483648}]})", "\"pointer\""},
        BadScript{R"({"steps": [{"at": 1, "tap": [1, 2], "pointer": 4294967296}]})", "\"pointer\""},
        BadScript{R"({"steps": [{"at": 1, "tap": [1, 2], "pointer": 18446744073709551615}]})", "\"pointer\""},
        BadScript{R"({"steps": [{"at": 1, "screenshot": ""}]})", "\"screenshot\""},
        BadScript{R"({"steps": [{"at": 1, "tap": ""}]})", "the path of an interface object"}));

// Everything the script does, as replayed to the end.
std::vector<engine::ScriptAction> Replayed(InputScript script) {
    // The time lies beyond the end of even the longest drag used here, so a single call returns
    // the complete sequence.
    return engine::ScriptPlayer(std::move(script)).TakeDue(1e300);
}

TEST(InputScripts, TapsHoldAndDragsMoveInStepsAndEverythingIsInTimeOrder) {
    std::string error;
    auto script = InputScript::Parse(R"({"steps": [
        {"at": 2.0, "drag": [100, 100], "to": [100, 400], "duration": 0.1, "pointer": 1},
        {"at": 1.0, "tap": [540, 960]},
        {"at": 2.05, "tap": [1, 1]},
        {"at": 3.0, "screenshot": "a.png"}, {"at": 3.0, "quit": true}]})",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto a = Replayed(std::move(*script));
    // Counted in order of time: press and release of the first tap, the drag's press, three moves
    // and release, both halves of the middle tap, then the screenshot and the quit. The drag comes
    // first in the text but starts second, which shows the sorting.
    ASSERT_EQ(a.size(), 2u + 1 + 3 + 1 + 2 + 2);
    EXPECT_EQ(a[0].event.kind, Kind::PointerDown);
    EXPECT_DOUBLE_EQ(a[0].at, 1.0);
    EXPECT_EQ(a[1].event.kind, Kind::PointerUp);
    EXPECT_DOUBLE_EQ(a[1].at, 1.0 + InputScript::kTapSeconds);
    EXPECT_EQ(a[2].event.kind, Kind::PointerDown);
    EXPECT_EQ(a[2].event.pointerId, 1);
    EXPECT_EQ(a[3].event.position, glm::vec2(100, 200));  // a third of the way
    EXPECT_EQ(a[4].event.position, glm::vec2(1, 1)) << "the tap in the middle of the drag";
    // The last move lands exactly on the end point, and the release follows it as an event of its
    // own.
    EXPECT_EQ(a[6].event.position, glm::vec2(100, 400));
    EXPECT_EQ(a[7].event.kind, Kind::PointerUp);
    EXPECT_EQ(a[7].event.pointerId, 1);
    for (size_t i = 1; i < a.size(); ++i)
        EXPECT_LE(a[i - 1].at, a[i].at) << i;
    // Screenshot and quit share the time 3.0 and keep the order of the script. The other way
    // round, the run could end before the picture is taken.
    EXPECT_EQ(a[9].kind, engine::ScriptAction::Kind::Screenshot);
    EXPECT_EQ(a[10].kind, engine::ScriptAction::Kind::Quit);
}

TEST(InputScripts, AVeryLongDragStillEndsWhereItSaysInABoundedNumberOfMoves) {
    std::string error;
    auto script = InputScript::Parse(
        R"({"steps": [{"at": 1, "drag": [0, 0], "to": [0, 100], "duration": 1e12}]})", error);
    ASSERT_TRUE(script) << error;
    const auto a = Replayed(std::move(*script));
    // Press and release, plus the cap on moves. Without the cap the number of moves would grow
    // with the duration, here 1e12 seconds.
    ASSERT_EQ(a.size(), 2u + InputScript::kMaxDragMoves);
    EXPECT_EQ(a.back().event.kind, Kind::PointerUp);
    EXPECT_DOUBLE_EQ(a.back().at, 1 + 1e12);
    // The event before the release is the final move, so capping the moves must not cut the path
    // short.
    EXPECT_EQ(a[a.size() - 2].event.position, glm::vec2(0, 100));
}

// A script's memory follows its text: drags move as they are replayed, not when the script is read.
TEST(InputScripts, ManyLongDragsAreReadAsOneActionEach) {
    std::string text = R"({"steps": [)";
    constexpr int kDrags = 20000;
    for (int i = 0; i < kDrags; ++i)
        text += std::string(i ? "," : "") + R"({"at": )" + std::to_string(i) +
                R"(, "drag": [0, 0], "to": [9, 9], "duration": 1e9})";
    text += "]}";
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    // If drags were expanded while reading, this count would be many times larger.
    EXPECT_EQ(script->actions().size(), static_cast<size_t>(kDrags));
    engine::ScriptPlayer player(std::move(*script));
    // At 0.5 s the first drag has been pressed at 0, its next move is still far off because the
    // moves are spread over 1e9 seconds, and the second drag starts at 1.
    EXPECT_EQ(player.TakeDue(0.5).size(), 1u) << "the first press and nothing more";
}

// A script file past the cap is refused with its size, without reading it all into memory.
TEST(InputScripts, AnOversizedScriptFileIsRefused) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "huge.json";
    // Creates an empty file, because resize_file needs one that exists.
    std::ofstream{file};
    std::filesystem::resize_file(file, InputScript::kMaxFileBytes + 1);  // sparse: no disk taken
    std::string error;
    EXPECT_FALSE(InputScript::Load(file, error));
    EXPECT_NE(error.find("larger than " + std::to_string(InputScript::kMaxFileBytes) + " bytes"),
              std::string::npos)
        << error;
}

class ScriptReplay : public UiTest {};

TEST_F(ScriptReplay, TapsReachTheButtonOnTheVirtualClockAndQuitStopsTheRun) {
    // The button covers 100 units around the centre of the screen, so the tap at (540, 960) hits
    // it and the later one at (10, 10) misses. That is why one click is expected from two taps.
    engine::Image& image = Panel("Button", nullptr, {0, 0}, {200, 200});
    auto& button = image.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    std::string error;
    auto script =
        InputScript::Parse(R"({"steps": [{"at": 0.5, "tap": [540, 960]}, {"at": 0.55, "screenshot": "x.png"},
                                                   {"at": 1.0, "tap": [10, 10]}, {"at": 2.0, "quit": true}]})",
                           error);
    ASSERT_TRUE(script) << error;
    engine::ScriptPlayer player(std::move(*script));
    // Starts capturing after parsing, so the single line expected at the end comes from the
    // replay.
    engine::LogCapture log;
    int frames = 0;
    // The frame limit makes a script that fails to quit end in a failed check instead of a hang.
    while (!engine_.quitRequested() && frames < 600) {
        // Advancing before the frame delivers the events that are due in time for that same frame
        // to handle them.
        player.Advance(engine_);
        Frame();
        ++frames;
        if (frames == 31) {  // 0.5 s in: the press is down, the release not yet
            EXPECT_FALSE(events().pressedPointers().empty());
        }
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(player.finished());
    // Quit is due at 2 s and a frame is 1/60 s, so about 120 frames, give or take the ones at the
    // edges.
    EXPECT_NEAR(frames, 2.0 * 60, 2);
    ASSERT_EQ(log.lines().size(), 1u);  // the headless build writes no screenshot, and says so
    EXPECT_NE(log.lines()[0].find("x.png"), std::string::npos);
}

// Plays a script frame by frame until it is over (or two seconds of frames have gone).
void PlayOut(engine::ScriptPlayer& player, engine::Engine& engine, const std::function<void()>& frame) {
    for (int frames = 0; !player.finished() && frames < 120; ++frames) {
        player.Advance(engine);
        frame();
    }
}

TEST_F(ScriptReplay, ATapByPathPressesTheObjectsCentreWhereverItIs) {
    SetScreen({540, 960});
    engine::GameObject& form = Rect("Form", nullptr, {0, 0}, {1080, 1920});
    engine::Image& image = Panel("BtnFreeDraw", &form, {300, -700}, {200, 120});
    int clicks = 0;
    image.gameObject().AddComponent<engine::Button>().AddListener([&] { ++clicks; });
    std::string error;
    auto script = InputScript::Parse(R"({"steps": [{"at": 0.1, "tap": "Canvas/Form/BtnFreeDraw"},
                                                   {"at": 0.5, "tap": "Canvas/Form/BtnFreeDraw", "duration": 0.2}]})",
                                     error);
    ASSERT_TRUE(script) << error;
    // The action keeps the path itself and not a position, which is what allows the object to move
    // before the tap is due.
    EXPECT_EQ(script->actions()[0].target, "Canvas/Form/BtnFreeDraw");
    // A tap makes two actions, so index 3 is the release of the second tap. Its duration of 0.2
    // replaces the usual hold, giving 0.5 + 0.2 = 0.7.
    EXPECT_EQ(script->actions()[3].step, 2);
    EXPECT_DOUBLE_EQ(script->actions()[3].at, 0.7);
    engine::ScriptPlayer player(std::move(*script));
    // On this half-size screen the first tap lands at pixel (270 + 150, 480 - 350) = (420, 130).
    // After the move the button's centre is at (120, 730), so a tap at the old place would miss
    // and leave the count at 1.
    PlayOut(player, engine_, [&] {
        Frame();
        // The button moves between the taps: the second one follows it.
        if (clicks == 1)
            image.gameObject().rectTransform()->anchoredPosition = {-300, 500};
    });
    EXPECT_FALSE(player.failed()) << player.error();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptReplay, ATapOnAMissingOrHiddenObjectStopsTheScriptNamingTheStep) {
    engine::GameObject& form = Rect("Form", nullptr, {0, 0}, {1080, 1920});
    Rect("Hidden", &form, {0, 0}, {100, 100}).SetActive(false);
    // Created outside the canvas as an ordinary object, so it can be found by path but has no
    // interface rectangle to tap.
    engine::GameObject::Create("Plain");
    struct Case {
        const char* path;
        const char* reason;
    };
    // The first step is a valid tap, so the error has to carry the number 2. The three paths cover
    // an object that does not exist, one that is inactive and one that is not part of the
    // interface.
    for (const Case& c :
         {Case{"Canvas/Form/Nope", "no active interface object \"Canvas/Form/Nope\""},
          Case{"Canvas/Form/Hidden", "(it is hidden)"}, Case{"Plain", "(it is not an interface object)"}}) {
        std::string error;
        auto script =
            InputScript::Parse(std::string(R"({"steps": [{"at": 0, "tap": [1, 1]}, {"at": 0.2, "tap": ")") +
                                   c.path + R"("}, {"at": 0.5, "quit": true}]})",
                               error);
        ASSERT_TRUE(script) << error;
        engine::ScriptPlayer player(std::move(*script));
        PlayOut(player, engine_, [&] { Frame(); });
        EXPECT_TRUE(player.failed()) << c.path;
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(player.error().rfind("step 2: ", 0), 0u) << player.error();
        EXPECT_NE(player.error().find(c.reason), std::string::npos) << player.error();
        // The quit is due 0.3 s after the failing tap, well within the two seconds that PlayOut
        // allows.
        EXPECT_FALSE(engine_.quitRequested()) << "nothing after the failed step runs";
    }
}

TEST_F(ScriptReplay, TheWorldSectionListsTheEnabledCamerasAndTheShownWorldWithItsTexts) {
    engine::GameObject& world = engine::GameObject::Create("Garage");
    engine::GameObject& label = engine::GameObject::Create("Lvl", &world);
    label.transform().SetPosition({1.0f, 2.5f, -3.0f});
    label.AddComponent<engine::TextMesh>().text = "Lv 7";
    engine::GameObject::Create("Hidden", &world).SetActive(false);
    engine::GameObject& camera = engine::GameObject::Create("MainCamera");
    camera.transform().SetPosition({0.0f, 10.0f, -20.0f});
    camera.AddComponent<engine::Camera>();
    // Its object is switched off, so this camera must be missing from the list.
    engine::GameObject::Create("ParkCamera").AddComponent<engine::Camera>().gameObject().SetActive(false);
    engine::UiDump::SetWorldSource([&] { return std::vector<const engine::GameObject*>{&world}; });

    const nlohmann::json dump = engine::UiDump::Capture()["world"];
    // The source stays registered until it is replaced and refers to a local variable, so it is
    // cleared as soon as the dump is taken.
    engine::UiDump::SetWorldSource({});
    EXPECT_EQ(dump["cameras"], nlohmann::json::parse(R"([{"path": "MainCamera", "position": [0.0, 10.0, -20.0]}])"));
    // Parents come before their children, and the hidden child is left out entirely. "text"
    // appears only on the object that has a TextMesh. The coordinates can be compared exactly
    // because these values have exact binary forms.
    EXPECT_EQ(dump["objects"], nlohmann::json::parse(R"([{"path": "Garage", "name": "Garage", "position": [0.0, 0.0, 0.0]},
        {"path": "Garage/Lvl", "name": "Lvl", "position": [1.0, 2.5, -3.0], "text": "Lv 7"}])"));
}

TEST_F(ScriptReplay, TheDumpListsObjectsWithTheirScreenRectanglesTextsSpritesAndTheFormStack) {
    SetScreen({540, 960});
    engine::GameObject& form = Rect("FormMain", nullptr, {0, 0}, {1080, 1920});
    engine::Image& button = Panel("BtnSpeed", &form, {-340, -760}, {300, 200});
    button.SetSprite(
        std::make_shared<engine::SpriteAsset>("Sprite/Btn/btn_green", "", glm::ivec2(64, 64), glm::vec4(0)));
    button.gameObject().AddComponent<engine::Button>().SetInteractable(false);
    engine::Label& cost = Rect("Cost", &button.gameObject(), {0, 0}, {300, 80}).AddComponent<engine::Label>();
    cost.SetText("<color=#FFD700>1.2K</color>");
    Rect("Hidden", &form, {0, 0}, {10, 10}).SetActive(false);
    engine::UiDump::SetFormStackSource([] { return std::vector<std::string>{"FormMain", "FormStation"}; });

    const nlohmann::json dump = engine::UiDump::Capture();
    // Cleared so that later captures do not report this form stack.
    engine::UiDump::SetFormStackSource({});
    EXPECT_EQ(dump["screen"], nlohmann::json::array({540, 960}));
    EXPECT_EQ(dump["formStack"], nlohmann::json::array({"FormMain", "FormStation"}));
    ASSERT_EQ(dump["canvases"].size(), 1u);
    // Indexed by path, so the checks do not depend on the order of the list. A path that is not
    // there makes at() throw, which fails the test.
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : dump["canvases"][0]["objects"])
        byPath[o["path"]] = o;
    const auto& btn = byPath.at("Canvas/FormMain/BtnSpeed");
    // (-340, -760) from the centre of 1080 x 1920 canvas units, on a half-size screen.
    EXPECT_EQ(btn["center"], nlohmann::json::array({100.0, 100.0}));
    // Left, bottom, width and height in pixels. The 300 x 200 units shrink to 150 x 100, and half
    // of that taken from the centre (100, 100) gives (25, 50).
    EXPECT_EQ(btn["rect"], nlohmann::json::array({25.0, 50.0, 150.0, 100.0}));
    EXPECT_EQ(btn["sprite"], "Sprite/Btn/btn_green");
    EXPECT_EQ(btn["interactable"], false);
    EXPECT_EQ(btn["raycastTarget"], true);
    // The dump gives the text as shown, without its colour tags.
    EXPECT_EQ(byPath.at("Canvas/FormMain/BtnSpeed/Cost")["label"], "1.2K");
    // Unlike the world section, the interface section keeps hidden objects and marks them
    // inactive.
    EXPECT_EQ(byPath.at("Canvas/FormMain/Hidden")["active"], false);
    EXPECT_FALSE(byPath.at("Canvas/FormMain").contains("label"));
}

}  // namespace
}  // namespace uitest
