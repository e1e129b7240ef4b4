/*
 * Tests the mixing sound without a sound card: the fixture writes sine tones as clips, the game's
 * sound manager or the test itself starts them, and the rendered samples are measured for the
 * strength of a tone. Sound moves on as a test calls Listen(), a tenth of a second per call, so
 * positions in a clip are counted in calls. Tones of different frequency let a test tell music
 * from effects in one mixed buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "AudioTestSupport.h"
#include "GameFixture.h"
#include "engine/audio/MixerSound.h"
#include "engine/audio/PcmClip.h"
#include "engine/core/Log.h"
#include "services/GameSoundMgr.h"
#include "support/TestPaths.h"

namespace audiotest {
namespace {

// A tenth of a second holds 44 whole cycles of the one and 176 of the other, so both can be
// measured in the same slice.
constexpr double kMusicHz = 440.0;
constexpr double kCoinHz = 1760.0;
// A tone counts as sounding above this strength, and as silent only below a tenth of it, 0.002;
// the gap keeps a faint remnant from passing as either.
constexpr double kAudible = 0.02;

// The headless window and renderer with sound mixed when the test asks for it.
class MixingPlatform final : public engine::Platform {
public:
    std::string_view name() const override { return "mixing"; }
    engine::Window& window() override { return window_; }
    engine::Renderer& renderer() override { return renderer_; }
    engine::MixerSound& sound() override { return sound_; }
    bool SupportsTextureFormat(engine::TextureFormat) const override { return false; }

private:
    engine::HeadlessWindow window_;
    engine::HeadlessRenderer renderer_;
    engine::MixerSound sound_{kRate};
};

// The game's sound manager over the mixer: the music is a 440 Hz tone, the coin 1760 Hz.
class MixedSound : public toolstest::GameFixture {
protected:
    // The clip lengths matter to the tests: loops are timed against two seconds, ends against half
    // a second. The base is built first, as it owns the assets directory.
    MixedSound() : GameFixture(std::make_shared<MixingPlatform>()) {
        WriteFile(assetsDir.path() / "Sound/bgm_main.wav", SineWav(kMusicHz, 2.0));
        WriteFile(assetsDir.path() / "Sound/sfx_coin.wav", SineWav(kCoinHz, 0.5));
    }
    engine::MixerSound& output() { return dynamic_cast<engine::MixerSound&>(engine->platform().sound()); }
    GameSoundMgr& mgr() { return GameSoundMgr::Ins(); }
    // The next tenth of a second of what a device would play, and the frame's look at the music.
    std::vector<int16_t> Listen() {
        std::vector<int16_t> out(static_cast<size_t>(kRate / 10) * 2);
        output().Render(out.data(), kRate / 10);
        output().Feed();
        return out;
    }
    void StartMusic() {
        mgr().setBgMusic(true);
        Frames(1);
    }
};

TEST_F(MixedSound, MusicPlaysWithTheSwitchOnAndNotWithItOff) {
    data().SetIsGameBGMOpen(false);
    StartMusic();
    EXPECT_LT(Strength(Listen(), kMusicHz), kAudible / 10) << "switched off: silence";

    data().SetIsGameBGMOpen(true);
    StartMusic();
    const double strength = Strength(Listen(), kMusicHz);
    EXPECT_GT(strength, kAudible);
    EXPECT_EQ(output().musicClip(), "Sound/bgm_main");
    EXPECT_NEAR(output().musicVolume(), 0.6f, 1e-6f) << "the table's volume";

    // Two seconds of clip, looping: still playing after three.
    for (int i = 0; i < 30; ++i)
        Listen();
    EXPECT_NEAR(Strength(Listen(), kMusicHz), strength, strength * 0.1) << "the music loops";
}

// The music is decoded as it plays: every hundredth of a second of four seconds of a two-second
// clip sounds, across both joins of the loop.
TEST_F(MixedSound, TheMusicLoopsWithoutAGap) {
    StartMusic();
    const size_t slice = kRate / 100;
    // Zero means not yet set. Should the first slice be silent, this stays zero and the check
    // below fails as well, since zero is not greater than zero.
    double first = 0.0;
    for (int listen = 0; listen < 40; ++listen) {
        const auto heard = Listen();
        for (size_t at = 0; at + slice <= heard.size() / 2; at += slice) {
            const double loudness = Loudness(heard, at, slice);
            if (first == 0.0)
                first = loudness;
            // A slice holds 4.4 cycles of 440 Hz, not a whole number, so loudness varies a little
            // with phase; half the first slice's level leaves room for that yet catches a gap.
            ASSERT_GT(loudness, first * 0.5) << "at " << listen / 10.0 + double(at) / kRate << " s";
        }
    }
}

// A cut Ogg file as music plays what decodes, joins its start again, and says it is cut once.
TEST_F(MixedSound, CutMusicPlaysWhatDecodesLoopsAndSaysSoOnce) {
    std::ifstream in(testsupport::SourceDir() / "assets/Sound/bgm_main.ogg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(40000);
    WriteFile(assetsDir.path() / "Sound/bgm_cut.ogg", bytes);
    std::string error;
    const auto decoded = engine::DecodeOgg(bytes, error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_GT(decoded->seconds(), 1.0);

    // Opened after the direct decode, so that just what playback reports is counted.
    engine::LogCapture log;
    output().PlayMusic("Sound/bgm_cut");
    // Each listen is a tenth of a second, so 4 s of decoded music would give 100 listens, or 10 s.
    const int listens = static_cast<int>(decoded->seconds() * 25.0);  // two and a half times through
    double loudest = 0.0, lastSecond = 0.0;
    for (int i = 0; i < listens; ++i) {
        const auto heard = Listen();
        const double loudness = Loudness(heard, 0, heard.size() / 2);
        loudest = std::max(loudest, loudness);
        // The loudest of the last ten listens is taken, so a quiet passage in the music does not
        // fail the check. More than a second decoded means at least 25 listens, so there are
        // always ten to look at.
        if (i >= listens - 10)
            lastSecond = std::max(lastSecond, loudness);
    }
    EXPECT_GT(loudest, kAudible);
    EXPECT_GT(lastSecond, kAudible) << "still playing after the second join";
    size_t reports = 0;
    for (const auto& line : log.lines())
        reports +=
            line.find("Sound/bgm_cut") != std::string::npos && line.find("cut short") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

TEST_F(MixedSound, OneShotsMixOverTheMusicAndOverlapEachOther) {
    StartMusic();
    const double music = Strength(Listen(), kMusicHz);
    mgr().PlaySound(4);
    const auto one = Listen();
    EXPECT_GT(Strength(one, kCoinHz), kAudible) << "the coin sounds";
    EXPECT_NEAR(Strength(one, kMusicHz), music, music * 0.1) << "over the music, which goes on";

    // The first coin is a tenth into its half second, after 176 whole cycles, so the new ones
    // start in step with it and the strengths add rather than cancel.
    mgr().PlaySound(4);
    mgr().PlaySound(4);
    const double two = Strength(Listen(), kCoinHz);
    EXPECT_GT(two, Strength(one, kCoinHz) * 1.5) << "two coins at once sound louder than one";

    // With the listen above, 0.7 s have passed since the last coins started, more than their 0.5
    // s.
    for (int i = 0; i < 6; ++i)
        Listen();
    EXPECT_LT(Strength(Listen(), kCoinHz), kAudible / 10) << "a one-shot ends";
    EXPECT_GT(Strength(Listen(), kMusicHz), kAudible);
}

// Fifteen effects sound at once: one that has ended makes room, and a sixteenth stops the one that
// started first.
TEST_F(MixedSound, AnEndedEffectMakesRoomAndBeyondTheCapTheOldestStops) {
    constexpr double kShortHz = 550.0, kOldHz = 990.0, kRecentHz = 1320.0, kNewHz = 2200.0;
    // The amplitudes are low so that the sum stays below full scale and clipping cannot disturb
    // the measurements: 14 x 0.03 + 0.2 + 0.2 = 0.82.
    WriteFile(assetsDir.path() / "Sound/voice_short.wav", SineWav(kShortHz, 0.15, 0.03));
    WriteFile(assetsDir.path() / "Sound/voice_old.wav", SineWav(kOldHz, 2.0, 0.03));
    WriteFile(assetsDir.path() / "Sound/voice_recent.wav", SineWav(kRecentHz, 2.0, 0.2));
    WriteFile(assetsDir.path() / "Sound/voice_new.wav", SineWav(kNewHz, 0.5, 0.2));
    output().PlayEffect("Sound/voice_short");  // soon over
    for (int i = 0; i < 14; ++i)
        output().PlayEffect("Sound/voice_old");
    // 0.3 s is past the short clip's 0.15 s, leaving fourteen sounding and one place free.
    for (int i = 0; i < 3; ++i)
        Listen();
    output().PlayEffect("Sound/voice_recent");  // in the place of the one that ended
    const double recent = Strength(Listen(), kRecentHz);
    ASSERT_GT(recent, kAudible);

    // Fourteen old ones, the recent one and this make sixteen, so one old effect has to go;
    // thirteen remain for the last check.
    output().PlayEffect("Sound/voice_new");
    const auto mixed = Listen();
    EXPECT_GT(Strength(mixed, kNewHz), kAudible);
    EXPECT_NEAR(Strength(mixed, kRecentHz), recent, recent * 0.1) << "the latest effect goes on";
    EXPECT_GT(Strength(mixed, kOldHz), kAudible / 10) << "the other old effects go on";
}

TEST_F(MixedSound, MusicThatDoesNotLoopPlaysOnceAndIsThenNoLongerPlaying) {
    output().PlayMusic("Sound/sfx_coin", false);
    EXPECT_GT(Strength(Listen(), kCoinHz), kAudible);
    for (int i = 0; i < 3; ++i)
        Listen();
    EXPECT_TRUE(output().isMusicPlaying()) << "0.4 s into half a second";
    Listen();
    const auto after = Listen();
    EXPECT_LT(Strength(after, kCoinHz), kAudible / 10);
    EXPECT_FALSE(output().isMusicPlaying());
    EXPECT_EQ(output().musicClip(), "Sound/sfx_coin");
}

// Without a device nothing is mixed or decoded, but the game reads the same states.
TEST_F(MixedSound, WithoutADeviceEveryStateIsKept) {
    engine::MixerSound silent(0, &engine->resources());
    EXPECT_FALSE(silent.audible());
    engine::LogCapture log;
    for (engine::MixerSound* sound : {&silent, &output()}) {
        SCOPED_TRACE(sound->audible() ? "mixed" : "silent");
        sound->PlayMusic("Sound/bgm_main");
        sound->SetMusicVolume(0.3f);
        EXPECT_TRUE(sound->isMusicPlaying());
        EXPECT_EQ(sound->musicClip(), "Sound/bgm_main");
        EXPECT_FLOAT_EQ(sound->musicVolume(), 0.3f);
        sound->PauseMusic();
        sound->SetPaused(true);
        EXPECT_TRUE(sound->paused());
        sound->SetPaused(false);
        EXPECT_FALSE(sound->isMusicPlaying()) << "the music's own pause outlasts the pause of all sound";
        sound->ResumeMusic();
        EXPECT_TRUE(sound->isMusicPlaying());
        sound->PlayEffect("Sound/missing");
        sound->StopMusic();
        EXPECT_FALSE(sound->isMusicPlaying());
    }
    // Filled with ones, so the zeros counted below must have been written by Render: 1000 frames,
    // 2000 samples.
    std::vector<int16_t> out(2000, 1);
    silent.PlayMusic("Sound/bgm_main");
    silent.Render(out.data(), 1000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 2000);
    EXPECT_EQ(log.lines().size(), 1u) << "only the mixed one looks for the missing clip";
}

TEST_F(MixedSound, PausingSilencesAndResumingGoesOn) {
    StartMusic();
    mgr().setBgMusic(false);  // the player's switch
    EXPECT_LT(Strength(Listen(), kMusicHz), kAudible / 10);
    mgr().setBgMusic(true);
    EXPECT_GT(Strength(Listen(), kMusicHz), kAudible);

    // Losing focus holds everything; the music the player switched off stays off on return.
    mgr().PlaySound(4);
    // Nothing has been rendered since the coin was asked for, so it is held from its first sample
    // and has its whole length left afterwards.
    output().SetPaused(true);
    const auto held = Listen();
    EXPECT_LT(Strength(held, kMusicHz), kAudible / 10);
    EXPECT_LT(Strength(held, kCoinHz), kAudible / 10);
    mgr().PlaySound(4);  // nothing new starts while held
    output().SetPaused(false);
    const auto back = Listen();
    EXPECT_GT(Strength(back, kMusicHz), kAudible);
    EXPECT_GT(Strength(back, kCoinHz), kAudible) << "the held coin goes on";

    mgr().setBgMusic(false);
    output().SetPaused(true);
    output().SetPaused(false);
    // The coin is still sounding here, so only the music's frequency is measured; the overall
    // loudness would not be silent.
    EXPECT_LT(Strength(Listen(), kMusicHz), kAudible / 10);
    EXPECT_FALSE(output().isMusicPlaying());
}

TEST_F(MixedSound, AMissingOrUnreadableClipStaysSilentAndIsReportedOnce) {
    const struct {
        const char* what;
        std::function<void()> play;
        const char* clip;
        const char* reason;
    } cases[] = {
        // The fixture's stand-in file, "RIFF" and nothing more.
        {"an unreadable effect", [this] { mgr().PlaySound(2); }, "Sound/sfx_tap", "RIFF"},
        {"a missing effect", [this] { output().PlayEffect("Sound/sfx_none"); }, "Sound/sfx_none",
         "not found"},
        {"missing music", [this] { output().PlayMusic("Sound/bgm_none"); }, "Sound/bgm_none", "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case: reports about an earlier clip cannot be counted for this
        // one.
        engine::LogCapture log;
        c.play();
        c.play();
        const auto heard = Listen();
        EXPECT_LT(Loudness(heard, 0, heard.size() / 2), 1e-4);
        size_t reports = 0;
        for (const auto& line : log.lines())
            reports += line.find(c.clip) != std::string::npos && line.find(c.reason) != std::string::npos;
        EXPECT_EQ(reports, 1u);
    }
}

}  // namespace
}  // namespace audiotest
