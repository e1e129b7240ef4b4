#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved 16-bit samples.
struct PcmClip {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    // Why only part of the file decoded (it is damaged or cut short): what did decode is kept.
    std::string damage;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// A RIFF/WAVE file of integer PCM (8 or 16 bits, one or two channels). Nothing on a damaged or
// unsupported file, with the reason in `error`.
std::optional<PcmClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
// An Ogg Vorbis file of one or two channels.
std::optional<PcmClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);
// A ".wav" or ".ogg" file, by its extension.
std::optional<PcmClip> DecodeSoundFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
