/*
 * Loads scene, template and controller JSON, and folders of media files, into eng::Content, then
 * checks both what an eng::World builds from it and which problems are listed. Three fixture
 * strings are shared and refer to each other by name: the scene uses templates, a controller, a
 * clip and images, so a test registers the media before loading the text. Content is then attached
 * to a world, which loads scenes, makes instances, sends taps and runs frames. The failure tests
 * add one bad text to good fixtures and look for its problem by file, object, field and message.
 * The folder tests write real files to a temporary directory and check read order, names and sizes
 * derived from them.
 */
#include "engine/scene/content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "tests/support/every_field_probe.h"

namespace {

// A behaviour with a field of every type the registry knows.
struct SceneProbe : test::EveryFieldProbe {
  // Arguments are kept in call order, so one list shows which tap target fired and when: 7 comes
  // from the probe's own target, 3 from Button.
  std::vector<int> taps;
  void onClickAct(int n) { taps.push_back(n); }
  // The body is empty because the tests need just a registered method without an argument for
  // animation events to name.
  void Poke() {}
};
// JSON finds methods by the strings given here. Dropping "Poke" would turn the event of the
// "poker" controller into an unknown-method problem, and the tests that first expect kControllers
// to load without problems would stop there.
REGISTER_BEHAVIOUR(SceneProbe) {
  test::every_field(c).method("onClickAct", &SceneProbe::onClickAct).method("Poke", &SceneProbe::Poke);
}

// A behaviour that states what its data must hold.
struct SceneNeedy : eng::Behaviour {
  std::vector<const eng::Prefab*> trains;
  eng::Object* canvas = nullptr;
  const eng::Prefab* prober = nullptr;
};
// The rules are checked against the loaded data, and the Required... cases below break them one at
// a time. The strings must match the field names given in the same chain. A tag or class rule
// looks at the root of the template that the field refers to, not at the object holding the
// behaviour.
REGISTER_BEHAVIOUR(SceneNeedy) {
  c.field("trains", &SceneNeedy::trains)
      .field("canvas", &SceneNeedy::canvas)
      .field("prober", &SceneNeedy::prober)
      .require_min_size("trains", 3)
      .require_tag("trains", "densha_0")
      .require_object("canvas")
      .require_class("prober", "SceneProbe");
}

// The repeat of 3 counts from 0 and gives train_00, train_01 and train_02. In the variant with
// index 1, {i} becomes "1", {i02} becomes "01" and {i03} becomes "001", so its label reads "no.
// 001" and its image is trains/t1. The differing tags matter too: car_0 is what makes "car" fail
// the densha_0 rule in the RequiredTag case.
const char* kTemplates = R"({"templates": [
  {"id": "car", "root": {"name": "car", "tag": "car_0", "sprite": {"image": "cars/red"}}},
  {"id": "train_{i02}", "repeat": 3,
   "root": {"name": "train {i}", "tag": "densha_0", "text": {"text": "no. {i03}"},
            "sprite": {"image": "trains/t{i}"}}}
]})";

// References are paths of object names from the scene's root, and they may point at the object
// that holds them, as "Probe" does in "others". "panel" and "label" give the same path, but the
// field's type decides the result: the object for one, its text label for the other. Button has no
// behaviour of its own, so its tap has to name both the target object and the class.
const char* kScene = R"({"scene": "Test", "objects": [
  {"name": "Canvas", "canvas": true, "children": [
    {"name": "LoadPanel", "shown": false, "anchor": "top_right",
     "text": {"text": "loading", "rich": true, "align": "left", "box": [4, 1.5]}}
  ]},
  {"name": "Probe", "tag": "probe", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2],
   "sprite": {"image": "cars/red", "color": [1, 0, 0], "order": 4},
   "audio": {"clip": "horn", "volume": 0.5},
   "animator": "blinker",
   "tap": {"size": [2, 1], "method": "onClickAct", "arg": 7},
   "behaviours": [{"class": "SceneProbe", "fields": {
     "count": 5, "speed": 2, "flag": true, "caption": "在来線",
     "car": "car", "trains": {"pattern": "train_{i02}", "count": 3},
     "panel": {"ref": "Canvas/LoadPanel"}, "others": [{"ref": "Canvas"}, {"ref": "Probe"}],
     "horn": "horn", "sounds": ["horn", "horn"], "picture": "cars/red", "pictures": ["trains/t0", "trains/t2"],
     "label": {"ref": "Canvas/LoadPanel"}}}]},
  {"name": "Button", "tap": {"target": "Probe", "class": "SceneProbe", "method": "onClickAct", "arg": 3}}
]})";

