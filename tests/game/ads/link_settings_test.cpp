// The link settings: store links from the settings file, web pages from the scene or else the settings file.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "tests/support/prefab_builder.h"

namespace {

// Fills the settings with seven links, creates a scene whose ID_Controller already carries one web
// page, and reads the component back through find_link_settings. Six links must come from the
// settings, while the scene's own PP_e_link must survive. No frame is stepped in between, so the
// links have to be in place without waiting for an update.
TEST(LinkSettings, StoreLinksAreFixedAndWebPagesKeepWhatTheSceneGives) {
  // Declared before the world, so it is destroyed after the world that points to it.
  eng::Settings settings;
  settings.links = {
      {"Premium_link", "market://details?id=paid"},      {"android_Rev_link", "market://details?id=free"},
      {"QUILBO_link", "market://search?q=pub:maker"},    {"QVB_and_Rev", "https://maker.example/review"},
      {"PP_j_link", "https://maker.example/privacy/ja"}, {"PP_e_link", "https://maker.example/privacy/en"},
      {"Inquiry_link", "https://maker.example/contact"}};
  eng::World world;
  world.services().settings = &settings;
  testing_support::PrefabBuilder scene("_ScriptFolder");
  scene.behaviour("ID_Controller", {{"PP_e_link", eng::FieldValue{std::string("https://other.example/pp")}}});
  world.instantiate_scene(scene);

  const ID_Controller* links = find_link_settings(world);
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->Premium_link, "market://details?id=paid");
  EXPECT_EQ(links->android_Rev_link, "market://details?id=free");
  EXPECT_EQ(links->QUILBO_link, "market://search?q=pub:maker");
  EXPECT_EQ(links->QVB_and_Rev, "https://maker.example/review");
  EXPECT_EQ(links->PP_j_link, "https://maker.example/privacy/ja");
  // The settings offer the maker.example page for this link, but the scene's value wins.
  EXPECT_EQ(links->PP_e_link, "https://other.example/pp");
  EXPECT_EQ(links->Inquiry_link, "https://maker.example/contact");
}

}  // namespace
