#include "game/common/number_words.h"

std::string number_in_words(int n, bool japanese) {
  static const char* const kEnglish[] = {"zero", "one",   "two",   "three", "four", "five",
                                         "six",  "seven", "eight", "nine",  "ten"};
  // Kanji numerals: an adult reads them at a glance, a small child who knows only kana does not.
  static const char* const kJapanese[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  if (n < 0 || n > 10) return std::to_string(n);
  return japanese ? kJapanese[n] : kEnglish[n];
}

std::string gate_question(int a, int b, bool japanese) {
  if (japanese) return number_in_words(a, true) + " たす " + number_in_words(b, true) + " は いくつ？";
  return "What is " + number_in_words(a, false) + " plus " + number_in_words(b, false) + "?";
}
