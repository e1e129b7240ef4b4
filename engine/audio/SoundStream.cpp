/*
 * Supplies interleaved 16-bit sound from two kinds of source: a clip held decoded in memory, and
 * Ogg Vorbis decoded by stb_vorbis as it is asked for. OpenSoundStream chooses between them by
 * file extension, and both ways of opening Ogg end in Opened, which checks the decoder before
 * handing out a stream. Read moves a position forward, Rewind takes it back, and an Ogg stream's
 * damage compares the frames decoded with the length announced at opening.
 */
#include "engine/audio/SoundStream.h"

#include <algorithm>
#include <limits>

#include "engine/audio/PcmClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// A decoded clip read from memory.
class PcmStream final : public SoundStream {
public:
    explicit PcmStream(PcmClip clip) : clip_(std::move(clip)) {
        channels_ = clip_.channels;
        sampleRate_ = clip_.sampleRate;
    }
    size_t Read(int16_t* out, size_t frames) override {
        // `at_` never passes the clip's end, so the subtraction cannot wrap: at frame 900 of 1000,
        // asking for 256 gives 100, then 0.
        const size_t count = std::min(frames, clip_.frames() - at_);
        const size_t channels = static_cast<size_t>(channels_);
        // Not memcpy: an empty clip's data() is null.
        std::copy_n(clip_.samples.data() + at_ * channels, count * channels, out);
        at_ += count;
        return count;
    }
    void Rewind() override { at_ = 0; }
    std::string damage() const override { return clip_.damage; }

private:
    PcmClip clip_;
    size_t at_ = 0;
};

}  // namespace

OggStream::OggStream(stb_vorbis* vorbis) : vorbis_(vorbis) {}

OggStream::~OggStream() {
    stb_vorbis_close(vorbis_);
}

std::unique_ptr<OggStream> OggStream::Opened(stb_vorbis* vorbis, std::string& error) {
    if (!vorbis) {
        error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    // Owned from here on, so the return for a wrong channel count also closes the decoder.
    std::unique_ptr<OggStream> stream(new OggStream(vorbis));
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2) {
        error = "only sound of one or two channels is read";
        return nullptr;
    }
    stream->channels_ = info.channels;
    stream->sampleRate_ = static_cast<int>(info.sample_rate);
    stream->announced_ = stb_vorbis_stream_length_in_samples(vorbis);
    return stream;
}

std::unique_ptr<OggStream> OggStream::OpenFile(const std::filesystem::path& file, std::string& error) {
    int failure = 0;
    return Opened(stb_vorbis_open_filename(file.c_str(), &failure, nullptr), error);
}

std::unique_ptr<OggStream> OggStream::OpenMemory(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
        error = "the file is too large";
        return nullptr;
    }
    int failure = 0;
    return Opened(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr),
                  error);
}

size_t OggStream::Read(int16_t* out, size_t frames) {
    size_t done = 0;
    while (!ended_ && done < frames) {
        // The decoder counts single samples in an int; for stereo the cap is 1073741823 frames a
        // call, which keeps the product below in range.
        const size_t asked = std::min<size_t>(frames - done, std::numeric_limits<int>::max() / channels_);
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels_, out + done * size_t(channels_), static_cast<int>(asked) * channels_);
        // A Read that stops exactly on the last frame leaves this unset; the next one, getting
        // nothing, sets it, and until then damage() stays empty.
        if (got <= 0)
            ended_ = true;
        done += static_cast<size_t>(std::max(got, 0));
    }
    decoded_ += done;
    return done;
}

void OggStream::Rewind() {
    stb_vorbis_seek_start(vorbis_);
    // Counted from the start again, or a second pass would add to the first and look damaged.
    decoded_ = 0;
    ended_ = false;
}

// The decoder stops quietly at the first bad page; the stream's own length tells.
std::string OggStream::damage() const {
    if (!ended_ || decoded_ == announced_)
        return "";
    return "damaged or cut short: " + std::to_string(decoded_) + " of " + std::to_string(announced_) +
           " sample frames decode";
}

std::unique_ptr<SoundStream> OpenSoundStream(const std::filesystem::path& file, std::string& error) {
    if (file.extension() == ".ogg")
        return OggStream::OpenFile(file, error);
    auto clip = DecodeSoundFile(file, error);
    if (!clip)
        return nullptr;
    return std::make_unique<PcmStream>(std::move(*clip));
}

}  // namespace engine
