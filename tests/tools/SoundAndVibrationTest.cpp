/*
 * Checks how the game's sound and vibration switches reach the platform. SoundTest starts the
 * fixture's engine on a platform whose sound output writes requests into a list, and compares that
 * list after calls to GameSoundMgr; music needs a frame to start, while effects are written at
 * once. VibrationTest puts a recording vibrator in the place of the shared instance and takes it
 * out again afterwards. The switches themselves are set through the fixture's data object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "platform/Vibrator.h"
#include "services/GameSoundMgr.h"
#include "services/VibrateController.h"

namespace toolstest {
namespace {

// Writes every request of the game to `calls`: "music Sound/bgm_main 0.6", "pause", "resume",
// "effect Sound/sfx_coin 0.5".
class RecordingSound final : public engine::SoundOutput {
public:
    std::vector<std::string> calls;

    void PlayMusic(std::string_view clip, bool loop) override {
        clip_ = clip;
        playing_ = true;
        calls.push_back("music " + clip_ + (loop ? " loop" : ""));
    }
    void PauseMusic() override {
        playing_ = false;
        calls.push_back("pause");
    }
    void ResumeMusic() override {
        playing_ = true;
        calls.push_back("resume");
    }
    // Writes no entry, so a stop does not show in the expected lists.
    void StopMusic() override { playing_ = false; }
    bool isMusicPlaying() const override { return playing_; }
    const std::string& musicClip() const override { return clip_; }
    // std::to_string writes six decimals, which is why 0.6 is expected as 0.600000.
    void SetMusicVolume(float volume) override { calls.push_back("volume " + std::to_string(volume)); }
    float musicVolume() const override { return 1.0f; }
    void PlayEffect(std::string_view clip, float volume) override {
        calls.push_back("effect " + std::string(clip) + " " + std::to_string(volume));
    }

private:
    std::string clip_;
    bool playing_ = false;
};

class RecordingPlatform final : public engine::Platform {
public:
    std::string_view name() const override { return "recording"; }
    engine::Window& window() override { return window_; }
    engine::Renderer& renderer() override { return renderer_; }
    RecordingSound& sound() override { return sound_; }
    bool SupportsTextureFormat(engine::TextureFormat) const override { return false; }

private:
    engine::HeadlessWindow window_;
    engine::HeadlessRenderer renderer_;
    RecordingSound sound_;
};

class SoundTest : public GameFixture {
protected:
    SoundTest() : GameFixture(std::make_shared<RecordingPlatform>()) {}
    // Returns the live list, so a test can also clear it. The cast throws std::bad_cast if the
    // engine runs on another sound output.
    std::vector<std::string>& calls() {
        return dynamic_cast<RecordingSound&>(engine->platform().sound()).calls;
    }
    GameSoundMgr& mgr() { return GameSoundMgr::Ins(); }
};

TEST_F(SoundTest, FindsTheClipOfEveryTableRowThatHasOne) {
    EXPECT_EQ(mgr().mAudioClipDict.size(), 12u);
    EXPECT_EQ(mgr().mAudioClipDict.at(1), "Sound/bgm_main");
    EXPECT_EQ(mgr().mAudioClipDict.count(9), 0u);  // its file is missing
    EXPECT_FLOAT_EQ(mgr().mAudioVolum.at(4), 0.5f);
}

TEST_F(SoundTest, MusicStartsOneFrameLaterAtItsVolume) {
    mgr().setBgMusic(true);
    EXPECT_TRUE(calls().empty());
    Frames(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"music Sound/bgm_main loop", "volume 0.600000"}));
}

TEST_F(SoundTest, MusicSwitchedOffAtStartStartsWhenSwitchedOn) {
    data().SetIsGameBGMOpen(false);
    mgr().setBgMusic(true);
    // Three frames are more than a start needs, so the silence is not just a start still waiting.
    Frames(3);
    EXPECT_TRUE(calls().empty());

    data().SetIsGameBGMOpen(true);
    mgr().setBgMusic(true);
    Frames(1);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().front(), "music Sound/bgm_main loop");
}

TEST_F(SoundTest, SwitchingOffPausesAndOnResumes) {
    mgr().setBgMusic(true);
    Frames(1);
    calls().clear();
    mgr().setBgMusic(false);
    mgr().setBgMusic(false);  // already paused
    mgr().setBgMusic(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SoundTest, SwitchingOffBeforeTheMusicStartedKeepsItSilent) {
    mgr().setBgMusic(true);
    // Comes in the same frame as the request, before the music has started, and so must cancel it.
    mgr().setBgMusic(false);
    Frames(3);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundTest, EffectsPlayAtTheirVolumeAndOverlap) {
    mgr().PlaySound(4);
    mgr().PlaySound(4);
    mgr().PlaySound(9);   // no clip
    mgr().PlaySound(99);  // no row
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"effect Sound/sfx_coin 0.500000", "effect Sound/sfx_coin 0.500000"}));
}

TEST_F(SoundTest, EffectsSwitchedOffSilenceEveryId) {
    data().SetIsGameSoundOpen(false);
    for (int32_t id = 1; id <= 13; ++id)
        mgr().PlaySound(id);
    EXPECT_TRUE(calls().empty());
    data().SetIsGameSoundOpen(true);
    // Exactly one entry shows that the effects asked for while switched off were dropped, not kept
    // for later.
    mgr().PlaySound(4);
    EXPECT_EQ(calls().size(), 1u);
}

class RecordingVibrator final : public Vibrator {
public:
    std::vector<std::pair<int64_t, int32_t>> requests;
    bool fail = false;
    // Throws before recording when fail is set, so a failed request leaves no entry.
    void DoVibrator(int64_t lMillionSec, int32_t nAmplitude) override {
        if (fail)
            throw std::runtime_error("motor gone");
        requests.emplace_back(lMillionSec, nAmplitude);
    }
};

class VibrationTest : public GameFixture {
protected:
    // The vibrator member has its own initializer and so exists before this body runs, although it
    // is declared further down.
    VibrationTest() { Vibrator::SetInstance(vibrator); }
    // The instance outlives the fixture, so it is reset or the next test would still use this
    // recorder.
    ~VibrationTest() override { Vibrator::SetInstance(nullptr); }
    std::shared_ptr<RecordingVibrator> vibrator = std::make_shared<RecordingVibrator>();
};

TEST_F(VibrationTest, VibratesOnlyWhileSwitchedOn) {
    VibrateController::DoVibrate(10, 150);
    data().SetIsGameVibrateOpen(false);
    VibrateController::DoVibrate(10, 255);
    EXPECT_EQ(vibrator->requests, (std::vector<std::pair<int64_t, int32_t>>{{10, 150}}));
}

TEST_F(VibrationTest, FailingVibratorIsLoggedAndIgnored) {
    vibrator->fail = true;
    // Created before the call so that it catches the message; DoVibrate must stop the exception
    // and log its text.
    engine::LogCapture log;
    EXPECT_NO_THROW(VibrateController::DoVibrate(10, 255));
    EXPECT_TRUE(log.Contains("motor gone"));
}

}  // namespace
}  // namespace toolstest
