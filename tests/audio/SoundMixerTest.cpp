#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "AudioTestSupport.h"
#include "engine/audio/SoundMixer.h"
#include "engine/audio/SoundStream.h"
#include "support/TestPaths.h"

namespace audiotest {
namespace {

using engine::SoundMixer;

constexpr int kOut = 48000;

std::vector<int16_t> Render(SoundMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, int16_t(1234));  // not silence: the mixer must write every sample
    mixer.Render(out.data(), frames);
    return out;
}

// The frames up to the last one that sounds.
size_t SoundingFrames(const std::vector<int16_t>& stereo) {
    for (size_t frame = stereo.size() / 2; frame > 0; --frame)
        if (stereo[frame * 2 - 2] != 0 || stereo[frame * 2 - 1] != 0)
            return frame;
    return 0;
}

std::vector<int16_t> Slice(const std::vector<int16_t>& stereo, size_t first, size_t count) {
    return {stereo.begin() + std::ptrdiff_t(first * 2), stereo.begin() + std::ptrdiff_t((first + count) * 2)};
}

// Music from a WAV file of `clip`'s sine, read as the game reads its music.
class MusicFile {
public:
    MusicFile(double hz, double seconds, double amplitude, int rate) {
        WriteFile(file_, SineWav(hz, seconds, amplitude, rate));
    }
    std::unique_ptr<engine::SoundStream> Open() const {
        std::string error;
        auto stream = engine::OpenSoundStream(file_, error);
        EXPECT_TRUE(stream) << error;
        return stream;
    }

private:
    testsupport::TempDir dir_;
    std::filesystem::path file_ = dir_.path() / "music.wav";
};

TEST(SoundMixer, AClipAtTheOutputRatePlaysItsOwnSamplesInBothChannelsThenSilence) {
    const auto clip = SineClip(440, 0.1, 0.5, kOut);
    SoundMixer mixer(kOut);
    mixer.PlayEffect(clip, 1.0f);
    const auto out = Render(mixer, clip->frames() + 500);
    size_t wrong = 0;
    for (size_t i = 0; i < clip->frames(); ++i)
        wrong += out[2 * i] != clip->samples[i] || out[2 * i + 1] != clip->samples[i];
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(SoundingFrames(out), clip->frames());
    EXPECT_EQ(mixer.effectsSounding(), 0u) << "a one-shot ends";
}

// The game's clips are made at 22.05 kHz; a device at 48 kHz plays them just as long, at their pitch.
TEST(SoundMixer, AClipOfAnotherRateKeepsItsLengthAndPitch) {
    constexpr double kHz = 1000.0, kSeconds = 0.5, kAmplitude = 0.5;
    const MusicFile music(kHz, kSeconds, kAmplitude, 22050);
    for (const bool asMusic : {false, true}) {
        SCOPED_TRACE(asMusic ? "music" : "effect");
        SoundMixer mixer(kOut);
        if (asMusic)
            mixer.SetMusic(music.Open(), false);
        else
            mixer.PlayEffect(SineClip(kHz, kSeconds, kAmplitude, 22050), 1.0f);
        const auto out = Render(mixer, kOut);
        EXPECT_NEAR(double(SoundingFrames(out)), kSeconds * kOut, 3.0);
        const auto sounding = Slice(out, 0, size_t(kSeconds * kOut));
        EXPECT_NEAR(Strength(sounding, kHz, kOut), kAmplitude / 2, 0.01) << "at its pitch";
        EXPECT_LT(Strength(sounding, kHz * kOut / 22050, kOut), 0.01) << "not played at its own rate";
        EXPECT_NEAR(Loudness(sounding, 0, sounding.size() / 2), kAmplitude / std::sqrt(2.0), 0.01);
        EXPECT_EQ(mixer.musicEnded(), asMusic) << "music that does not loop ends";
        EXPECT_EQ(mixer.effectsSounding(), 0u);
    }
}

TEST(SoundMixer, VolumesScaleTheSoundWithinSilenceAndFull) {
    const struct {
        float volume;
        double level;
    } cases[] = {{1.0f, 1.0},
                 {0.5f, 0.5},
                 {0.1f, 0.1},
                 {0.0f, 0.0},
                 {-1.0f, 0.0},
                 {2.0f, 1.0},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0}};
    const MusicFile music(480, 1.0, 0.5, kOut);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        SoundMixer effects(kOut);
        effects.PlayEffect(SineClip(480, 1.0, 0.5, kOut), c.volume);
        EXPECT_NEAR(Strength(Render(effects, kOut / 10), 480, kOut), 0.25 * c.level, 0.002) << "an effect";

        SoundMixer musicMixer(kOut);
        musicMixer.SetMusic(music.Open(), true);
        musicMixer.SetMusicVolume(c.volume);
        EXPECT_NEAR(Strength(Render(musicMixer, kOut / 10), 480, kOut), 0.25 * c.level, 0.002) << "the music";
    }
}