// These load without problems on their own, because some registered class has each named method.
// "poker" and "counter" go wrong once they are put on an object: "poker" where no behaviour has
// Poke, "counter" because it passes the string "x" to a method taking an int. The scene fixture
// therefore uses "blinker", which has no events.
const char* kControllers = R"({"controllers": [
  {"name": "poker", "states": [{"name": "on", "events": [{"time": 0, "method": "Poke"}]}]},
  {"name": "counter", "states": [{"name": "on", "events": [{"time": 0, "method": "onClickAct", "arg": "x"}]}]},
  {"name": "blinker", "states": [{"name": "idle", "loop": true},
                                 {"name": "on", "length": 0.5, "next": "idle", "effect": {"kind": "blink", "period": 0.25}}],
   "transitions": [{"to": "on", "trigger": "tap"}]}
]})";

// Registers the names that the fixtures mention without needing files on disk. It runs before the
// texts are loaded, so a missing-name problem in a test comes from the text under test and not
// from the fixtures.
void add_media(eng::Content& content) {
  content.add_clip("horn", 1.5);
  content.add_image("cars/red", 2, 1);
  for (const char* name : {"trains/t0", "trains/t1", "trains/t2"}) content.add_image(name, 3, 1);
}

// Gives one line per problem in the order they were recorded. The folder tests compare this text
// whole, so a change to the wording or order of problems shows up there.
std::string dump(const std::vector<eng::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += p.text() + "\n";
  return out;
}

