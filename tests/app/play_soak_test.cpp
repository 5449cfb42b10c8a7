// Random play over whole rides, through the headless runner's own input and service modes: every kind of
// button pressed at random (the special button, its popup, the heart offers and their ads, the special
// panel, the free bar, the menus), working-vehicle tricks, taps anywhere, focus and network changes. After
// every frame it checks what a child relies on:
//   - the heart count is the start's count plus every gain (a tap heart, a timed heart, 5 for each watched ad
//     once its grant is due) minus 5 for every purchase;
//   - every working vehicle at rest stands at its home, at the scale of the other vehicles of its group;
//   - nothing stays outside the world's bounds longer than a pass across the road takes;
//   - every open popup has its close button, and a tap on it by pixel closes it (tried every few steps).
// The suite plays two seeds in each of the `fill` and `closed-early` ad modes. For a longer run by hand:
//   TRAIN_RIDE_SOAK_SEEDS=1-20 TRAIN_RIDE_SOAK_STEPS=20000 build/tests/test_app --gtest_filter='PlaySoak.*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/service_modes.h"
#include "engine/core/event_trace.h"
#include "engine/core/world.h"
#include "engine/input/parental_gate.h"
#include "engine/input/tap_target.h"
#include "engine/scene/content.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "game/ads/AdMobReward.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/machines/hataraku_tap.h"
#include "game/ride/GameControllerScript.h"
#include "tests/support/fake_device.h"

namespace {

constexpr float kScreenWidth = 1280, kScreenHeight = 720;
constexpr double kFrame = 1.0 / 60;
// A reward's grant comes half a second after it (and a frame or two for the events to arrive).
constexpr double kGrantDue = 0.5 + 3 * kFrame;
// The view's neighbourhood: the road's ends (cars come in at x 24.9 and leave past x 23), the landscape's
// pieces one width (31.97) to either side, the ground below the road (the machinery of the machine group at
// its biggest stands at y -10.2) and the sky above the screen.
constexpr float kNearX = 33, kNearBottom = -12, kNearTop = 12;
// The far bounds: a car that flies off goes 200 units to one side (and 20 up) in 20 s; the bar's buttons wait
// their turn below the screen.
constexpr float kFarX = 250, kFarBottom = -150, kFarTop = 60;
// How long an object outside the neighbourhood may go without coming closer before it is removed (a fly-off
// takes 20 s).
constexpr double kOutsideAllowed = 25;
// Steps between two tries at closing every open popup by pixel.
constexpr int kCloseSweepEvery = 40;

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// "1-4" or "3" or "1,5,9".
std::vector<uint64_t> env_seeds(const char* name, std::vector<uint64_t> fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  std::vector<uint64_t> seeds;
  std::string text(v);
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = text.substr(at, comma - at);
    const size_t dash = part.find('-');
    if (dash == std::string::npos) {
      seeds.push_back(std::stoull(part));
    } else {
      for (uint64_t s = std::stoull(part.substr(0, dash)); s <= std::stoull(part.substr(dash + 1)); ++s)
        seeds.push_back(s);
    }
    at = comma + 1;
  }
  return seeds;
}

bool is_popup(const eng::Object& o) {
  const std::string& tag = o.tag();
  return tag == "popup" || tag == "review" || tag == "Set_menu" || tag == "howto";
}

// What a tap target does: the class of the behaviour it calls, or the object's name for a plain handler.
std::string kind_of(eng::World& world, const eng::Object& o) {
  std::string kind;
  if (const eng::Object* called = world.get(o.tap_target()->bound_object()))
    for (const auto& b : called->behaviours()) kind += (kind.empty() ? "" : "+") + b->class_name();
  return kind.empty() ? o.name() : kind;
}

bool tappable(const eng::Object& o) {
  return o.live() && o.shown() && o.tap_target() && o.tap_target()->enabled && o.tap_target()->bound();
}

// The pixel over the middle of an object's tap box.
std::pair<float, float> pixel_of(eng::World& world, const eng::Object& o) {
  const eng::Vec3 p = world.input().world_to_screen(o.world_matrix().apply(o.tap_target()->offset));
  return {p.x, p.y};
}

