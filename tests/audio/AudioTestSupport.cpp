/*
 * Makes sine tones for audio tests and measures what comes out. SineWav writes a complete WAV file
 * in memory, and SineClip passes those bytes through the engine's decoder, so its clips depend on
 * that decoder working. Strength and Loudness read just the even-indexed samples, the left channel
 * of interleaved stereo.
 */
#include "AudioTestSupport.h"

#include <fstream>
#include <numbers>

namespace audiotest {
namespace {

// WAV fields are little-endian; shifting writes the low byte first whatever the host's byte order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> SineWav(double hz, double seconds, double amplitude, int rate) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts what follows this field: 36 header bytes plus two per mono frame, so
    // 22050 frames give 44136.
    Put32(out, 36 + frames * 2);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, frames * 2);
    // Amplitude must stay within 0..1, or the scaled sample no longer fits 16 bits.
    for (uint32_t i = 0; i < frames; ++i)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(
                       std::lround(32767.0 * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)))));
    return out;
}

std::shared_ptr<const engine::PcmClip> SineClip(double hz, double seconds, double amplitude, int rate) {
    std::string error;
    // A failed decode yields nullptr and the error text is dropped.
    auto clip = engine::DecodeWav(SineWav(hz, seconds, amplitude, rate), error);
    return clip ? std::make_shared<const engine::PcmClip>(std::move(*clip)) : nullptr;
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Correlates the signal with both a cosine and a sine, so the tone's phase does not affect the
// result.
double Strength(const std::vector<int16_t>& stereo, double hz, int rate) {
    double re = 0, im = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * hz * double(i) / rate;
        const double x = stereo[i * 2] / 32768.0;
        re += x * std::cos(phase);
        im += x * std::sin(phase);
    }
    return frames ? std::sqrt(re * re + im * im) / double(frames) : 0.0;
}

// The frames from first to first + count must lie inside the buffer, as the loop indexes it
// directly.
double Loudness(const std::vector<int16_t>& stereo, size_t first, size_t count) {
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
        sum += std::pow(stereo[i * 2] / 32768.0, 2);
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

}  // namespace audiotest