TEST(Content, FixtureLoadsAndInstantiatesWithEveryFieldType) {
  eng::Content content;
  add_media(content);
  content.load_controllers_from_string(kControllers, "anim/a.json");
  content.load_templates_from_string(kTemplates, "templates/t.json");
  content.load_scene_from_string(kScene, "scenes/Test.json");
  // Stops here on a problem, since the checks below follow pointers that a failed load would leave
  // null.
  ASSERT_TRUE(content.ok()) << dump(content.problems());
  EXPECT_EQ(content.scene_names(), std::vector<std::string>{"Test"});
  // With no game.json to name a first scene, the one loaded scene is taken.
  EXPECT_EQ(content.first_scene(), "Test");

  eng::World world;
  // The world finds "Test" through the attached content, so this comes before load_scene. Content
  // is declared before the world and so destroyed after it, which matters because sprites, audio
  // and behaviours point at images, clips and templates that the content hands out.
  content.attach(world);
  ASSERT_TRUE(world.load_scene("Test"));
  eng::Object* probe_object = world.find_with_tag("probe");
  ASSERT_NE(probe_object, nullptr);
  EXPECT_EQ(probe_object->position(), (eng::Vec3{1, 2, 3}));
  // The scene gives two numbers, [2, 2], and z stays at 1 rather than becoming 0.
  EXPECT_EQ(probe_object->local_scale(), (eng::Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(probe_object->world_rotation_z(), 90);
  ASSERT_NE(probe_object->sprite(), nullptr);
  EXPECT_EQ(probe_object->sprite()->image, content.image("cars/red"));
  // Three colour numbers leave alpha at 1.
  EXPECT_EQ(probe_object->sprite()->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(probe_object->sprite()->order, 4);
  ASSERT_NE(probe_object->audio(), nullptr);
  EXPECT_EQ(probe_object->audio()->clip, content.clip("horn"));
  EXPECT_FLOAT_EQ(probe_object->audio()->volume, 0.5f);
  ASSERT_NE(probe_object->animator(), nullptr);
  EXPECT_EQ(probe_object->animator()->controller(), content.controller("blinker"));

  auto* probe = probe_object->get<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 5);
  EXPECT_FLOAT_EQ(probe->speed, 2);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->caption, "在来線");
  EXPECT_EQ(probe->car, content.template_by_id("car"));
  // The size must be asserted before index 2 is read. The pattern counts from 0, so the third
  // entry is train_02.
  ASSERT_EQ(probe->trains.size(), 3u);
  EXPECT_EQ(probe->trains[2], content.template_by_id("train_02"));
  eng::Object* canvas = world.objects()[0];
  eng::Object* panel = canvas->find_child("LoadPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(canvas->is_canvas());
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(probe->panel, panel);
  EXPECT_EQ(probe->others, (std::vector<eng::Object*>{canvas, probe_object}));
  EXPECT_EQ(probe->horn, content.clip("horn"));
  EXPECT_EQ(probe->sounds.size(), 2u);
  EXPECT_EQ(probe->picture, content.image("cars/red"));
  EXPECT_EQ(probe->pictures,
            (std::vector<const eng::Image*>{content.image("trains/t0"), content.image("trains/t2")}));
  // The field holds the panel's own label and not a copy, so the checks through probe->label also
  // cover what was parsed for the panel.
  ASSERT_EQ(probe->label, panel->text());
  EXPECT_EQ(probe->label->text, "loading");
  EXPECT_TRUE(probe->label->rich);
  EXPECT_EQ(probe->label->align, eng::TextAlign::Left);
  EXPECT_FLOAT_EQ(probe->label->box_width, 4);
  EXPECT_FLOAT_EQ(probe->label->box_height, 1.5f);
  // The anchor name becomes a pair of signs: right is x = 1 and top is y = 1.
  EXPECT_EQ(panel->anchor(), (eng::Vec3{1, 1, 0}));

  // Taps: the probe's own target, and a button whose handler is on the probe.
  ASSERT_NE(probe_object->tap_target(), nullptr);
  EXPECT_FLOAT_EQ(probe_object->tap_target()->width, 2);
  EXPECT_TRUE(world.tap(*probe_object));
  EXPECT_TRUE(world.tap(*world.find("Button")));
  // One list proves both routes: the direct tap adds 7, then the tap on Button reaches the same
  // SceneProbe and adds 3.
  EXPECT_EQ(probe->taps, (std::vector<int>{7, 3}));

  // A template instance carries its variant's substitutions.
  eng::Object& train = world.instantiate(*content.template_by_id("train_01"), {0, 0, 0});
  // Index 1 replaces the placeholders in the name, text and image, while the tag has no
  // placeholder and is the same in all three variants.
  EXPECT_EQ(train.name(), "train 1");
  EXPECT_EQ(train.tag(), "densha_0");
  EXPECT_EQ(train.text()->text, "no. 001");
  EXPECT_EQ(train.sprite()->image, content.image("trains/t1"));
}

// The members are plain pointers, so the text they point at must last for the whole test run.
// String literals do, and so do the namespace-scope strings kLongRepeat and kLongPattern.
struct ProblemCase {
  const char* name;
  const char* kind;  // "scene", "templates", "controllers"
  const char* json;
  // A path of names, as in "A/B". Inside a template the id stands in for the root's name, so child
  // "c" of template "t" is "t/c" although the root is called "r". It is empty when the text could
  // not be parsed at all.
  const char* object;
  // For a behaviour it is the class and field, as in "SceneProbe.count"; for a node, dotted keys
  // such as "text.box"; for a controller, an indexed path such as "states[0].next".
  const char* field;
  const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProblemCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

// Entries that would expand past what a load may take: a long string repeated 10,000 times (once gigabytes in
// --check), and a long template-list pattern.
const std::string kLongRepeat = R"({"templates": [{"id": "big_{i}", "repeat": 10000, "root": {"name": "b",
    "text": {"text": ")" + std::string(10000, 'x') +
                                R"("}}}]})";
// The pattern is 100,003 characters long, so 10,000 ids made from it would take about 1 GB. The
// case expects the 256-character limit to reject it before that. kLongRepeat is the matching case
// for templates: 10,000 copies of a 10,000-character text come to about 100 MB, above the 64 MB
// limit.
const std::string kLongPattern =
    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneProbe",
    "fields": {"trains": {"pattern": ")" +
    std::string(100000, 'x') + R"({i}", "count": 10000}}}]}]})";

class ContentProblems : public testing::TestWithParam<ProblemCase> {};

