// Horns, sirens, passing cars and trains.

#include <cmath>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// Japanese police car: one long wail, rising to a high hold and sinking back.
Buffer patcar() {
  const double period = 2.0;
  std::vector<double> hz(static_cast<size_t>(to_samples(period)));
  for (size_t i = 0; i < hz.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (t < 0.9) {
      hz[i] = 420 + 460 * std::sin(0.5 * kPi * t / 0.9);
    } else if (t < 1.2) {
      hz[i] = 880;
    } else {
      hz[i] = 880 - 460 * smoothstep(1.2, 2.0, t);
    }
  }
  const LoopTone tone(hz);
  Buffer b(hz.size());
  for (int i = 0; i < tone.length(); ++i) b[static_cast<size_t>(i)] = tone.at(i, {1, 0.3, 0.15, 0.06});
  return b;
}

// American yelp: quick up-and-down sweeps, four a second.
Buffer patcar_america() {
  const double period = 1.5;
  std::vector<double> hz(static_cast<size_t>(to_samples(period)));
  for (size_t i = 0; i < hz.size(); ++i) {
    const double u = std::fmod(static_cast<double>(i) / kSampleRate, 0.25) / 0.25;
    const double shape = u < 0.7 ? std::sin(0.5 * kPi * u / 0.7) : std::cos(0.5 * kPi * (u - 0.7) / 0.3);
    hz[i] = 640 + 560 * shape;
  }
  const LoopTone tone(hz);
  Buffer b(hz.size());
  for (int i = 0; i < tone.length(); ++i) b[static_cast<size_t>(i)] = tone.at(i, {1, 0.22, 0.1});
  return b;
}

// Fire engine: two rounder, reedier wails a second apart.
Buffer siren1() {
  const double period = 2.0;
  std::vector<double> hz(static_cast<size_t>(to_samples(period)));
  for (size_t i = 0; i < hz.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    hz[i] = 630 - 130 * std::cos(kTwoPi * t / 1.0);
  }
  const LoopTone tone(hz);
  Buffer b(hz.size());
  for (int i = 0; i < tone.length(); ++i) b[static_cast<size_t>(i)] = tone.at(i, {1, 0.08, 0.3, 0.04, 0.12});
  return b;
}

// Japanese ambulance "pee-po": 960 Hz and 770 Hz, 0.6 s each, twice.
Buffer siren2() {
  const double period = 2.4;
  std::vector<double> hz(static_cast<size_t>(to_samples(period)));
  for (size_t i = 0; i < hz.size(); ++i) {
    const double u = std::fmod(static_cast<double>(i) / kSampleRate, 1.2);
    const double high = u < 0.6 ? smoothstep(0, 0.015, u) : 1 - smoothstep(0.6, 0.615, u);
    hz[i] = 770 + 190 * high;
  }
  const LoopTone tone(hz);
  Buffer b(hz.size());
  for (int i = 0; i < tone.length(); ++i) b[static_cast<size_t>(i)] = tone.at(i, {1, 0.12, 0.05});
  return b;
}

// Big truck air horn: a deep major chord of detuned saws, the low-pass opening as the air pressure builds.
Buffer bigtrack_horn() {
  static constexpr double kHz[] = {185.0, 185.7, 233.1, 233.9, 277.2, 278.1};
  Osc osc[6];
  Svf filter;
  return render(1.25, [&](double t) {
    const double bend = 0.97 + 0.03 * smoothstep(0, 0.08, t);
    double sum = 0;
    for (int k = 0; k < 6; ++k) sum += osc[k].saw(kHz[k] * bend);
    const double cutoff = 350 + 1100 * smoothstep(0, 0.12, t);
    return static_cast<float>(filter.lowpass(static_cast<float>(sum / 6), cutoff, 1.3) *
                              adsr(t, 0.05, 0.1, 0.9, 1.02, 0.2));
  });
}

// Car horn "pu-pu": two short beeps of a detuned square pair a major third apart.
Buffer carhorn() {
  Osc a, b, c, d;
  Svf filter;
  return render(0.58, [&](double t) {
    const double g = gate(t, 0, 0.2, 0.008, 0.03) + gate(t, 0.28, 0.22, 0.008, 0.03);
    const double x = 0.25 * (a.square(392) + b.square(393.5) + c.square(494) + d.square(495.8));
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 1500, 1.0) * g);
  });
}

