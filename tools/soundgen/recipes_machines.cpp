// Engines and the working sounds of trucks and construction machines.

#include <cmath>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// A metal part knocking: inharmonic partials that die away quickly.
double clank(double t, double hz, double tau) {
  // Each row gives a partial's pitch ratio, strength and decay. With hz 1450 and tau 0.012 the
  // partials are 1450 Hz with decay 0.012, about 3408 Hz with 0.0072 and 5568 Hz with 0.0042, so
  // the knock loses its brightness first.
  return struck(t, hz, {{1, 1, tau}, {2.35, 0.6, tau * 0.6}, {3.84, 0.3, tau * 0.35}}, 0.0008);
}

// Big truck idling: a deep diesel chug with a slow throb (loop).
Buffer bigtrack_noise() {
  const double period = 1.6;
  const int n = to_samples(period);
  // The engine, the noise and the filter stand outside the lambda and are captured by reference,
  // because they carry state from one sample to the next. Built inside it, they would start afresh
  // at every sample. Both sources take their length from period.
  Engine engine(seed_for("bigtrack_noise"), n);
  Noise noise(seed_for("bigtrack_noise rumble"), n);
  Svf rumble;
  return render_loop(period, 1.6, [&](double t) {
    // Swings between 0.70 and 1.00. At 1.25 Hz it makes 1.25 * 1.6 = 2 whole cycles in the loop,
    // so the level at the end meets the level at the start. The engine's 27.5 also comes out
    // whole, at 44.
    const double throb = 0.85 + 0.15 * std::sin(kTwoPi * 1.25 * t);
    const double x = engine.next(27.5, 420) + 0.5 * rumble.lowpass(noise.next(), 120, 0.8);
    return static_cast<float>(x * throb);
  });
}

// Crawler tracks "kata-kata": ten light clanks a second, every other one softer, over a low engine (loop).
Buffer caterpillar() {
  const double period = 1.6;
  const int n = to_samples(period);
  Engine engine(seed_for("caterpillar"), n);
  Random rng(seed_for("caterpillar clanks"));
  double pitch[16];
  // One pitch for each of the 16 clanks in 1.6 s. They are drawn before rendering, so that a clank
  // keeps its pitch through all its samples.
  for (double& p : pitch) p = rng.range(0.93, 1.07);
  return render_loop(period, 1.6, [&](double t) {
    // At t = 0.37, k is 3 and since is 0.07, so the fourth clank is sounding, with the soft accent
    // 0.6 and pitch[3]. Clank 16 would take the first pitch again, and as 16 is even, the strong
    // and soft order also carries on across the joint.
    const int k = static_cast<int>(std::floor(t / 0.1));
    const double since = t - 0.1 * k;
    const double accent = k % 2 == 0 ? 1.0 : 0.6;
    const double tick = accent * clank(since, 1450 * pitch[k % 16], 0.012);
    return static_cast<float>(0.5 * tick + engine.next(25, 350));
  });
}

// Road roller: a heavy drum rolling with a slow throb and the compactor's low hum (loop).
Buffer roller() {
  const double period = 1.6;
  const int n = to_samples(period);
  Engine engine(seed_for("roller"), n);
  Noise noise(seed_for("roller drum"), n);
  Svf drum;
  return render_loop(period, 1.6, [&](double t) {
    // Starts at 1.0, sinks to 0.6 at 0.2 s and is back at 1.0 by 0.4 s, four times in the loop.
    const double throb = 0.6 + 0.4 * (0.5 + 0.5 * std::cos(kTwoPi * 2.5 * t));
    // The three tones make 60, 120 and 180 whole cycles in 1.6 s. A frequency that left part of a
    // cycle over would make the wave jump at the joint.
    const double hum =
        std::sin(kTwoPi * 37.5 * t) + 0.5 * std::sin(kTwoPi * 75 * t) + 0.3 * std::sin(kTwoPi * 112.5 * t);
    const double x = 0.35 * hum + drum.lowpass(noise.next(), 250, 0.9) + 0.4 * engine.next(20, 300);
    return static_cast<float>(x * throb);
  });
}

