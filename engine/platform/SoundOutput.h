#pragma once
#include <string>
#include <string_view>

namespace engine {

// Audio: one looping music player and one-shot effects. Clips are named by resource path without
// extension ("Sound/bgm"); volumes are 0..1.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts `clip` from the beginning (replacing what played before).
    virtual void PlayMusic(std::string_view clip, bool loop = true) = 0;
    virtual void PauseMusic() = 0;
    // Continues a paused clip where it stopped; does nothing when nothing was paused.
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual const std::string& musicClip() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    virtual void PlayEffect(std::string_view clip, float volume = 1.0f) = 0;

    // Keeps music that is decoded as it plays supplied; the engine calls it once a frame.
    virtual void Feed() {}
};

}  // namespace engine
