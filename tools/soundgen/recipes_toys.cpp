// Toy-box sounds: boings, pops, whistles, knocks, the UFO, footsteps and button taps.

#include <cmath>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// A spring "boyoyoing": the pitch drops fast, then rises slowly under a wide vibrato that calms down.
Buffer boin() {
  Osc a, b;
  return render(0.75, [&](double t) {
    const double hz = 220 + 300 * std::exp(-t / 0.03) + 120 * t;
    const double vib = 1 + 0.10 * std::exp(-t / 0.4) * std::sin(kTwoPi * 13 * t);
    return static_cast<float>(hit(t, 0.004, 0.28) * (a.sine(hz * vib) + 0.3 * b.sine(2 * hz * vib)));
  });
}

// A hollow little "po", like a finger popping out of a cheek.
Buffer po() {
  Osc a, b;
  Noise puff(seed_for("po"), to_samples(0.2));
  OnePole soft;
  return render(0.2, [&](double t) {
    const double hz = 430 + 300 * std::exp(-t / 0.015);
    const double tone = a.sine(hz) + 0.15 * b.sine(3 * hz);
    return static_cast<float>(hit(t, 0.002, 0.045) * tone +
                              0.3 * soft.lowpass(puff.next(), 1200) * hit(t, 0.001, 0.004));
  });
}

// A bubbly "pop": a filtered noise burst opening upwards, with a rising blip.
Buffer pop() {
  Noise noise(seed_for("pop"), to_samples(0.18));
  Svf filter;
  Osc blip;
  return render(0.18, [&](double t) {
    const double burst =
        filter.bandpass(noise.next(), 900 + 2600 * std::min(1.0, t / 0.03), 2.0) * hit(t, 0.001, 0.012);
    const double rise = blip.sine(480 + 700 * smoothstep(0, 0.06, t)) * hit(t, 0.004, 0.04);
    return static_cast<float>(0.8 * burst + rise);
  });
}

// A soft "pui": a round tone gliding down, as a popup tucks itself away.
Buffer pui() {
  Osc a, b;
  return render(0.16, [&](double t) {
    const double hz = 950 - 420 * smoothstep(0, 0.1, t);
    return static_cast<float>(adsr(t, 0.006, 0.05, 0.7, 0.11, 0.045) * (a.sine(hz) + 0.12 * b.sine(3 * hz)));
  });
}

// A soft rubbery "poyon": a round tone that dips as it squashes and springs back up, with a short wobble.
Buffer poyon() {
  Osc a, b;
  return render(0.42, [&](double t) {
    const double hz = 330 - 90 * std::exp(-t / 0.05) + 160 * smoothstep(0.05, 0.2, t);
    const double wobble = 1 + 0.04 * std::exp(-t / 0.15) * std::sin(kTwoPi * 9 * t);
    return static_cast<float>(adsr(t, 0.01, 0.08, 0.6, 0.3, 0.12) *
                              (a.sine(hz * wobble) + 0.2 * b.sine(2 * hz * wobble)));
  });
}

// A soft low "bom", like a toy drum.
Buffer bom() {
  Osc a, b;
  Noise noise(seed_for("bom"), to_samples(0.5));
  Svf click;
  return render(0.5, [&](double t) {
    const double hz = 85 + 140 * std::exp(-t / 0.04);
    const double body = (a.sine(hz) + 0.35 * b.sine(2 * hz)) * hit(t, 0.003, 0.13);
    return static_cast<float>(body + 0.6 * click.lowpass(noise.next(), 700) * hit(t, 0.001, 0.01));
  });
}

// A crisp "pachin" snap with a tiny ring.
Buffer pachin() {
  Noise noise(seed_for("pachin"), to_samples(0.2));
  Svf snap, soft;
  Osc ring;
  return render(0.2, [&](double t) {
    const float n = noise.next();
    const double crack =
        snap.bandpass(n, 2300, 3.0) * (hit(t, 0.0005, 0.010) + 0.5 * hit(t - 0.012, 0.0005, 0.006));
    return static_cast<float>(soft.lowpass(static_cast<float>(1.2 * crack), 6000) +
                              0.35 * ring.sine(1750) * hit(t, 0.001, 0.035));
  });
}

