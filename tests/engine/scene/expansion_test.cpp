// What a small file may stand for once loaded: the bounds on one entry, one file and the whole content.
#include "engine/scene/expansion.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/scene/content.h"

namespace {

struct ExpansionProbe : eng::Behaviour {
  std::vector<const eng::Prefab*> trains;
};
REGISTER_BEHAVIOUR(ExpansionProbe) {
  c.field("trains", &ExpansionProbe::trains);
}

// `entries` entries of `copies` copies each, every copy holding a text of `text` characters: about 2 * text
// bytes a copy, so that an entry of 10000 copies and a 2900-character text stands for about 60 MB.
std::string repeated_texts(int entries, int copies, size_t text, const std::string& prefix = "big") {
  std::string json = R"({"templates": [)";
  for (int e = 0; e < entries; ++e)
    json += std::string(e ? "," : "") + R"({"id": ")" + prefix + std::to_string(e) + R"(_{i}", "repeat": )" +
            std::to_string(copies) + R"(, "root": {"name": "b", "text": {"text": ")" +
            std::string(text, 'x') + R"("}}})";
  return json + "]}";
}

std::vector<std::string> matching(const eng::Content& content, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& p : content.problems())
    if (p.text().find(part) != std::string::npos) out.push_back(p.text());
  return out;
}

TEST(ContentExpansion, TheEstimateCountsCopiesPatternsAndNodePaths) {
  using nlohmann::json;
  const size_t plain = eng::expansion_bytes(json::parse(R"({"name": "a"})"));
  const size_t text =
      eng::expansion_bytes(json::parse(R"({"name": "a", "t": ")" + std::string(1000, 'x') + "\"}"));
  EXPECT_GE(text - plain, 2000u) << "a string is held twice: in the tree and in what is built";
  // Each entry a pattern makes is a template or a problem about an id: counted, up to the 10000 the reader
  // makes at most.
  const size_t pattern = eng::expansion_bytes(json::parse(R"({"pattern": "p_{i}", "count": 10000})"));
  EXPECT_GE(pattern, 10000u * 256);
  // A pattern the reader refuses (a count past 10000, a pattern past 256 characters) makes nothing.
  const size_t refused = eng::expansion_bytes(json::parse(R"({"pattern": "p_{i}", "count": 10001})"));
  EXPECT_LT(refused, 10000u);
  EXPECT_LT(
      eng::expansion_bytes(json::parse(R"({"pattern": ")" + std::string(257, 'p') + R"(", "count": 10})")),
      10000u);
  // A deep chain of long names: each node's label is its whole path.
  json deep = json::object({{"name", std::string(200, 'n')}});
  json* at = &deep;
  for (int i = 0; i < 60; ++i) {
    (*at)["children"] = json::array({json::object({{"name", std::string(200, 'n')}})});
    at = &(*at)["children"][0];
  }
  EXPECT_GE(eng::expansion_bytes(deep), 60u * 60 / 2 * 200);
}

// The issue's bomb: 16 entries, each under the bound an entry may take, in one 47 KB file: once 2.1 GB.
TEST(ContentExpansion, AFilesEntriesTogetherStopAtTheFileBoundNamingTheFile) {
  eng::Content content;
  content.load_templates_from_string(repeated_texts(16, 7200, 2900), "templates/bomb.json");
  EXPECT_TRUE(matching(content, "an entry may take").empty());
  const auto cut = matching(content, "a file may take");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("templates/bomb.json: big1_{i}: -: the file's templates expand to about ", 0), 0u)
      << cut[0];
  EXPECT_NE(cut[0].find("more than the 64 MB a file may take; this entry and the 14 after it are left out"),
            std::string::npos)
      << cut[0];
  EXPECT_EQ(content.template_count(), 7200u);
  EXPECT_NE(content.template_by_id("big0_7199"), nullptr);
  EXPECT_EQ(content.template_by_id("big1_0"), nullptr);
}

TEST(ContentExpansion, FilesTogetherStopAtTheContentBoundNamingTheFileThatCrossesIt) {
  eng::Content content;
  for (const char* name : {"a", "b", "c"})
    content.load_templates_from_string(repeated_texts(1, 7200, 2900, name),
                                       std::string("templates/") + name + ".json");
  EXPECT_TRUE(matching(content, "a file may take").empty());
  const auto cut = matching(content, "the whole content may take");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("templates/c.json: c0_{i}: -: the content expands to about ", 0), 0u) << cut[0];
  EXPECT_NE(cut[0].find("more than the 128 MB the whole content may take"), std::string::npos) << cut[0];
  EXPECT_EQ(content.template_count(), 2 * 7200u);

  // A scene past the content's bound is left out too, under its own file.
  std::string nodes;
  for (int i = 0; i < 5; ++i)
    nodes += std::string(i ? "," : "") + R"({"name": "A", "behaviours": [{"class": "ExpansionProbe", "fields":
        {"trains": {"pattern": "a0_{i}", "count": 7200}}}]})";
  content.load_scene_from_string(R"({"scene": "S", "objects": [)" + nodes + "]}", "scenes/S.json");
  const auto scene = matching(content, "scenes/S.json: S: -: the content expands to");
  EXPECT_EQ(scene.size(), 1u);
  EXPECT_EQ(content.scene("S"), nullptr);
}

// A pattern in every copy of a repeated entry (191 bytes, once past 4 GB), and a scene of many patterns.
TEST(ContentExpansion, PatternsCountAsTheEntriesTheyMake) {
  eng::Content content;
  content.load_templates_from_string(
      R"({"templates": [{"id": "pat_{i}", "repeat": 10000, "root": {"name": "p",
      "behaviours": [{"class": "ExpansionProbe", "fields": {"trains": {"pattern": "nope_{i}", "count": 10000}}}]}}]})",
      "templates/pat.json");
  const auto entry = matching(content, "templates/pat.json: pat_{i}: repeat: expands to about ");
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_NE(entry[0].find("more than the 64 MB an entry may take"), std::string::npos) << entry[0];
  EXPECT_EQ(content.template_count(), 0u);

  std::string nodes;
  for (int i = 0; i < 300; ++i)
    nodes += std::string(i ? "," : "") + R"({"name": "n", "behaviours": [{"class": "ExpansionProbe", "fields":
        {"trains": {"pattern": "nope_{i}", "count": 10000}}}]})";
  content.load_scene_from_string(R"({"scene": "Many", "objects": [)" + nodes + "]}", "scenes/Many.json");
  const auto scene = matching(content, "scenes/Many.json: Many: -: the scene expands to about ");
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_NE(scene[0].find("more than the 64 MB a file may take; the scene is left out"), std::string::npos);
  EXPECT_LT(content.problems().size(), 10u) << "no problem for each of the 3 million ids";
}

}  // namespace