// Truck "brrum": a diesel revving up, settling, and a soft air-brake sigh.
Buffer track() {
  Engine engine(seed_for("track"), to_samples(1.3));
  Noise air(seed_for("track air"), to_samples(1.3));
  Svf hiss, soften;
  return render(1.3, [&](double t) {
    // Climbs to 1 by 0.55 s, then settles at 0.45 from 1.1 s on. The engine's first argument
    // therefore goes from 22 up to 45 and back to about 32, and its second from 450 to 1150 and
    // back to 765.
    const double rev = smoothstep(0.05, 0.55, t) - 0.55 * smoothstep(0.6, 1.1, t);
    // The envelope's last two times, 1.05 and 0.25, add up to the clip's 1.3 s. Keep that sum in
    // step with the length, or the engine ends early or is cut off.
    const double x = engine.next(22 + 23 * rev, 450 + 700 * rev) * adsr(t, 0.05, 0.1, 1, 1.05, 0.25);
    const double sigh =
        0.25 * soften.lowpass(hiss.bandpass(air.next(), 2200, 0.8), 3500) * hit(t - 1.0, 0.01, 0.08);
    return static_cast<float>(x + sigh);
  });
}

// Bulldozer: a heavy, straining engine, clanking tracks and the blade scraping earth.
Buffer bull() {
  Engine engine(seed_for("bull"), to_samples(1.5));
  Noise earth(seed_for("bull earth"), to_samples(1.5));
  Svf scrape, soften;
  return render(1.5, [&](double t) {
    const double strain = smoothstep(0.1, 0.8, t);
    const double motor = engine.next(17 + 4 * strain, 380);
    // The remainder restarts the clank every 1/6 s, which makes nine strikes in the clip. A new
    // strike replaces the old one, which works because the decay of 0.02 is short beside the gap
    // of 0.167 s.
    const double tracks = 0.3 * clank(std::fmod(t, 1.0 / 6), 690, 0.02);
    // The noise passes through two separate filters, since each one keeps the history of the
    // signal it is fed.
    const double blade =
        0.8 * soften.lowpass(scrape.bandpass(earth.next(), 350, 0.7), 1200) * smoothstep(0.3, 0.9, t);
    return static_cast<float>((motor + tracks + blade) * adsr(t, 0.08, 0.1, 1, 1.2, 0.3));
  });
}

// Concrete mixer: the drum churning "goron-goron", gravel tumbling with each turn.
Buffer mix_se() {
  Engine engine(seed_for("mix_se"), to_samples(1.5));
  Noise noise(seed_for("mix_se gravel"), to_samples(1.5));
  Svf gravel, soften, thud;
  return render(1.5, [&](double t) {
    // Peaks at 0, 0.4, 0.8 and 1.2 s. The gravel uses its square and the thud uses it plain:
    // halfway down, at 0.5, the gravel is at 0.25 and the thud at 0.5, so the gravel bunches more
    // tightly around each turn.
    const double turn = 0.5 + 0.5 * std::cos(kTwoPi * 2.5 * t);
    // Drawn once and shared, so that gravel and thud come from the same noise. A second next()
    // would move the noise on twice per sample.
    const float n = noise.next();
    const double x = 0.6 * engine.next(24, 400) +
                     0.8 * soften.lowpass(gravel.bandpass(n, 900, 1.2), 2500) * turn * turn +
                     0.9 * thud.lowpass(n, 200) * turn;
    return static_cast<float>(x * adsr(t, 0.1, 0.1, 1, 1.2, 0.3));
  });
}

