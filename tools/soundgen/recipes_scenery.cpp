// The landscape's soft answers to a tap: a door, a tree, the sun, a cloud, a hill's birds, the heart strip's
// twinkle and the lever's wiggle. Quieter and rounder than the vehicles' sounds: they are everywhere.

#include <cmath>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

double soft_tone(double t, double hz, double tau) {
  if (t < 0) return 0;
  return (std::sin(kTwoPi * hz * t) + 0.15 * std::sin(kTwoPi * 2 * hz * t)) * hit(t, 0.006, tau);
}

// A wooden door swinging open "kii... ton": a soft creak rising, then a hollow knock.
Buffer door_open() {
  Osc creak;
  Svf body;
  return render(0.7, [&](double t) {
    const double hz = 520 + 260 * smoothstep(0, 0.4, t);
    const double grit = 0.6 + 0.4 * std::sin(kTwoPi * 38 * t);
    const double squeak =
        body.bandpass(creak.saw(hz), hz * 1.5, 4) * grit * adsr(t, 0.04, 0.1, 0.7, 0.36, 0.06);
    return static_cast<float>(0.5 * squeak + soft_tone(t - 0.45, 180, 0.09) +
                              0.4 * soft_tone(t - 0.45, 360, 0.05));
  });
}

// Leaves rustling "sawa-sawa": three soft swells of bright filtered noise.
Buffer tree_rustle() {
  Noise noise(seed_for("tree_rustle"), to_samples(0.8));
  Svf leaf;
  return render(0.8, [&](double t) {
    double swell = 0;
    for (int k = 0; k < 3; ++k) swell += hit(t - k * 0.22, 0.05, 0.12);
    return static_cast<float>(1.6 * leaf.bandpass(noise.next(), 3200, 1.2) * swell);
  });
}

// The sun smiling "pon-wa": a warm low note opening into a bright major sixth.
Buffer sun_smile() {
  return render(0.9, [&](double t) {
    return static_cast<float>(0.6 * soft_tone(t, 392, 0.3) + 0.5 * soft_tone(t - 0.12, 659, 0.35) +
                              0.3 * soft_tone(t - 0.12, 988, 0.25));
  });
}

// A cloud puffing "fuwa": a breathy swell of low noise with a round hum under it.
Buffer cloud_puff() {
  Noise noise(seed_for("cloud_puff"), to_samples(0.7));
  Svf air;
  Osc hum;
  return render(0.7, [&](double t) {
    const double env = adsr(t, 0.12, 0.1, 0.6, 0.35, 0.25);
    const double breath = air.lowpass(noise.next(), 700 + 500 * smoothstep(0, 0.2, t));
    return static_cast<float>(env * (1.4 * breath + 0.35 * hum.sine(220 - 30 * smoothstep(0, 0.6, t))));
  });
}

// Small birds taking off from a hill "pi-pi-chui": three quick rising chirps.
Buffer hill_birds() {
  return render(0.75, [&](double t) {
    double x = 0;
    const double starts[] = {0, 0.14, 0.34};
    for (int k = 0; k < 3; ++k) {
      const double u = t - starts[k];
      if (u < 0 || u > 0.12) continue;
      const double hz = 2400 + 1600 * u / 0.12 + (k == 2 ? 600 : 0);
      x += std::sin(kTwoPi * hz * u) * hit(u, 0.004, 0.035);
    }
    return static_cast<float>(0.8 * x);
  });
}

// The heart strip twinkling "kirari": two high soft pings, a fifth apart, no heart's fanfare.
Buffer strip_twinkle() {
  return render(0.6, [&](double t) {
    return static_cast<float>(0.5 * soft_tone(t, 1568, 0.12) + 0.45 * soft_tone(t - 0.09, 2349, 0.2));
  });
}

// The lever wiggling in its slot in automatic running "kata-kata": three light wooden clicks.
Buffer lever_wiggle() {
  Noise noise(seed_for("lever_wiggle"), to_samples(0.45));
  Svf click;
  return render(0.45, [&](double t) {
    double x = 0;
    for (int k = 0; k < 3; ++k) x += soft_tone(t - k * 0.11, 620 - k * 40, 0.03);
    const double tick = click.bandpass(noise.next(), 1800, 2);
    double ticks = 0;
    for (int k = 0; k < 3; ++k) ticks += hit(t - k * 0.11, 0.0005, 0.008);
    return static_cast<float>(0.6 * x + 0.8 * tick * ticks);
  });
}

}  // namespace

std::vector<ClipRecipe> scenery_clips() {
  const std::string tap = "`se` of `landscape_tap` ";
  return {
      {"door_open", "a wooden door swinging open \"kii... ton\": soft creak rising, a hollow knock",
       tap + "(a tapped house: its door opens)", false, 1, door_open},
      {"tree_rustle", "leaves rustling \"sawa-sawa\": three soft swells of bright noise",
       tap + "(a tapped tree: its leaves shake)", false, 1, tree_rustle},
      {"sun_smile", "warm \"pon-wa\": a low note opening into a bright major sixth",
       tap + "(the tapped sun smiles)", false, 1, sun_smile},
      {"cloud_puff", "breathy \"fuwa\": a swell of soft air over a round hum", tap + "(a tapped cloud puffs)",
       false, 1, cloud_puff},
      {"hill_birds", "little birds taking off \"pi-pi-chui\": three quick rising chirps",
       tap + "(a tapped hill or mountain: birds rise)", false, 1, hill_birds},
      {"strip_twinkle", "two high soft pings a fifth apart \"kirari\"",
       "`se` of `landscape_tap` on the heart strip (it sparkles; no heart is given)", false, 1,
       strip_twinkle},
      {"lever_wiggle", "three light wooden clicks \"kata-kata\"",
       "`se` of `lever_touch` (the lever touched in automatic running)", false, 1, lever_wiggle},
  };
}

}  // namespace soundgen
