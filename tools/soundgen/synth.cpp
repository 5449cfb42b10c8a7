/*
 * Builds sounds sample by sample, from oscillators, noise and filters that keep state between
 * calls and from envelopes that depend only on time. A clip's lambda is called by render or
 * render_loop once per sample in rising time order, and that order matters because each
 * oscillator, noise and filter call moves its object one sample on. Randomness comes only from
 * explicit seeds, so a rerun repeats the same noise. LoopTone works differently: it computes a
 * whole pitch track's phase up front and is then read by index.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int to_samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

uint64_t seed_for(std::string_view name) {
  uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (char c : name) {
    // The cast keeps the hash the same whether plain char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

Random::Random(uint64_t seed) : state_(0) {
  next_u32();
  state_ += seed;
  next_u32();
}

uint32_t Random::next_u32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, undefined when rot is 0, into a shift of 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::uniform() {
  // Keeps 27 bits and divides by 2^27, so the result is at least 0 and below 1; below(n) relies on
  // this to stay under a positive n.
  return (next_u32() >> 5) * (1.0 / 134217728.0);
}

double Random::range(double low, double high) {
  return low + (high - low) * uniform();
}

int Random::below(int n) {
  return static_cast<int>(uniform() * n);
}

Noise::Noise(uint64_t seed, int length) : table_(static_cast<size_t>(std::max(length, 1))) {
  Random rng(seed);
  for (float& v : table_) v = static_cast<float>(rng.range(-1, 1));
}

float Noise::next() {
  const float v = table_[pos_];
  // The table repeats after its length, which lets a noise table one period long loop without a
  // seam.
  pos_ = (pos_ + 1) % table_.size();
  return v;
}

namespace {

// Removes the step of a saw or square edge spread over one sample either side of the discontinuity.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

void Osc::advance(double hz) {
  phase_ += hz / kSampleRate;
  phase_ -= std::floor(phase_);
}

float Osc::sine(double hz) {
  // Phase is read before it advances, so a changing pitch bends the wave without a jump.
  const double v = std::sin(kTwoPi * phase_);
  advance(hz);
  return static_cast<float>(v);
}

float Osc::saw(double hz) {
  const double dt = std::min(hz / kSampleRate, 0.5);
  const double v = 2 * phase_ - 1 - poly_blep(phase_, dt);
  advance(hz);
  return static_cast<float>(v);
}

float Osc::square(double hz, double duty) {
  const double dt = std::min(hz / kSampleRate, 0.5);
  double v = phase_ < duty ? 1.0 : -1.0;
  v += poly_blep(phase_, dt);
  // Shifts the phase so the falling edge sits at 0: with duty 0.3, phase 0.3 becomes 1.0 and wraps
  // to 0.
  v -= poly_blep(std::fmod(phase_ + 1.0 - duty, 1.0), dt);
  advance(hz);
  return static_cast<float>(v);
}

Svf::Out Svf::step(float x, double cutoff_hz, double q) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops short
  // of it.
  const double fc = std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(kPi * fc / kSampleRate);
  const double k = 1.0 / q;
  const double a1 = 1 / (1 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2, k};
}

float Svf::lowpass(float x, double cutoff_hz, double q) {
  return static_cast<float>(step(x, cutoff_hz, q).low);
}

float Svf::bandpass(float x, double cutoff_hz, double q) {
  const Out o = step(x, cutoff_hz, q);
  // Scaling by k = 1/q holds the gain at the cutoff at 1, whatever the q.
  return static_cast<float>(o.band * o.k);
}

float Svf::highpass(float x, double cutoff_hz, double q) {
  return static_cast<float>(step(x, cutoff_hz, q).high);
}

float OnePole::lowpass(float x, double cutoff_hz) {
  const double a = 1 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
  y_ += a * (x - y_);
  return static_cast<float>(y_);
}

double smoothstep(double edge0, double edge1, double x) {
  const double u = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

double adsr(double t, double attack, double decay, double sustain, double release_at, double release) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < release_at) return held(t);
  // Release starts from the level reached at release_at, even in mid-attack, so the envelope
  // doesn't jump.
  return held(release_at) * std::max(0.0, 1 - (t - release_at) / release);
}

double hit(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double gate(double t, double start, double length, double attack, double release) {
  return adsr(t - start, attack, 0, 1, length, release);
}

double struck(double t, double hz, std::initializer_list<Partial> partials, double attack) {
  if (t < 0) return 0;
  double sum = 0;
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Partials near or above half the sample rate would fold back as false lower tones.
    if (f >= 0.45 * kSampleRate) continue;
    sum += p.amp * std::sin(kTwoPi * f * t) * std::exp(-t / p.tau);
  }
  return sum * std::min(1.0, t / attack);
}

Engine::Engine(uint64_t seed, int noise_length) : noise_(seed, noise_length) {}

float Engine::next(double firing_hz, double tone_hz, double roughness) {
  phase_ += firing_hz / kSampleRate;
  phase_ -= std::floor(phase_);
  const double pulse = std::exp(-phase_ * 7.0);
  // 1/7 is about the pulse's mean, so the excitation carries no DC into the filter.
  const double excite = pulse * (1.0 - roughness + roughness * noise_.next()) - 1.0 / 7.0;
  return filter_.lowpass(static_cast<float>(excite), tone_hz, 1.2);
}

LoopTone::LoopTone(const std::vector<double>& hz_track) : cycles_(hz_track.size()) {
  double total = 0;
  for (size_t i = 0; i < hz_track.size(); ++i) {
    cycles_[i] = total;
    total += hz_track[i] / kSampleRate;
  }
  // Stretches the track to a whole number of cycles, at least one, so its end meets its start:
  // 10.4 cycles become 10, each value scaled by about 0.96.
  const double trim = total > 0 ? std::max(1.0, std::round(total)) / total : 1.0;
  for (double& c : cycles_) c *= trim;
}

float LoopTone::at(int i, std::initializer_list<double> amps) const {
  const double c = cycles_[static_cast<size_t>(i) % cycles_.size()];
  double sum = 0;
  int harmonic = 1;
  for (double a : amps) {
    // Dropping whole cycles is harmless because harmonic is an integer.
    sum += a * std::sin(kTwoPi * harmonic * (c - std::floor(c)));
    ++harmonic;
  }
  return static_cast<float>(sum);
}

Buffer render(double seconds, const std::function<float(double t)>& sample) {
  Buffer out(static_cast<size_t>(to_samples(seconds)));
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<double>(i) / kSampleRate);
  return out;
}

// Runs the warmup first and discards it, so filters have settled before the kept part. Time isn't
// reset: a period of 2 s with 1 s of warmup keeps t from 1 to 3, so the sample function must
// itself repeat every period.
Buffer render_loop(double period, double warmup, const std::function<float(double t)>& sample) {
  const int n = to_samples(period);
  const int skip = to_samples(warmup);
  Buffer out(static_cast<size_t>(n));
  for (int i = 0; i < skip + n; ++i) {
    const float v = sample(static_cast<double>(i) / kSampleRate);
    if (i >= skip) out[static_cast<size_t>(i - skip)] = v;
  }
  return out;
}

}  // namespace soundgen
