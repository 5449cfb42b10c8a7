#pragma once

#include <string>

// Numbers from 0 to 99 written in words, for the parental gate's sum: "twenty-four", "二十四".
std::string number_in_words(int n, bool japanese);

// The gate's question: "What is twenty-four plus seven?", "二十四 たす 七 は いくつ？".
std::string gate_question(int a, int b, bool japanese);
