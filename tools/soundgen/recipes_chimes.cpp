// Bells, chimes and sparkles.

#include <algorithm>
#include <cmath>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

double vibraphone(double t, double hz) {
  return struck(t, hz, {{1, 1, 0.45}, {2.76, 0.22, 0.1}, {5.4, 0.07, 0.04}});
}

// A small FM bell: bright at the strike, mellowing as the modulation fades.
double fm_bell(double t, double hz) {
  if (t < 0) return 0;
  const double index = 2.2 * std::exp(-t / 0.12);
  return std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t)) * hit(t, 0.002, 0.32);
}

// A high sine ping with a faint octave, left out on the highest pings where it would only add shrillness.
double ping(double t, double hz, double tau) {
  if (t < 0) return 0;
  double x = std::sin(kTwoPi * hz * t);
  if (2 * hz < 7000) x += 0.2 * std::sin(kTwoPi * 2 * hz * t);
  return x * hit(t, 0.002, tau);
}

// Bus bell "pin-pon": a high vibraphone note, then a lower one.
Buffer pinpon() {
  return render(1.3, [&](double t) {
    return static_cast<float>(vibraphone(t, 1318.5) + 1.05 * vibraphone(t - 0.42, 1046.5));
  });
}

// "Pin-po-ron": three rising FM bell notes, C, E, G.
Buffer pinporon() {
  return render(1.35, [&](double t) {
    return static_cast<float>(fm_bell(t, 1046.5) + fm_bell(t - 0.13, 1318.5) + 1.1 * fm_bell(t - 0.26, 1568));
  });
}

// A round "poon": a soft mallet note that bends up into pitch, with a warm lower octave.
Buffer poon() {
  Osc a, b, c;
  return render(0.8, [&](double t) {
    const double hz = 660 * (1 - 0.06 * std::exp(-t / 0.02));
    const double x = a.sine(hz) * hit(t, 0.003, 0.25) + 0.12 * b.sine(hz * 3.93) * hit(t, 0.002, 0.04) +
                     0.35 * c.sine(hz * 0.5) * hit(t, 0.01, 0.18);
    return static_cast<float>(x);
  });
}

// "Po-ro-ri-rin": four quick harp plucks running up, the last one ringing. As on a plucked string, the upper
// harmonics die first.
Buffer pororirin() {
  static constexpr double kNotes[] = {1046.5, 1174.7, 1568.0, 2093.0};
  return render(1.1, [&](double t) {
    double x = 0;
    for (int k = 0; k < 4; ++k) {
      const double tau = k == 3 ? 0.4 : 0.25;
      x += (k == 3 ? 1.2 : 1.0) *
           struck(t - 0.07 * k, kNotes[k],
                  {{1, 1, tau}, {2, 0.45, tau * 0.5}, {3, 0.2, tau * 0.3}, {4, 0.08, tau * 0.2}}, 0.001);
    }
    return static_cast<float>(x);
  });
}

// The heart sparkle "kirakira-rin": random high pings climbing a pentatonic scale, then a ringing "rin".
Buffer kirakirarin() {
  static constexpr double kScale[] = {1568, 1760, 2093, 2349, 2637, 3136, 3520, 4186, 4699};
  struct Ping {
    double at, hz, amp, tau;
  };
  std::vector<Ping> pings;
  Random rng(seed_for("kirakirarin"));
  for (int k = 0; k < 16; ++k) {
    const int step = std::min(8, k * 9 / 16 + rng.below(2));
    pings.push_back(
        {0.7 * k / 16 + rng.range(0, 0.02), kScale[step], rng.range(0.5, 1.0), rng.range(0.06, 0.14)});
  }
  return render(1.15, [&](double t) {
    double x = 0;
    for (const Ping& p : pings) x += p.amp * ping(t - p.at, p.hz, p.tau);
    x += 1.2 * (ping(t - 0.72, 3136, 0.3) + 0.7 * ping(t - 0.72, 4186, 0.25));
    return static_cast<float>(x * (1 + 0.1 * std::sin(kTwoPi * 18 * t)));
  });
}

