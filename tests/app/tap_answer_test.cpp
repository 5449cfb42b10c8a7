// A child taps everything on screen in the first minute. On the ride scene, at three screen shapes and a few
// moments of a ride, every picture on screen is tapped at the middle of what shows of it by a finger (down,
// then up, as the headless runner's down and up verbs), and must answer within half a second with a sound and
// a change a child sees (it moves otherwise than it would have, turns, scales, fades, changes picture or
// goes, or a sign, a heart or a popup appears).
//
// Two rides run in step from the same seed and input: the control is never tapped, so whatever the tapped
// ride does differently in the half second after a tap is that tap's answer. A tap that changes the ride for
// good (a control, or a ride that no longer matches the control) is followed by a fresh tapped ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/tap_target.h"
#include "engine/media/draw_order.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "tests/support/fake_device.h"

namespace tap_answer_test {

constexpr uint64_t kSeed = 5;
constexpr int kAnswerFrames = 30;  // half a second to answer
constexpr int kCloseDailyPopupFrame = 10;
constexpr const char* kOffScreen = "off screen";

// Pictures not tapped: the landscape layers behind everything (a tap on them reaches whatever stands in
// front, or the tap region of a thing drawn on them), the heart count's icon (a display), and the lever's
// plate under its handle (a touch there wiggles the handle).
bool left_quiet(const std::string& path, const std::string& image) {
  return image.rfind("landscape/", 0) == 0 || path == "Canvas/Heart_Icon" || path == "LeverPlate";
}

// Tapped and listed, but answering less by design: what they do, and whether a sound alone is their answer.
struct Known {
  const char* why;
  bool sound_only;  // false: nothing at all
};
const Known* known_quieter(const eng::Object& o) {
  static const Known walker{"the crossing pedestrian answers with its chirp only", true};
  if (o.path() == "Crossing/walker") return &walker;
  return nullptr;
}

struct Box {
  float x0, y0, x1, y1;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

// The ride as the headless runner plays it: scripted device, in-memory stores, scripted ads and consent.
class Ride {
 public:
  Ride(const eng::Content& content, float width, float height) : world_(eng::WorldConfig{1.0 / 60.0, kSeed}) {
    world_.log().set_capture(false);
    device_.system.set_today({2026, 12, 23});
    device_.attach(world_);
    world_.services().ads = &ads_;
    world_.services().consent = &consent_;
    world_.set_record_sounds(true);
    world_.input().set_screen_size(width, height);
    content.attach(world_);
    world_.load_scene("MainScene");
  }

  // One frame; `touch` is what the finger does at its start (as the backend reports it).
  void step(const std::function<void(eng::Input&)>& touch = {}) {
    world_.input().begin_frame();
    if (touch) touch(world_.input());
    ++frame_;
    if (frame_ == kCloseDailyPopupFrame)
      if (eng::Object* close = world_.find("CloseBtn")) world_.queue_tap(*close);
    world_.step();
  }
  void run_to(int frame) {
    while (frame_ < frame) step();
  }
  int frame() const { return frame_; }
  eng::World& world() { return world_; }

