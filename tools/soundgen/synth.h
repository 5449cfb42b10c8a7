#pragma once

// Small building blocks for making the game's sound clips in code: a reproducible random source, oscillators,
// filters, envelopes and a few voices (struck notes, engines, looping tones). Everything is deterministic,
// so the same recipe always gives the same samples.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

int to_samples(double seconds);

// A seed taken from a clip's name, so that each clip's randomness stays put when other clips change.
uint64_t seed_for(std::string_view name);

// PCG32. The standard distributions differ between libraries; this gives the same numbers everywhere.
class Random {
 public:
  explicit Random(uint64_t seed);
  uint32_t next_u32();
  double uniform();  // [0, 1)
  double range(double low, double high);
  int below(int n);  // 0 .. n-1

 private:
  uint64_t state_;
};

// White noise in [-1, 1) read from a fixed table. A table exactly one loop long makes the noise repeat with
// the loop, which is what lets filtered noise join seamlessly.
class Noise {
 public:
  Noise(uint64_t seed, int length);
  float next();

 private:
  std::vector<float> table_;
  size_t pos_ = 0;
};

// A phase-accumulating oscillator whose frequency may change every sample. Saw and square are band-limited
// (PolyBLEP), so they do not alias at the low sample rate.
class Osc {
 public:
  float sine(double hz);
  float saw(double hz);
  float square(double hz, double duty = 0.5);

 private:
  void advance(double hz);
  double phase_ = 0;
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps quickly.
class Svf {
 public:
  float lowpass(float x, double cutoff_hz, double q = 0.707);
  float bandpass(float x, double cutoff_hz, double q = 0.707);  // unity gain at the centre frequency
  float highpass(float x, double cutoff_hz, double q = 0.707);

 private:
  struct Out {
    double low, band, high, k;
  };
  Out step(float x, double cutoff_hz, double q);
  double ic1_ = 0, ic2_ = 0;
};

class OnePole {
 public:
  float lowpass(float x, double cutoff_hz);

 private:
  double y_ = 0;
};

// Envelopes. Times are seconds from the start of the note; all are 0 before it.
double smoothstep(double edge0, double edge1, double x);
// Linear attack to 1, decay to sustain, held until release_at, then a linear release.
double adsr(double t, double attack, double decay, double sustain, double release_at, double release);
// A quick rise, then an exponential decay with time constant tau.
double hit(double t, double attack, double tau);
// 1 while a note sounds (from start, for length seconds), with linear attack and release ramps.
double gate(double t, double start, double length, double attack, double release);

// A struck, ringing note: partials at frequency ratios, each decaying on its own. Partials above the Nyquist
// frequency are left out.
struct Partial {
  double ratio, amp, tau;
};
double struck(double t, double hz, std::initializer_list<Partial> partials, double attack = 0.002);

// A combustion engine's rumble: one soft pressure pulse per firing, through a resonant low-pass. The noise
// table length should be the loop length for a looping clip.
class Engine {
 public:
  Engine(uint64_t seed, int noise_length);
  float next(double firing_hz, double tone_hz, double roughness = 0.35);

 private:
  Noise noise_;
  Svf filter_;
  double phase_ = 0;
};

// A tone whose pitch track repeats every loop. The track is trimmed by a hair so that one loop holds a whole
// number of cycles: the waveform then joins itself exactly at the loop point.
class LoopTone {
 public:
  explicit LoopTone(const std::vector<double>& hz_track);
  // Sum of harmonics (amps[0] is the fundamental) at sample i of the loop.
  float at(int i, std::initializer_list<double> amps) const;
  int length() const { return static_cast<int>(cycles_.size()); }

 private:
  std::vector<double> cycles_;  // cycles elapsed at each sample
};

Buffer render(double seconds, const std::function<float(double t)>& sample);
// Renders warmup + period seconds of a signal that repeats every `period` and keeps the last period, so that
// filter states have settled and the clip loops seamlessly.
Buffer render_loop(double period, double warmup, const std::function<float(double t)>& sample);

}  // namespace soundgen
