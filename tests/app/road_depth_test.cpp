// The road's vehicles and the main train in the shipped ride scene, as they stand against each other on
// screen: every template of every lane, placed where its lane controller puts it.
//  - No vehicle reaches up to the main train's wheels (measured on every train's picture), so none rides over
//    the train: the train runs on its embankment above the road.
//  - Of two lanes (and the track), the one whose wheels are lower on screen, nearer the viewer, is drawn in
//    front: vehicles in neighbouring lanes pass in front of or behind each other, never through each other.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "game/ride/GameControllerScript.h"
#include "game/traffic/CarLaneController.h"
#include "game/traffic/work_Script.h"
#include "tests/app/shipped_content.h"
#include "tests/support/fake_device.h"
#include "tests/support/rgba_picture.h"

namespace {

namespace fs = std::filesystem;

// What an object and its shown children cover on screen, in world y.
struct Span {
  float bottom = 1e9f, top = -1e9f;
};

void add_span(const eng::Object& o, Span& span) {
  if (!o.shown_self()) return;
  if (o.sprite() && o.sprite()->image) {
    const eng::Affine m = o.world_matrix();
    const float half = std::abs(o.sprite()->image->height * m.m[1][1]) / 2;
    span.bottom = std::min(span.bottom, m.t.y - half);
    span.top = std::max(span.top, m.t.y + half);
  }
  for (const eng::Object* child : o.children()) add_span(*child, span);
}

// The lowest painted row of a picture, as a fraction of its height from the top (rasterised at half size).
float lowest_painted(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int root_w = [&] {
    const size_t at = text.find("width=\"");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + 7));
  }();
  const int root_h = [&] {
    const size_t at = text.find("height=\"");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + 8));
  }();
  const test::RgbaPicture s = test::rasterise_svg(text, root_w / 2, root_h / 2);
  if (s.empty()) return -1;
  int lowest = -1;
  for (int y = s.height - 1; y >= 0 && lowest < 0; --y)
    for (int x = 0; x < s.width; ++x)
      if (s.at(x, y)[3] > 8) {
        lowest = y;
        break;
      }
  return static_cast<float>(lowest + 1) / static_cast<float>(s.height);
}

struct Lane {
  std::string name;
  float y, z;
  const std::vector<const eng::Prefab*>* templates;
};

TEST(RoadDepth, NoVehicleReachesTheTrainAndLowerWheelsAreDrawnInFront) {
  eng::Content content;
  ASSERT_TRUE(content.load(kShippedContent));
  eng::World world;
  testing_support::FakeDevice device;
  device.attach(world);
  content.attach(world);
  ASSERT_TRUE(world.load_scene("MainScene"));
  world.step();
  world.step();

  std::vector<Lane> lanes;
  for (const char* name : {"Car_Script", "Car_Script1", "Car_Script2", "kinkyu_Script"}) {
    const auto* controller = dynamic_cast<const CarLaneController*>(world.find_behaviour(name));
    ASSERT_NE(controller, nullptr) << name;
    const CarLane& lane = controller->lane();
    lanes.push_back({std::string(name) + " far", lane.far_y, lane.far_z, &controller->car});
    lanes.push_back({std::string(name) + " near", lane.near_y, lane.near_z, &controller->car});
  }
  const auto* work = dynamic_cast<const work_Script*>(world.find_behaviour("work_Script"));
  ASSERT_NE(work, nullptr);
  const eng::Object* working = world.find_with_tag(work_Script::kTag);
  ASSERT_NE(working, nullptr);  // its lane is where the controller has put its first vehicle
  lanes.push_back({"work_Script", working->position().y, working->position().z, &work->car});

  // The main trains: the lowest painted row of each picture is where its wheels meet the rail.
  const auto* ride = dynamic_cast<const GameControllerScript*>(world.find_behaviour("GameControllerScript"));
  ASSERT_NE(ride, nullptr);
  float wheels = 1e9f, train_z = 0;
  int trains = 0;
  for (const auto* list : {&ride->zairaisen, &ride->shinkansen})
    for (const eng::Prefab* prefab : *list) {
      eng::Object& train = world.instantiate(*prefab, {0.9f, -0.8f, 32.5f});
      ASSERT_TRUE(train.sprite() && train.sprite()->image);
      const eng::Image& image = *train.sprite()->image;
      const float painted = lowest_painted(kShippedContent / image.file);
      ASSERT_GT(painted, 0) << image.file;
      wheels = std::min(wheels, train.position().y + image.height / 2 - painted * image.height);
      train_z = train.position().z;
      world.destroy(&train);
      ++trains;
    }
  EXPECT_EQ(trains, 83 + 38);

  struct Placed {
    std::string name;
    float wheels, z;
  };
  std::vector<Placed> placed = {{"main train", wheels, train_z}};
  for (const Lane& lane : lanes) {
    ASSERT_FALSE(lane.templates->empty()) << lane.name;
    float lane_wheels = 1e9f;
    for (const eng::Prefab* prefab : *lane.templates) {
      eng::Object& vehicle = world.instantiate(*prefab, {0, lane.y, lane.z});
      Span span;
      add_span(vehicle, span);
      EXPECT_LT(span.top, wheels) << lane.name << ": " << vehicle.name()
                                  << " reaches up to the train's wheels";
      lane_wheels = std::min(lane_wheels, span.bottom);
      world.destroy(&vehicle);
    }
    placed.push_back({lane.name, lane_wheels, lane.z});
  }
  for (const Placed& a : placed)
    for (const Placed& b : placed)
      if (a.wheels < b.wheels - 0.01f) {
        EXPECT_LT(a.z, b.z) << a.name << " (wheels at " << a.wheels << ") is nearer than " << b.name << " ("
                            << b.wheels << ") but drawn behind it";
      }
}

}  // namespace