// A rubber bulb horn "paf": a reedy, nasal honk that dips at the start.
Buffer paf() {
  Osc a, b;
  Svf filter;
  Noise breath(seed_for("paf"), to_samples(0.34));
  return render(0.34, [&](double t) {
    const double hz = 300 * (1 - 0.12 * std::exp(-t / 0.03));
    const double reed = a.saw(hz) + 0.5 * b.saw(hz * 1.007) + 0.15 * breath.next();
    const double x = filter.lowpass(static_cast<float>(reed), 1400 + 600 * std::exp(-t / 0.05), 3.0);
    return static_cast<float>(x * adsr(t, 0.012, 0.05, 0.8, 0.24, 0.09));
  });
}

// Two woodblock knocks "po-ka", the second higher.
Buffer poka01() {
  Noise noise(seed_for("poka01"), to_samples(0.32));
  Svf click;
  return render(0.32, [&](double t) {
    auto knock = [](double u, double hz) {
      return struck(u, hz, {{1, 1, 0.035}, {2.6, 0.35, 0.015}, {4.1, 0.12, 0.008}}, 0.0008);
    };
    const double clicks =
        click.bandpass(noise.next(), 1500, 1.5) * (hit(t, 0.0005, 0.004) + hit(t - 0.12, 0.0005, 0.004));
    return static_cast<float>(knock(t, 880) + 0.8 * knock(t - 0.12, 1240) + 0.4 * clicks);
  });
}

// A slide whistle going up "fuii".
Buffer fuii() {
  Osc whistle;
  Noise noise(seed_for("fuii"), to_samples(0.55));
  Svf breath;
  return render(0.55, [&](double t) {
    const double hz = 620 + 1080 * smoothstep(0, 0.42, t);
    const double vib = 1 + 0.01 * std::sin(kTwoPi * 6 * t);
    const double x = whistle.sine(hz * vib) + 0.25 * breath.bandpass(noise.next(), hz, 4);
    return static_cast<float>(x * adsr(t, 0.03, 0.1, 0.85, 0.45, 0.1));
  });
}

// Flying away "fuiiiin": a higher slide whistle that sails off and fades, with a soft whoosh.
Buffer fuii2() {
  Osc whistle;
  Noise noise(seed_for("fuii2"), to_samples(1.0));
  Svf air, soften;
  return render(1.0, [&](double t) {
    const double rise = smoothstep(0, 0.45, t);
    const double hz = 800 + 1400 * rise - 300 * smoothstep(0.45, 1.0, t);
    const double vib = 1 + 0.015 * std::sin(kTwoPi * 7 * t);
    const double whoosh =
        0.5 * soften.lowpass(air.bandpass(noise.next(), 600 + 1500 * rise, 1.2), 3000) * std::sin(kPi * t);
    return static_cast<float>(whistle.sine(hz * vib) * adsr(t, 0.03, 0.2, 0.8, 0.55, 0.45) + whoosh);
  });
}

// The UFO: a theremin-like wobbling tone that swoops in, wanders up and down and drifts off.
Buffer ufo() {
  Osc voice, sub, top;
  return render(1.9, [&](double t) {
    const double glide = 850 + 250 * std::sin(kTwoPi * 0.9 * t) + 150 * std::sin(kTwoPi * 0.37 * t + 1) -
                         500 * std::exp(-t / 0.15);
    const double hz = glide * (1 + 0.035 * std::sin(kTwoPi * 6.5 * t));
    const double tremolo = 1 + 0.15 * std::sin(kTwoPi * 4 * t);
    const double x = voice.sine(hz) + 0.25 * sub.sine(hz * 0.5) + 0.1 * top.sine(hz * 2);
    return static_cast<float>(x * tremolo * adsr(t, 0.12, 0.2, 0.9, 1.5, 0.4));
  });
}