// Small car "paa-poo": a bright high note falling to a lower one, saws through a brighter filter.
Buffer carhorn2() {
  Osc a, b;
  Svf filter;
  return render(0.6, [&](double t) {
    const double high = 1 - smoothstep(0.23, 0.25, t);
    const double f1 = 494 + 93 * high;
    const double f2 = 622 + 118 * high;
    const double g = gate(t, 0, 0.22, 0.01, 0.03) + gate(t, 0.25, 0.27, 0.01, 0.05);
    const double x = 0.5 * (a.saw(f1) + b.saw(f2));
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 2200, 1.5) * g);
  });
}

// Taxi "pa-pa": two quick, bright, narrow-pulse toots.
Buffer taxi_horn() {
  Osc a, b;
  Svf filter;
  return render(0.42, [&](double t) {
    const double g = gate(t, 0, 0.12, 0.006, 0.025) + gate(t, 0.17, 0.14, 0.006, 0.04);
    const double x = 0.5 * (a.square(523.3, 0.3) + b.square(659.3, 0.3));
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 2000, 0.9) * g);
  });
}

// A second taxi: one long, nasal toy-horn "puuu" whose pitch sags at the end.
Buffer taxi_horn2() {
  Osc a, b, c;
  Svf filter;
  return render(0.6, [&](double t) {
    const double sag = 1 - 0.05 * smoothstep(0.35, 0.6, t);
    const double x = 0.4 * (a.saw(440 * sag) + b.saw(441.3 * sag) + c.saw(554.4 * sag));
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 1200, 2.2) *
                              adsr(t, 0.02, 0.05, 0.9, 0.46, 0.12));
  });
}

// Special car fanfare "pa-pa-pa-paan", the last note with vibrato and a third on top.
Buffer special_car_horn() {
  Osc a, b, c;
  Svf filter;
  return render(1.05, [&](double t) {
    const double last = t >= 0.36 ? 1 : 0;
    const double vib = 1 + 0.012 * smoothstep(0.5, 0.7, t) * std::sin(kTwoPi * 5.5 * t);
    const double hz = (last ? 523.25 : 392.0) * vib;
    const double g = gate(t, 0, 0.09, 0.006, 0.025) + gate(t, 0.12, 0.09, 0.006, 0.025) +
                     gate(t, 0.24, 0.09, 0.006, 0.025) + gate(t, 0.36, 0.55, 0.008, 0.12);
    const double x =
        0.5 * a.square(hz, 0.35) + 0.4 * b.saw(hz * 1.004) + 0.35 * last * c.square(659.3 * vib, 0.35);
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 2400, 1.0) * g);
  });
}

// Fire engine bell "kan-kan-kan-kan" over a soft rising wail.
Buffer fire_truck_bell() {
  Osc wail;
  return render(1.5, [&](double t) {
    double bell = 0;
    for (int k = 0; k < 4; ++k) {
      bell += (1 - 0.12 * k) * struck(t - 0.3 * k, 930,
                                      {{1, 1, 0.22}, {2.32, 0.45, 0.1}, {3.95, 0.2, 0.05}, {5.3, 0.08, 0.03}},
                                      0.001);
    }
    const double under = 0.18 * wail.sine(420 + 180 * smoothstep(0, 1.2, t)) * adsr(t, 0.2, 0.1, 1, 1.2, 0.3);
    return static_cast<float>(bell + under);
  });
}

// Racing car passing by: a buzzy engine whose pitch drops as it goes past (Doppler), loudest when nearest.
Buffer F1() {
  Osc a, b;
  Svf filter;
  Noise tyres(seed_for("F1"), to_samples(1.3));
  Svf tyre_filter;
  return render(1.3, [&](double t) {
    const double x = (0.6 - t) * 40;  // metres ahead of the listener along the road
    const double distance = std::sqrt(x * x + 36);
    const double hz = 160 / (1 - 0.2 * x / distance);
    const double closeness = 6 / distance;
    const double engine = a.saw(hz) + 0.6 * b.saw(2.02 * hz);
    const double voice = filter.lowpass(static_cast<float>(engine), 900 + 1800 * closeness, 1.5);
    const double hush = tyre_filter.lowpass(tyres.next(), 900) * 0.5;
    return static_cast<float>((voice + hush) * closeness * std::min(1.0, t / 0.1));
  });
}

// Bullet train: a soft two-note chime, then the whoosh of the train rushing past.
Buffer shinkansen() {
  Noise air(seed_for("shinkansen"), to_samples(1.9));
  Noise ground(seed_for("shinkansen ground"), to_samples(1.9));
  Svf whoosh_filter, soften, rumble_filter;
  return render(1.9, [&](double t) {
    const double pass = std::exp(-std::pow((t - 1.0) / 0.38, 2));
    const double whoosh =
        soften.lowpass(whoosh_filter.bandpass(air.next(), 350 + 1800 * pass, 0.9), 3500) * pass;
    const double rumble = rumble_filter.lowpass(ground.next(), 180, 0.9) * pass * 0.8;
    const double chime = 0.3 * (struck(t, 1661.2, {{1, 1, 0.25}, {2, 0.1, 0.1}}) +
                                struck(t - 0.18, 1244.5, {{1, 1, 0.3}, {2, 0.1, 0.1}}));
    return static_cast<float>(whoosh + rumble + chime);
  });
}

