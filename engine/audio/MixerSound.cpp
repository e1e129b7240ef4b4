/*
 * Plays one piece of music and any number of effects through a mixer that Render reads and the
 * other calls change, each under the same lock. Music is opened as a stream, while effects are
 * decoded whole and cached by name. The music's state is kept here beside the mixer's, so it stays
 * up to date even with no mixer. Feed has to be called regularly, as it brings back the damage and
 * the end of the music that the mixer has met.
 */
#include "engine/audio/MixerSound.h"

#include <algorithm>

#include "engine/audio/PcmClip.h"
#include "engine/audio/SoundStream.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

// Holds the mixer for the main thread while it is in scope.
class MixerSound::Guard {
public:
    // Locking in the constructor and unlocking in the destructor frees the mixer on every way out,
    // exceptions included.
    explicit Guard(MixerSound& sound) : sound_(sound) { sound_.LockMixer(); }
    ~Guard() { sound_.UnlockMixer(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    MixerSound& sound_;
};

// With no mixer the change is not run at all, so variables it would fill keep their initial
// values; Feed relies on this.
template <typename Change>
void MixerSound::WithMixer(Change&& change) {
    if (!mixer_)
        return;
    Guard guard(*this);
    change(*mixer_);
}

MixerSound::MixerSound(int sampleRate, ResourceStore* store) : store_(store) {
    if (sampleRate > 0)
        StartMixing(sampleRate);
}

MixerSound::~MixerSound() = default;

// Sets the mixer without taking the lock, so it must not run while another thread may be in
// Render.
void MixerSound::StartMixing(int sampleRate) {
    mixer_ = std::make_unique<SoundMixer>(sampleRate);
}

ResourceStore& MixerSound::store() const {
    return store_ ? *store_ : Engine::Current().resources();
}

// A failed clip is cached as null, so later plays neither search for the file nor decode it again.
std::shared_ptr<const PcmClip> MixerSound::Clip(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end())
        return it->second;
    std::shared_ptr<const PcmClip> decoded;
    std::string error = "not found";
    if (auto file = store().Locate(clip, {".ogg", ".wav"}))
        if (auto pcm = DecodeSoundFile(*file, error)) {
            if (!pcm->damage.empty())
                ReportOnce(clip, pcm->damage + "; the rest stays silent");
            decoded = std::make_shared<const PcmClip>(std::move(*pcm));
        }
    if (!decoded)
        ReportOnce(clip, error + "; it stays silent");
    clips_.emplace(clip, decoded);
    return decoded;
}

// The set is keyed by clip name alone: a second, different problem with the same clip is not
// logged.
void MixerSound::ReportOnce(const std::string& clip, const std::string& problem) {
    if (reported_.insert(clip).second)
        Log::Warning("sound \"" + clip + "\": " + problem);
}

void MixerSound::PlayMusic(std::string_view clip, bool loop) {
    musicClip_ = std::string(clip);
    musicPlaying_ = !musicClip_.empty();
    musicPaused_ = false;
    if (!mixer_)
        return;
    // The file is found and opened before the lock is taken, so Render does not wait for it.
    std::unique_ptr<SoundStream> stream;
    if (musicPlaying_) {
        std::string error = "not found";
        if (auto file = store().Locate(musicClip_, {".ogg", ".wav"}))
            stream = OpenSoundStream(*file, error);
        if (!stream)
            ReportOnce(musicClip_, error + "; it stays silent");
    }
    std::unique_ptr<SoundStream> replaced;  // closed once the mixer is let go
    WithMixer([&](SoundMixer& mixer) {
        replaced = mixer.SetMusic(std::move(stream), loop);
        mixer.SetMusicVolume(musicVolume_);
        // Lifts the hold a former PauseMusic may have left, which would keep the new music silent.
        mixer.HoldMusic(false);
    });
}

// Acts only on playing music, so ResumeMusic does nothing after StopMusic or without a pause.
void MixerSound::PauseMusic() {
    if (!musicPlaying_)
        return;
    musicPlaying_ = false;
    musicPaused_ = true;
    WithMixer([](SoundMixer& mixer) { mixer.HoldMusic(true); });
}

void MixerSound::ResumeMusic() {
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    musicPlaying_ = true;
    WithMixer([](SoundMixer& mixer) { mixer.HoldMusic(false); });
}

void MixerSound::StopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    std::unique_ptr<SoundStream> replaced;  // closed once the mixer is let go
    WithMixer([&](SoundMixer& mixer) { replaced = mixer.SetMusic(nullptr, false); });
}

void MixerSound::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    WithMixer([volume](SoundMixer& mixer) { mixer.SetMusicVolume(volume); });
}

void MixerSound::PlayEffect(std::string_view clip, float volume) {
    // An effect asked for while paused is dropped, not played later.
    if (!mixer_ || paused_)
        return;
    std::shared_ptr<const PcmClip> pcm = Clip(std::string(clip));
    if (pcm)
        WithMixer([&](SoundMixer& mixer) { mixer.PlayEffect(std::move(pcm), volume); });
}

void MixerSound::Feed() {
    std::string damage;
    bool ended = false;
    WithMixer([&](SoundMixer& mixer) {
        damage = mixer.TakeMusicDamage();
        ended = mixer.musicEnded();
    });
    // Logged after the lock is released, from the copy taken under it.
    if (!damage.empty())
        ReportOnce(musicClip_, damage + "; the rest stays silent");
    if (ended)
        musicPlaying_ = false;
}

void MixerSound::SetPaused(bool paused) {
    paused_ = paused;
    WithMixer([paused](SoundMixer& mixer) { mixer.SetPaused(paused); });
}

void MixerSound::Render(int16_t* out, size_t frames) {
    if (!mixer_) {
        // Two samples a frame: 256 frames clear 512 values.
        std::fill(out, out + 2 * frames, int16_t(0));
        return;
    }
    Guard guard(*this);
    mixer_->Render(out, frames);
}

}  // namespace engine