class Soak {
 public:
  Soak(const eng::Content& content, uint64_t seed, app::AdsMode mode) : rng_(static_cast<uint32_t>(seed)) {
    world_ = std::make_unique<eng::World>(eng::WorldConfig{kFrame, seed});
    world_->log().set_capture(false);
    world_->log().set_sink([this](const eng::LogLine& line) { on_log(line); });
    device_.attach(*world_);
    device_.system.set_today(eng::Date{2026, 12, 23});
    // A fourth start of the ride, so that the star button of the review prompt is there too.
    device_.saves->SetInt("kidou_rev", 3);
    app::script_ads(ads_, mode);
    world_->services().ads = &ads_;
    world_->services().consent = &consent_;
    trace_ =
        std::make_unique<eng::EventTrace>(world_->clock(), [this](const eng::TraceEvent& e) { on_event(e); });
    world_->services().trace = trace_.get();
    world_->input().set_screen_size(kScreenWidth, kScreenHeight);
    content.attach(*world_);
    start_ride();
  }

  void play(int steps) {
    for (int step = 0; step < steps && !stop(); ++step) {
      act();
      const int frames = chance(12) ? between(300, 1200) : between(1, 45);
      for (int f = 0; f < frames && !stop(); ++f) frame();
      if (step % kCloseSweepEvery == kCloseSweepEvery - 1) close_every_popup();
    }
    close_every_popup();
  }

  // Stops at the first fault found, so that its frame and step lead straight to it.
  bool stop() const { return !faults.empty(); }

  std::vector<std::string> faults;
  std::map<std::string, int> taps;  // by kind
  int rewards = 0, ads_shown = 0, purchases = 0, popups_closed = 0, scene_starts = 0, errors = 0;
  uint64_t frames = 0;

 private:
  bool chance(int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(rng_) == 0; }
  int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

  void fault(const std::string& what) {
    if (faults.size() < 5) faults.push_back("frame " + std::to_string(world_->frame()) + ": " + what);
  }

  void on_log(const eng::LogLine& line) {
    if (line.level == eng::LogLevel::Error) {
      ++errors;
      fault("error: " + line.text);
    }
    if (line.text.rfind("ハートが追加された", 0) == 0) gains_ += 1;
    if (line.text.rfind("ハート消費した", 0) == 0) {
      gains_ -= 5;
      ++purchases;
    }
  }
  void on_event(const eng::TraceEvent& e) {
    if (e.kind == "sound" && e.name == "poon") gains_ += 1;  // the timed heart's sound, played by it alone
    if (e.kind == "ad" && e.name == "rewarded.reward") {
      ++rewards;
      // An ad is offered only on a free channel; a reward on a waiting one got past its 900 s.
      const AdMobReward* reward = find_reward_ads(*world_);
      const int channel = reward ? reward->Ad_btn() : 0;
      if (ledger_ &&
          ((channel == 1 && ledger_->Ad_Timer() != 0) || (channel == 2 && ledger_->Ad_Timer2() != 0)))
        fault("an ad was watched on channel " + std::to_string(channel) + " while it waits");
      pending_rewards_.push_back(world_->time());
    }
    if (e.kind == "ad" && e.name == "rewarded.show") ++ads_shown;
  }

  void start_ride() {
    if (world_->scene_name() != "MainScene") world_->load_scene("MainScene");
    world_->step();
    ++scene_starts;
    ledger_ = find_heart_ledger(*world_);
    base_ = ledger_ ? ledger_->Heart() : 0;
    gains_ = 0;
    pending_rewards_.clear();
    outside_.clear();
    vehicles_resting_.clear();
  }

  std::vector<eng::Object*> open_popups() const {
    std::vector<eng::Object*> open;
    for (eng::Object* o : world_->objects())
      if (o->live() && o->shown() && is_popup(*o)) open.push_back(o);
    return open;
  }

