#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmClip.h"

namespace audiotest {

constexpr int kRate = 44100;

// A 16-bit mono WAV file's bytes: a sine of `hz` for `seconds` at `amplitude` (0..1).
std::vector<uint8_t> SineWav(double hz, double seconds, double amplitude = 0.5, int rate = 22050);
// The same sine decoded.
std::shared_ptr<const engine::PcmClip> SineClip(double hz, double seconds, double amplitude = 0.5,
                                                int rate = 22050);
void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// The strength of `hz` in the left channel of interleaved stereo samples (0: absent; a full-scale
// sine gives about 0.5).
double Strength(const std::vector<int16_t>& stereo, double hz, int rate = kRate);
// The root-mean-square level (0..1) of the left channel of interleaved stereo samples, from frame
// `first` for `count` frames.
double Loudness(const std::vector<int16_t>& stereo, size_t first, size_t count);

}  // namespace audiotest
