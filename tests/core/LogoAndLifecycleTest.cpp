#include <gtest/gtest.h>

#include <memory>

#include "core/AppStart.h"
#include "core/GameComponents.h"
#include "core/LogoZoom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/SceneManager.h"
#include "services/TimeHandler.h"

namespace {

using engine::ScreenOrientation;

class StartedGame {
public:
    StartedGame(glm::ivec2 screen, ScreenOrientation orientation) {
        platform->window().SetSize(screen);
        platform->window().SetOrientation(orientation);
        engine::EngineConfig config;
        config.platform = platform;
        engine = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(engine->registry());
        TimeHandler::Reset();
        AppStart::Init();
    }
    ~StartedGame() { TimeHandler::Reset(); }  // the clock must not outlive this game's engine
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Frame(1.0f / 60.0f);
    }
    glm::vec2 LogoSize() const {
        engine::GameObject* logo = engine->scenes().Find("BrevantLogo");
        return logo ? logo->rectTransform()->sizeDelta : glm::vec2(-1.0f);
    }

    std::shared_ptr<engine::HeadlessPlatform> platform = std::make_shared<engine::HeadlessPlatform>();
    std::unique_ptr<engine::Engine> engine;
};

void ExpectSize(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

TEST(LogoZoomTest, LogoIsSizedFromTheWidthMeasuredAtStart) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        ScreenOrientation orientation;
        glm::vec2 size;
    };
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
    ExpectSize(game.LogoSize(), {216.0f * 1.4238f, 216.0f}, "after rotating");
    game.platform->window().SetOrientation(ScreenOrientation::Portrait);
    game.Frames(1);
    ExpectSize(game.LogoSize(), {360.0f, 360.0f / 1.4238f}, "back to portrait");
}

TEST(AppStartTest, MainSceneSetsTheScreenAndRegainedFocusRestoresTheFrameRate) {
    StartedGame game({1080, 1920}, ScreenOrientation::Portrait);
    game.Frames(183);
    ASSERT_NE(game.engine->scenes().GetSceneByName("Main"), nullptr);
    EXPECT_EQ(game.engine->scenes().GetSceneByName("BrevantLogo"), nullptr);
    EXPECT_EQ(game.engine->targetFrameRate(), 60);
    EXPECT_TRUE(game.platform->window().screenNeverSleeps());

    engine::LogCapture log;
    game.engine->SetTargetFrameRate(30);
    game.platform->window().Post({engine::WindowEvent::Kind::Focus, false});
    game.platform->window().Post({engine::WindowEvent::Kind::Pause, true});
    game.Frames(1);
    EXPECT_EQ(game.engine->targetFrameRate(), 30);
    game.platform->window().Post({engine::WindowEvent::Kind::Pause, false});
    game.platform->window().Post({engine::WindowEvent::Kind::Focus, true});
    game.Frames(1);
    EXPECT_EQ(game.engine->targetFrameRate(), 60);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[info] AppStart: focus lost", "[info] AppStart: paused",
                                                     "[info] AppStart: resumed",
                                                     "[info] AppStart: focus gained; target frame rate 60"}));
}

}  // namespace