 private:
  eng::World world_;
  testing_support::FakeDevice device_;
  eng::FakeAds ads_;
  eng::FakeConsent consent_;
  int frame_ = 0;
};

// What a child sees of one object this frame.
struct Look {
  bool there = false;
  float x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;  // world position and the drawn transform's x-y part
  std::string image, state;
  float alpha = 1;
  bool operator==(const Look&) const = default;
};

Look look_of(const eng::Object* o) {
  Look l;
  if (!o || !o->live() || !o->shown()) return l;
  l.there = true;
  const eng::Affine m = o->world_matrix();
  l.x = m.t.x;
  l.y = m.t.y;
  l.a = m.m[0][0];
  l.b = m.m[0][1];
  l.c = m.m[1][0];
  l.d = m.m[1][1];
  if (const eng::Sprite* s = o->sprite()) {
    l.image = s->image ? s->image->name : "";
    l.alpha = s->alpha();
  }
  if (const eng::Animator* anim = o->animator()) {
    const eng::AnimPose pose = anim->pose();
    l.state = anim->state_name();
    l.x += pose.offset.x;
    l.y += pose.offset.y;
    l.a *= pose.scale;
    l.d *= pose.scale;
    l.b += pose.rotation_z;
    l.alpha *= pose.alpha;
    if (pose.image) l.image = pose.image->name;
  }
  return l;
}

bool same_look(const Look& p, const Look& q) {
  auto near = [](float u, float v) { return std::fabs(u - v) < 1e-3f; };
  return p.there == q.there && near(p.x, q.x) && near(p.y, q.y) && near(p.a, q.a) && near(p.b, q.b) &&
         near(p.c, q.c) && near(p.d, q.d) && p.image == q.image && p.state == q.state &&
         near(p.alpha, q.alpha);
}

// The picture's box in the world (the sprite is drawn centred on its object).
Box drawn_box(const eng::Object& o) {
  const eng::Image& image = *o.sprite()->image;
  const eng::Affine m = o.world_matrix();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const eng::Vec3 p = m.apply({sx * image.width, sy * image.height, 0});
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
  return b;
}

// What a tap at a world point reaches: the canvas over the world, then the draw order (as the world picks).
eng::Object* reached_at(eng::World& world, const eng::Vec3& point) {
  eng::Object* best_ui = nullptr;
  eng::Object* best_world = nullptr;
  eng::DrawKey best_key;
  for (eng::Object* o : world.objects()) {
    const eng::TapTarget* t = o->tap_target();
    if (!t || !t->enabled || !o->live() || !o->shown() || !t->contains(*o, point)) continue;
    if (o->under_canvas()) {
      if (!best_ui || eng::drawn_before_in_hierarchy(*best_ui, *o)) best_ui = o;
    } else if (const eng::DrawKey key = eng::draw_key(*o); !best_world || eng::drawn_before(best_key, key)) {
      best_world = o;
      best_key = key;
    }
  }
  return best_ui ? best_ui : best_world;
}

bool family(const eng::Object* a, const eng::Object* b) {
  for (const eng::Object* p = a; p; p = p->parent())
    if (p == b) return true;
  for (const eng::Object* p = b; p; p = p->parent())
    if (p == a) return true;
  return false;
}

void subtree(eng::Object* o, std::vector<eng::Object*>& out) {
  out.push_back(o);
  for (eng::Object* c : o->children()) subtree(c, out);
}

// The same object in the other ride: same path, same look.
eng::Object* counterpart(eng::World& world, const eng::Object& o) {
  const std::string path = o.path();
  const Look want = look_of(&o);
  for (eng::Object* c : world.objects())
    if (c->live() && c->path() == path && same_look(look_of(c), want)) return c;
  return nullptr;
}

// The pictures made since `after` (a creation order) that were whole on screen when first seen: what a tap
// brings out (a sign, a heart, a popup). Traffic comes in from beyond the edges, and a ride that was tapped
// before may bring its traffic out at other times than the control: that does not count.
class NewPictures {
 public:
  NewPictures(eng::World& world, const Box& screen) : world_(world), screen_(screen) {
    for (const eng::Object* o : world.objects()) after_ = std::max(after_, o->creation_order());
  }
  void look() {
    for (const eng::Object* o : world_.objects()) {
      if (o->creation_order() <= after_ || !o->live() || !o->shown() || !o->sprite() || !o->sprite()->image ||
          !seen_.insert(o->creation_order()).second)
        continue;
      const Box b = drawn_box(*o);
      if (b.x0 >= screen_.x0 && b.x1 <= screen_.x1 && b.y0 >= screen_.y0 && b.y1 <= screen_.y1)
        whole_.insert(o->sprite()->image->name);
    }
  }
  // Those here and not in `other`.
  std::multiset<std::string> beyond(const NewPictures& other) const {
    std::multiset<std::string> out = whole_;
    for (const std::string& image : other.whole_)
      if (auto it = out.find(image); it != out.end()) out.erase(it);
    return out;
  }

