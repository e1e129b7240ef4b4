#include "engine/audio/SdlSound.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The rate the game's clips are made at (or twice theirs); the device may prefer another.
constexpr int kWantedRate = 44100;
// A block of about 23 ms: short enough that a tap sounds at once, long enough that a busy machine
// does not let the device run dry.
constexpr int kDeviceFrames = 1024;

}  // namespace

SdlSound::SdlSound(ResourceStore* store) : MixerSound(0, store) {
    Open();
}

void SdlSound::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "): the game runs silent");
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlSound::MixInto;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("the sound device cannot be opened (") + SDL_GetError() +
                     "): the game runs silent");
        return;
    }
    StartMixing(got.freq);  // before the device first asks: it starts paused
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("sound through SDL's ") + (driver ? driver : "default") + " driver at " +
              std::to_string(got.freq) + " Hz");
}

SdlSound::~SdlSound() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::LockMixer() {
    if (device_ != 0)
        SDL_LockAudioDevice(device_);
}

void SdlSound::UnlockMixer() {
    if (device_ != 0)
        SDL_UnlockAudioDevice(device_);
}

void SdlSound::MixInto(void* self, uint8_t* stream, int bytes) {
    SoundMixer* mixer = static_cast<SdlSound*>(self)->mixer();
    if (!mixer) {
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    mixer->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

}  // namespace engine
