#pragma once

#include <string>

// Small numbers written in words, for the parental gate's sum: "seven", "七".
std::string number_in_words(int n, bool japanese);

// The gate's question: "What is seven plus five?", "七 たす 五 は いくつ？".
std::string gate_question(int a, int b, bool japanese);
