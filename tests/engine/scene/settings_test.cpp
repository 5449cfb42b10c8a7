/*
 * Checks which strings pass as outbound links, ad unit ids and test device ids, and how the
 * refused ones are reported. The settings tests hand read_settings a JSON text and a problem list,
 * then compare both the list and the values kept in the returned Settings. The last test takes the
 * other way in: a behaviour registers a link field, and loading a scene applies the link rules to
 * the value given there. Problems are compared as whole texts in order, so a change of wording or
 * of reporting order fails here.
 */
#include "engine/scene/settings.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/scene/content.h"

namespace {

using Strings = std::vector<std::string>;

// Flattens each problem to one line, so that a single comparison covers file, place, field,
// message and order.
Strings texts(const std::vector<eng::Problem>& problems) {
  Strings out;
  for (const auto& p : problems) out.push_back(p.text());
  return out;
}

TEST(Settings, LinksUnitsAndTestDevicesAreChecked) {
  struct Case {
    const char* text;
    bool link, unit, device;
  };
  const Case cases[] = {
      {"https://trainride.example/privacy/ja", true, false, false},
      {"market://details?id=app.trainride", true, false, false},
      {"itms-apps://apps.apple.com/app/id123", true, false, false},
      {"http://trainride.example/", false, false, false},
      {"https://", false, false, false},
      {"https:///path", false, false, false},
      {"https://a.example/x y", false, false, false},
      {"javascript:alert(1)", false, false, false},
      {"file:///etc/passwd", false, false, false},
      {"https://trainride.example@evil.example/", false, false, false},
      {"https://user:pw@trainride.example/", false, false, false},
      {"market://a@details?id=app.trainride", false, false, false},
      {"https://trainride.example/contact?mail=a@b.example", true, false, false},
      {"https://trainride.example/#a@b", true, false, false},
      {"ca-app-pub-3940256099942544/6300978111", false, true, false},
      {"ca-app-pub-3940256099942544~6300978111", false, false, false},
      {"ca-app-pub-394025609994254/6300978111", false, false, false},
      {"0123456789ABCDEFabcdef0123456789", false, false, true},
      {"0123456789ABCDEFabcdef012345678", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::is_outbound_link(c.text), c.link);
    EXPECT_EQ(eng::is_ad_unit_id(c.text), c.unit);
    EXPECT_EQ(eng::is_test_device_id(c.text), c.device);
  }
}

// The look-alike and the overlong link are refused with their reason, in the settings and in a scene's field.
TEST(Settings, LinksWithUserInformationOrPastTheLengthBoundAreRefusedWithTheReason) {
  // The prefix is 26 characters long (8 for the scheme, 17 for the host, 1 for the slash), so this
  // link has exactly kMaxLinkLength characters and one more letter crosses the bound.
  const std::string at_bound = "https://trainride.example/" + std::string(eng::kMaxLinkLength - 26, 'a');
  EXPECT_TRUE(eng::is_outbound_link(at_bound));
  EXPECT_FALSE(eng::is_outbound_link(at_bound + "a"));

  std::vector<eng::Problem> problems;
  // 26 + 1048576 letters make the 1048602 in the expected message, which gives the length and
  // doesn't quote the link.
  const std::string megabyte = "https://trainride.example/" + std::string(1 << 20, 'a');
  const eng::Settings s = eng::read_settings(R"({"links": {"Look": "https://trainride.example@evil.example/",
                                                           "Long": ")" +
                                                 megabyte + R"("}})",
                                             "settings.json", problems);
  // Problems within a section come in the order of their names: Long before Look, though the text
  // gives Look first.
  EXPECT_EQ(
      texts(problems),
      (Strings{"settings.json: links: Long: longer than the 2048 characters a link may have (it has 1048602)",
               "settings.json: links: Look: not a plain link: user information (\"trainride.example@\") "
               "stands before the host, so it opens evil.example, not what it seems to name"}));
  EXPECT_TRUE(s.links.empty());
}