// Road hush: tyres on tarmac, a soft low noise that swells and settles every two seconds.
Buffer Roadnoise() {
  const double period = 2.0;
  Noise noise(seed_for("Roadnoise"), to_samples(period));
  Svf hush, rumble, hiss, soften;
  return render_loop(period, 1.0, [&](double t) {
    const float n = noise.next();
    const double swell = 0.75 + 0.25 * std::sin(kTwoPi * t / period);
    const double x = hush.lowpass(n, 700, 0.7) + 0.8 * rumble.lowpass(n, 160, 0.8) +
                     0.12 * soften.lowpass(hiss.bandpass(n, 1300, 0.8), 2500);
    return static_cast<float>(x * swell);
  });
}

// A third taxi: a lower two-tone "pa-paa", the second note held.
Buffer taxi_horn3() {
  Osc a, b;
  Svf filter;
  return render(0.56, [&](double t) {
    const double g = gate(t, 0, 0.1, 0.006, 0.03) + gate(t, 0.16, 0.3, 0.008, 0.08);
    const double x = 0.5 * (a.square(349.2, 0.35) + b.square(440, 0.35));
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 1500, 1.1) * g);
  });
}

// A fourth taxi: four quick high "pi-pi pi-pi" beeps.
Buffer taxi_horn4() {
  Osc a;
  Svf filter;
  return render(0.5, [&](double t) {
    double g = 0;
    for (double start : {0.0, 0.09, 0.24, 0.33}) g += gate(t, start, 0.055, 0.004, 0.015);
    return static_cast<float>(filter.lowpass(static_cast<float>(a.square(1046.5, 0.4)), 2600, 0.8) * g);
  });
}

// The rocket car: a whoosh rising through a sweeping band, under a climbing whistle.
Buffer special_car_horn2() {
  Noise noise(seed_for("special_car_horn2"), to_samples(1.0));
  Svf band;
  Osc whistle;
  return render(1.0, [&](double t) {
    const double sweep = 400 + 2600 * smoothstep(0, 0.8, t);
    const double air = band.bandpass(noise.next(), sweep, 2.5);
    const double tone = 0.35 * whistle.sine(600 + 900 * smoothstep(0, 0.7, t));
    return static_cast<float>((air + tone) * adsr(t, 0.05, 0.2, 0.8, 0.7, 0.28));
  });
}

// The golden car: two sparkling bell notes, then a round "pafu" toot.
Buffer special_car_horn3() {
  Osc a, b;
  Svf filter;
  return render(0.8, [&](double t) {
    static constexpr double kNotes[] = {1318.5, 2093};
    double bells = 0;
    for (int k = 0; k < 2; ++k)
      bells += 0.6 * struck(t - k * 0.07, kNotes[k], {{1, 0.5, 0.25}, {2.76, 0.15, 0.08}});
    const double toot = filter.lowpass(static_cast<float>(0.5 * (a.saw(523.3) + b.saw(659.3))), 1400, 1.2) *
                        gate(t, 0.18, 0.5, 0.02, 0.12);
    return static_cast<float>(bells + toot);
  });
}

// A jet high up: a soft airy roar that swells as it passes and fades away, darker at the end.
Buffer jet() {
  Noise noise(seed_for("jet"), to_samples(2.4));
  Svf low, band;
  return render(2.4, [&](double t) {
    const double pass = std::exp(-std::pow((t - 1.0) / 0.55, 2));
    const double n = noise.next();
    const double roar = low.lowpass(static_cast<float>(n), 500 + 900 * pass, 0.8);
    const double whine = 0.25 * band.bandpass(static_cast<float>(n), 2400 - 600 * smoothstep(0.6, 1.8, t), 6);
    return static_cast<float>((roar + whine) * pass * gate(t, 0, 2.4, 0.05, 0.3));
  });
}