// The good fixtures go in first so that a bad text can refer to names such as train_00, car or
// poker. The bad text then gets a file name of its own, which ties a problem to it.
TEST_P(ContentProblems, AreReportedWithFileObjectAndField) {
  const ProblemCase& c = GetParam();
  eng::Content content;
  add_media(content);
  content.load_templates_from_string(kTemplates, "templates/t.json");
  content.load_controllers_from_string(kControllers, "anim/a.json");
  // The list is empty at this point, so whatever it holds later was caused by the case's own text.
  ASSERT_TRUE(content.ok()) << dump(content.problems());
  // Copied into a std::string so that == compares the characters and not two pointers.
  const std::string kind = c.kind;
  const std::string file = kind == "scene"       ? "scenes/S.json"
                           : kind == "templates" ? "templates/x.json"
                                                 : "anim/x.json";
  if (kind == "scene")
    content.load_scene_from_string(c.json, file);
  else if (kind == "templates")
    content.load_templates_from_string(c.json, file);
  else
    content.load_controllers_from_string(c.json, file);

  // One mistake may lead to more than one problem, so the wanted one is searched for and others
  // are allowed. File, object and field must match exactly, the message just in part.
  bool found = false;
  for (const auto& p : content.problems())
    found |= p.file == file && p.object == c.object && p.field == c.field &&
             p.message.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << "wanted " << file << ": " << c.object << ": " << c.field << ": ..." << c.message
                     << "...\ngot:\n"
                     << dump(content.problems());

  // Whatever loaded is safe to instantiate.
  eng::World world;
  content.attach(world);
  // The result is ignored because a text that failed to parse leaves no scene "S" to load.
  if (kind == "scene") world.load_scene("S");
  world.run_frames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentProblems,
    testing::Values(
        ProblemCase{"MalformedJson", "scene", "{\"scene\": \"S\",\n  \"objects\": [}", "", "",
                    "malformed JSON at line 2, column 15"},
        ProblemCase{"UnknownAnchor", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "anchor": "upper_left"}]})", "A", "anchor",
                    "expected one of centre, left, right"},
        ProblemCase{"EmptyTextBox", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "text": {"text": "x", "box": [0, 1]}}]})",
                    "A", "text.box", "a width above 0"},
        ProblemCase{"NumberPastTheDoubleRange", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "position": [1e400, 0]}]})", "", "",
                    "unreadable JSON: number overflow parsing '1e400'"},
        ProblemCase{"RepeatExpandingTooFar", "templates", kLongRepeat.c_str(), "big_{i}", "repeat",
                    "more than the 64 MB an entry may take"},
        ProblemCase{"PatternTooLong", "scene", kLongPattern.c_str(), "A", "SceneProbe.trains",
                    "a pattern longer than 256 characters"},
        ProblemCase{"UnknownClass", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "NoSuchClass"}]}]})",
                    "A", "NoSuchClass", "unknown class"},
        ProblemCase{"UnknownField", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneProbe",
                        "fields": {"cuont": 1}}]}]})",
                    "A", "SceneProbe.cuont", "unknown field"},
        ProblemCase{
            "UnknownMethod", "scene",
            R"({"scene": "S", "objects": [{"name": "A", "tap": {"class": "SceneProbe", "method": "onClick"},
                        "behaviours": [{"class": "SceneProbe"}]}]})",
            "A", "tap.method", "SceneProbe has no method onClick"},
        ProblemCase{"WrongValueType", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "children": [{"name": "B", "behaviours": [
                        {"class": "SceneProbe", "fields": {"count": 1.5}}]}]}]})",
                    "A/B", "SceneProbe.count", "wrong value type: expected an int, found a real number"},
        ProblemCase{"WrongArgumentType", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "tap": {"method": "onClickAct", "arg": "x"},
                        "behaviours": [{"class": "SceneProbe"}]}]})",
                    "A", "tap.arg", "takes an int argument"},
        ProblemCase{"DanglingTemplate", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneProbe",
                        "fields": {"trains": ["train_00", "train_09"]}}]}]})",
                    "A", "SceneProbe.trains", "no template named \"train_09\""},
        ProblemCase{"DanglingClip", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "audio": {"clip": "hron"}}]})", "A",
                    "audio.clip", "no clip named \"hron\""},
        ProblemCase{
            "DanglingImage", "templates",
            R"({"templates": [{"id": "z_{i}", "repeat": 2, "root": {"name": "z", "sprite": {"image": "z{i}"}}}]})",
            "z_1", "sprite.image", "no image named \"z1\""},
        ProblemCase{"DanglingController", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "animator": "blinkr"}]})", "A", "animator",
                    "no animation controller named \"blinkr\""},
        ProblemCase{"DanglingNodePath", "templates",
                    R"({"templates": [{"id": "t", "root": {"name": "r", "children": [{"name": "c",
                        "behaviours": [{"class": "SceneProbe", "fields": {"panel": {"ref": "r/missing"}}}]}]}}]})",
                    "t/c", "SceneProbe.panel", "no node at \"r/missing\""},
        ProblemCase{"TextLabelWithoutText", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneProbe",
                        "fields": {"label": {"ref": "A"}}}]}]})",
                    "A", "SceneProbe.label", "has no text label"},
        ProblemCase{"DuplicateTemplateId", "templates",
                    R"({"templates": [{"id": "car", "root": {"name": "c"}}]})", "car", "id",
                    "duplicate template id (also in templates/t.json)"},
        ProblemCase{"UnknownNodeKey", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "positon": [1, 2]}]})", "A", "positon",
                    "unknown key"},
        ProblemCase{"RequiredListLength", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneNeedy",
                        "fields": {"trains": ["train_00", "train_01"], "canvas": {"ref": "A"}}}]}]})",
                    "A", "SceneNeedy.trains", "needs at least 3 entries, has 2"},
        ProblemCase{"RequiredTag", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneNeedy",
                        "fields": {"trains": ["train_00", "car", "train_01"], "canvas": {"ref": "A"}}}]}]})",
                    "A", "SceneNeedy.trains",
                    "template \"car\" must carry the tag \"densha_0\" on its root (it has \"car_0\")"},
        ProblemCase{"RequiredObject", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneNeedy",
                        "fields": {"trains": {"pattern": "train_{i02}", "count": 3}}}]}]})",
                    "A", "SceneNeedy.canvas", "must be set"},
        ProblemCase{"RequiredClass", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "behaviours": [{"class": "SceneNeedy",
                        "fields": {"trains": {"pattern": "train_{i02}", "count": 3}, "canvas": {"ref": "A"},
                                   "prober": "car"}}]}]})",
                    "A", "SceneNeedy.prober", "template \"car\" must carry SceneProbe on its root"},
        ProblemCase{"ControllerBadState", "controllers",
                    R"({"controllers": [{"name": "c", "states": [{"name": "a", "next": "b"}],
                        "transitions": [{"to": "a", "flag": "on", "value": 1}]}]})",
                    "c", "states[0].next", "no state named \"b\""},
        ProblemCase{"EventUnknownMethod", "controllers",
                    R"({"controllers": [{"name": "c", "states": [{"name": "tap", "length": 1,
                        "events": [{"time": 0.3, "method": "NoSuchMethod"}]}]}]})",
                    "c", "states[0].events[0].method", "state \"tap\" calls NoSuchMethod"},
        ProblemCase{"EventMethodNotOnTheNamedClass", "controllers",
                    R"({"controllers": [{"name": "c", "states": [{"name": "tap", "length": 1,
                        "events": [{"time": 0.3, "method": "Poke", "class": "SceneNeedy"}]}]}]})",
                    "c", "states[0].events[0].method", "no behaviour class SceneNeedy has"},
        ProblemCase{"EventPastTheStateEnd", "controllers",
                    R"({"controllers": [{"name": "c", "states": [{"name": "spin", "length": 1, "loop": true,
                        "events": [{"time": 1, "method": "Poke"}]}]}]})",
                    "c", "states[0].events", "lies past the state's length"},
        ProblemCase{"EventWithoutMethod", "controllers",
                    R"({"controllers": [{"name": "c", "states": [{"name": "tap",
                        "events": [{"time": 0.5}]}]}]})",
                    "c", "states[0].events[0].method", "an event needs a method"},
        ProblemCase{"EventMethodNotOnTheAnimatedObject", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "animator": "poker",
                        "behaviours": [{"class": "SceneNeedy"}]}]})",
                    "A", "animator", "animator poker state \"on\" calls Poke but no behaviour here"},
        ProblemCase{"EventArgumentOfAnotherKind", "scene",
                    R"({"scene": "S", "objects": [{"name": "A", "animator": "counter",
                        "behaviours": [{"class": "SceneProbe"}]}]})",
                    "A", "animator", "method onClickAct takes an argument of another kind"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(Content, UnknownClassKeepsTheNodeAndItsOtherBehaviours) {
  eng::Content content;
  content.load_scene_from_string(R"({"scene": "S", "objects": [{"name": "A", "tag": "a",
      "behaviours": [{"class": "NoSuchClass"}, {"class": "SceneProbe", "fields": {"count": 2}}]}]})",
                                 "scenes/S.json");
  // Exactly one problem is expected: the unknown class must not make the valid behaviour beside
  // it, or the node, a problem as well.
  ASSERT_EQ(content.problems().size(), 1u);
  eng::World world;
  content.attach(world);
  ASSERT_TRUE(world.load_scene("S"));
  eng::Object* a = world.find_with_tag("a");
  ASSERT_NE(a, nullptr);
  // The unknown behaviour is left out instead of being held as an empty entry, so the list has one
  // element and not two.
  ASSERT_EQ(a->behaviours().size(), 1u);
  EXPECT_EQ(a->get<SceneProbe>()->count, 2);
}