// Little footsteps "teku-teku" with a squeak in each shoe, as a toddler's shoes make.
Buffer crossing_walk() {
  static constexpr double kSteps[] = {0.02, 0.32, 0.62, 0.92};
  Noise noise(seed_for("crossing_walk"), to_samples(1.2));
  Svf tick;
  return render(1.2, [&](double t) {
    double steps = 0, ticks = 0, squeaks = 0;
    for (int k = 0; k < 4; ++k) {
      const double u = t - kSteps[k];
      const double tilt = k % 2 == 0 ? 1.0 : 1.12;
      steps += struck(u, 110 * tilt, {{1, 1, 0.035}, {2.1, 0.3, 0.02}}, 0.003);
      ticks += hit(u, 0.001, 0.012);
      const double v = u - 0.02;
      if (v > 0) squeaks += std::sin(kTwoPi * (1700 * tilt * v + 2000 * v * v)) * hit(v, 0.005, 0.03);
    }
    return static_cast<float>(steps + 0.5 * tick.lowpass(noise.next(), 1500) * ticks + 0.25 * squeaks);
  });
}

// A soft button "pochi": a tiny click with a short tone.
Buffer howto_button() {
  Noise noise(seed_for("howto_button"), to_samples(0.14));
  Svf click;
  return render(0.14, [&](double t) {
    const double tap = click.bandpass(noise.next(), 1600, 2.5) * hit(t, 0.0005, 0.006);
    return static_cast<float>(tap + struck(t, 1050, {{1, 0.6, 0.03}, {2.0, 0.15, 0.015}}));
  });
}

// A bouncy two-note "pyokon" going up.
Buffer heart_button() {
  return render(0.36, [&](double t) {
    auto note = [](double u, double hz) { return struck(u, hz, {{1, 1, 0.07}, {3, 0.12, 0.03}}, 0.003); };
    return static_cast<float>(note(t, 784) + 1.1 * note(t - 0.09, 1174.7));
  });
}

// A lever thrown over: a low "ka" and a latching "chak" a moment later.
Buffer mode_switch() {
  Noise noise(seed_for("mode_switch"), to_samples(0.3));
  Svf click;
  return render(0.3, [&](double t) {
    const double first = click.bandpass(noise.next(), 900, 2) * hit(t, 0.0005, 0.01);
    const double latch = struck(t - 0.09, 620, {{1, 0.7, 0.03}, {2.7, 0.3, 0.015}}, 0.001);
    const double ka = struck(t, 330, {{1, 0.6, 0.04}, {2.1, 0.2, 0.02}}, 0.001);
    return static_cast<float>(0.8 * first + ka + latch);
  });
}

// A departure chime going up, "pin-pon-pan".
Buffer depart_go() {
  static constexpr double kNotes[] = {659.3, 830.6, 987.8};
  return render(0.62, [&](double t) {
    double out = 0;
    for (int k = 0; k < 3; ++k)
      out += struck(t - k * 0.13, kNotes[k], {{1, 0.8, 0.22}, {2, 0.18, 0.08}, {3, 0.06, 0.04}}, 0.003);
    return static_cast<float>(out);
  });
}

// The train is held: two soft low notes coming down, "pon-pon", like a wooden xylophone.
Buffer depart_hold() {
  return render(0.44, [&](double t) {
    auto note = [](double u, double hz) { return struck(u, hz, {{1, 1, 0.09}, {3.9, 0.25, 0.02}}, 0.002); };
    return static_cast<float>(0.9 * note(t, 523.3) + note(t - 0.16, 392));
  });
}

// A spent button tapped again: one soft, muffled "puh" sinking a little, quieter than any button that works.
Buffer nothing_more() {
  Noise noise(seed_for("nothing_more"), to_samples(0.26));
  Svf felt;
  return render(0.26, [&](double t) {
    const double puh = std::sin(kTwoPi * (290 * t - 120 * t * t)) * hit(t, 0.006, 0.07);
    const double breath = felt.lowpass(noise.next(), 500, 0.7) * hit(t, 0.004, 0.03);
    return static_cast<float>(0.8 * puh + 0.35 * breath);
  });
}

// The UFO bursting: a soft low "pon", a puff of air and sparkling pings scattering upwards.
Buffer ufo_bakuha() {
  Noise noise(seed_for("ufo_bakuha"), to_samples(0.9));
  Svf puff;
  Random random(seed_for("ufo_bakuha_pings"));
  double starts[6], notes[6];
  for (int k = 0; k < 6; ++k) {
    starts[k] = 0.08 + k * 0.07 + random.range(0, 0.03);
    notes[k] = 1400 + k * 220 + random.range(0, 120);
  }
  return render(0.9, [&](double t) {
    const double pon = std::sin(kTwoPi * (160 * t - 60 * t * t)) * hit(t, 0.004, 0.09);
    const double air = puff.lowpass(noise.next(), 900, 0.7) * hit(t, 0.003, 0.05);
    double pings = 0;
    for (int k = 0; k < 6; ++k) pings += struck(t - starts[k], notes[k], {{1, 0.22, 0.12}});
    return static_cast<float>((pon + 0.8 * air + pings) * gate(t, 0, 0.9, 0.001, 0.2));
  });
}

}  // namespace