TEST(Settings, ReadsWhatIsWellFormedAndReportsTheRest) {
  std::vector<eng::Problem> problems;
  const eng::Settings s = eng::read_settings(R"({
    "links": {"PP_j_link": "https://a.example/pp", "Inquiry_link": "http://a.example/contact", "x": 3},
    "ad_units": {"banner": "ca-app-pub-1111111111111111/2222222222", "rewarded": "ca-app-pub-1/2"},
    "test_ads": true,
    "keywords": {"banner_ja": ["ゲーム", "電車"], "banner_en": [], "full_screen_en": ["game", ""]},
    "consent_test_devices": ["0123456789abcdef0123456789abcdef", "nope"],
    "colour": "blue"
  })",
                                             "settings.json", problems);
  // The unknown key is reported first although it stands last in the text; the sections follow.
  // One empty word condemns the whole full_screen_en list, whereas consent_test_devices is judged
  // entry by entry: "nope" is reported and the good id beside it is kept.
  EXPECT_EQ(texts(problems),
            (Strings{
                "settings.json: -: colour: not a key of the settings",
                "settings.json: links: Inquiry_link: not an https link or a store link",
                "settings.json: links: x: not an https link or a store link",
                "settings.json: ad_units: rewarded: not an ad unit id",
                "settings.json: keywords: banner_en: not a list of words",
                "settings.json: keywords: full_screen_en: not a list of words",
                "settings.json: -: consent_test_devices: not a test device id (32 hex digits)",
            }));
  EXPECT_EQ(s.link("PP_j_link"), "https://a.example/pp");
  // A refused value isn't stored, so asking for it by name gives an empty string, and the caller
  // needs no check of its own for a bad link.
  EXPECT_EQ(s.link("Inquiry_link"), "");
  EXPECT_EQ(s.ad_unit("banner"), "ca-app-pub-1111111111111111/2222222222");
  EXPECT_EQ(s.ad_unit("rewarded"), "");
  EXPECT_TRUE(s.test_ads);
  EXPECT_EQ(s.keyword_list("banner_ja"), (Strings{"ゲーム", "電車"}));
  EXPECT_TRUE(s.keyword_list("banner_en").empty());
  EXPECT_EQ(s.consent_test_devices, Strings{"0123456789abcdef0123456789abcdef"});

  // The developer's name goes into captions: plain text of a sensible length.
  for (const auto& [value, good] :
       {std::pair{R"("QUILBO")", true}, std::pair{R"("くいるぼ")", true}, std::pair{R"("")", false},
        std::pair{R"("<b>Maker</b>")", false}, std::pair{R"("a\nb")", false}, std::pair{R"(7)", false}}) {
    // Each value is raw JSON pasted after the key: the quotes belong to it, 7 is a number, and the
    // \n is a JSON escape that would put a line break into the name.
    SCOPED_TRACE(value);
    problems.clear();
    const eng::Settings named =
        eng::read_settings(std::string(R"({"developer": )") + value + "}", "settings.json", problems);
    // A good name must leave no problem and be kept; a bad one must leave a problem and an empty
    // developer, never one without the other.
    EXPECT_EQ(problems.empty(), good);
    EXPECT_EQ(named.developer.empty(), !good);
  }

  // With no object to look into, neither section nor key can be named, so both places hold a dash.
  problems.clear();
  eng::read_settings("[1, 2]", "settings.json", problems);
  EXPECT_EQ(texts(problems), Strings{"settings.json: -: -: not a JSON object"});
}

struct LinkProbe : eng::Behaviour {
  std::string page;
};
// require_link takes the name of a field bound by field(); with it the content check covers the
// value, and the behaviour needs no code for that.
REGISTER_BEHAVIOUR(LinkProbe) {
  c.field("page", &LinkProbe::page).require_link("page");
}

TEST(Settings, ALinkFieldTheSceneGivesIsCheckedToo) {
  eng::Content content;
  // Good and Unset must stay out of the problems: a field the scene leaves out isn't held to the
  // link rule, though its string is empty.
  content.load_scene_from_string(R"({"objects": [
    {"name": "Good", "behaviours": [{"class": "LinkProbe", "fields": {"page": "https://a.example/"}}]},
    {"name": "Unset", "behaviours": [{"class": "LinkProbe"}]},
    {"name": "Bad", "behaviours": [{"class": "LinkProbe", "fields": {"page": "http://a.example/"}}]},
    {"name": "Look", "behaviours": [{"class": "LinkProbe", "fields": {"page": "https://a.example@b.example/"}}]},
    {"name": "Long", "behaviours": [{"class": "LinkProbe", "fields": {"page": "https://a.example/)" +
                                     std::string(3000, 'x') + R"("}}]}
  ]})",
                                 "scenes/Links.json");
  // A long value is quoted only up to 80 characters, here 18 of prefix and 62 letters, then dots;
  // the full length, 18 + 3000 = 3018, stands in brackets.
  EXPECT_EQ(
      texts(content.problems()),
      (Strings{"scenes/Links.json: Bad: LinkProbe.page: \"http://a.example/\" is not an https link or a "
               "store link",
               "scenes/Links.json: Look: LinkProbe.page: \"https://a.example@b.example/\" is not a plain "
               "link: user information (\"a.example@\") stands before the host, so it opens b.example, not "
               "what it seems to name",
               "scenes/Links.json: Long: LinkProbe.page: \"https://a.example/" + std::string(62, 'x') +
                   "...\" is longer than the 2048 characters a link may have (it has 3018)"}));
}

}  // namespace
