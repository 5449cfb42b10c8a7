#pragma once

// The last steps every clip goes through: edges made silent (or a loop rotated to a quiet joint), then
// levelled to a gentle, even loudness with headroom, so that overlapping clips on a phone never clip.

#include "tools/soundgen/synth.h"

namespace soundgen {

constexpr double kPeakCap = 0.70;    // about -3 dBFS
constexpr double kTargetRms = 0.17;  // loudest 50 ms window, about -15 dBFS

double peak(const Buffer& b);
// RMS of the loudest 50 ms window: how loud the clip feels at its loudest moment.
double loudest_rms(const Buffer& b);

// One-shot: DC and rumble below 25 Hz removed, 2 ms fade in, 12 ms fade out.
// Loop: DC removed, rotated to start at a gentle zero crossing (the loop stays seamless).
// Then both are scaled towards kTargetRms * loudness, never above kPeakCap * loudness.
void master(Buffer& b, bool loop, double loudness);

}  // namespace soundgen