 private:
  eng::World& world_;
  Box screen_;
  uint64_t after_ = 0;
  std::set<uint64_t> seen_;  // by creation order
  std::multiset<std::string> whole_;
};

int canvas_pictures(eng::World& world) {
  int n = 0;
  for (const eng::Object* o : world.objects())
    if (o->live() && o->shown() && o->under_canvas() && o->sprite() && o->sprite()->image) ++n;
  return n;
}

struct Verdict {
  std::string object;  // path and picture
  std::string shape;
  int frame = 0;
  std::string reached;   // what the tap reached ("-" for nothing)
  std::string sound;     // the first sound of its own, or empty
  std::string change;    // what changed, or empty
  std::string why;       // empty when it answered
  bool covered = false;  // everywhere under something else that takes the tap
  bool control = false;  // on the canvas
  const Known* known = nullptr;

  // Every control answers; a world picture may lie behind what a child then taps instead.
  bool passes() const {
    if (why.empty()) return true;
    if (covered) return !control;
    return known && (!known->sound_only || !sound.empty());
  }
};

class TapAnswers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = new eng::Content;
    ASSERT_TRUE(content_->load(std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "content"));
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }

  // Taps every picture on screen at each moment; one verdict per picture and moment.
  std::vector<Verdict> audit(float width, float height, const std::vector<int>& moments) {
    const std::string shape = std::to_string(int(width)) + "x" + std::to_string(int(height));
    Ride control(*content_, width, height);
    auto tapped = std::make_unique<Ride>(*content_, width, height);
    auto catch_up = [&] {
      tapped = std::make_unique<Ride>(*content_, width, height);
      tapped->run_to(control.frame());
    };
    std::vector<Verdict> out;
    std::set<std::string> answered;  // a picture that answered (or is known quieter) is not tapped again
    for (int moment : moments) {
      control.run_to(moment);
      tapped->run_to(moment);
      // The pictures on screen now, world before canvas, each by its path (a list holds one of each).
      const eng::Input& in = control.world().input();
      const Box screen{-in.view_width() / 2, -in.view_height() / 2, in.view_width() / 2,
                       in.view_height() / 2};
      std::vector<std::pair<float, eng::ObjectId>> pictures;
      for (eng::Object* o : control.world().objects()) {
        if (!o->live() || !o->shown() || !o->sprite() || !o->sprite()->image || o->sprite()->alpha() < 0.05f)
          continue;
        const Box b = drawn_box(*o);
        const Box seen{std::max(b.x0, screen.x0), std::max(b.y0, screen.y0), std::min(b.x1, screen.x1),
                       std::min(b.y1, screen.y1)};
        if (seen.width() < 0.15f || seen.height() < 0.15f) continue;
        // What is nearer a side of the screen may soon drive out of it: tapped first. The canvas comes last.
        const float to_side = std::min(seen.x0 - screen.x0, screen.x1 - seen.x1);
        pictures.emplace_back(o->under_canvas() ? 1e9f : to_side, o->id());
      }
      std::stable_sort(pictures.begin(), pictures.end(),
                       [](const auto& p, const auto& q) { return p.first < q.first; });
      for (const auto& [key, id] : pictures) {
        eng::Object* cpic = control.world().get(id);
        if (!cpic || !cpic->live() || !cpic->shown()) continue;  // gone while others were tapped
        const std::string label = cpic->path() + " (" + cpic->sprite()->image->name + ")";
        // A button of the button bar of a class that answered is not tapped again: each control's tap means a
        // fresh tapped ride, and the bar brings out many.
        const std::string kind = cpic->tag() == "bar_btn" && !cpic->behaviours().empty()
                                     ? cpic->behaviours().front()->class_name()
                                     : label;
        if (left_quiet(cpic->path(), cpic->sprite()->image->name) || answered.count(kind)) continue;
        eng::Object* pic = counterpart(tapped->world(), *cpic);
        if (!pic) {
          catch_up();
          pic = counterpart(tapped->world(), *cpic);
        }
        Verdict v;
        v.shape = shape;
        v.frame = control.frame();
        v.object = label;
        v.control = cpic->under_canvas();
        v.known = known_quieter(*cpic);
        if (!pic) {
          v.why = "no match in the tapped ride";
          out.push_back(v);
          continue;
        }
        out.push_back(tap_and_watch(control, *tapped, *pic, screen, v));
        if (out.back().why == kOffScreen) {
          out.pop_back();
          continue;
        }
        if (out.back().why.empty() || out.back().known) answered.insert(kind);
        if (cpic->under_canvas() || canvas_pictures(tapped->world()) != canvas_pictures(control.world()))
          catch_up();
      }
    }
    return out;
  }

