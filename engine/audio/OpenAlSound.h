#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/SoundOutput.h"

namespace engine {

class ResourceStore;
class SoundStream;

// Sound through OpenAL Soft: one music player (looping or not) and effects that play once and mix
// over it, overlapping each other. Clips are resource paths without extension ("Sound/bgm_main"),
// found as .ogg or .wav in the resource store. Effects are decoded whole on first use; the music
// is decoded as it plays, a few buffers ahead (Feed keeps them filled). Without a sound device it
// keeps every state the game reads (what plays, paused, volume) but makes no sound, and says so
// once in the log. Main thread only.
class OpenAlSound final : public SoundOutput {
public:
    // On the system's default device; clips come from the current engine's resource store (the
    // platform is made before the engine, so the store is looked up when a clip is first played).
    OpenAlSound();
    // On the default device, with clips from `store`.
    explicit OpenAlSound(ResourceStore& store);
    // On a loopback device that mixes only when asked (RenderSamples), at `sampleRate` in 16-bit
    // stereo; for tests. Silent, with the reason logged, where the loopback extension is missing.
    static std::unique_ptr<OpenAlSound> Loopback(int sampleRate, ResourceStore* store = nullptr);
    ~OpenAlSound() override;
    OpenAlSound(const OpenAlSound&) = delete;
    OpenAlSound& operator=(const OpenAlSound&) = delete;

    // Whether a device makes (or renders) the sound.
    bool audible() const;

    void PlayMusic(std::string_view clip, bool loop = true) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    const std::string& musicClip() const override { return musicClip_; }
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void PlayEffect(std::string_view clip, float volume = 1.0f) override;
    void Feed() override;

    // Holds every sound where it is (the application lost focus or was paused) and lets it go on
    // afterwards; the music's own pause is kept apart, so music paused by the player stays paused.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Loopback devices only: mixes the next `frames` stereo frames into `out` (2 × frames samples),
    // feeding the music as it goes.
    void RenderSamples(int16_t* out, int frames);

private:
    OpenAlSound(ResourceStore* store, bool loopback, int sampleRate);
    bool OpenDefault();
    bool OpenLoopback(int sampleRate);
    void CreateSources();
    ResourceStore& store() const;
    // The buffer of a clip, decoded on first use; 0 when it is missing or unreadable (logged once).
    unsigned Buffer(const std::string& clip);
    unsigned FreeEffectSource();
    // Decodes the next piece of the music into `buffer` and queues it; false at the end of music
    // that does not loop.
    bool QueueMusic(unsigned buffer);
    // Logs a problem with a clip the first time it is seen.
    void ReportOnce(const std::string& clip, const std::string& problem);
    // Starts the music source, or holds it for SetPaused(false) while all sound is paused.
    void PlayMusicSource();
    void MakeCurrent() const;

    ResourceStore* store_;
    struct Device;  // the OpenAL device and context
    std::unique_ptr<Device> al_;
    unsigned musicSource_ = 0;
    std::vector<unsigned> musicBuffers_;
    std::unique_ptr<SoundStream> musicStream_;
    bool musicLoops_ = true;
    std::vector<int16_t> piece_;  // what one music buffer takes
    std::set<std::string, std::less<>> reported_;
    std::vector<unsigned> effectSources_;
    std::map<std::string, unsigned, std::less<>> buffers_;  // 0: the clip could not be loaded

    std::string musicClip_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
    std::vector<unsigned> heldSources_;  // playing when SetPaused(true) held them
};

}  // namespace engine