// Two loud sounds at once: where their sum is beyond full scale it stays at full scale, never
// wrapping round to the other sign.
TEST(SoundMixer, LoudOverlapsAreClippedNotWrapped) {
    const auto loud = SineClip(480, 0.1, 0.8, kOut);
    SoundMixer mixer(kOut);
    mixer.PlayEffect(loud, 1.0f);
    mixer.PlayEffect(loud, 1.0f);
    const auto out = Render(mixer, loud->frames());
    size_t clipped = 0, wrong = 0;
    for (size_t i = 0; i < loud->frames(); ++i) {
        const int sum = 2 * loud->samples[i];
        const int expected = std::clamp(sum, -32768, 32767);
        clipped += expected != sum;
        wrong += out[2 * i] != expected;
    }
    EXPECT_GT(clipped, loud->frames() / 10);
    EXPECT_EQ(wrong, 0u);
}

// With as many effects sounding as the mixer takes, a new one makes the one that started first stop.
TEST(SoundMixer, ANewEffectBeyondTheCapStopsTheOldest) {
    SoundMixer mixer(kOut);
    const auto hz = [](size_t i) { return 300.0 + 100.0 * double(i); };
    for (size_t i = 0; i <= SoundMixer::kMostEffects; ++i)
        mixer.PlayEffect(SineClip(hz(i), 1.0, 0.04, kOut), 1.0f);
    EXPECT_EQ(mixer.effectsSounding(), SoundMixer::kMostEffects);
    const auto out = Render(mixer, kOut / 10);
    EXPECT_LT(Strength(out, hz(0), kOut), 0.001) << "the first is dropped";
    for (size_t i = 1; i <= SoundMixer::kMostEffects; ++i)
        EXPECT_NEAR(Strength(out, hz(i), kOut), 0.02, 0.002) << "effect " << i << " goes on";
}

// Looping music joins its start again with no gap: at the output rate, sample for sample, across
// the pieces it is decoded in and the blocks it is mixed in; at another rate, with no quiet slice.
TEST(SoundMixer, LoopingMusicJoinsItsStartWithoutAGap) {
    const MusicFile exact(480, 0.1, 0.5, kOut);
    SoundMixer mixer(kOut);
    mixer.SetMusic(exact.Open(), true);
    const auto clip = SineClip(480, 0.1, 0.5, kOut);
    const size_t length = clip->frames();
    const auto out = Render(mixer, length * 7 / 2);
    size_t wrong = 0;
    for (size_t i = 0; i < length * 7 / 2; ++i)
        wrong += out[2 * i] != clip->samples[i % length] || out[2 * i + 1] != clip->samples[i % length];
    EXPECT_EQ(wrong, 0u);

    const MusicFile resampled(1000, 0.25, 0.5, 22050);
    SoundMixer other(kOut);
    other.SetMusic(resampled.Open(), true);
    const auto heard = Render(other, kOut);
    const size_t slice = kOut / 200;
    for (size_t at = 0; at + slice <= heard.size() / 2; at += slice)
        ASSERT_GT(Loudness(heard, at, slice), 0.3) << "at " << double(at) / kOut << " s";
    EXPECT_FALSE(other.musicEnded());
}

TEST(SoundMixer, MusicWithNothingInItEndsEvenWhenItLoops) {
    const MusicFile empty(480, 0.0, 0.5, kOut);
    SoundMixer mixer(kOut);
    mixer.SetMusic(empty.Open(), true);
    EXPECT_EQ(SoundingFrames(Render(mixer, 2048)), 0u);
    EXPECT_TRUE(mixer.musicEnded());
}

// The music's own pause stops it where it is while effects go on; pausing everything holds both,
// and each goes on from the very sample where it stopped.
TEST(SoundMixer, HeldSoundGoesOnWhereItStopped) {
    const MusicFile file(480, 0.1, 0.5, kOut);
    const auto music = SineClip(480, 0.1, 0.5, kOut);
    const size_t length = music->frames();
    SoundMixer mixer(kOut);
    mixer.SetMusic(file.Open(), true);
    Render(mixer, 1000);

    mixer.HoldMusic(true);
    mixer.PlayEffect(SineClip(1200, 0.05, 0.5, kOut), 1.0f);
    const auto held = Render(mixer, 1200);
    EXPECT_LT(Strength(held, 480, kOut), 0.01) << "the music is held";
    EXPECT_GT(Strength(held, 1200, kOut), 0.2) << "the effect plays";
    Render(mixer, 2400);  // the effect ends
    mixer.HoldMusic(false);
    auto out = Render(mixer, 500);
    size_t wrong = 0;
    for (size_t i = 0; i < 500; ++i)
        wrong += out[2 * i] != music->samples[(1000 + i) % length];
    EXPECT_EQ(wrong, 0u) << "the music goes on from where it was held";

    // Music at 1500 and an effect at 1000 of their frames, held together and let go.
    const auto effect = SineClip(1200, 0.05, 0.25, kOut);
    mixer.PlayEffect(effect, 1.0f);
    Render(mixer, 1000);
    mixer.SetPaused(true);
    EXPECT_EQ(SoundingFrames(Render(mixer, 3000)), 0u) << "everything is held";
    mixer.SetPaused(false);
    out = Render(mixer, 500);
    wrong = 0;
    for (size_t i = 0; i < 500; ++i)
        wrong += out[2 * i] != music->samples[(2500 + i) % length] + effect->samples[1000 + i];
    EXPECT_EQ(wrong, 0u) << "both go on from where they were held";
}

}  // namespace
}  // namespace audiotest