  Verdict tap_and_watch(Ride& control, Ride& tapped, eng::Object& pic, const Box& screen, Verdict v) {
    eng::World& w = tapped.world();
    // The middle of what shows, or the nearest point of it where the tap reaches this thing.
    const Box b = drawn_box(pic);
    const Box seen{std::max(b.x0, screen.x0), std::max(b.y0, screen.y0), std::min(b.x1, screen.x1),
                   std::min(b.y1, screen.y1)};
    if (seen.width() < 0.15f || seen.height() < 0.15f) {
      v.why = kOffScreen;  // went off screen while others were tapped
      return v;
    }
    std::vector<eng::Vec3> points;
    constexpr int kGrid = 7;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j)
        points.push_back(
            {seen.x0 + seen.width() * (i + 0.5f) / kGrid, seen.y0 + seen.height() * (j + 0.5f) / kGrid, 0});
    const eng::Vec3 middle{(seen.x0 + seen.x1) / 2, (seen.y0 + seen.y1) / 2, 0};
    std::stable_sort(points.begin(), points.end(), [&](const eng::Vec3& p, const eng::Vec3& q) {
      return std::hypot(p.x - middle.x, p.y - middle.y) < std::hypot(q.x - middle.x, q.y - middle.y);
    });
    points.insert(points.begin(), middle);
    // Where the finger lands: the pixel over each point (a point on the very edge of a tap box may round
    // to a pixel outside it).
    for (eng::Vec3& p : points) {
      const eng::Vec3 pixel = w.input().world_to_screen(p);
      p = w.input().screen_to_world(pixel.x, pixel.y);
    }
    const eng::Vec3 middle_pixel = points.front();
    eng::Vec3 at = middle_pixel;
    eng::Object* reached = reached_at(w, middle_pixel);
    if (!family(reached, &pic)) {
      eng::Object* first_other = reached;
      bool found = false;
      for (const eng::Vec3& p : points)
        if (eng::Object* r = reached_at(w, p); family(r, &pic)) {
          at = p;
          reached = r;
          found = true;
          break;
        }
      if (!found && first_other) {
        v.covered = true;
        v.why = "covered by " + first_other->path();
        v.reached = first_other->path();
        return v;
      }
    }
    // Where nothing catches the tap a finger may still drive something (the lever reads the finger itself).
    v.reached = reached ? reached->path() : "-";