// Dump truck: the bed rises with a hydraulic whine, then the load slides off "zazaa".
Buffer dump() {
  Osc whine, whine2;
  Svf whine_filter, pour, soften, rattle;
  Noise noise(seed_for("dump"), to_samples(1.6));
  Noise grains(seed_for("dump grains"), to_samples(1.6));
  return render(1.6, [&](double t) {
    // The oscillators are given the current frequency and not the time, so they keep their own
    // phase and the glide from 170 to 320 Hz has no jumps.
    const double hz = 170 + 150 * smoothstep(0, 0.8, t);
    const double lift = (whine_filter.lowpass(whine.saw(hz), 900) + 0.3 * whine2.sine(2 * hz)) *
                        adsr(t, 0.06, 0.1, 0.8, 0.7, 0.15);
    // Turns the slow wander of the filtered grains into a level for the sand, never below 0.4: a
    // filtered value of 0.1 or -0.1 gives 0.4 + 0.36 = 0.76. Inside this lambda the name hides the
    // gate() function.
    const double gate = 0.4 + 0.6 * std::fabs(rattle.lowpass(grains.next(), 30)) * 6;
    // The band sinks from 1800 to 700 Hz between 0.55 and 1.5 s, so the sand darkens as it slides.
    // The slide starts at 0.55 s, while the lift's envelope runs to 0.7 + 0.15 = 0.85 s, so the
    // bed is still moving when the load goes.
    const double sand = pour.bandpass(noise.next(), 1800 - 1100 * smoothstep(0.55, 1.5, t), 0.8);
    const double slide =
        soften.lowpass(static_cast<float>(sand), 3000) * gate * adsr(t - 0.55, 0.08, 0.2, 0.8, 0.65, 0.4);
    return static_cast<float>(0.6 * lift + slide);
  });
}

// Power shovel: engine and a hydraulic "wiiin", the bucket biting "gashan", soil trickling out.
Buffer powsho() {
  Engine engine(seed_for("powsho"), to_samples(1.4));
  Osc arm, arm2;
  Svf arm_filter, soil, soften, crunch;
  Noise noise(seed_for("powsho soil"), to_samples(1.4));
  return render(1.4, [&](double t) {
    const double motor =
        0.5 * engine.next(22 + 8 * smoothstep(0, 0.6, t), 500) * adsr(t, 0.05, 0.1, 1, 1.1, 0.3);
    const double hz = 380 + 240 * smoothstep(0, 0.7, t);
    // The last two times of this envelope add up to 0.85 s, the moment the bucket bites, so the
    // arm falls silent as the bite lands.
    const double hydraulic = 0.35 * (arm_filter.lowpass(arm.saw(hz), 1200) + 0.5 * arm2.sine(hz)) *
                             adsr(t, 0.05, 0.1, 1, 0.75, 0.1);
    const float n = noise.next();
    // Subtracting 0.85 moves the strike to that time. Before it the argument is negative, and the
    // recipe relies on clank() and hit() being silent there.
    const double bite =
        clank(t - 0.85, 310, 0.08) + 0.5 * crunch.lowpass(n, 2000) * hit(t - 0.85, 0.001, 0.03);
    const double trickle = 0.4 * soften.lowpass(soil.bandpass(n, 700, 0.8), 1500) * hit(t - 0.95, 0.05, 0.25);
    return static_cast<float>(motor + hydraulic + 0.8 * bite + trickle);
  });
}

// Hydraulic arm at work: a servo "wiin" up, "wiin" down, then a soft wooden "kotton".
Buffer powro() {
  Engine engine(seed_for("powro"), to_samples(1.2));
  Osc servo, servo2;
  Svf servo_filter;
  return render(1.2, [&](double t) {
    const double up = 520 + 260 * smoothstep(0, 0.45, t);
    const double down = 780 - 260 * smoothstep(0.5, 0.95, t);
    // At 0.475 s the upward ramp has already reached 780 and the downward one has not yet left it,
    // so the switch makes no step in pitch.
    const double hz = t < 0.475 ? up : down;
    const double g = gate(t, 0, 0.42, 0.04, 0.05) + gate(t, 0.5, 0.42, 0.04, 0.05);
    // The band's centre follows the glide and stays midway between the tone and its octave: at 520
    // Hz the two tones are 520 and 1040, and the centre is 780.
    const double whine =
        servo_filter.bandpass(servo.sine(hz) + 0.4f * servo2.sine(2 * hz), hz * 1.5, 0.8) * g;
    const double clunk = struck(t - 1.0, 240, {{1, 1, 0.05}, {2.8, 0.3, 0.02}});
    const double hum = 0.3 * engine.next(30, 300);
    return static_cast<float>(0.8 * whine + clunk + hum * adsr(t, 0.05, 0.1, 1, 1.0, 0.2));
  });
}