  // What a finger can reach: a tap target whose middle is on the screen.
  std::vector<eng::Object*> tap_targets() {
    std::vector<eng::Object*> out;
    for (eng::Object* o : world_->objects()) {
      if (!tappable(*o)) continue;
      const auto [x, y] = pixel_of(*world_, *o);
      if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) out.push_back(o);
    }
    return out;
  }

  // One thing a child does.
  void act() {
    const int roll = between(0, 99);
    if (roll < 70) {
      // A button, chosen by kind first so that the rare kinds are pressed as often as the many cars.
      // With a popup open, half the time one of its own buttons, as a child taps what is in front of it.
      std::map<std::string, std::vector<eng::Object*>> by_kind;
      const std::vector<eng::Object*> popups = open_popups();
      const eng::Object* front = !popups.empty() && chance(2) ? popups.back() : nullptr;
      for (eng::Object* o : tap_targets())
        if (!front || o->is_under(front)) by_kind[kind_of(*world_, *o)].push_back(o);
      if (by_kind.empty()) return;
      auto it = by_kind.begin();
      std::advance(it, between(0, static_cast<int>(by_kind.size()) - 1));
      eng::Object* target = it->second[between(0, static_cast<int>(it->second.size()) - 1)];
      ++taps[it->first];
      if (roll < 40) {
        world_->queue_tap(*target);  // as a script's tap by name does: through whatever covers it
      } else {
        const auto [x, y] = pixel_of(*world_, *target);
        tap_pixel(x, y);
        // Small fingers often tap twice.
        if (chance(3)) {
          for (int f = between(2, 20); f > 0 && !stop(); --f) frame();
          tap_pixel(x, y);
        }
      }
    } else if (roll < 85) {
      tap_pixel(static_cast<float>(between(0, static_cast<int>(kScreenWidth))),
                static_cast<float>(between(0, static_cast<int>(kScreenHeight))));
    } else if (roll < 90) {
      if (world_->system<eng::ParentalGates>().any_open()) toggle(Kind::Gate, chance(3));
    } else if (roll < 94) {
      toggle(Kind::Focus, chance(2));
    } else if (roll < 96) {
      toggle(Kind::Offline, chance(2));
    }
  }

  using Kind = app::ScriptEvent::Kind;
  void apply(const app::ScriptEvent& e) { app::apply_script_event(e, *world_, device_.system); }
  void tap_pixel(float x, float y) {
    app::ScriptEvent e;
    e.kind = Kind::TapPixel;
    e.x = x;
    e.y = y;
    apply(e);
  }
  // A gate is left by its Back button, which it shows whether it asks or waits out its pause after a miss.
  void leave_gate() {
    for (eng::Object* o : world_->objects())
      if (o->live() && o->shown() && o->name() == "BackBtn" && o->parent() &&
          o->parent()->tag() == "parental_gate") {
        const auto [x, y] = pixel_of(*world_, *o);
        tap_pixel(x, y);
        return;
      }
    toggle(Kind::Gate, false);
  }

  void toggle(Kind kind, bool on) {
    app::ScriptEvent e;
    e.kind = kind;
    e.on = on;
    apply(e);
  }

  void frame() {
    world_->input().begin_frame();
    world_->step();
    ++frames;
    // A menu may lead out of the ride; the ride starts again, as a child would start it.
    if (world_->scene_name() != "MainScene" || !find_heart_ledger(*world_)) {
      start_ride();
      return;
    }
    check_hearts();
    check_bounds();
    check_popups_have_a_close_button();
    check_vehicles();
  }

  void check_hearts() {
    while (!pending_rewards_.empty() && world_->time() - pending_rewards_.front() >= kGrantDue) {
      pending_rewards_.pop_front();
      gains_ += 5;
    }
    const int expected = base_ + gains_;
    const int over = ledger_->Heart() - expected;
    const int pending = static_cast<int>(pending_rewards_.size());
    if (over < 0 || over > 5 * pending || over % 5 != 0)
      fault("hearts " + std::to_string(ledger_->Heart()) + ", the gains and payments make " +
            std::to_string(expected) + " (with " + std::to_string(pending) + " ad grants not yet due)");
  }

  // An object outside the view's neighbourhood must be on its way in (scenery drifting towards the view, the
  // bar's buttons rising to the screen) or leave within the allowed time; nothing goes beyond the far bounds.
  // While the train stands still or backs, what drifts with it (scenery, the road's cars) waits with it or
  // drifts away: the clock of an object outside runs only while the train runs forward.
  void check_bounds() {
    const GameControllerScript* ride = find_ride_controller(*world_);
    const bool train_moves = ride && ride->Speed_densha() > 0;
    std::set<uint64_t> seen;
    for (eng::Object* o : world_->objects()) {
      if (!o->live() || !o->shown() || (!o->sprite() && !o->tap_target())) continue;
      // The things drawn on a landscape piece (its tap regions) go where the piece goes: the piece is what
      // must stay near.
      const eng::Object* placed = o;
      for (const eng::Object* a = o->parent(); a; a = a->parent())
        if (a->name() == "things" && a->parent()) placed = a->parent();
      const eng::Vec3 p = placed->position();
      const float out = std::max({std::fabs(p.x) - kNearX, kNearBottom - p.y, p.y - kNearTop, 0.f});
      if (out <= 0) continue;
      const std::string where =
          "\"" + o->name() + "\" at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      if (std::fabs(p.x) > kFarX || p.y < kFarBottom || p.y > kFarTop)
        fault(where + " is beyond the world's far bounds");
      const uint64_t key = (static_cast<uint64_t>(o->id().index) << 32) | o->id().generation;
      seen.insert(key);
      auto [it, fresh] = outside_.emplace(key, Outside{out, 0});
      // Coming closer starts the clock again; standing or going away runs it, while the train runs.
      if (out < it->second.last - 1e-4f)
        it->second.waited = 0;
      else if (train_moves)
        it->second.waited += kFrame;
      it->second.last = out;
      if (it->second.waited > kOutsideAllowed)
        fault(where + " has come no closer to the view for " + std::to_string(kOutsideAllowed) +
              " s of the train running at " + std::to_string(ride->Speed_densha()));
    }
    std::erase_if(outside_, [&](const auto& entry) { return !seen.count(entry.first); });
  }

  static eng::Object* close_button(const eng::Object& popup) {
    eng::Object* close = popup.find_child("CloseBtn");
    return close && tappable(*close) ? close : nullptr;
  }

  void check_popups_have_a_close_button() {
    int review_prompts = 0;
    for (eng::Object* o : world_->objects()) {
      if (!o->live() || !o->shown() || !is_popup(*o)) continue;
      if (!close_button(*o)) fault("the popup \"" + o->name() + "\" has no close button to tap");
      review_prompts += o->tag() == "review";
    }
    // Two prompts would share their stars' tags, and one close would leave stars of the other behind.
    if (review_prompts > 1) fault(std::to_string(review_prompts) + " review prompts are open at once");
  }

  // Every open popup closed by taps on the pixel over the close button of the one on top (the newest). The
  // network alert covers everything while offline, so the network comes back first; a parental gate is left
  // by its Back button.
  void close_every_popup() {
    constexpr int kMostTaps = 100;
    for (int round = 0; round < kMostTaps && !stop(); ++round) {
      // Whatever covers the popups goes first: the network alert when back online, a gate by its Back button.
      toggle(Kind::Offline, false);
      for (int f = 0; f < 600 && world_->find("net_alt") && !stop(); ++f) frame();
      for (int guard = 0; guard < 8 && world_->system<eng::ParentalGates>().any_open() && !stop(); ++guard) {
        leave_gate();
        frame();
      }
      const std::vector<eng::Object*> open = open_popups();
      if (open.empty()) return;
      eng::Object* close = close_button(*open.back());
      if (!close) return;  // reported already
      const std::string name = open.back()->name();
      const auto [x, y] = pixel_of(*world_, *close);
      tap_pixel(x, y);
      for (int f = 0; f < 90 && open_popups().size() >= open.size() && !stop(); ++f) frame();
      if (stop()) return;
      if (open_popups().size() >= open.size()) {
        std::string under;
        const eng::Vec3 point = world_->input().screen_to_world(x, y);
        for (eng::Object* o : world_->objects())
          if (o->live() && o->shown() && o->tap_target() && o->tap_target()->contains(*o, point))
            under += " " + o->name();
        fault("a tap on the close button of \"" + name + "\" closed nothing; under its pixel:" + under);
        return;
      }
      ++popups_closed;
    }
    if (!stop()) fault(std::to_string(kMostTaps) + " taps on close buttons left popups open");
  }

  // A vehicle is at rest once its trick lock has been free for a second and a half (its return tweens last
  // half a second).
  void check_vehicles() {
    constexpr double kRest = 1.5;
    constexpr float kPlace = 0.02f, kScale = 0.01f;
    std::map<const eng::Object*, std::vector<const eng::Object*>> groups;
    std::set<uint64_t> seen;
    for (eng::Object* o : world_->objects()) {
      if (!o->live() || !o->shown()) continue;
      auto* vehicle = o->get<hataraku_tap>();
      if (!vehicle) continue;
      const uint64_t key = (static_cast<uint64_t>(o->id().index) << 32) | o->id().generation;
      seen.insert(key);
      if (vehicle->Ikkaitap() != 0) {
        vehicles_resting_.erase(key);
        continue;
      }
      auto [it, fresh] = vehicles_resting_.emplace(key, world_->time());
      if (world_->time() - it->second < kRest) continue;
      groups[o->parent()].push_back(o);
      const eng::Vec3 p = o->position(), home = vehicle->home();
      if (std::fabs(p.x - home.x) > kPlace || std::fabs(p.y - home.y) > kPlace)
        fault("the working vehicle \"" + o->name() + "\" rests at (" + std::to_string(p.x) + ", " +
              std::to_string(p.y) + "), its home is (" + std::to_string(home.x) + ", " +
              std::to_string(home.y) + ")");
    }
    std::erase_if(vehicles_resting_, [&](const auto& entry) { return !seen.count(entry.first); });
    for (const auto& [group, vehicles] : groups) {
      std::vector<float> scales;
      for (const eng::Object* v : vehicles) scales.push_back(v->lossy_scale().x);
      std::sort(scales.begin(), scales.end());
      const float median = scales[scales.size() / 2];
      for (const eng::Object* v : vehicles)
        if (std::fabs(v->lossy_scale().x - median) > kScale * std::fabs(median))
          fault("the working vehicle \"" + v->name() + "\" rests at scale " +
                std::to_string(v->lossy_scale().x) + ", its group's vehicles at " + std::to_string(median));
    }
  }

  std::mt19937 rng_;
  testing_support::FakeDevice device_;
  eng::FakeAds ads_;  // the services outlive the world, whose scene holds their ads
  eng::FakeConsent consent_;
  std::unique_ptr<eng::EventTrace> trace_;
  std::unique_ptr<eng::World> world_;
  heart_controller_Script* ledger_ = nullptr;
  int base_ = 0, gains_ = 0;
  std::deque<double> pending_rewards_;
  struct Outside {
    float last;     // how far outside it was in the frame before
    double waited;  // seconds of running train since it last came closer
  };
  std::map<uint64_t, Outside> outside_;
  std::map<uint64_t, double> vehicles_resting_;  // vehicle -> since when its lock is free
};

