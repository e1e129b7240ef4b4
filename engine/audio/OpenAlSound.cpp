/*
 * Plays sound on an OpenAL context: one source for streamed music and a fixed pool of sources for
 * effects, which play from buffers holding whole clips. PlayMusic opens a stream and fills the
 * source's queue through QueueMusic; from then on Feed has to be called often enough to refill the
 * buffers already played. An effect takes its buffer from the cache in Buffer and its voice from
 * FreeEffectSource. The music and pause flags change before the context is checked, so a silent
 * instance reports the same state as an audible one. OpenAL calls act on the current context, so
 * helpers such as Buffer and QueueMusic rely on their caller having run MakeCurrent.
 */
#include "engine/audio/OpenAlSound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/audio/PcmClip.h"
#include "engine/audio/SoundStream.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace engine {
namespace {

// Effects that can sound at once; a further one takes the place of the one that started first.
constexpr int kEffectSources = 15;
// The music is decoded this far ahead, in pieces of a quarter of a second each: enough for a frame
// that takes long (a park loading) without the music breaking off.
constexpr int kMusicBuffers = 6;
// At 44100 Hz a piece is 44100 / 4 = 11025 frames, and the six buffers together hold 1.5 seconds.
constexpr int kMusicPiecesPerSecond = 4;
// What the context is asked for: the sources made here and no effect sends (they are not used,
// and every voice would carry mixing state for them).
constexpr ALCint kContextNeeds[] = {
    ALC_MONO_SOURCES, kEffectSources, ALC_STEREO_SOURCES, 1, ALC_MAX_AUXILIARY_SENDS, 0};

}  // namespace

// A null context marks a silent instance. The device can still be set then, when only the context
// failed, and the destructor closes it on its own.
struct OpenAlSound::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int sampleRate = 0;  // of a loopback device
};

OpenAlSound::OpenAlSound() : OpenAlSound(nullptr, false, 0) {}

OpenAlSound::OpenAlSound(ResourceStore& store) : OpenAlSound(&store, false, 0) {}

std::unique_ptr<OpenAlSound> OpenAlSound::Loopback(int sampleRate, ResourceStore* store) {
    return std::unique_ptr<OpenAlSound>(new OpenAlSound(store, true, sampleRate));
}

// When opening fails the context stays null and no sources are made, which is why the other
// methods check the context before they touch a source.
OpenAlSound::OpenAlSound(ResourceStore* store, bool loopback, int sampleRate) : store_(store), al_(std::make_unique<Device>()) {
    if (loopback ? OpenLoopback(sampleRate) : OpenDefault())
        CreateSources();
}

bool OpenAlSound::OpenDefault() {
    al_->device = alcOpenDevice(nullptr);
    if (!al_->device) {
        Log::Warning("no sound device: the game runs silent");
        return false;
    }
    // OpenAL reads name and value pairs up to a zero, so the shared list carries no terminator and
    // each way of opening adds its own after its last pair.
    std::vector<ALCint> attributes(std::begin(kContextNeeds), std::end(kContextNeeds));
    attributes.push_back(0);
    al_->context = alcCreateContext(al_->device, attributes.data());
    if (!al_->context) {
        Log::Warning("the sound device cannot be used: the game runs silent");
        return false;
    }
    const ALCchar* name = alcGetString(al_->device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("sound on ") + (name ? name : "the default device"));
    return true;
}

bool OpenAlSound::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("no loopback sound device: silent");
        return false;
    }
    // Extension functions are looked up by name at run time. No device exists yet, hence the null
    // one.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    al_->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    al_->device = open ? open(nullptr) : nullptr;
    if (!al_->device || !al_->renderSamples) {
        Log::Warning("the loopback sound device cannot be opened: silent");
        return false;
    }
    std::vector<ALCint> attributes(std::begin(kContextNeeds), std::end(kContextNeeds));
    // RenderSamples writes into int16_t with two samples a frame, so the format asked for here
    // must stay 16-bit stereo.
    attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0});
    al_->context = alcCreateContext(al_->device, attributes.data());
    if (!al_->context) {
        Log::Warning("the loopback sound device takes no 16-bit stereo: silent");
        return false;
    }
    al_->sampleRate = sampleRate;
    return true;
}

void OpenAlSound::CreateSources() {
    MakeCurrent();
    alGenSources(1, &musicSource_);
    effectSources_.resize(kEffectSources);
    alGenSources(kEffectSources, effectSources_.data());
    musicBuffers_.resize(kMusicBuffers);
    alGenBuffers(kMusicBuffers, musicBuffers_.data());
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so the sources go
// first, and a context must not be current when it is destroyed. The device is closed last.
OpenAlSound::~OpenAlSound() {
    if (al_->context) {
        MakeCurrent();
        alDeleteSources(1, &musicSource_);
        alDeleteSources(static_cast<ALsizei>(effectSources_.size()), effectSources_.data());
        alDeleteBuffers(static_cast<ALsizei>(musicBuffers_.size()), musicBuffers_.data());
        for (const auto& [clip, buffer] : buffers_)
            if (buffer)
                alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al_->context);
    }
    if (al_->device)
        alcCloseDevice(al_->device);
}