// Big bulldozer at work: a deep engine straining harder and harder, the blade shoving earth with crackles.
Buffer bigbull_work() {
  Engine engine(seed_for("bigbull_work"), to_samples(1.7));
  Noise earth(seed_for("bigbull_work earth"), to_samples(1.7));
  Svf scrape, soften;
  Random rng(seed_for("bigbull_work crackle"));
  double crackle_at[14];
  // Drawn once before rendering, so that every sample sees the same 14 times. They need no
  // sorting, because the loop below adds up all the crackles and lets close ones overlap.
  for (double& c : crackle_at) c = rng.range(0.4, 1.4);
  return render(1.7, [&](double t) {
    const double strain = smoothstep(0, 1.0, t);
    const double motor = engine.next(16 + 8 * strain, 500);
    double crackle = 0;
    for (double c : crackle_at) crackle += struck(t - c, 160, {{1, 1, 0.03}, {2.3, 0.4, 0.015}});
    const double shove = soften.lowpass(scrape.bandpass(earth.next(), 400 - 150 * strain, 0.6), 1000) *
                         smoothstep(0.2, 0.8, t);
    return static_cast<float>((motor + 0.8 * shove + 0.25 * crackle) * adsr(t, 0.1, 0.1, 1, 1.35, 0.35));
  });
}

// Big crane: the winch motor whining up, its ratchet clicking, then a heavy "gachan" as the load lands.
Buffer bigcrane_work() {
  Osc motor, motor2;
  Svf motor_filter, ratchet;
  Noise noise(seed_for("bigcrane_work"), to_samples(1.7));
  return render(1.7, [&](double t) {
    const double hz = 200 + 90 * smoothstep(0, 0.4, t);
    const double winch = (motor_filter.lowpass(motor.saw(hz), 900) + 0.3 * motor2.sine(2 * hz)) *
                         adsr(t, 0.08, 0.1, 1, 1.25, 0.15);
    // The filtered noise runs on without a break, and the envelope, restarted 14 times a second,
    // cuts it into clicks. The time window keeps the ratchet to the lift; its first whole click
    // comes at 2/14 = 0.143 s.
    const double clicks = ratchet.bandpass(noise.next(), 2200, 3) *
                          hit(std::fmod(t, 1.0 / 14), 0.0005, 0.006) * (t > 0.1 && t < 1.3 ? 0.5 : 0);
    // Lands at 1.38 s, just as the winch's envelope runs out at 1.25 + 0.15 = 1.4 s.
    const double land = struck(t - 1.38, 180, {{1, 1, 0.06}, {2.7, 0.4, 0.03}, {4.2, 0.15, 0.015}});
    return static_cast<float>(0.6 * winch + clicks + land);
  });
}

// Big dump truck: a deep hydraulic groan lifting the bed, then rocks tumbling out "gorogoro".
Buffer bigdump_work() {
  Osc lift;
  Svf lift_filter, slide;
  Noise noise(seed_for("bigdump_work"), to_samples(2.0));
  Random rng(seed_for("bigdump_work rocks"));
  double rock_at[12], rock_hz[12];
  for (int k = 0; k < 12; ++k) {
    // Time and pitch are drawn in turn from one generator, so swapping these lines or adding a
    // draw gives different rocks from the same seed.
    rock_at[k] = rng.range(0.95, 1.75);
    rock_hz[k] = rng.range(80, 170);
  }
  return render(2.0, [&](double t) {
    // The groan lasts until 0.95 + 0.15 = 1.1 s. The pour starts at 0.9 s and the first rocks can
    // fall from 0.95 s, so the load begins to move before the bed has stopped.
    const double groan = lift_filter.lowpass(lift.saw(90 + 50 * smoothstep(0, 1.0, t)), 500, 2.0) *
                         adsr(t, 0.08, 0.1, 1, 0.95, 0.15);
    double rocks = 0;
    for (int k = 0; k < 12; ++k)
      rocks += struck(t - rock_at[k], rock_hz[k], {{1, 1, 0.05}, {2.3, 0.3, 0.02}});
    const double pour = slide.lowpass(noise.next(), 500, 0.8) * adsr(t - 0.9, 0.1, 0.2, 0.8, 0.8, 0.3);
    return static_cast<float>(0.7 * groan + 0.35 * rocks + pour);
  });
}

