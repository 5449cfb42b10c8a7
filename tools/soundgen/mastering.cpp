/*
 * Brings a rendered clip to its final edges and level in place, without changing its length. An
 * empty clip is left alone, since the mean and the first sample need at least one value. The edge
 * work comes before the measuring, because it can change both the peak and the loudest window,
 * from which one gain for the whole clip is worked out.
 */
#include "tools/soundgen/mastering.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double peak(const Buffer& b) {
  double p = 0;
  for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double loudest_rms(const Buffer& b) {
  const size_t window = static_cast<size_t>(to_samples(0.05));
  if (b.size() <= window) {
    double sum = 0;
    for (float v : b) sum += static_cast<double>(v) * v;
    return b.empty() ? 0 : std::sqrt(sum / b.size());
  }
  double sum = 0;
  for (size_t i = 0; i < window; ++i) sum += static_cast<double>(b[i]) * b[i];
  double best = sum;
  for (size_t i = window; i < b.size(); ++i) {
    // Slides the window by one sample: the new square enters and the oldest leaves, so the sum is
    // not rebuilt each time.
    sum += static_cast<double>(b[i]) * b[i] - static_cast<double>(b[i - window]) * b[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / window);
}

namespace {

void remove_dc(Buffer& b) {
  double mean = 0;
  for (float v : b) mean += v;
  mean /= static_cast<double>(b.size());
  for (float& v : b) v = static_cast<float>(v - mean);
}

// Moves the loop's start to the zero crossing with the gentlest slope, so that starting or stopping the clip
// does not click. Loops that already start at silence (the sirens) keep their start.
void rotate_to_quiet_joint(Buffer& b) {
  const double p = peak(b);
  if (p == 0 || std::fabs(b.front()) < 0.01 * p) return;
  size_t best = 0;
  double best_slope = 1e9;
  for (size_t i = 1; i < b.size(); ++i) {
    if ((b[i - 1] < 0) != (b[i] < 0)) {
      const double slope = std::fabs(b[i] - b[i - 1]);
      if (slope < best_slope) {
        best_slope = slope;
        best = i;
      }
    }
  }
  std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(best), b.end());
}

void fade_edges(Buffer& b, double in_seconds, double out_seconds) {
  const size_t in = std::min(b.size(), static_cast<size_t>(to_samples(in_seconds)));
  const size_t out = std::min(b.size(), static_cast<size_t>(to_samples(out_seconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace

void master(Buffer& b, bool loop, double loudness) {
  if (b.empty()) return;
  if (loop) {
    remove_dc(b);
    // Needs the DC removed first, because it looks for crossings of zero.
    rotate_to_quiet_joint(b);
  } else {
    OnePole rumble;
    for (float& v : b) v -= rumble.lowpass(v, 25);
    fade_edges(b, 0.002, 0.012);
  }
  const double p = peak(b);
  const double rms = loudest_rms(b);
  if (p == 0 || rms == 0) return;
  // The smaller gain wins: rms 0.2 allows 0.85 but peak 0.9 only 0.78, so at loudness 1 the clip
  // gets 0.78.
  const double gain = loudness * std::min(kTargetRms / rms, kPeakCap / p);
  for (float& v : b) v = static_cast<float>(v * gain);
}

}  // namespace soundgen
