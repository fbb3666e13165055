// The counted string every part of the program passes around: a length byte and up to
// 255 characters of code page 437. Anything longer is cut at 255 by the routines here,
// exactly as the fixed-size strings of the original runtime did; callers that must not
// lose characters check the length first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int MaxTextLength = 255;

struct Text {
    uint8_t length;
    char chars[MaxTextLength];
};

Text MakeText(const char* s);                     // a C string, cut at 255
Text MakeTextN(const char* s, std::size_t n);      // n bytes, cut at 255
Text CharText(char c, int count = 1);              // count copies of c (0..255)
void AppendText(Text& t, const Text& more);        // cut at 255
void AppendChars(Text& t, const char* s);          // cut at 255
void AppendChar(Text& t, char c);                  // dropped when t is full
Text CopyText(const Text& t, int start, int count); // 1-based substring, clipped to t
void DeleteChars(Text& t, int start, int count);   // 1-based, clipped to t
void InsertChar(Text& t, int position, char c);    // before position (1-based); last char lost when full
bool TextEquals(const Text& a, const Text& b);
bool TextEqualsChars(const Text& a, const char* s);
int CompareTextBytes(const Text& a, const Text& b); // byte order as unsigned, shorter prefix first: <0, 0, >0
char TextChar(const Text& t, int position);        // 1-based; 0 outside the text
Text IntegerText(int64_t value);                   // plain decimal, leading minus when negative

// The host boundary speaks std::string; nothing else in the program needs these.
std::string TextToString(const Text& t);
Text StringToText(const std::string& s);           // cut at 255