// The main train's horn "fuaan": a two-note electric-train horn, soft reeds a minor third apart, swelling in
// and held, with a small dip of air at the start.
Buffer densha_horn() {
  Osc a, b, c, d;
  Svf filter;
  return render(1.0, [&](double t) {
    const double bend = 1 - 0.03 * std::exp(-t / 0.06);
    const double x =
        0.3 * (a.saw(440 * bend) + b.saw(441.2 * bend)) + 0.25 * (c.saw(523.3 * bend) + d.saw(524.6 * bend));
    const double g = gate(t, 0, 0.85, 0.04, 0.15);
    return static_cast<float>(filter.lowpass(static_cast<float>(x), 900 + 500 * smoothstep(0, 0.2, t), 0.9) *
                              g);
  });
}

}  // namespace

std::vector<ClipRecipe> vehicle_clips() {
  const std::string board = "sound board, ";
  return {
      {"patcar", "Japanese police siren: one long smooth wail up to a high hold and back down",
       board + "`patcar_se`: tapped emergency vehicles 2, 4, 6, 7 and 9", true, 0.85, patcar},
      {"patcar_america", "American police yelp: quick up-and-down sweeps, four a second",
       board + "`patcar_america_se`: tapped emergency vehicle 5", true, 0.8, patcar_america},
      {"siren1", "fire-engine wail: two rounder, reedier wails, one a second",
       board + "`siren1_se`: tapped emergency vehicle 1", true, 0.85, siren1},
      {"siren2", "ambulance \"pee-po\": 960 Hz and 770 Hz, 0.6 s each, twice",
       board + "`siren2_se`: tapped emergency vehicles 0 and 3", true, 0.85, siren2},
      {"bigtrack_horn", "big truck air horn \"paaan\": deep major chord, opening up as the air builds",
       board + "`bigtrack_horn_se`: tapped trailer, trailer and big-machine buttons (special and free)",
       false, 1, bigtrack_horn},
      {"carhorn", "car horn \"pu-pu\": two short beeps, major third",
       board + "`carhorn_se`: car slides left, work vehicles 15, 17, 18", false, 1, carhorn},
      {"carhorn2", "small car \"paa-poo\": bright high note falling to a lower one",
       board + "`carhorn2_se`: car hops and slides, working vehicle backs off", false, 1, carhorn2},
      {"taxi_horn", "taxi \"pa-pa\": two quick bright toots",
       "`se` of `taxi_tap` (a taxi template's own horn)", false, 1, taxi_horn},
      {"taxi_horn2", "taxi \"puuu\": one long nasal toy horn, sagging at the end",
       "`se` of `taxi_tap` (a second taxi template's own horn)", false, 1, taxi_horn2},
      {"taxi_horn3", "taxi \"pa-paa\": a lower two-tone horn, the second note held",
       "`se` of `taxi_tap` (a third taxi template's own horn)", false, 1, taxi_horn3},
      {"taxi_horn4", "taxi \"pi-pi pi-pi\": four quick high beeps",
       "`se` of `taxi_tap` (a fourth taxi template's own horn)", false, 1, taxi_horn4},
      {"special_car_horn2",
       "rocket car \"shuuun\": a whoosh rising through a sweeping band, climbing whistle",
       "`se` of `speciale_tap` (a second special car)", false, 1, special_car_horn2},
      {"special_car_horn3", "golden car: two sparkling bell notes, then a round \"pafu\" toot",
       "`se` of `speciale_tap` (a third special car)", false, 1, special_car_horn3},
      {"jet", "jet high up \"gooo\": soft airy roar swelling as it passes, fading darker",
       "`audio` of the jet template, played when it appears", false, 0.8, jet},
      {"special_car_horn", "fanfare horn \"pa-pa-pa-paan\" with vibrato on the last note",
       "`se` of `speciale_tap` (a tapped special car)", false, 1, special_car_horn},
      {"fire_truck_bell", "fire-engine bell \"kan-kan-kan-kan\" over a soft rising wail",
       "`se` of `hataraku_kinkyu_tap` (the tapped emergency working vehicle)", false, 1, fire_truck_bell},
      {"F1", "racing car whizzing past \"neee-oom\": buzzy engine, pitch drops as it passes",
       board + "`F1_se`: racing-car buttons (special and free)", false, 1, F1},
      {"shinkansen", "bullet train: a soft two-note chime, then a whoosh rushing past",
       board + "`shinkansen_se`: a tapped rear train", false, 1, shinkansen},
      {"densha_horn", "electric train horn \"fuaan\": two soft reeds a minor third apart, swelling and held",
       "`se` of `main_train_tap` (the tapped main train)", false, 1, densha_horn},
      {"Roadnoise", "road hush: soft tyre noise swelling and settling",
       board + "`Roadnoise_se` (scene controls only)", true, 0.7, Roadnoise},
  };
}

}  // namespace soundgen
