/*
 * Starts the game on a headless platform, steps it frame by frame and checks how the logo scene
 * looks and how the app hands over to the main scene. StartedGame owns the platform and the
 * engine: its constructor brings the logo scene up, Frames moves time on, and its lookup methods
 * read the live scene after that. Tests change the window through the shared platform, then run a
 * frame so the game can react. The clock and the player record are reached through statics, so
 * each game resets the clock on entry and clears both on exit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/AppStart.h"
#include "core/GameComponents.h"
#include "core/LogoZoom.h"
#include "core/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "economy/GameDataMgr.h"
#include "services/TimeHandler.h"

namespace {

using engine::ScreenOrientation;

// A game started through the logo scene. With `beforeStart`, the logo scene is loaded directly and
// `beforeStart` may change its LogoZoom before the component starts.
class StartedGame {
public:
    // The window's size and orientation are set before the engine exists, because the logo is
    // sized from the width measured at start.
    StartedGame(glm::ivec2 screen, ScreenOrientation orientation,
                std::function<void(LogoZoom&)> beforeStart = {}) {
        platform->window().SetSize(screen);
        platform->window().SetOrientation(orientation);
        engine::EngineConfig config;
        config.platform = platform;
        engine = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(engine->registry());
        TimeHandler::Reset();
        // Without a callback the game starts by its normal path, AppStart::Init. With one, the
        // build list and the logo scene are loaded here instead, which leaves a moment to edit
        // LogoZoom.
        if (!beforeStart) {
            AppStart::Init();
            return;
        }
        engine->scenes().SetBuildList(SceneList::Load());
        // The callback captures this, so a StartedGame must stay where it was built until the
        // scene has loaded.
        engine->scenes().LoadScene(AppStart::kLogoScene, engine::LoadSceneMode::Single,
                                   [this, beforeStart](engine::Scene&) { beforeStart(*Zoom()); });
    }
    // The body runs before the members are destroyed, so the engine is still alive during both
    // calls.
    ~StartedGame() {  // the clock and the record must not outlive this game's engine
        GameDataMgr::Ins().EndRun();
        TimeHandler::Reset();
    }
    // Each step is a fixed sixtieth of a second, so 180 frames make three seconds of game time
    // however fast the test runs.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Frame(1.0f / 60.0f);
    }
    engine::GameObject* Object(const char* name) const { return engine->scenes().Find(name); }
    // Gives null when the canvas or its component is absent, for instance once the logo scene has
    // been unloaded.
    LogoZoom* Zoom() const {
        engine::GameObject* canvas = Object("LogoCanvas");
        return canvas ? canvas->GetComponent<LogoZoom>() : nullptr;
    }
    engine::Image* ImageOf(const char* name) const {
        engine::GameObject* object = Object(name);
        return object ? object->GetComponent<engine::Image>() : nullptr;
    }
    // x, y, w, h in screen pixels after laying the logo's canvas out.
    glm::vec4 ScreenRect(const char* name) const {
        engine::GameObject* object = Object(name);
        engine::Canvas* canvas = object ? engine::Canvas::Of(*object) : nullptr;
        // A missing object or canvas gives -1 in all four places, a width and height no test
        // expects, so the comparison fails instead of crashing.
        if (canvas == nullptr)
            return glm::vec4(-1.0f);
        // Called for its layout work; the returned list is not needed. The rectangle read next
        // depends on it.
        canvas->elements();
        return engine::Canvas::ScreenRect(*object->rectTransform());
    }
    glm::vec2 LogoSize() const {
        const glm::vec4 rect = ScreenRect(LogoZoom::kLogoName);
        return {rect.z, rect.w};
    }

    // Declared before the engine so that it is destroyed after it. Tests keep using it to resize,
    // rotate and post events.
    std::shared_ptr<engine::HeadlessPlatform> platform = std::make_shared<engine::HeadlessPlatform>();
    std::unique_ptr<engine::Engine> engine;
};

// The float comparison allows only a few rounding steps, which suits sizes derived from one
// division or multiplication.
void ExpectSize(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

// An absolute tolerance is used because some expected values are zero, where a relative one would
// leave almost no room.
void ExpectNear4(glm::vec4 actual, glm::vec4 expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", channel " << i;
}

TEST(LogoZoomTest, SceneDrawsTheBackgroundAcrossTheScreenAndTheLogoCentredAboveIt) {
    StartedGame game({540, 960}, ScreenOrientation::Portrait);
    game.Frames(2);
    engine::GameObject* canvasObject = game.Object("LogoCanvas");
    ASSERT_NE(canvasObject, nullptr);
    engine::Canvas* canvas = canvasObject->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(game.Zoom(), nullptr);
    ASSERT_EQ(game.Zoom()->logo, game.Object(LogoZoom::kLogoName));

    std::vector<std::string> drawn;
    // Elements without a graphic are skipped. The order matters: the background must come first
    // for the logo to be drawn over it.
    for (const engine::CanvasElement& element : canvas->elements())
        if (element.graphic != nullptr)
            drawn.push_back(element.object->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{LogoZoom::kBackgroundName, LogoZoom::kLogoName}));

    const glm::vec4 background = game.ScreenRect(LogoZoom::kBackgroundName);
    ExpectNear4(background, {0.0f, 0.0f, 540.0f, 960.0f}, "the background covers the screen");
    const glm::vec4 logo = game.ScreenRect(LogoZoom::kLogoName);
    // The width is 540 / 3 = 180, and the height follows from the sprite's aspect ratio: 180 /
    // 1.4238, about 126.4.
    ExpectSize({logo.z, logo.w}, {180.0f, 180.0f / 1.4238f}, "a third of the screen across");
    // Position plus half the size gives the middle of the logo, which must be half of 540 by 960.
    ExpectSize({logo.x + logo.z / 2, logo.y + logo.w / 2}, {270.0f, 480.0f}, "centred");
    ASSERT_NE(game.ImageOf(LogoZoom::kLogoName), nullptr);
    EXPECT_NE(game.ImageOf(LogoZoom::kLogoName)->spriteAsset(), nullptr) << "the logo's sprite is shipped";
}

TEST(LogoZoomTest, DarkThemeSetsTheLogoSpriteAndTheGreyBackground) {
    const std::string sceneSprite = "Sprite/UI/brevant_logo_dark";
    struct Case {
        const char* name;
        bool isDark;
        std::string sprite;
        glm::vec4 background;
    };
    const Case cases[] = {
        {"dark", true, "Sprite/UI/logo", {18.0f / 255.0f, 18.0f / 255.0f, 18.0f / 255.0f, 1.0f}},
        {"light keeps the scene's own look", false, sceneSprite, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The case is captured by reference, which holds because the array outlives each game
        // built in the loop.
        StartedGame game({1080, 1920}, ScreenOrientation::Portrait, [&c](LogoZoom& zoom) {
            zoom.isDark = c.isDark;
            zoom.darkSp = "Sprite/UI/logo";  // differs from the scene's sprite, so a swap shows
        });
        game.Frames(2);
        engine::Image* logo = game.ImageOf(LogoZoom::kLogoName);
        engine::Image* background = game.ImageOf(LogoZoom::kBackgroundName);
        ASSERT_NE(logo, nullptr) << c.name;
        ASSERT_NE(background, nullptr) << c.name;
        // In the light case darkSp is set as well, so finding the scene's sprite shows that isDark
        // alone decides the swap.
        EXPECT_EQ(logo->sprite(), c.sprite) << c.name;
        ExpectNear4(background->color, c.background, c.name);
    }
}

TEST(LogoZoomTest, LogoIsSizedFromTheWidthMeasuredAtStart) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        ScreenOrientation orientation;
        glm::vec2 size;
    };
    // Portrait takes a third of the measured width and drops the fraction: 1081 / 3 gives 360.
    // Landscape takes a fifth as the logo's height and multiplies by 1.4238 for its width: 1080 /
    // 5 = 216 on the left, 1920 / 5 = 384 on the right.
    const Case cases[] = {
        {"portrait", {1080, 1920}, ScreenOrientation::Portrait, {360.0f, 360.0f / 1.4238f}},
        {"portrait, width not a multiple of 3",
         {1081, 1920},
         ScreenOrientation::PortraitUpsideDown,
         {360.0f, 360.0f / 1.4238f}},
        {"landscape left measures the height",
         {1920, 1080},
         ScreenOrientation::LandscapeLeft,
         {216.0f * 1.4238f, 216.0f}},
        {"landscape right keeps the width",
         {1920, 1080},
         ScreenOrientation::LandscapeRight,
         {384.0f * 1.4238f, 384.0f}},
    };
    for (const Case& c : cases) {
        StartedGame game(c.screen, c.orientation);
        game.Frames(2);
        ExpectSize(game.LogoSize(), c.size, c.name);
    }
}

TEST(LogoZoomTest, RotatingDuringTheLogoResizesWithTheFirstWidth) {
    StartedGame game({1080, 1920}, ScreenOrientation::Portrait);
    game.Frames(2);
    game.platform->window().SetSize({1920, 1080});
    game.platform->window().SetOrientation(ScreenOrientation::LandscapeLeft);
    game.Frames(1);
    // The first width still counts: 1080 / 5 = 216. Measuring the new width of 1920 would give
    // 384.
    ExpectSize(game.LogoSize(), {216.0f * 1.4238f, 216.0f}, "after rotating");
    // Only the orientation changes back; the window stays 1920 wide. The expected 360 is therefore
    // 1080 / 3, while a fresh measurement would give 640.
    game.platform->window().SetOrientation(ScreenOrientation::Portrait);
    game.Frames(1);
    ExpectSize(game.LogoSize(), {360.0f, 360.0f / 1.4238f}, "back to portrait");
}

TEST(AppStartTest, MainSceneSetsTheScreenAndRegainedFocusRestoresTheFrameRate) {
    StartedGame game({1080, 1920}, ScreenOrientation::Portrait);
    // 183 frames are 3.05 s, just past the logo's three seconds, so the main scene has replaced
    // the logo scene.
    game.Frames(183);
    ASSERT_NE(game.engine->scenes().GetSceneByName("Main"), nullptr);
    EXPECT_EQ(game.engine->scenes().GetSceneByName("BrevantLogo"), nullptr);
    EXPECT_EQ(game.engine->targetFrameRate(), 60);
    EXPECT_TRUE(game.platform->window().screenNeverSleeps());

    // Capturing starts after start-up, so only lines from the next two frames are compared.
    engine::LogCapture log;
    // A rate other than 60 is set first; otherwise the restoring could not be told from no change
    // at all.
    game.engine->SetTargetFrameRate(30);
    game.platform->window().Post({engine::WindowEvent::Kind::Focus, false});
    game.platform->window().Post({engine::WindowEvent::Kind::Pause, true});
    game.Frames(1);
    // Losing focus and pausing must leave the rate alone. Only the return of focus sets it to 60
    // again.
    EXPECT_EQ(game.engine->targetFrameRate(), 30);
    game.platform->window().Post({engine::WindowEvent::Kind::Pause, false});
    game.platform->window().Post({engine::WindowEvent::Kind::Focus, true});
    game.Frames(1);
    EXPECT_EQ(game.engine->targetFrameRate(), 60);
    const std::vector<std::string> lines = log.lines();
    std::vector<std::string> appLines;  // the park may finish loading meanwhile, as the clock allows
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(appLines),
                 [](const std::string& line) { return line.starts_with("[info] AppStart: "); });
    // The log lines must follow the order in which the events were posted, with the frame rate
    // named on the last one.
    EXPECT_EQ(appLines, (std::vector<std::string>{"[info] AppStart: focus lost", "[info] AppStart: paused",
                                                     "[info] AppStart: resumed",
                                                     "[info] AppStart: focus gained; target frame rate 60"}));
}

TEST(AppStartTest, BetweenTheLogoAndTheParkTheScreenKeepsTheLogosBackground) {
    StartedGame game({1080, 1920}, ScreenOrientation::Portrait);
    game.Frames(183);
    engine::GameObject* camera = game.Object("MainCamera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    // The camera's clear colour is compared with the logo's own constant, so changing one without
    // the other fails here.
    ExpectNear4(camera->GetComponent<engine::Camera>()->backgroundColor, LogoZoom::kDarkBackground,
                "the main scene's camera clears to the logo's background");
}

}  // namespace