std::vector<ClipRecipe> toy_clips() {
  const std::string board = "sound board, ";
  return {
      {"boin", "spring boing \"boyoyoing\": pitch drops, then rises under a calming vibrato",
       board + "`boin_se`: car and work-vehicle hops, working-vehicle loops, machine-group buttons, acorns",
       false, 1, boin},
      {"po", "hollow little \"po\"", board + "`po_se`: car hops and slides, working vehicle rises", false, 1,
       po},
      {"pop", "bubbly \"pop\": filtered noise burst opening up, rising blip",
       board + "`popup_open_se` and `pop_se`: a popup or menu opens", false, 1, pop},
      {"pui", "soft \"pui\": a round tone gliding down",
       board + "`popup_close_se` and `pui_se`: a popup closes, a special button ends, a racing car is tapped",
       false, 1, pui},
      {"bom", "soft low \"bom\", like a toy drum", board + "`bom_se` (scene controls only)", false, 1, bom},
      {"poyon", "soft rubbery \"poyon\": a round tone dipping and springing back up with a short wobble",
       "`se` of `scenery_tap` (a tapped piece of scenery or drifting item)", false, 1, poyon},
      {"pachin", "crisp \"pachin\" snap with a tiny ring", board + "`pachin_se` (scene controls only)", false,
       1, pachin},
      {"paf", "rubber bulb horn \"paf\": reedy, nasal honk",
       board + "`paf_se`: car hops, work vehicles 14 and 16, working vehicle jumps", false, 1, paf},
      {"poka01", "two woodblock knocks \"po-ka\", the second higher",
       board + "`poka01_se` (scene controls only)", false, 1, poka01},
      {"fuii", "slide whistle going up \"fuii\"", board + "`fuii_se`: working vehicle loops (tricks 6 and 7)",
       false, 1, fuii},
      {"fuii2", "flying away \"fuiiiin\": higher slide whistle sailing off, soft whoosh",
       board + "`fuii2_se`: a car flies off the screen", false, 1, fuii2},
      {"ufo", "UFO: theremin-like wobbling tone swooping in, wandering, drifting off",
       board + "`ufo_se`: a UFO arrives", false, 1, ufo},
      {"ufo_bakuha", "UFO bursting \"pon!\": soft low thump, puff of air, sparkling pings",
       "`audio` of the UFO's explosion template `UFO_bakuha`, played when it appears", false, 1, ufo_bakuha},
      {"crossing_walk", "little footsteps \"teku-teku\" with a squeak in each shoe",
       "`hodou` of `hokousha_aruki` (the pedestrian sets off across the road)", false, 1, crossing_walk},
      {"howto_button", "soft button \"pochi\": tiny click, short tone",
       "`se` of `howtoBtnScript` (the how-to-play button)", false, 1, howto_button},
      {"heart_button", "bouncy two-note \"pyokon\" going up",
       "`se` of `Heart_plus_Btn_Script` (heart button 1)", false, 1, heart_button},
      {"mode_switch", "a lever thrown over: low \"ka\", then a latching \"chak\"",
       "`se_off` and `se_on` of `Mascon_mode_BTN` (the mode switch beside the lever)", false, 1, mode_switch},
      {"depart_go", "departure chime going up \"pin-pon-pan\"",
       "`se_off` of `Shuppatsu_BTN` (the depart button: the train sets off)", false, 1, depart_go},
      {"depart_hold", "two soft wooden notes coming down \"pon-pon\"",
       "`se_on` of `Shuppatsu_BTN` (the depart button: the train is held)", false, 1, depart_hold},
      {"nothing_more", "soft muffled \"puh\" sinking a little: nothing more to come",
       "`spent_se` of the bar's buttons that work once, tapped again after their one press", false, 0.6,
       nothing_more},
  };
}

}  // namespace soundgen
