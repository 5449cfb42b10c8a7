// Templates that create themselves: the check finds the cycle through template fields, and at run time the
// nesting stops at a bound with one error line.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"

namespace {

// Creates its template under itself when it starts, as a button controller given its own template does.
struct SelfSpawner : eng::Behaviour {
  const eng::Prefab* button = nullptr;
  // Start creates nothing from this list; it is here to give the check more template fields to
  // follow.
  std::vector<const eng::Prefab*> others;
  void Start() override {
    // Without a button the nesting ends here. When the button is the template this object came
    // from, the copy's own Start runs the same line, one level deeper.
    if (button) world().instantiate_under(*button, &object(), true);
  }
};
REGISTER_BEHAVIOUR(SelfSpawner) {
  c.field("button", &SelfSpawner::button).field("others", &SelfSpawner::others);
}

// Swaps itself for another template when tapped.
struct TapSwapper : eng::Behaviour {
  const eng::Prefab* next = nullptr;
};
// The on-tap mark takes this class out of the cycle check: each new instance waits for a player's
// tap, so a pair that name each other can't multiply by themselves. The on/off case below relies
// on it.
REGISTER_BEHAVIOUR(TapSwapper) {
  c.creates_templates_on_tap_only().field("next", &TapSwapper::next);
}

std::vector<std::string> texts(const eng::Content& content) {
  std::vector<std::string> out;
  for (const auto& p : content.problems()) out.push_back(p.text());
  return out;
}

TEST(TemplateCycles, TheCheckReportsEachCycleThroughTemplateFieldsOnce) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::string> problems;
  };
  // In the second case the search goes from "a" through its child's list, past the dead end "c",
  // to "b", whose button names "a" again; the problem is put on "b", whose field closes the loop.
  // The third case reaches "end" from 50 copies, three times each, and must stay silent: meeting a
  // template again is no cycle unless it leads back.
  const Case cases[] = {
      {"a template that names itself",
       R"({"templates": [{"id": "btn", "root": {"name": "btn", "behaviours": [
           {"class": "SelfSpawner", "fields": {"button": "btn"}}]}}]})",
       {"templates/t.json: btn: SelfSpawner.button: the template names itself, so each instance can create "
        "another without end (\"btn\" -> \"btn\")"}},
      {"a cycle through a child's list",
       R"({"templates": [
           {"id": "a", "root": {"name": "a", "children": [{"name": "inner", "behaviours": [
             {"class": "SelfSpawner", "fields": {"others": ["c", "b"]}}]}]}},
           {"id": "b", "root": {"name": "b", "behaviours": [{"class": "SelfSpawner", "fields": {"button": "a"}}]}},
           {"id": "c", "root": {"name": "c"}}]})",
       {"templates/t.json: b: SelfSpawner.button: the template leads back to itself through template fields, "
        "so "
        "each instance can create another without end (\"a\" -> \"b\" -> \"a\")"}},
      {"many naming one without a cycle",
       R"({"templates": [
           {"id": "t_{i}", "repeat": 50, "root": {"name": "t", "behaviours": [
             {"class": "SelfSpawner", "fields": {"button": "end", "others": ["end", "end"]}}]}},
           {"id": "end", "root": {"name": "end"}}]})",
       {}},
      {"stars that swap themselves on a tap",
       R"({"templates": [
           {"id": "on", "root": {"name": "on", "behaviours": [{"class": "TapSwapper", "fields": {"next": "off"}}]}},
           {"id": "off", "root": {"name": "off", "behaviours": [{"class": "TapSwapper", "fields": {"next": "on"}}]}}]})",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New content for each case, since the problems gather in it and would show up in the next
    // comparison.
    eng::Content content;
    content.load_templates_from_string(c.json, "templates/t.json");
    EXPECT_EQ(texts(content), c.problems);
  }
}

TEST(TemplateCycles, ALongChainBackToItsStartIsFoundWithoutDeepRecursion) {
  // 10000 templates, each naming the next, the last the first: far deeper than a recursive search could go.
  constexpr int kChain = 10000;
  std::string json = R"({"templates": [)";
  // The modulo closes the ring: n0 names n1, and n9999 names (9999 + 1) % 10000 = n0.
  for (int i = 0; i < kChain; ++i)
    json += std::string(i ? "," : "") + R"({"id": "n)" + std::to_string(i) +
            R"(", "root": {"name": "n", "behaviours": [{"class": "SelfSpawner", "fields": {"button": "n)" +
            std::to_string((i + 1) % kChain) + R"("}}]}})";
  json += "]}";
  eng::Content content;
  content.load_templates_from_string(json, "templates/t.json");
  ASSERT_EQ(content.problems().size(), 1u) << texts(content).front();
  // The search starts at n0, so the field that closes the ring is the last template's, and the
  // problem names that one.
  EXPECT_EQ(content.problems()[0].object, "n9999");
  // The path is shortened: the first eight names and the last are shown, which leaves 10000 - 9 =
  // 9991 to count, and the start is repeated at the end.
  EXPECT_NE(content.problems()[0].message.find(
                "(\"n0\" -> \"n1\" -> \"n2\" -> \"n3\" -> \"n4\" -> \"n5\" -> \"n6\" -> \"n7\" -> ... "
                "(9991 more) -> \"n9999\" -> \"n0\")"),
            std::string::npos)
      << content.problems()[0].message;
}

TEST(TemplateCycles, AtRunTimeASelfCreatingTemplateStopsAtTheNestingBoundWithOneErrorLine) {
  eng::Content content;
  content.load_templates_from_string(R"({"templates": [{"id": "btn", "root": {"name": "btn", "behaviours": [
      {"class": "SelfSpawner", "fields": {"button": "btn"}}]}}]})",
                                     "templates/t.json");
  eng::World world;
  world.instantiate(*content.template_by_id("btn"), {});
  // Enough frames to pass the bound even if only one level were added per frame, and to show that
  // the error doesn't come back afterwards.
  world.run_frames(600);
  // The template is a single object without children, so each level adds one live object and the
  // count equals the depth reached.
  size_t live = 0;
  for (const eng::Object* o : world.objects()) live += o->live() ? 1 : 0;
  EXPECT_EQ(live, static_cast<size_t>(eng::World::kMaxObjectDepth));
  const auto errors = world.log().texts(eng::LogLevel::Error);
  // Only the deepest copy is refused, and its Start runs once, hence one line however long the
  // world runs.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("template \"btn\" not created under btn/btn/"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("nested 128 deep"), std::string::npos) << errors[0];
}

}  // namespace
