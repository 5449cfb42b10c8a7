// How much of the ride's screen answers a child's finger with a sound: a 16 x 9 grid of single-pixel taps
// (the middle pixel of each cell) at a few moments of a ride, at two screen shapes. A measurement to read,
// not a test: it prints the share per moment and shape, and a map ('#' answers, '.' stays silent).
//
// The ride plays as the headless runner plays it (seed 1, empty stores, scripted ads and consent) and the
// daily popup of the first start is closed at frame 10, as a child would. At each moment the process forks:
// one child rides on for half a second untapped (the control), then one child per grid point is tapped
// there by a finger (down, and up a frame later) and rides the same half second. A point answers when its
// ride plays a sound the control does not.
//
//   build/bench/tap_coverage [--seed N] [--verbose]   (--verbose lists the topmost picture under each silent
//                                                     point, by column and row as the map shows them)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/draw_order.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 9;
constexpr int kAnswerFrames = 30;
constexpr int kCloseDailyPopupFrame = 10;

struct Moment {
  const char* label;
  int frame;
};
constexpr Moment kMoments[] = {{"10 s", 600}, {"60 s", 3600}, {"3 min", 10800}, {"10 min", 36000}};

struct Shape {
  const char* label;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}};

class Ride {
 public:
  Ride(const eng::Content& content, const Shape& shape, uint64_t seed)
      : world_(eng::WorldConfig{1.0 / 60.0, seed}) {
    world_.log().set_capture(false);
    system_.set_today({2026, 12, 23});
    world_.services().system = &system_;
    world_.services().preferences = prefs_.get();
    world_.services().saves = saves_.get();
    world_.services().ads = &ads_;
    world_.services().consent = &consent_;
    world_.set_record_sounds(true);
    world_.input().set_screen_size(static_cast<float>(shape.width), static_cast<float>(shape.height));
    content.attach(world_);
    world_.load_scene("MainScene");
  }
  ~Ride() { world_.clear_scene(); }

  void step(int finger_frame = -1, float px = 0, float py = 0) {
    world_.input().begin_frame();
    if (finger_frame == 0) world_.input().pointer_down(px, py);
    if (finger_frame == 1) world_.input().pointer_up(px, py);
    ++frame_;
    if (frame_ == kCloseDailyPopupFrame)
      if (eng::Object* close = world_.find("CloseBtn")) world_.queue_tap(*close);
    world_.step();
  }
  void run_to(int frame) {
    while (frame_ < frame) step();
  }
  eng::World& world() { return world_; }

 private:
  eng::World world_;
  eng::ScriptedSystem system_;
  std::unique_ptr<eng::PreferenceStore> prefs_ = eng::PreferenceStore::in_memory();
  std::unique_ptr<eng::SaveStore> saves_ = eng::SaveStore::in_memory();
  eng::FakeAds ads_;
  eng::FakeConsent consent_;
  int frame_ = 0;
};

std::multiset<std::string> sounds_of(eng::World& world) {
  std::multiset<std::string> out;
  for (const eng::PlayedSound& s : world.played_sounds()) out.insert(s.clip);
  return out;
}

// Runs `body` in a forked copy of this process; what it writes to the pipe comes back.
template <class Body>
std::string in_fork(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string out = body();
    const ssize_t written = write(fds[1], out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

// The topmost picture and the tap target a pixel reaches, for the silent points' list.
std::string under(eng::World& world, float px, float py) {
  const eng::Vec3 p = world.input().screen_to_world(px, py);
  const eng::Object* top = nullptr;
  eng::DrawKey top_key;
  bool top_ui = false;
  for (eng::Object* o : world.objects()) {
    if (!o->live() || !o->shown() || !o->sprite() || !o->sprite()->image) continue;
    const eng::Image& image = *o->sprite()->image;
    const eng::Affine m = o->world_matrix();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const eng::Vec3 q = m.apply({sx * image.width, sy * image.height, 0});
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
      }
    if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
    const bool ui = o->under_canvas();
    if (top_ui && !ui) continue;
    if (ui) {
      if (!top_ui || eng::drawn_before_in_hierarchy(*top, *o)) top = o;
      top_ui = true;
    } else if (const eng::DrawKey key = eng::draw_key(*o); !top || eng::drawn_before(top_key, key)) {
      top = o;
      top_key = key;
    }
  }
  return top ? top->path() + " (" + top->sprite()->image->name + ")" : "-";
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--verbose") == 0)
      verbose = true;
    else {
      std::fprintf(stderr, "usage: %s [--seed N] [--verbose]\n", argv[0]);
      return 2;
    }
  }
  eng::Content content;
  if (!content.load(TRAIN_RIDE_CONTENT_DIR)) {
    std::fprintf(stderr, "tap_coverage: the content does not load\n");
    return 1;
  }
  std::printf(
      "Share of a %d x %d grid of pixel taps answered with a sound (seed %llu); maps: the screen's top row\n"
      "first, '#' a sound, '.' none\n",
      kColumns, kRows, static_cast<unsigned long long>(seed));
  for (const Shape& shape : kShapes) {
    Ride ride(content, shape, seed);
    for (const Moment& moment : kMoments) {
      ride.run_to(moment.frame);
      ride.world().clear_played_sounds();
      const std::string control_text = in_fork([&] {
        for (int f = 0; f < kAnswerFrames; ++f) ride.step();
        std::string out;
        for (const std::string& s : sounds_of(ride.world())) out += s + "\n";
        return out;
      });
      std::multiset<std::string> control;
      for (size_t at = 0, end; (end = control_text.find('\n', at)) != std::string::npos; at = end + 1)
        control.insert(control_text.substr(at, end - at));

      std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
      std::vector<std::string> silent;
      int answered = 0;
      for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
          const float px = (i + 0.5f) * shape.width / kColumns;
          const float py = (j + 0.5f) * shape.height / kRows;
          const std::string own = in_fork([&] {
            for (int f = 0; f < kAnswerFrames; ++f) ride.step(f, px, py);
            std::multiset<std::string> theirs = control;
            for (const std::string& s : sounds_of(ride.world())) {
              auto it = theirs.find(s);
              if (it == theirs.end()) return s;
              theirs.erase(it);
            }
            return std::string();
          });
          if (!own.empty()) {
            ++answered;
            rows[kRows - 1 - j][i] = '#';
          } else if (verbose) {
            silent.push_back("  column " + std::to_string(i) + ", row " + std::to_string(kRows - 1 - j) +
                             ": " + under(ride.world(), px, py));
          }
        }
      const int total = kColumns * kRows;
      std::printf("\n%s %s: %d of %d (%.0f %%)\n", shape.label, moment.label, answered, total,
                  100.0 * answered / total);
      for (const std::string& row : rows) std::printf("  %s\n", row.c_str());
      for (const std::string& s : silent) std::printf("%s\n", s.c_str());
    }
  }
  return 0;
}