// Big shovel: the engine revving, two heavy scoops "gashan, gashan", soil falling after.
Buffer bigshovel_work() {
  Engine engine(seed_for("bigshovel_work"), to_samples(1.6));
  Noise noise(seed_for("bigshovel_work soil"), to_samples(1.6));
  Svf soil, soften, crunch;
  return render(1.6, [&](double t) {
    // Reaches full revs at 0.6 s, just before the first scoop at 0.65 s. By then the engine's
    // arguments have gone from 18 and 300 to 32 and 700.
    const double rev = smoothstep(0, 0.6, t);
    const double motor = engine.next(18 + 14 * rev, 300 + 400 * rev) * adsr(t, 0.05, 0.1, 1, 1.3, 0.3);
    const float n = noise.next();
    // The clanks are separate calls, so the first can ring on under the second. The crunch filter
    // is called only once and shaped by the sum of both hits, because a second call would advance
    // its state twice per sample.
    const double scoops =
        clank(t - 0.65, 190, 0.09) + clank(t - 1.05, 220, 0.09) +
        0.4 * crunch.lowpass(n, 2000) * (hit(t - 0.65, 0.001, 0.03) + hit(t - 1.05, 0.001, 0.03));
    // Each fall of soil starts 0.1 s after its scoop and swells more slowly, over 0.05 instead of
    // 0.001.
    const double fall = 0.5 * soften.lowpass(soil.bandpass(n, 600, 0.7), 1500) *
                        (hit(t - 0.75, 0.05, 0.2) + hit(t - 1.15, 0.05, 0.2));
    return static_cast<float>(0.7 * motor + 0.7 * scoops + fall);
  });
}

// A big machine setting off: two low "poo-poo" toots, then the engine revving up with its tracks rolling.
Buffer big_machine_go() {
  Osc a, b;
  Svf horn_filter;
  Engine engine(seed_for("big_machine_go"), to_samples(1.5));
  return render(1.5, [&](double t) {
    // Halving the sum makes it the average of two horn notes a major third apart, no louder at its
    // peak than one alone. The toots start at 0 and 0.2 s.
    const double toot = horn_filter.lowpass(0.5f * (a.square(220) + b.square(277.2)), 900) *
                        (gate(t, 0, 0.14, 0.01, 0.03) + gate(t, 0.2, 0.14, 0.01, 0.03));
    const double rev = smoothstep(0.3, 1.0, t);
    // The engine comes in at 0.25 s, under the second toot. With that delay its envelope ends at
    // 0.25 + 0.95 + 0.3 = 1.5 s, the end of the clip.
    const double motor = engine.next(15 + 23 * rev, 350 + 450 * rev) * adsr(t - 0.25, 0.1, 0.1, 1, 0.95, 0.3);
    // Eight clanks a second. The factor rev keeps them silent until 0.3 s and brings them to full
    // strength at 1.0 s, so the tracks gather force along with the engine.
    const double tracks = 0.25 * rev * clank(std::fmod(t, 0.125), 900, 0.012);
    return static_cast<float>(toot + motor + tracks * adsr(t, 0.01, 0.1, 1, 1.2, 0.3));
  });
}

// The machine group's pump chugging and its water jet "shaaa", fluttering a little.
Buffer jukys_water() {
  Engine engine(seed_for("jukys_water"), to_samples(1.7));
  Noise noise(seed_for("jukys_water spray"), to_samples(1.7));
  Svf spray, soften, body;
  return render(1.7, [&](double t) {
    const double pump = 0.6 * engine.next(20, 350) * adsr(t, 0.05, 0.1, 1, 1.4, 0.3);
    const float n = noise.next();
    const double flutter = 0.85 + 0.15 * std::sin(kTwoPi * 7 * t);
    // Spray and body filter the same noise sample, so they move as one jet. The water is fully
    // open from 0.5 to 1.3 s apart from the flutter, which swings between 0.7 and 1.0, and it
    // reaches zero at 1.7 s, where the clip ends.
    const double water = (soften.lowpass(spray.bandpass(n, 2500, 0.7), 3500) + 0.5 * body.lowpass(n, 1500)) *
                         flutter * smoothstep(0.15, 0.5, t) * (1 - smoothstep(1.3, 1.7, t));
    return static_cast<float>(pump + 0.35 * water);
  });
}

}  // namespace