class PlaySoak : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = new eng::Content;
    content_->load(TRAIN_RIDE_SOURCE_DIR "/content");
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }

  // Every seed in one ad mode; then what the play reached, over all seeds.
  static void play(app::AdsMode mode) {
    ASSERT_TRUE(content_->ok()) << content_->problems().front().text();
#if defined(__SANITIZE_ADDRESS__)
    const int default_steps = 300;  // enough for every kind of button on both seeds
#else
    const int default_steps = 1000;
#endif
    const int steps = env_int("TRAIN_RIDE_SOAK_STEPS", default_steps);
    std::map<std::string, int> taps;
    int rewards = 0, ads_shown = 0, purchases = 0, popups_closed = 0;
    for (const uint64_t seed : env_seeds("TRAIN_RIDE_SOAK_SEEDS", {1, 2})) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      Soak soak(*content_, seed, mode);
      soak.play(steps);
      for (const std::string& f : soak.faults) ADD_FAILURE() << f;
      EXPECT_EQ(soak.errors, 0);
      for (const auto& [kind, n] : soak.taps) taps[kind] += n;
      rewards += soak.rewards;
      ads_shown += soak.ads_shown;
      purchases += soak.purchases;
      popups_closed += soak.popups_closed;
      RecordProperty("frames_seed_" + std::to_string(seed), static_cast<int>(soak.frames));
      if (std::getenv("TRAIN_RIDE_SOAK_VERBOSE"))
        std::printf(
            "seed %llu: %llu frames, %d scene starts, %d purchases, %d ads shown, %d rewards, %d popups "
            "closed\n",
            static_cast<unsigned long long>(seed), static_cast<unsigned long long>(soak.frames),
            soak.scene_starts, soak.purchases, soak.ads_shown, soak.rewards, soak.popups_closed);
    }
    // The play reached every kind of button that matters here.
    for (const char* kind : {"BTN_SP_Script", "SP_PopUp_Script", "PopUp_close_Script",
                             "Heart_plus_Btn_Script", "heart_plus_ad_Script", "sp_big_BTN", "sp_big_dump_BTN",
                             "sp_big_trailer_BTN", "sp_F1_BTN", "hataraku_tap"})
      EXPECT_GT(taps[kind], 0) << kind;
    EXPECT_GT(purchases, 0) << "no special time was bought";
    EXPECT_GT(popups_closed, 0);
    EXPECT_GT(ads_shown, 0);
    if (mode == app::AdsMode::Fill)
      EXPECT_GT(rewards, 0);
    else
      EXPECT_EQ(rewards, 0) << "an ad closed early rewards nothing";
  }

  static eng::Content* content_;
};
eng::Content* PlaySoak::content_ = nullptr;

TEST_F(PlaySoak, WatchedAds) {
  play(app::AdsMode::Fill);
}

TEST_F(PlaySoak, AdsClosedEarly) {
  play(app::AdsMode::ClosedEarly);
}

}  // namespace
