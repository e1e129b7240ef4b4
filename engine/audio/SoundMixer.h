#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmClip.h"
#include "engine/audio/SoundStream.h"

namespace engine {

// Mixes the game's sound into 16-bit stereo at one output rate: one music stream, decoded a piece
// at a time as it is mixed, and effects of decoded clips that play once and overlap. A clip of
// another rate is resampled (linearly); the sum of loud sounds is clipped, never wrapped. Knows no
// device: whoever owns it asks for the next frames (a device's callback, a test). Not thread-safe:
// the owner serialises its calls.
class SoundMixer {
public:
    // Effects that sound at once; a further one makes the one that started first stop.
    static constexpr size_t kMostEffects = 15;

    explicit SoundMixer(int sampleRate);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // Starts `clip` from its beginning at `volume` (0..1, beyond it clamped).
    void PlayEffect(std::shared_ptr<const PcmClip> clip, float volume);
    size_t effectsSounding() const;

    // Starts `stream` from where it stands (nothing: no music), looping back to its start without a
    // gap when `loop`; returns the stream it replaces, for the caller to close outside its lock.
    std::unique_ptr<SoundStream> SetMusic(std::unique_ptr<SoundStream> stream, bool loop);
    void SetMusicVolume(float volume);
    // The music's own pause: it stops where it is while the effects go on.
    void HoldMusic(bool held);
    // Whether music that does not loop has played to its end.
    bool musicEnded() const;
    // Why the music ended early (a damaged or cut file), once: empty afterwards and when it did not.
    std::string TakeMusicDamage();

    // Holds every sound where it is; Render gives silence until it is let go.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Mixes the next `frames` stereo frames into `out` (2 × frames samples), left first.
    void Render(int16_t* out, size_t frames);

private:
    class Voice;
    class Effect;
    class Music;
    void MixBlock(int16_t* out, size_t frames);

    int sampleRate_;
    std::vector<Effect> effects_;  // in the order they started
    std::unique_ptr<Music> music_;
    float musicVolume_ = 1.0f;
    bool musicHeld_ = false;
    bool paused_ = false;
    std::vector<float> mix_;  // one block of the sum, left and right
};

}  // namespace engine