    // Watch both rides for half a second.
    std::vector<std::pair<eng::WeakRef, eng::WeakRef>> watched;  // tapped, control
    std::vector<eng::Object*> mine;
    if (reached) subtree(reached, mine);
    if (std::find(mine.begin(), mine.end(), &pic) == mine.end()) mine.push_back(&pic);
    for (eng::Object* o : mine)
      if (eng::Object* c = counterpart(control.world(), *o))
        watched.emplace_back(eng::WeakRef(o), eng::WeakRef(c));
    w.clear_played_sounds();
    control.world().clear_played_sounds();
    NewPictures made_mine(w, screen), made_theirs(control.world(), screen);
    // A finger's tap: down, and up in the next frame.
    const eng::Vec3 pixel = w.input().world_to_screen(at);
    for (int f = 0; f < kAnswerFrames; ++f) {
      tapped.step([&](eng::Input& in) {
        if (f == 0) in.pointer_down(pixel.x, pixel.y);
        if (f == 1) in.pointer_up(pixel.x, pixel.y);
      });
      control.step();
      if (v.change.empty()) {
        for (auto& [mine_ref, theirs] : watched)
          if (!same_look(look_of(mine_ref.get()), look_of(theirs.get()))) {
            v.change = mine_ref.get() ? "moves or changes: " + mine_ref.get()->name() : "vanishes";
            break;
          }
        made_mine.look();
        made_theirs.look();
        if (const auto appeared = made_mine.beyond(made_theirs); v.change.empty() && !appeared.empty())
          v.change = *appeared.begin() + " appears";
      }
    }
    std::multiset<std::string> theirs;
    for (const auto& s : control.world().played_sounds()) theirs.insert(s.clip);
    for (const auto& s : w.played_sounds())
      if (auto it = theirs.find(s.clip); it != theirs.end())
        theirs.erase(it);
      else if (v.sound.empty())
        v.sound = s.clip;
    if (v.sound.empty() && v.change.empty())
      v.why = reached ? "no sound, nothing changes" : "no tap box: no sound, nothing changes";
    else if (v.sound.empty())
      v.why = "no sound";
    else if (v.change.empty())
      v.why = "nothing changes";
    return v;
  }

  static void print(const std::vector<Verdict>& verdicts) {
    std::ostringstream s;
    for (const Verdict& v : verdicts)
      s << v.shape << "\tframe " << v.frame << "\t" << v.object << "\t-> " << v.reached << "\t"
        << (v.why.empty() ? "answers" : v.why) << "\t" << v.sound << "\t" << v.change << "\t"
        << (v.known ? v.known->why : "") << "\n";
    std::cout << s.str();
  }

  static eng::Content* content_;
};

eng::Content* TapAnswers::content_ = nullptr;

// Moments of a ride (seed 5): the first second, with the rear train and traffic; the bus; the hailing
// pedestrian; an acorn; the jet; the UFO overhead; the crossing.
const std::vector<int> kMoments = {60, 450, 1980, 2600, 3990, 6100, 7400};

struct Shape {
  float width, height;
};
class TapAnswersOnShape : public TapAnswers, public testing::WithParamInterface<Shape> {};

TEST_P(TapAnswersOnShape, EveryPictureOnScreenAnswersATapWithASoundAndAChange) {
  const Shape shape = GetParam();
  const std::vector<Verdict> verdicts = audit(shape.width, shape.height, kMoments);
  print(verdicts);
  for (const Verdict& v : verdicts) {
    EXPECT_TRUE(v.passes()) << v.shape << " frame " << v.frame << ": " << v.object << ": " << v.why
                            << " (the tap reached " << v.reached << ")";
    // The tap regions of the things drawn on the landscape lie behind everything drawn in front of them.
    const bool landscape_region = v.reached.rfind("bg0", 0) == 0 || v.reached.rfind("sora/", 0) == 0;
    EXPECT_FALSE(v.covered && landscape_region)
        << v.shape << " frame " << v.frame << ": " << v.object << " is covered by " << v.reached;
  }
  // What the moments bring on screen was all tapped.
  for (const char* kind : {"car_",
                           "rear_",
                           "kinkyu_",
                           "work_",
                           "bus_",
                           "hokousha_",
                           "acorn_",
                           "ufo",
                           "jet",
                           "jyukys",
                           "Scenery/",
                           "Items/",
                           "Crossing/",
                           "Canvas/ModeSwitch",
                           "Canvas/heart_panel_",
                           "Lever",
                           "Canvas/DepartBtn",
                           "Canvas/ZairaisenBtn",
                           "Canvas/ShinkansenBtn",
                           "Canvas/Heart_plus_Btn",
                           "Canvas/SetMenu/SettingsBtn",
                           "Canvas/SP_BTN_",
                           "Canvas/bar_btn_"})
    EXPECT_TRUE(std::any_of(verdicts.begin(), verdicts.end(),
                            [&](const Verdict& v) { return v.object.rfind(kind, 0) == 0; }))
        << kind << " was not tapped";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TapAnswersOnShape,
                         testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{2520, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace tap_answer_test
