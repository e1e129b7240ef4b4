#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/SdlSound.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

namespace audiotest {
namespace {

// A resource store holding a fifth of a second of a tone as "Sound/tone".
class SdlSoundTest : public ::testing::Test {
protected:
    SdlSoundTest() { WriteFile(assets_.path() / "Sound/tone.wav", SineWav(440, 0.2)); }
    engine::ResourceStore& store() { return store_; }

private:
    testsupport::TempDir assets_;
    engine::ComponentRegistry registry_;
    engine::ResourceStore store_{assets_.path(), registry_};
};

// SDL's dummy driver (what CI has) asks for the mix as a sound card would, on its own thread.
TEST_F(SdlSoundTest, OnTheDummyDriverTheDeviceMixesAsItPlays) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");  // read when SDL's audio starts
    engine::LogCapture log;
    engine::SdlSound sound(&store());
    ASSERT_TRUE(sound.audible());
    EXPECT_GT(sound.sampleRate(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("sound through SDL's dummy driver"), std::string::npos) << log.lines()[0];

    sound.PlayEffect("Sound/tone");
    sound.PlayMusic("Sound/tone", false);
    bool ended = false;
    for (int wait = 0; wait < 200 && !ended; ++wait) {  // a guard against a hang, not a measure of speed
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sound.Feed();
        ended = !sound.isMusicPlaying();
    }
    EXPECT_TRUE(ended) << "the device played the music to its end";
    EXPECT_EQ(log.lines().size(), 1u) << "and nothing else was said";
}

// What the game does to its sound from frame to frame, while the device's thread mixes: under the
// sanitizers this finds a change that is not handed over safely.
TEST_F(SdlSoundTest, TheGameChangesItsSoundWhileTheDeviceMixes) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::SdlSound sound(&store());
    ASSERT_TRUE(sound.audible());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
        sound.PlayEffect("Sound/tone", 0.5f);
        if (frame % 7 == 0)
            sound.PlayMusic("Sound/tone", frame % 2 == 0);
        sound.SetMusicVolume(float(frame % 10) / 10.0f);
        if (frame % 5 == 0)
            sound.PauseMusic();
        else
            sound.ResumeMusic();
        sound.SetPaused(frame % 11 == 0);
        if (frame % 13 == 0)
            sound.StopMusic();
        sound.Feed();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(SdlSoundTest, WithoutASoundDeviceItRunsSilentSaysSoOnceAndKeepsItsStates) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    engine::SdlSound sound(&store());
    EXPECT_FALSE(sound.audible());
    sound.PlayMusic("Sound/tone");
    sound.PlayEffect("Sound/tone");
    sound.SetMusicVolume(0.4f);
    sound.Feed();
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(sound.musicClip(), "Sound/tone");
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.4f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("runs silent"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace audiotest