TEST(Content, GarbledInputNeverCrashes) {
  const std::string sources[] = {kScene, kTemplates, kControllers};
  // A fixed seed gives the same edits on each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int s = 0; s < 3; ++s) {
    const std::string& text = sources[s];
    // Loads the garbled text in place of the fixture numbered s (0 scene, 1 templates, 2
    // controllers) and the fixtures it depends on unchanged. It then uses whatever survived: it
    // loads the scene, makes an instance, taps the objects and runs frames. Parsing alone would
    // miss a crash caused by half-valid data.
    auto load = [&](const std::string& garbled) {
      eng::Content content;
      add_media(content);
      if (s != 1) content.load_templates_from_string(kTemplates, "templates/t.json");
      if (s != 2) content.load_controllers_from_string(kControllers, "anim/a.json");
      if (s == 0) content.load_scene_from_string(garbled, "scenes/Test.json");
      if (s == 1) content.load_templates_from_string(garbled, "templates/g.json");
      if (s == 2) content.load_controllers_from_string(garbled, "anim/g.json");
      for (const auto& p : content.problems()) EXPECT_FALSE(p.file.empty());
      eng::World world;
      content.attach(world);
      // Garbling may have removed or renamed the scene, so it is looked up first. The template
      // below is checked for the same reason, as instantiate needs an object to refer to.
      if (content.scene("Test")) world.load_scene("Test");
      if (const eng::Prefab* t = content.template_by_id("train_01")) world.instantiate(*t, {});
      // Objects without a tap target are tapped too. SceneProbe's handlers add or remove no
      // objects, so the list can be walked while they run.
      for (eng::Object* o : world.objects()) world.tap(*o);
      world.run_frames(2);
      // The count serves the loop over cuts. Each fixture ends with its outermost closing brace,
      // so a shorter prefix, even the empty one, is unfinished JSON and must give at least one
      // problem.
      return content.problems().size();
    };
    // Every cut of the text.
    for (size_t cut = 0; cut < text.size(); ++cut)
      EXPECT_GT(load(text.substr(0, cut)), 0u) << "cut at " << cut;
    // Random bytes changed, removed or swapped in.
    const std::string alphabet = "{}[]\":,0123456789.-eE truefalsnl\\/\x01\xff\xc3{i02}";
    for (int round = 0; round < 300; ++round) {
      // Starts again from the intact text, so damage does not pile up over the rounds.
      std::string g = text;
      const int edits = 1 + static_cast<int>(rng() % 4);
      // Makes one to four edits, but stops once the text is empty, because the remainder by
      // g.size() would then divide by zero.
      for (int e = 0; e < edits && !g.empty(); ++e) {
        const size_t at = rng() % g.size();
        switch (rng() % 3) {
          case 0:
            g[at] = alphabet[rng() % alphabet.size()];
            break;
          case 1:
            // Removes one to eight characters. Near the end std::string::erase takes just what is
            // left, so the count needs no check.
            g.erase(at, 1 + rng() % 8);
            break;
          default:
            g.insert(at, 1, alphabet[rng() % alphabet.size()]);
            break;
        }
      }
      // The count is not checked here, since a random edit can leave valid text, for instance by
      // changing one digit into another.
      load(g);
    }
  }
  // Values nested far deeper than any content.
  eng::Content content;
  // A parser that calls itself once per level could run out of stack on 100,000 open brackets, so
  // depth has to be limited while reading.
  content.load_scene_from_string(std::string(100000, '[') + std::string(100000, ']'), "scenes/deep.json");
  std::string nodes = R"({"scene": "Deep", "objects": [)";
  for (int i = 0; i < 200; ++i) nodes += R"({"name": "n", "children": [)";
  nodes += std::string(200, ']') + "}";
  content.load_scene_from_string(nodes, "scenes/nodes.json");
  EXPECT_GE(content.problems().size(), 2u);
}

