/*
 * Turns whole sound files into interleaved 16-bit samples in memory. DecodeSoundFile reads the
 * file and chooses a decoder by extension: DecodeWav walks the RIFF chunks itself, while DecodeOgg
 * drains an OggStream. Failure returns nothing and leaves the reason in `error`. An Ogg stream
 * that reports damage still yields the frames it gave, but a WAV file with a chunk cut short is
 * refused.
 */
#include "engine/audio/PcmClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/SoundStream.h"

namespace engine {
namespace {

// The bytes are widened to unsigned before shifting, so a high top byte cannot overflow an int.
// The bytes 44 AC 00 00 (hex) give 44100. The caller guarantees four readable bytes.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Zero channels means that no format chunk has been read yet.
struct WavFormat {
    int channels = 0, sampleRate = 0, bits = 0;
};

bool ReadFormat(std::span<const uint8_t> chunk, WavFormat& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "the format chunk is too short";
        return false;
    }
    constexpr uint16_t kIntegerPcm = 1;
    if (Le16(chunk.data()) != kIntegerPcm) {
        error = "only integer PCM is read";
        return false;
    }
    format.channels = Le16(chunk.data() + 2);
    // A rate too large for int turns negative here and fails the range check below.
    format.sampleRate = static_cast<int>(Le32(chunk.data() + 4));
    format.bits = Le16(chunk.data() + 14);
    if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) ||
        format.sampleRate < 1000 || format.sampleRate > 192000) {
        error = "only 8- or 16-bit sound of one or two channels at 1 to 192 kHz is read";
        return false;
    }
    return true;
}

}  // namespace

// The data chunk is only remembered during the walk and converted after it, so the format chunk
// may come before or after it. If either is repeated, the last one counts.
std::optional<PcmClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavFormat format;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t at = 12;
    while (bytes.size() - at >= 8) {
        const uint8_t* header = bytes.data() + at;
        const size_t size = Le32(header + 4);
        // Compared by subtraction, so that a huge size cannot overflow a sum. `at` never exceeds
        // the file's size here.
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::span<const uint8_t> body = bytes.subspan(at + 8, size);
        if (std::memcmp(header, "fmt ", 4) == 0 && !ReadFormat(body, format, error))
            return std::nullopt;
        if (std::memcmp(header, "data", 4) == 0) {
            data = body;
            haveData = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
        // The last chunk may lack its padding byte, which puts `at` one past the end; the
        // subtraction in the loop condition would then wrap around.
        if (at > bytes.size())
            break;
    }
    if (format.channels == 0 || !haveData) {
        error = format.channels == 0 ? "no format chunk" : "no data chunk";
        return std::nullopt;
    }
    PcmClip clip;
    clip.channels = format.channels;
    clip.sampleRate = format.sampleRate;
    const size_t frameBytes = size_t(format.channels) * (format.bits / 8);
    // Only whole frames count: 10 bytes of 16-bit stereo are 10 / 4 = 2 frames, so 4 samples, and
    // the last two bytes are dropped.
    const size_t count = data.size() / frameBytes * format.channels;
    clip.samples.resize(count);
    // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < count; ++i)
        clip.samples[i] = format.bits == 16 ? static_cast<int16_t>(Le16(data.data() + i * 2))
                                            : static_cast<int16_t>((int(data[i]) - 128) * 256);
    return clip;
}

std::optional<PcmClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    auto stream = OggStream::OpenMemory(bytes, error);
    if (!stream)
        return std::nullopt;
    PcmClip clip;
    clip.channels = stream->channels();
    clip.sampleRate = stream->sampleRate();
    const size_t channels = size_t(clip.channels);
    // Decoded straight into one buffer of the stream's length (a damaged header cannot ask for more
    // than a generous ratio of the file), instead of a growing copy that is copied once more.
    constexpr size_t kMostFramesPerByte = 64;
    const size_t announced = std::min<size_t>(stream->announcedFrames(), bytes.size() * kMostFramesPerByte);
    constexpr size_t kChunkFrames = 4096;
    // The loop enlarges the vector by a full chunk before each read, so the extra chunk spares a
    // reallocation at the end. The announced length only sizes this reserve; it does not limit
    // what is decoded.
    clip.samples.reserve((announced + kChunkFrames) * channels);
    for (;;) {
        const size_t at = clip.samples.size();
        clip.samples.resize(at + kChunkFrames * channels);
        const size_t frames = stream->Read(clip.samples.data() + at, kChunkFrames);
        // Cuts off the part the read did not fill. A length that is an exact multiple of 4096
        // takes one more read, which adds nothing and ends the loop.
        clip.samples.resize(at + frames * channels);
        if (frames < kChunkFrames)
            break;
    }
    clip.damage = stream->damage();
    return clip;
}

std::optional<PcmClip> DecodeSoundFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    // The comparison is exact, so an extension in capitals is refused.
    const std::string extension = file.extension().string();
    if (extension == ".ogg")
        return DecodeOgg(bytes, error);
    if (extension == ".wav")
        return DecodeWav(bytes, error);
    error = "neither .ogg nor .wav";
    return std::nullopt;
}

}  // namespace engine