std::vector<ClipRecipe> machine_clips() {
  const std::string board = "sound board, ";
  // The functions are only stored here; nothing is rendered until render_clip() calls them. The
  // loop flag must match the way a clip is rendered: the three made with render_loop say true,
  // because false would give them the one-shot fades and so a dip at every joint. Their loudness
  // of 0.8 lowers the target level from 0.17 to 0.136 and the peak cap from 0.70 to 0.56. The
  // order is free, as all_clips() sorts by name.
  return {
      {"bigtrack_noise", "big truck idling: deep diesel chug with a slow throb",
       board + "`bigtrack_noise_se`: a trailer arrives", true, 0.8, bigtrack_noise},
      {"caterpillar", "crawler tracks \"kata-kata\": light clanks over a low engine",
       board + "`caterpillar_se` (scene controls only)", true, 0.8, caterpillar},
      {"roller", "road roller: heavy drum rolling with a slow throb and low hum",
       board + "`roller_se` (scene controls only)", true, 0.8, roller},
      {"track", "truck \"brrum\": diesel revving up and settling, soft air-brake sigh",
       board + "`track_se`: tapped emergency vehicle 8, work vehicles (3, 19-23, 25-27, and their dash)",
       false, 1, track},
      {"bull", "bulldozer: straining engine, clanking tracks, blade scraping earth",
       board + "`bull_se`: work vehicles 5 and 9", false, 1, bull},
      {"mix_se", "concrete mixer \"goron-goron\": churning drum, gravel tumbling",
       board + "`mix_se_se`: work vehicles 1, 12, 13, 24; working vehicle dashes forward", false, 1, mix_se},
      {"dump", "dump truck: hydraulic whine lifting the bed, load sliding off \"zazaa\"",
       board + "`dump_se`: work vehicles 4 and 8", false, 1, dump},
      {"powsho", "power shovel: engine and hydraulic \"wiiin\", bucket bite \"gashan\", soil trickling",
       board + "`powsho_se`: work vehicles 2 and 7", false, 1, powsho},
      {"powro", "hydraulic arm: servo \"wiin\" up, \"wiin\" down, soft wooden \"kotton\"",
       board + "`powro_se`: work vehicles 0, 6, 10, 11; working-animation work vehicles", false, 1, powro},
      {"bigbull_work", "big bulldozer: deep engine straining harder, blade shoving earth with crackles",
       "`se` of `bigbull_tap` (working animation)", false, 1, bigbull_work},
      {"bigcrane_work", "big crane: winch motor whining, ratchet clicking, heavy \"gachan\" landing",
       "`se` of `bigcrane_tap` (working animation)", false, 1, bigcrane_work},
      {"bigdump_work", "big dump truck: deep hydraulic groan, rocks tumbling out \"gorogoro\"",
       "`se` of `bigdump_tap` (working animation)", false, 1, bigdump_work},
      {"bigshovel_work", "big shovel: engine revving, two heavy scoops \"gashan, gashan\", soil falling",
       "`se` of `bigshovel_tap` (working animation)", false, 1, bigshovel_work},
      {"big_machine_go", "big machine setting off: two low \"poo-poo\" toots, engine revving, tracks rolling",
       "`se2` of `bigbull_tap`, `bigcrane_tap`, `bigdump_tap`, `bigshovel_tap` (starting to drive)", false, 1,
       big_machine_go},
      {"jukys_water", "pump chugging and a water jet \"shaaa\", fluttering a little",
       "`se` of `jukys_tap` (the machine group's machinery with its water jet)", false, 1, jukys_water},
  };
}

}  // namespace soundgen