// A 16-bit PCM WAV header and silence.
std::string wav_bytes(int rate, int channels, int frames, int bits = 16) {
  std::string out;
  // WAV numbers are stored low byte first. Writing them by shifts gives the same bytes whatever
  // the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  // Bytes in one frame, meaning one sample for each channel: 2 channels of 16 bits make 4.
  const int block = channels * bits / 8;
  out += "RIFF";
  u32(36 + static_cast<uint32_t>(frames * block));
  out += "WAVEfmt ";
  // The format chunk's body is 16 bytes: the PCM tag, channels, frames per second, bytes per
  // second, bytes per frame and bits per sample.
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * block));
  u16(static_cast<uint16_t>(block));
  u16(static_cast<uint16_t>(bits));
  out += "LIST";  // a chunk to step over
  // The length is odd on purpose. RIFF chunks start at even offsets, so a zero byte follows "abc"
  // that this 3 does not count. A reader that skips just three bytes would look for "data" one
  // byte too early.
  u32(3);
  out += "abc";
  out += '\0';
  out += "data";
  // A length follows from this size and the byte rate: 22,050 stereo frames are 88,200 bytes, and
  // at 176,400 bytes per second that is 0.5 seconds.
  u32(static_cast<uint32_t>(frames * block));
  out += std::string(static_cast<size_t>(frames * block), '\0');
  return out;
}

class ContentFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("train-ride-content-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    // An earlier process with the same id may have ended before its TearDown, and its leftover
    // files would be loaded as content.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Creates the parent folders as needed. Binary mode keeps WAV bytes and line ends as given, and
  // the temporary stream closes at the end of the statement, so the file is complete before a load
  // reads it.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(ContentFolder, ReadsEveryKindOfFileInAnyOrder) {
  write("game.json", R"({"first_scene": "B"})");
  write("sounds/horn.wav", wav_bytes(44100, 2, 22050));
  // Has the opening marks but no chunks, so there is no format or data to compute a length from.
  write("sounds/broken.wav", "RIFF....WAVE");
  // The root element comes after an XML declaration and a comment, and its attributes use both
  // kinds of quotes, one with a px suffix. A hundred pixels make one unit, so 250 by 100 becomes
  // 2.5 by 1.
  write("art/cars/red.svg",
        "<?xml version=\"1.0\"?>\n<!-- a car -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"250\" height='100px'><rect/></svg>");
  // Without a width attribute the width is 1 unit. The viewBox is not used, as its 10 would have
  // given 0.1.
  write("art/plain.svg", "<svg viewBox=\"0 0 10 10\"></svg>");
  // The unit mm is not accepted, so the width is reported and becomes 1, while the valid height of
  // 50 is still read as 0.5.
  write("art/metric.svg", "<svg width=\"10mm\" height=\"50\"></svg>");
  // The size is read from the file's head, or from the whole file when a long prologue pushes the root out.
  write("art/late.svg", "<!-- " + std::string(6000, '-') + " --><svg width=\"300\" height=\"200\"></svg>");
  // "a" refers to a template of "b", which is read after it.
  write("templates/a.json", R"({"templates": [{"id": "first", "root": {"name": "first", "behaviours": [
      {"class": "SceneProbe", "fields": {"car": "second", "horn": "horn", "picture": "cars/red"}}]}}]})");
  write("templates/sub/b.json",
        R"({"templates": [{"id": "second", "root": {"name": "second", "animator": "blinker"}}]})");
  write("anim/a.json", kControllers);
  write("scenes/A.json", R"({"scene": "A", "objects": []})");
  // This file has no "scene" key, so the scene takes its name "B" from the file name.
  write(
      "scenes/B.json",
      R"({"objects": [{"name": "x", "behaviours": [{"class": "SceneProbe", "fields": {"car": "first"}}]}]})");
  // A file with another extension is passed over: it adds neither a scene name nor a problem.
  write("scenes/notes.txt", "not a scene");

  eng::Content content;
  // The result tells whether the folder could be loaded, not whether its content was free of
  // problems. It is true here despite two broken media files.
  ASSERT_TRUE(content.load(dir_));
  // game.json decides this, as "A" is the scene that was read first.
  EXPECT_EQ(content.first_scene(), "B");
  EXPECT_EQ(content.scene_names(), (std::vector<std::string>{"A", "B"}));
  ASSERT_NE(content.clip("horn"), nullptr);
  EXPECT_DOUBLE_EQ(content.clip("horn")->length, 0.5);
  EXPECT_EQ(content.clip("horn")->file, "sounds/horn.wav");
  ASSERT_NE(content.image("cars/red"), nullptr);
  EXPECT_FLOAT_EQ(content.image("cars/red")->width, 2.5f);
  EXPECT_FLOAT_EQ(content.image("cars/red")->height, 1.0f);
  EXPECT_FLOAT_EQ(content.image("plain")->width, 1.0f);
  EXPECT_FLOAT_EQ(content.image("metric")->width, 1.0f);
  EXPECT_FLOAT_EQ(content.image("metric")->height, 0.5f);
  EXPECT_FLOAT_EQ(content.image("late")->width, 3.0f);
  EXPECT_FLOAT_EQ(content.image("late")->height, 2.0f);
  ASSERT_NE(content.template_by_id("second"), nullptr);
  EXPECT_EQ(content.template_by_id("second")->nodes[0].animator, content.controller("blinker"));

  eng::World world;
  content.attach(world);
  eng::Object& first = world.instantiate(*content.template_by_id("first"), {});
  EXPECT_EQ(first.get<SceneProbe>()->car, content.template_by_id("second"));
  EXPECT_EQ(first.get<SceneProbe>()->horn, content.clip("horn"));
  // The outcome is read after two frames have run, which is as long as the load may take here.
  auto load = world.load_scene_async("B");
  world.run_frames(2);
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(world.scene_name(), "B");

  // Only the two broken media files are problems.
  ASSERT_EQ(content.problems().size(), 2u) << dump(content.problems());
  // Problems keep the order of reading, and sounds are read before art.
  EXPECT_EQ(content.problems()[0].file, "sounds/broken.wav");
  EXPECT_EQ(content.problems()[1].file, "art/metric.svg");
  EXPECT_NE(content.problems()[1].message.find("\"10mm\""), std::string::npos);
}

