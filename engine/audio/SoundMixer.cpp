#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The sum is made a block at a time in a buffer allocated once, so that mixing allocates nothing.
constexpr size_t kBlockFrames = 1024;
// The music is decoded this many of its frames at a time.
constexpr size_t kMusicPieceFrames = 1024;
// Positions between two frames of a sound are 32.32 fixed point: the step stays exact enough that
// a clip resampled for minutes does not drift.
constexpr uint64_t kOneFrame = uint64_t(1) << 32;

struct Frame {
    float left = 0.0f, right = 0.0f;
};

Frame FrameAt(const int16_t* samples, int channels) {
    constexpr float kScale = 1.0f / 32768.0f;
    const float left = float(samples[0]) * kScale;
    return {left, channels == 2 ? float(samples[1]) * kScale : left};
}

// Volumes beyond 0..1 are clamped to it; a negative one or NaN is silence.
float Gain(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

int16_t Clipped(float sample) {
    const long value = std::lrint(sample * 32768.0f);
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

}  // namespace

// Output frame n of a sound stands at n × (its rate / the output rate) of its own frames, between
// `previous_` and `next_`; it sounds for one frame past its last, fading to silence, so that its
// length at the output rate is its own length.
class SoundMixer::Voice {
public:
    Voice(int sourceRate, int outputRate)
        : step_((uint64_t(std::max(sourceRate, 1)) << 32) / uint64_t(std::max(outputRate, 1))) {}

    // Adds up to `frames` frames of `source` (which has Pull(Frame&) → false at its end) at `gain`
    // into `mix`; false once the sound is over.
    template <typename Source>
    bool Mix(Source& source, float* mix, size_t frames, float gain) {
        if (!started_)
            Start(source);
        for (size_t i = 0; i < frames && !over_; ++i) {
            const float t = float(position_) * (1.0f / float(kOneFrame));
            mix[2 * i] += gain * (previous_.left + (next_.left - previous_.left) * t);
            mix[2 * i + 1] += gain * (previous_.right + (next_.right - previous_.right) * t);
            for (position_ += step_; position_ >= kOneFrame && !over_; position_ -= kOneFrame)
                Advance(source);
        }
        return !over_;
    }

private:
    template <typename Source>
    void Start(Source& source) {
        started_ = true;
        if (!source.Pull(previous_))
            over_ = true;
        else
            PullNext(source);
    }
    template <typename Source>
    void Advance(Source& source) {
        if (drained_) {
            over_ = true;
            return;
        }
        previous_ = next_;
        PullNext(source);
    }
    template <typename Source>
    void PullNext(Source& source) {
        if (!source.Pull(next_)) {
            next_ = {};
            drained_ = true;
        }
    }

    uint64_t step_;
    uint64_t position_ = 0;  // past `previous_`, below one frame
    Frame previous_, next_;
    bool started_ = false;
    bool drained_ = false;  // `next_` is the silence after the last frame
    bool over_ = false;
};

class SoundMixer::Effect {
public:
    Effect(std::shared_ptr<const PcmClip> clip, float gain, int outputRate)
        : clip_(std::move(clip)), gain_(gain), voice_(clip_->sampleRate, outputRate) {}

    void Mix(float* mix, size_t frames) { over_ = !voice_.Mix(*this, mix, frames, gain_); }
    // Whether it has played to its end.
    bool over() const { return over_; }

    bool Pull(Frame& frame) {
        if (at_ >= clip_->frames())
            return false;
        frame = FrameAt(clip_->samples.data() + at_ * size_t(clip_->channels), clip_->channels);
        ++at_;
        return true;
    }

private:
    std::shared_ptr<const PcmClip> clip_;
    float gain_;
    Voice voice_;
    size_t at_ = 0;
    bool over_ = false;
};

class SoundMixer::Music {
public:
    Music(std::unique_ptr<SoundStream> stream, bool loop, int outputRate)
        : stream_(std::move(stream)),
          loop_(loop),
          voice_(stream_->sampleRate(), outputRate),
          piece_(kMusicPieceFrames * size_t(stream_->channels())) {}

    void Mix(float* mix, size_t frames, float gain) { ended_ = !voice_.Mix(*this, mix, frames, gain); }
    bool ended() const { return ended_; }
    std::unique_ptr<SoundStream> Release() { return std::move(stream_); }
    std::string TakeDamage() { return std::exchange(damage_, {}); }

    bool Pull(Frame& frame) {
        if (at_ == count_ && !Decode())
            return false;
        frame = FrameAt(piece_.data() + at_ * size_t(stream_->channels()), stream_->channels());
        ++at_;
        return true;
    }

private:
    // The next piece; at the end the first one again when the music loops (so that the join has
    // no gap). False at the end of music that does not loop, or of music with nothing in it.
    bool Decode() {
        at_ = 0;
        count_ = stream_->Read(piece_.data(), kMusicPieceFrames);
        if (count_ > 0)
            return true;
        if (!damageNoted_) {
            damageNoted_ = true;
            damage_ = stream_->damage();
        }
        if (!loop_)
            return false;
        stream_->Rewind();
        count_ = stream_->Read(piece_.data(), kMusicPieceFrames);
        return count_ > 0;
    }

    std::unique_ptr<SoundStream> stream_;
    bool loop_;
    Voice voice_;
    std::vector<int16_t> piece_;
    size_t count_ = 0, at_ = 0;
    bool ended_ = false;
    bool damageNoted_ = false;
    std::string damage_;
};

SoundMixer::SoundMixer(int sampleRate) : sampleRate_(sampleRate), mix_(2 * kBlockFrames) {
    effects_.reserve(kMostEffects);
}

SoundMixer::~SoundMixer() = default;

void SoundMixer::PlayEffect(std::shared_ptr<const PcmClip> clip, float volume) {
    if (!clip)
        return;
    if (effects_.size() >= kMostEffects)
        effects_.erase(effects_.begin());
    effects_.emplace_back(std::move(clip), Gain(volume), sampleRate_);
}

size_t SoundMixer::effectsSounding() const {
    return effects_.size();
}

std::unique_ptr<SoundStream> SoundMixer::SetMusic(std::unique_ptr<SoundStream> stream, bool loop) {
    std::unique_ptr<SoundStream> previous = music_ ? music_->Release() : nullptr;
    music_ = stream ? std::make_unique<Music>(std::move(stream), loop, sampleRate_) : nullptr;
    return previous;
}

void SoundMixer::SetMusicVolume(float volume) {
    musicVolume_ = volume;
}

void SoundMixer::HoldMusic(bool held) {
    musicHeld_ = held;
}

bool SoundMixer::musicEnded() const {
    return music_ && music_->ended();
}

std::string SoundMixer::TakeMusicDamage() {
    return music_ ? music_->TakeDamage() : std::string();
}

void SoundMixer::Render(int16_t* out, size_t frames) {
    if (paused_) {
        std::fill(out, out + 2 * frames, int16_t(0));
        return;
    }
    for (size_t done = 0; done < frames; done += kBlockFrames)
        MixBlock(out + 2 * done, std::min(kBlockFrames, frames - done));
}

void SoundMixer::MixBlock(int16_t* out, size_t frames) {
    std::fill(mix_.begin(), mix_.begin() + std::ptrdiff_t(2 * frames), 0.0f);
    if (music_ && !musicHeld_ && !music_->ended())
        music_->Mix(mix_.data(), frames, Gain(musicVolume_));
    for (Effect& effect : effects_)
        effect.Mix(mix_.data(), frames);
    std::erase_if(effects_, [](const Effect& effect) { return effect.over(); });
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = Clipped(mix_[i]);
}

}  // namespace engine
