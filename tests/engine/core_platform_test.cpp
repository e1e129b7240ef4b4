/*
 * Tests the engine against a headless platform: its screen, event queue, settings, texture
 * formats, sound and data directory. The fixture hands its own platform object to the engine, so a
 * test can post events or read state from outside while the engine runs. Posted events wait for
 * the next frame, which passes them on before components update. The sound and texture format
 * tests need no engine and talk to the platform directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Paths.h"
#include "support/ScopedEnv.h"

namespace enginetest {
namespace {

using engine::WindowEvent;

class Platform : public ::testing::Test {
protected:
    // Replaces the platform in the test configuration with the fixture's own, so what a test does
    // to headless reaches the engine built from this.
    engine::EngineConfig Config() {
        engine::EngineConfig config = TestConfig();
        config.platform = headless;
        return config;
    }

    std::shared_ptr<engine::HeadlessPlatform> headless = std::make_shared<engine::HeadlessPlatform>();
    // Belongs to the fixture, so it outlives the engine local to a test and can still take entries
    // logged during teardown.
    Log log;
};

TEST_F(Platform, HeadlessScreenIsPortrait1080By1920) {
    engine::Engine engine(TestConfig());
    EXPECT_EQ(engine.platform().name(), "headless");
    EXPECT_EQ(engine.platform().window().width(), 1080);
    EXPECT_EQ(engine.platform().window().height(), 1920);
    EXPECT_EQ(engine.platform().window().orientation(), engine::ScreenOrientation::Portrait);
}

TEST_F(Platform, WindowEventsAreDeliveredAtTheStartOfTheNextFrame) {
    engine::Engine engine(Config());
    auto& probe = engine::GameObject::Create("A").AddComponent<Probe>("a", log);
    probe.recordUpdates = false;
    // The first frame gets the probe started, and clearing the log afterwards leaves only what the
    // posted events cause.
    engine.Frame(0.1f);
    log.clear();
    // The flag picks the message: Focus with false arrives as Unfocus, Pause with true as Pause.
    headless->window().Post({WindowEvent::Kind::Focus, false});
    headless->window().Post({WindowEvent::Kind::Pause, true});
    EXPECT_TRUE(log.empty());
    probe.onUpdate = [&] { log.push_back("update"); };
    engine.Frame(0.1f);
    EXPECT_EQ(log, (Log{"a.Unfocus", "a.Pause", "update"}));
    // Run has no frame limit here, so it returns only because the queued Quit is taken.
    headless->window().Post({WindowEvent::Kind::Quit});
    engine.Run();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(log.back(), "a.Quit");
}

TEST_F(Platform, PointerEventsGoToTheListenerInOrder) {
    engine::Engine engine(Config());
    std::vector<WindowEvent> seen;
    engine.SetPointerListener([&](const WindowEvent& e) { seen.push_back(e); });
    headless->window().Post({WindowEvent::Kind::PointerDown, false, {10, 20}, 1});
    headless->window().Post({WindowEvent::Kind::PointerUp, false, {12, 22}, 1});
    engine.Frame(0.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, WindowEvent::Kind::PointerDown);
    EXPECT_EQ(seen[1].position, glm::vec2(12, 22));
    EXPECT_EQ(seen[1].pointerId, 1);
}

TEST_F(Platform, SettingsReachThePlatform) {
    engine::Engine engine(Config());
    EXPECT_EQ(engine.targetFrameRate(), -1);
    engine.SetTargetFrameRate(60);
    engine.SetScreenNeverSleeps(true);
    EXPECT_EQ(engine.targetFrameRate(), 60);
    EXPECT_TRUE(engine.screenNeverSleeps());
    EXPECT_TRUE(headless->window().screenNeverSleeps());
    engine.Frame(0.1f);
    EXPECT_EQ(headless->renderer().framesRendered(), 1u);
}

TEST_F(Platform, TextureFormatSupportIsWhatTheTestSays) {
    using engine::TextureFormat;
    EXPECT_FALSE(headless->SupportsTextureFormat(TextureFormat::ASTC_RGB_4x4));
    headless->SetSupportedTextureFormats({TextureFormat::ASTC_RGB_4x4, TextureFormat::ASTC_RGB_5x5,
                                          TextureFormat::ASTC_RGB_6x6, TextureFormat::ASTC_RGB_8x8,
                                          TextureFormat::ASTC_RGB_10x10});
    // Counts the formats supported in a row from the front of the table. A result of 5 therefore
    // also shows that the table opens with the five formats set above.
    int supported = 0;
    for (TextureFormat f : engine::kAstcFormats) {
        if (!headless->SupportsTextureFormat(f))
            break;
        ++supported;
    }
    EXPECT_EQ(supported, 5);
    // Pins the numeric values at two places: 48 for the first entry and 48 + 11 = 59 for the
    // twelfth.
    EXPECT_EQ(static_cast<int>(engine::kAstcFormats[0]), 48);
    EXPECT_EQ(static_cast<int>(engine::kAstcFormats[11]), 59);
}

TEST_F(Platform, HeadlessSoundKeepsThePlayerState) {
    engine::HeadlessSound& sound = headless->sound();
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.ResumeMusic();
    EXPECT_FALSE(sound.isMusicPlaying()) << "nothing was paused";
    sound.PlayMusic("Sound/bgm");
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_TRUE(sound.musicLoops());
    sound.PauseMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_TRUE(sound.musicPaused());
    sound.ResumeMusic();
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(sound.musicClip(), "Sound/bgm");
    sound.StopMusic();
    sound.ResumeMusic();
    EXPECT_FALSE(sound.isMusicPlaying()) << "a stopped clip does not resume";
    sound.PlayEffect("Sound/coin", 0.5f);
    ASSERT_EQ(sound.effectsPlayed().size(), 1u);
    EXPECT_EQ(sound.effectsPlayed()[0].clip, "Sound/coin");
    EXPECT_FLOAT_EQ(sound.effectsPlayed()[0].volume, 0.5f);
}

using testsupport::ScopedEnv;

TEST(DataDir, FollowsXdgDataHomeThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        EXPECT_EQ(engine::DefaultDataDir(), "/srv/xdg/parkloop");
    }
    ScopedEnv home("HOME", "/home/player");
    // An empty or relative XDG value counts as unset, so the path is built from HOME plus
    // .local/share.
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(engine::DefaultDataDir(), "/home/player/.local/share/parkloop") << ignored;
    }
    engine::EngineConfig config = TestConfig();
    // An explicit directory wins over the environment and is used as given, with no parkloop
    // folder appended.
    config.dataDir = "/tmp/elsewhere";
    engine::Engine engine(config);
    EXPECT_EQ(engine.dataDir(), "/tmp/elsewhere");
}

}  // namespace
}  // namespace enginetest
