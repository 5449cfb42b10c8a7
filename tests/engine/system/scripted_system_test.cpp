#include "engine/system/scripted_system.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ScriptedSystem, AnswersWhatItIsToldAndRecordsEveryLink) {
  ScriptedSystem system;
  EXPECT_EQ(system.platform(), Platform::Other);
  EXPECT_EQ(system.language(), "English");
  EXPECT_EQ(system.reachability(), Reachability::ViaLocalArea);
  // The starting date is a constant, so a test that sets none doesn't depend on the clock.
  EXPECT_EQ(system.today(), (Date{2026, 1, 1}));

  system.set_platform(Platform::IOS);
  system.set_language("Japanese");
  system.set_reachability(Reachability::NotReachable);
  system.set_today(Date{2017, 11, 4});
  EXPECT_EQ(system.platform(), Platform::IOS);
  EXPECT_EQ(system.language(), "Japanese");
  EXPECT_EQ(system.reachability(), Reachability::NotReachable);
  EXPECT_EQ(system.today(), (Date{2017, 11, 4}));

  EXPECT_TRUE(system.open_url("https://example.com/a"));
  // This changes only the returned value: the refused link is still recorded, in the order of the
  // calls.
  system.set_open_url_result(false);
  EXPECT_FALSE(system.open_url("market://details?id=x"));
  EXPECT_EQ(system.opened_urls(),
            (std::vector<std::string>{"https://example.com/a", "market://details?id=x"}));
}

TEST(ScriptedSystem, IsUsableThroughTheInterface) {
  ScriptedSystem scripted;
  scripted.set_language("Japanese");
  // Calls through the base reference must reach the scripted answers and the same list of links.
  SystemInfo& system = scripted;
  EXPECT_EQ(system.language(), "Japanese");
  system.open_url("https://example.com");
  EXPECT_EQ(scripted.opened_urls().size(), 1u);
}

}  // namespace
}  // namespace eng
