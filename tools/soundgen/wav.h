#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

// Samples in [-1, 1] to 16-bit PCM, rounded to nearest; anything beyond full scale is clamped.
std::vector<int16_t> to_pcm16(const Buffer& b);

// A complete mono 16-bit PCM WAV file (RIFF header, "fmt " and "data" chunks).
std::vector<uint8_t> encode_wav(const Buffer& b, int sample_rate = kSampleRate);

}  // namespace soundgen