// Files are read in the order paths compare, part by part ("ride" before "ride-extra" before "ride.json",
// though '-' and '.' sort before '/'), which decides who owns a duplicate id; a name that is only an
// extension has none; an Ogg sound's length comes from its last page.
TEST_F(ContentFolder, ReadsFilesInPathOrderByTheirExtensions) {
  const std::string car = R"({"templates": [{"id": "car", "root": {"name": "c"}}]})";
  // The three files are created in the reverse of the order in which they must be read, so
  // creation order cannot make the test pass by chance.
  write("templates/ride.json", car);
  write("templates/ride-extra/t.json", car);
  write("templates/ride/t.json", car);
  // If this file were read, its text would add a problem and the comparison of the whole list
  // below would fail.
  write("templates/.json", "not JSON");
  write("scenes/S.json", R"({"scene": "S", "objects": []})");
  std::ifstream ogg(std::string(TRAIN_RIDE_SOURCE_DIR) + "/tests/engine/scene/fixtures/tone_half_second.ogg",
                    std::ios::binary);
  std::ostringstream ogg_bytes;
  ogg_bytes << ogg.rdbuf();
  write("sounds/tone.ogg", ogg_bytes.str());
  // Four bytes match the signature, but there is no page behind it, so it is reported as not being
  // an Ogg file.
  write("sounds/bad.ogg", "OggS");

  eng::Content content;
  ASSERT_TRUE(content.load(dir_));
  ASSERT_NE(content.clip("tone"), nullptr);
  EXPECT_DOUBLE_EQ(content.clip("tone")->length, 0.5);
  EXPECT_EQ(content.clip("tone")->file, "sounds/tone.ogg");
  // Comparing the whole text fixes the number, order and form of the problems. A "-" stands for an
  // empty field. Both duplicates name templates/ride/t.json, the first file read, as the owner of
  // "car".
  EXPECT_EQ(dump(content.problems()),
            "sounds/bad.ogg: bad: -: not an Ogg file (no OggS page)\n"
            "templates/ride-extra/t.json: car: id: duplicate template id (also in templates/ride/t.json)\n"
            "templates/ride.json: car: id: duplicate template id (also in templates/ride/t.json)\n");
}

TEST_F(ContentFolder, MissingFolderAndFirstSceneAreProblems) {
  eng::Content missing;
  // A missing folder gives false as well as a problem, unlike bad files inside a folder that
  // exists.
  EXPECT_FALSE(missing.load(dir_ / "nowhere"));
  EXPECT_FALSE(missing.ok());

  write("game.json", R"({"first_scene": "Nope"})");
  write("scenes/A.json", R"({"scene": "A", "objects": []})");
  // The name stated in the text wins over the file name, so B.json declares a second scene "A" and
  // "B" does not exist.
  write("scenes/B.json", R"({"scene": "A", "objects": []})");
  eng::Content content;
  EXPECT_TRUE(content.load(dir_));
  // The first scene is checked once the scenes have been read, so its problem comes last. An
  // earlier check could reject a name that a later file supplies.
  EXPECT_EQ(dump(content.problems()),
            "scenes/B.json: A: scene: duplicate scene name (also in scenes/A.json)\n"
            "game.json: -: first_scene: no scene named \"Nope\"\n");
}

}  // namespace
