/*
 * Spells whole numbers as English words or kanji numerals and joins two of them into the parental
 * gate's question. number_in_words checks the range before it calls a helper, because both helpers
 * index their tables straight from n and hold only for 0 to 99.
 */
#include "game/common/number_words.h"

namespace {

std::string english_number(int n) {
  static const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 20) return kOnes[n];
  // 42 takes kTens[4] and kOnes[2] and gives "forty-two"; 40 leaves no remainder and stays
  // "forty".
  return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
}

// Kanji numerals: an adult reads them at a glance, a small child who knows only kana does not.
std::string japanese_number(int n) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n < 10) return kDigits[n];
  // The tens digit is written only from 20 up: 10 gives 十, 14 gives 十四, 24 gives 二十四.
  std::string out = n / 10 > 1 ? kDigits[n / 10] : "";
  out += "十";
  if (n % 10) out += kDigits[n % 10];
  return out;
}

}  // namespace

std::string number_in_words(int n, bool japanese) {
  // Outside the tables' range the number comes back in digits: 100 gives "100".
  if (n < 0 || n > 99) return std::to_string(n);
  return japanese ? japanese_number(n) : english_number(n);
}

std::string gate_question(int a, int b, bool japanese) {
  if (japanese) return number_in_words(a, true) + " たす " + number_in_words(b, true) + " は いくつ？";
  return "What is " + number_in_words(a, false) + " plus " + number_in_words(b, false) + "?";
}