bool OpenAlSound::audible() const {
    return al_->context != nullptr;
}

// The current context is shared by the whole process, so another instance may have changed it
// since the last call.
void OpenAlSound::MakeCurrent() const {
    if (alcGetCurrentContext() != al_->context)
        alcMakeContextCurrent(al_->context);
}

ResourceStore& OpenAlSound::store() const {
    return store_ ? *store_ : Engine::Current().resources();
}

// A failure is cached as 0 like any other result, so a missing clip is neither searched for nor
// decoded again.
unsigned OpenAlSound::Buffer(const std::string& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end())
        return it->second;
    unsigned buffer = 0;
    // This text stands when Locate finds no file; a failed decode puts its own reason in its
    // place.
    std::string error = "not found";
    if (auto file = store().Locate(clip, {".ogg", ".wav"}))
        if (auto pcm = DecodeSoundFile(*file, error)) {
            if (!pcm->damage.empty())
                ReportOnce(clip, pcm->damage + "; the rest stays silent");
            alGenBuffers(1, &buffer);
            // The size is in bytes over all channels: one second of stereo at 44100 Hz is 88200
            // samples, or 176400 bytes. OpenAL copies them, so the decoded clip can go afterwards.
            alBufferData(buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->samples.data(),
                         static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->sampleRate);
        }
    if (!buffer)
        ReportOnce(clip, error + "; it stays silent");
    buffers_.emplace(clip, buffer);
    return buffer;
}

// The key is the clip alone, so a second, different problem with the same clip is not logged.
void OpenAlSound::ReportOnce(const std::string& clip, const std::string& problem) {
    if (reported_.insert(clip).second)
        Log::Warning("sound \"" + clip + "\": " + problem);
}

// Replaces whatever music there was, and starts from the beginning even if the clip is the same.
// An empty name just stops the music. A clip that cannot be opened still counts as playing.
void OpenAlSound::PlayMusic(std::string_view clip, bool loop) {
    musicClip_ = std::string(clip);
    musicPlaying_ = !musicClip_.empty();
    musicPaused_ = false;
    musicLoops_ = loop;
    if (!al_->context)
        return;
    MakeCurrent();
    // OpenAL lets a source's buffer be changed only while it is not playing or paused, and the
    // queue must release the music buffers before QueueMusic can fill them again.
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, 0);  // empties the queue
    // While all sound is held the source may already be listed, and PlayMusicSource would list it
    // a second time.
    std::erase(heldSources_, musicSource_);
    musicStream_.reset();
    alSourcef(musicSource_, AL_GAIN, std::max(0.0f, musicVolume_));
    if (!musicPlaying_)
        return;
    std::string error = "not found";
    if (auto file = store().Locate(musicClip_, {".ogg", ".wav"}))
        musicStream_ = OpenSoundStream(*file, error);
    if (!musicStream_) {
        ReportOnce(musicClip_, error + "; it stays silent");
        return;
    }
    // Short music that does not loop may need fewer buffers: 26460 frames at 44100 Hz fill pieces
    // of 11025, 11025 and 4410, and the fourth call returns false.
    for (unsigned buffer : musicBuffers_)
        if (!QueueMusic(buffer))
            break;
    PlayMusicSource();
}

// The stream is rewound at most once a call, so a loop with no frames returns false instead of
// spinning. A loop shorter than a piece gives a shorter buffer: with 4410 frames, the first call
// reads them twice and queues 8820.
bool OpenAlSound::QueueMusic(unsigned buffer) {
    SoundStream& stream = *musicStream_;
    const size_t channels = static_cast<size_t>(stream.channels());
    const size_t frames = static_cast<size_t>(stream.sampleRate() / kMusicPiecesPerSecond);
    piece_.resize(frames * channels);
    size_t filled = stream.Read(piece_.data(), frames);
    if (filled < frames) {
        if (const std::string damage = stream.damage(); !damage.empty())
            ReportOnce(musicClip_, damage + "; the rest stays silent");
        // A loop goes on from the start within the same piece, so that it joins without a gap.
        if (musicLoops_) {
            stream.Rewind();
            filled += stream.Read(piece_.data() + filled * channels, frames - filled);
        }
    }
    if (filled == 0)
        return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, piece_.data(),
                 static_cast<ALsizei>(filled * channels * sizeof(int16_t)), stream.sampleRate());
    alSourceQueueBuffers(musicSource_, 1, &buffer);
    return true;
}

