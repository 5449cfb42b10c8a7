// The content check of declared partners: every scene that can hold a class (in its objects, or in templates
// its fields reach, however deep) must hold the objects the class looks up, with their classes.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/scene/content.h"

namespace {

struct PartnerLedger : eng::Behaviour {};
REGISTER_BEHAVIOUR(PartnerLedger) {}

// Looks up the ledger by type, the canvas's hidden loading panel (any object), and a board by class name.
struct PartnerNeedy : eng::Behaviour {};
REGISTER_BEHAVIOUR(PartnerNeedy) {
  c.partner<PartnerLedger>("ledger")
      .partner<eng::Object>("Canvas/LoadPanel")
      .require_partner("board", "PartnerLedger");
}

struct PartnerTypo : eng::Behaviour {};
REGISTER_BEHAVIOUR(PartnerTypo) {
  c.require_partner("board", "NoSuchClass");
}

// Creates a template: the way a needy class reaches a scene without being in it.
struct PartnerSpawner : eng::Behaviour {
  const eng::Prefab* spawn = nullptr;
};
REGISTER_BEHAVIOUR(PartnerSpawner) {
  c.field("spawn", &PartnerSpawner::spawn);
}

constexpr const char* kPartnerTemplates = R"({"templates": [
  {"id": "needy", "root": {"name": "needy", "behaviours": [{"class": "PartnerNeedy"}]}},
  {"id": "middle", "root": {"name": "middle", "behaviours": [{"class": "PartnerSpawner", "fields": {"spawn": "needy"}}]}},
  {"id": "unreached", "root": {"name": "unreached", "behaviours": [{"class": "PartnerTypo"}]}}
]})";

// A scene holding every partner, plus `extra` objects.
std::string scene(const std::string& ledger_node, const std::string& extra) {
  return R"({"scene": "S", "objects": [)" + ledger_node + R"(,
    {"name": "board", "behaviours": [{"class": "PartnerLedger"}]},
    {"name": "Canvas", "children": [{"name": "LoadPanel", "shown": false}]})" +
         (extra.empty() ? "" : "," + extra) + "]}";
}
const std::string kLedger = R"({"name": "ledger", "behaviours": [{"class": "PartnerLedger"}]})";
const std::string kNeedy = R"({"name": "user", "behaviours": [{"class": "PartnerNeedy"}]})";
const std::string kSpawner =
    R"({"name": "spawner", "behaviours": [{"class": "PartnerSpawner", "fields": {"spawn": "middle"}}]})";

std::vector<std::string> problems_of(const std::string& scene_json) {
  eng::Content content;
  content.load_templates_from_string(kPartnerTemplates, "templates/t.json");
  content.load_scene_from_string(scene_json, "scenes/S.json");
  std::vector<std::string> out;
  for (const auto& p : content.problems()) out.push_back(p.text());
  return out;
}

TEST(PartnerCheck, ASceneWithEveryPartnerHasNoProblemAndUnreachedTemplatesAreNotAsked) {
  EXPECT_TRUE(problems_of(scene(kLedger, kNeedy)).empty());
  EXPECT_TRUE(problems_of(scene(kLedger, kSpawner)).empty());
  // Without any user of the partners a scene needs none of them.
  EXPECT_TRUE(problems_of(R"({"scene": "S", "objects": [{"name": "lonely"}]})").empty());
}

TEST(PartnerCheck, EachMissingOrWrongPartnerIsReportedOnceForTheScene) {
  struct Case {
    const char* name;
    std::string scene_json;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"renamed ledger, user in the scene",
       scene(R"({"name": "ledger_old"})", kNeedy),
       {"scenes/S.json: ledger: PartnerNeedy.partner: no such object in the scene; PartnerNeedy (object "
        "\"user\") looks it up for its PartnerLedger"}},
      {"renamed ledger, user two templates deep",
       scene(R"({"name": "ledger_old"})", kSpawner),
       {"scenes/S.json: ledger: PartnerNeedy.partner: no such object in the scene; PartnerNeedy (template "
        "\"needy\") looks it up for its PartnerLedger"}},
      {"ledger without its class",
       scene(R"({"name": "ledger"})", kNeedy + "," + kSpawner),
       {"scenes/S.json: ledger: PartnerNeedy.partner: the object has no PartnerLedger; PartnerNeedy (object "
        "\"user\") looks it up for its PartnerLedger"}},
      {"hidden ledger",
       scene(R"({"name": "ledger", "shown": false, "behaviours": [{"class": "PartnerLedger"}]})", kNeedy),
       {"scenes/S.json: ledger: PartnerNeedy.partner: the object is hidden, so the lookup misses it; "
        "PartnerNeedy "
        "(object \"user\") looks it up for its PartnerLedger"}},
      {"class by name unknown",
       scene(kLedger, R"({"name": "typo", "behaviours": [{"class": "PartnerTypo"}]})"),
       {"scenes/S.json: board: PartnerTypo.partner: the partner's class \"NoSuchClass\" is not registered"}},
  };
  for (const Case& c : cases) EXPECT_EQ(problems_of(c.scene_json), c.expected) << c.name;

  // A path: the panel under the canvas, hidden as it is, is found; without it the path is reported.
  const std::string no_panel = R"({"scene": "S", "objects": [)" + kLedger + R"(,
    {"name": "board", "behaviours": [{"class": "PartnerLedger"}]}, {"name": "Canvas"}, )" +
                               kNeedy + "]}";
  EXPECT_EQ(
      problems_of(no_panel),
      std::vector<std::string>{"scenes/S.json: Canvas/LoadPanel: PartnerNeedy.partner: no such object in the "
                               "scene; PartnerNeedy (object \"user\") looks it up"});
}

}  // namespace
