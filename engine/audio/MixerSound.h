#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/SoundMixer.h"
#include "engine/platform/SoundOutput.h"

namespace engine {

class ResourceStore;

// The game's sound made by our own mixer: one music player (looping or not) and effects that play
// once and mix over it, overlapping each other. Clips are resource paths without extension
// ("Sound/bgm_main"), found as .ogg or .wav in the resource store; a missing or damaged one is
// reported once in the log. Effects are decoded whole on first use and kept; the music is decoded
// as it is mixed. Without a mixer (no sound device) it keeps every state the game reads (what
// plays, paused, volume) and decodes nothing.
//
// Render gives the next frames of the mix: a device's callback asks for them (SdlSound), or a test
// does. Everything else is called on the main thread; a device whose callback runs on a thread of
// its own guards the mixer with LockMixer/UnlockMixer.
class MixerSound : public SoundOutput {
public:
    // Mixes at `sampleRate` frames a second (0: there is no device, silent); clips come from
    // `store`, or from the current engine's resource store when there is none (a platform is made
    // before the engine, so the store is looked up when a clip is first played).
    explicit MixerSound(int sampleRate, ResourceStore* store = nullptr);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Whether anything is mixed.
    bool audible() const { return mixer_ != nullptr; }
    int sampleRate() const { return mixer_ ? mixer_->sampleRate() : 0; }

    void PlayMusic(std::string_view clip, bool loop = true) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    const std::string& musicClip() const override { return musicClip_; }
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void PlayEffect(std::string_view clip, float volume = 1.0f) override;
    // Notes music that has played to its end and reports a damaged one.
    void Feed() override;

    // Holds every sound where it is (the application lost focus or was paused) and lets it go on
    // afterwards; the music's own pause is kept apart, so music paused by the player stays paused.
    // Nothing new starts while held.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The next `frames` stereo frames of 16-bit sound (2 × frames samples); silence without a mixer.
    void Render(int16_t* out, size_t frames);

protected:
    // Around every use of the mixer from the main thread.
    virtual void LockMixer() {}
    virtual void UnlockMixer() {}
    // For a device that knows its rate only once it is open: from now on it mixes at `sampleRate`.
    void StartMixing(int sampleRate);
    // What the device's own thread renders through, with the mixer already guarded.
    SoundMixer* mixer() { return mixer_.get(); }

private:
    class Guard;
    // Runs `change` on the mixer under its lock; nothing without a mixer.
    template <typename Change>
    void WithMixer(Change&& change);
    ResourceStore& store() const;
    // The clip decoded whole, kept from its first use; nothing when it is missing or unreadable.
    std::shared_ptr<const PcmClip> Clip(const std::string& clip);
    // Logs a problem with a clip the first time it is seen.
    void ReportOnce(const std::string& clip, const std::string& problem);

    ResourceStore* store_;
    std::map<std::string, std::shared_ptr<const PcmClip>, std::less<>> clips_;  // empty: unreadable
    std::set<std::string, std::less<>> reported_;
    std::unique_ptr<SoundMixer> mixer_;

    std::string musicClip_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
