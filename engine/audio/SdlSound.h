#pragma once
#include <cstdint>

#include "engine/audio/MixerSound.h"

namespace engine {

// The game's sound played on the system's default sound device through SDL's audio, which asks
// for the mix from a thread of its own (the mixer is locked for the main thread's changes). Only
// SDL's audio is started for it, and stopped again with it. Where there is no sound device (or
// SDL_AUDIODRIVER names none that works) it runs silent, says so once in the log, and still keeps
// every state the game reads.
class SdlSound final : public MixerSound {
public:
    // Clips from `store`, or from the current engine's resource store when there is none.
    explicit SdlSound(ResourceStore* store = nullptr);
    ~SdlSound() override;

private:
    void Open();
    void LockMixer() override;
    void UnlockMixer() override;
    // SDL's audio callback: the next `bytes` of 16-bit stereo into `stream`.
    static void MixInto(void* self, uint8_t* stream, int bytes);

    bool audioStarted_ = false;
    uint32_t device_ = 0;
};

}  // namespace engine
