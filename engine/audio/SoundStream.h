#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct stb_vorbis;

namespace engine {

// A sound read a piece at a time, as interleaved 16-bit samples of one or two channels.
class SoundStream {
public:
    virtual ~SoundStream() = default;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Up to `frames` sample frames into `out` (room for frames × channels samples); fewer only at
    // the end of the sound, 0 once there.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first sample frame.
    virtual void Rewind() = 0;
    // Once Read has reached the end: why it came early (a damaged or cut file), or nothing.
    virtual std::string damage() const = 0;

protected:
    int channels_ = 1;
    int sampleRate_ = 44100;
};

// Ogg Vorbis decoded as it is read, from a file or from bytes in memory.
class OggStream final : public SoundStream {
public:
    static std::unique_ptr<OggStream> OpenFile(const std::filesystem::path& file, std::string& error);
    // `bytes` must outlive the stream.
    static std::unique_ptr<OggStream> OpenMemory(std::span<const uint8_t> bytes, std::string& error);
    ~OggStream() override;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    size_t Read(int16_t* out, size_t frames) override;
    void Rewind() override;
    std::string damage() const override;
    // The length the stream's last page announces, in sample frames.
    size_t announcedFrames() const { return announced_; }

private:
    explicit OggStream(stb_vorbis* vorbis);
    static std::unique_ptr<OggStream> Opened(stb_vorbis* vorbis, std::string& error);

    stb_vorbis* vorbis_;
    size_t announced_ = 0;
    size_t decoded_ = 0;  // since the last rewind
    bool ended_ = false;
};

// A .ogg file decoded as it plays, or a .wav file (short: decoded whole and read from memory).
std::unique_ptr<SoundStream> OpenSoundStream(const std::filesystem::path& file, std::string& error);

}  // namespace engine
