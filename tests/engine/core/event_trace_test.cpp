/*
 * Checks that an EventTrace turns scene loads, sounds and opened links into ordered records
 * stamped with the world clock's frame. The world reports through services().trace, while the
 * scripted system has a pointer of its own set by set_trace, so both must be connected. Records
 * stay in the trace unless it was built with a sink, which then receives them.
 */
#include "engine/core/event_trace.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/system/scripted_system.h"
#include "tests/support/prefab_builder.h"

namespace {

// The events as "frame kind name", with the details that matter here.
std::vector<std::string> lines(const eng::EventTrace& trace) {
  std::vector<std::string> out;
  for (const eng::TraceEvent& e : trace.events()) {
    std::string line = std::to_string(e.frame) + " " + e.kind + " " + e.name;
    // Only text details are added: get_if gives null for numbers and flags, which the test reads
    // by index.
    for (const eng::TraceField& f : e.details)
      if (auto* text = std::get_if<std::string>(&f.value)) line += " " + f.key + "=" + *text;
    out.push_back(line);
  }
  return out;
}

TEST(EventTrace, ReportsScenesSoundsAndLinksWithTheirFrameAndSource) {
  eng::World world;
  eng::EventTrace trace(world.clock());
  eng::ScriptedSystem system;
  testing_support::PrefabBuilder scene("Canvas");
  scene.node("Button");
  // A null prefab means there is no such scene; "Nowhere" takes this path below.
  world.set_scene_source([&](const std::string& name) -> const eng::Prefab* {
    return name == "Ride" ? &scene.prefab() : nullptr;
  });
  eng::AudioClip horn{"horn", "sounds/horn.wav", 1.0};

  world.load_scene("Ride");  // before the trace: not reported
  world.services().trace = &trace;
  system.set_trace(&trace);
  world.step();
  world.load_scene("Ride");
  eng::Object* button = world.find("Button");
  ASSERT_NE(button, nullptr);
  button->add_audio().play_one_shot(&horn, 0.5f);
  world.step();
  system.set_open_url_result(false);
  system.open_url("https://example.com/help");
  world.play_sound(horn, 1, true, nullptr);
  world.load_scene("Nowhere");  // not found: no scene event

  EXPECT_EQ(lines(trace),
            (std::vector<std::string>{"1 scene Ride", "1 sound horn object=Canvas/Button",
                                      "2 link https://example.com/help", "2 sound horn object="}));
  // Details are read by position: 0 is the object, 1 the volume, 2 the looping flag.
  const eng::TraceEvent& sound = trace.events()[1];
  ASSERT_EQ(sound.details.size(), 3u);
  EXPECT_DOUBLE_EQ(std::get<double>(sound.details[1].value), 0.5);
  EXPECT_EQ(std::get<bool>(sound.details[2].value), false);
  EXPECT_EQ(std::get<bool>(trace.events()[2].details[0].value), false);  // the link did not open
  EXPECT_EQ(std::get<bool>(trace.events()[3].details[2].value), true);   // looping

  // A sink takes the events instead of the trace keeping them.
  std::vector<std::string> sunk;
  eng::EventTrace forwarding(world.clock(), [&](const eng::TraceEvent& e) { sunk.push_back(e.name); });
  world.services().trace = &forwarding;
  world.load_scene("Ride");
  EXPECT_EQ(sunk, std::vector<std::string>{"Ride"});
  EXPECT_TRUE(forwarding.events().empty());
  // forwarding is declared after world and so is destroyed first; clearing the pointer keeps the
  // world from holding a dangling one.
  world.services().trace = nullptr;
}

}  // namespace