// Takes played buffers off the front of the queue and puts them back at its end with new sound.
// The music's position lives in the stream, so pieces must be queued in the order they are read.
void OpenAlSound::Feed() {
    if (!al_->context || !musicStream_)
        return;
    MakeCurrent();
    ALint processed = 0;
    alGetSourcei(musicSource_, AL_BUFFERS_PROCESSED, &processed);
    bool more = true;
    for (; processed > 0 && more; --processed) {
        unsigned buffer = 0;
        alSourceUnqueueBuffers(musicSource_, 1, &buffer);
        more = QueueMusic(buffer);
    }
    // A frame that took longer than the buffers last lets the source run dry: it starts again.
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
    alGetSourcei(musicSource_, AL_BUFFERS_QUEUED, &queued);
    // Music begun while all sound is held waits unstarted with its queue filled; the paused_ test
    // keeps it from starting before SetPaused(false).
    if (state == AL_STOPPED && queued > 0 && musicPlaying_ && !paused_)
        alSourcePlay(musicSource_);
}

// musicPlaying_ and musicPaused_ are never both true: pausing and resuming swap them, and starting
// or stopping clears the pause.
void OpenAlSound::PauseMusic() {
    if (!musicPlaying_)
        return;
    musicPlaying_ = false;
    musicPaused_ = true;
    if (!al_->context)
        return;
    MakeCurrent();
    alSourcePause(musicSource_);
    // Music paused during a hold must leave the list, or SetPaused(false) would start it again.
    std::erase(heldSources_, musicSource_);
}

void OpenAlSound::ResumeMusic() {
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    musicPlaying_ = true;
    if (!al_->context)
        return;
    MakeCurrent();
    PlayMusicSource();
}

// Callers make sure the source is not in heldSources_ already; nothing is checked here.
void OpenAlSound::PlayMusicSource() {
    if (paused_)
        heldSources_.push_back(musicSource_);
    else
        alSourcePlay(musicSource_);
}

// Drops the stream as well, so ResumeMusic cannot bring this music back. musicClip_ keeps its
// name.
void OpenAlSound::StopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!al_->context)
        return;
    MakeCurrent();
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, 0);
    std::erase(heldSources_, musicSource_);
    musicStream_.reset();
}

void OpenAlSound::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (!al_->context)
        return;
    MakeCurrent();
    alSourcef(musicSource_, AL_GAIN, std::max(0.0f, volume));
}

// Returns the first idle source, or else the one furthest into its clip; effects do not loop, so
// that one has played longest. With offsets of 0.2, 1.4 and 0.9 seconds it is the second. The
// source returned may still be playing.
unsigned OpenAlSound::FreeEffectSource() {
    unsigned oldest = effectSources_.front();
    float oldestOffset = -1.0f;
    for (unsigned source : effectSources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_INITIAL || state == AL_STOPPED)
            return source;
        float offset = 0.0f;
        alGetSourcef(source, AL_SEC_OFFSET, &offset);
        if (offset > oldestOffset) {
            oldestOffset = offset;
            oldest = source;
        }
    }
    return oldest;
}

// An effect asked for while all sound is held is dropped, not played later.
void OpenAlSound::PlayEffect(std::string_view clip, float volume) {
    if (!al_->context || paused_)
        return;
    MakeCurrent();
    const unsigned buffer = Buffer(std::string(clip));
    if (!buffer)
        return;
    const unsigned source = FreeEffectSource();
    // The source may have been taken from a sounding effect, and its buffer cannot be changed
    // until it stops.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, std::max(0.0f, volume));
    alSourcePlay(source);
}

// A repeated call changes nothing; otherwise a second hold could list the music source twice.
void OpenAlSound::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (!al_->context)
        return;
    MakeCurrent();
    if (paused) {
        for (unsigned source : effectSources_) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Only sounding effects are listed, because playing a finished source again would
            // start it from the beginning.
            if (state == AL_PLAYING) {
                alSourcePause(source);
                heldSources_.push_back(source);
            }
        }
        if (musicPlaying_) {
            alSourcePause(musicSource_);
            heldSources_.push_back(musicSource_);
        }
    } else {
        for (unsigned source : heldSources_)
            alSourcePlay(source);
        heldSources_.clear();
    }
}

// An instance on the default device also gives silence here, since only a loopback device sets
// renderSamples.
void OpenAlSound::RenderSamples(int16_t* out, int frames) {
    if (!al_->context || !al_->renderSamples) {
        std::memset(out, 0, sizeof(int16_t) * 2 * static_cast<size_t>(std::max(frames, 0)));
        return;
    }
    MakeCurrent();
    // In pieces no longer than a music buffer, so that the music never runs dry meanwhile.
    const int piece = std::max(1, al_->sampleRate / kMusicPiecesPerSecond);
    // At 44100 Hz, 30000 frames are rendered as 11025, 11025 and 7950, with a Feed before each.
    // The minimum of one keeps the step from being zero at rates below 4.
    for (int done = 0; done < frames; done += piece) {
        Feed();
        al_->renderSamples(al_->device, out + 2 * done, std::min(piece, frames - done));
    }
}

}  // namespace engine