// A second sparkle, like a wind chime: bell-like pings drifting down, slower and lower.
Buffer kirakirarinn() {
  static constexpr double kScale[] = {2637, 2349, 2093, 1760, 1568, 1319, 1175};
  struct Ping {
    double at, hz, amp;
  };
  std::vector<Ping> pings;
  Random rng(seed_for("kirakirarinn"));
  for (int k = 0; k < 11; ++k) {
    const int step = std::min(6, k * 7 / 11 + rng.below(2));
    pings.push_back({0.8 * k / 11 + rng.range(0, 0.03), kScale[step], rng.range(0.6, 1.0)});
  }
  return render(1.2, [&](double t) {
    double x = 0;
    for (const Ping& p : pings) x += p.amp * struck(t - p.at, p.hz, {{1, 1, 0.25}, {2.76, 0.25, 0.06}});
    return static_cast<float>(x);
  });
}

// Japanese crossing signal "piyo-piyo": two bird-like chirps, each a short steady "pi" and a falling "yo".
Buffer crossing_piyo() {
  Osc bird;
  return render(0.8, [&](double t) {
    const double u = std::fmod(t, 0.35);
    const double hz = u < 0.045 ? 2200 : 2100 - 600 * smoothstep(0.05, 0.14, u);
    const double env = t < 0.7 ? gate(u, 0, 0.035, 0.004, 0.008) + gate(u, 0.05, 0.08, 0.006, 0.025) : 0;
    return static_cast<float>(env * bird.sine(hz));
  });
}

// Magic "shalala": a quick bell run up two octaves of C major, landing on a ringing chord.
Buffer special_button() {
  static constexpr double kRun[] = {523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0};
  return render(0.95, [&](double t) {
    double x = 0;
    for (int k = 0; k < 9; ++k) x += 0.6 * struck(t - 0.04 * k, kRun[k], {{1, 1, 0.12}, {2, 0.2, 0.05}});
    for (double hz : {1046.5, 1318.5, 1568.0})
      x += 0.5 * struck(t - 0.42, hz, {{1, 1, 0.3}, {3, 0.08, 0.05}});
    return static_cast<float>(x);
  });
}

}  // namespace

std::vector<ClipRecipe> chime_clips() {
  const std::string board = "sound board, ";
  return {
      {"pinpon", "bus bell \"pin-pon\": a high vibraphone note, then a lower one",
       board + "`pinpon_se`: a tapped bus stops for passengers, a tapped pedestrian hails a taxi", false, 1,
       pinpon},
      {"pinporon", "\"pin-po-ron\": three rising FM bell notes, C E G",
       board + "`pinporon_se`: the daily-hearts popup", false, 1, pinporon},
      {"poon", "round \"poon\": soft mallet note bending into pitch, warm lower octave",
       board + "`poon_se`: a heart earned by play time", false, 1, poon},
      {"pororirin", "\"po-ro-ri-rin\": four quick harp plucks running up",
       board + "`pororirin_se` (scene controls only)", false, 1, pororirin},
      {"kirakirarin", "heart sparkle \"kirakira-rin\": random high pings climbing, then a ringing \"rin\"",
       board + "`kirakira_se`: every heart from a tap, special and free buttons appearing", false, 0.9,
       kirakirarin},
      {"kirakirarinn", "wind-chime sparkle: bell-like pings drifting down, slower and lower",
       "`kirakirarinn` of `jyukys_BTN2` (its press)", false, 0.9, kirakirarinn},
      {"crossing_piyo", "crossing signal \"piyo-piyo\": two bird-like chirps",
       "`se` of `hokousha_aruki` (the crossing's signal, and a tapped pedestrian)", false, 0.9,
       crossing_piyo},
      {"special_button", "magic \"shalala\": quick bell run up two octaves, landing on a chord",
       "`se` of `BTN_SP_Script` (the special button)", false, 1, special_button},
  };
}

}  // namespace soundgen
