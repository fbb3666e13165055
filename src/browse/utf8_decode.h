// Reading UTF-8 a character at a time, for text that is shown on the page: host names
// and the lines of a viewed file.
#pragma once

#include <cstdint>

// The character that starts at bytes[i] (0-based, i < length), or -1 when that byte does
// not start a well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a value past 10FFFFh, or a sequence cut short); i moves past what was taken,
// which for -1 is that one byte.
int32_t NextCodePoint(const char* bytes, int length, int& i);
