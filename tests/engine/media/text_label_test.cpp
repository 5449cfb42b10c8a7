#include "engine/media/text_label.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Half a unit for a Latin letter, a whole one for a Japanese character, at a line height of 1.
float measure(const std::string& s) {
  float w = 0;
  for (unsigned char c : s)
    if (c < 0x80)
      w += 0.5f;
    else if ((c & 0xc0) != 0x80)
      w += 1;
  return w;
}

TextLabel boxed(std::string text, float width, float height = 0, float size = 1) {
  TextLabel t;
  t.text = std::move(text);
  t.rich = true;
  t.size = size;
  t.box_width = width;
  t.box_height = height;
  return t;
}

TEST(TextLabelLayout, WrapsAtSpacesAndKeepsWrittenBreaks) {
  const auto laid = boxed("aaaa bbbb cc<br>dd", 5).layout(measure);  // 10 letters to a line
  EXPECT_EQ(laid.lines, (std::vector<std::string>{"aaaa bbbb", "cc", "dd"}));
  EXPECT_FLOAT_EQ(laid.size, 1);
  EXPECT_TRUE(laid.fits);
  EXPECT_EQ(laid.widths, (std::vector<float>{4.5f, 1, 1}));
}

TEST(TextLabelLayout, JapaneseKeepsItsPhrasesAndBreaksBetweenCharactersOnlyWhenItMust) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Phrases between spaces stay whole.
      {"でんしゃを うんてん！", 6, {"でんしゃを", "うんてん！"}},
      // No spaces: between characters, but a closing mark never starts a line.
      {"ネットワークです。", 4, {"ネット", "ワークで", "す。"}},  // nor a small ッ or a long ー
      {"あいう「えお」", 4, {"あいう", "「えお」"}},
  };
  for (const Case& c : cases) EXPECT_EQ(boxed(c.text, c.width).layout(measure).lines, c.lines) << c.text;
}

TEST(TextLabelLayout, ShrinksWhenAWordCannotWrapOrTheLinesAreTooMany) {
  // "SPECIAL" is 3.5 wide in a box 2.5 wide: the label shrinks until the word fits.
  const auto word = boxed("SPECIAL", 2.5f).layout(measure);
  EXPECT_EQ(word.lines, std::vector<std::string>{"SPECIAL"});
  EXPECT_LE(3.5f * word.size, 2.5f);
  EXPECT_GT(word.size, 0.6f);
  EXPECT_TRUE(word.fits);

  // Three lines in a box two lines tall: smaller, until they wrap into two (or three fit).
  const auto tall = boxed("aaaa bbbb cccc", 2.5f, 2).layout(measure);
  EXPECT_LE(tall.size * static_cast<float>(tall.lines.size()), 2.0f);
  EXPECT_TRUE(tall.fits);

  // Past the smallest size a label is not shrunk further, and says it does not fit.
  const auto hopeless = boxed("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1).layout(measure);
  EXPECT_FALSE(hopeless.fits);
  EXPECT_GE(hopeless.size, TextLabel::kMinShrink * 0.999f);
}

TEST(TextLabelLayout, WithoutABoxTheLinesAreAsWritten) {
  TextLabel t;
  t.text = "a long line that is never wrapped<BR>two";
  t.rich = true;
  const auto laid = t.layout(measure);
  EXPECT_EQ(laid.lines, (std::vector<std::string>{"a long line that is never wrapped", "two"}));
  EXPECT_FLOAT_EQ(laid.size, t.size);
}

}  // namespace
}  // namespace eng
