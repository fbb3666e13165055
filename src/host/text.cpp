/*
 * Builds and edits Text values byte by byte; every routine clips to MaxTextLength, so none writes
 * past chars, and 1-based positions outside the text are clipped or ignored rather than failing.
 */
#include "host/text.h"

#include <algorithm>
#include <cstring>

Text MakeTextN(const char* s, std::size_t n) {
    Text t{};
    std::size_t take = std::min<std::size_t>(n, MaxTextLength);
    // With n = 0 nothing is copied, so s is not read.
    if (take > 0) std::memcpy(t.chars, s, take);
    t.length = static_cast<uint8_t>(take);
    return t;
}

Text MakeText(const char* s) { return MakeTextN(s, std::strlen(s)); }

Text CharText(char c, int count) {
    Text t{};
    // A count of 300 gives 255 copies; a negative count gives an empty text.
    int n = std::clamp(count, 0, MaxTextLength);
    std::memset(t.chars, static_cast<unsigned char>(c), static_cast<std::size_t>(n));
    t.length = static_cast<uint8_t>(n);
    return t;
}

void AppendChar(Text& t, char c) {
    if (t.length < MaxTextLength) t.chars[t.length++] = c;
}

void AppendText(Text& t, const Text& more) {
    for (int i = 0; i < more.length; ++i) AppendChar(t, more.chars[i]);
}

void AppendChars(Text& t, const char* s) {
    for (; *s != '\0'; ++s) AppendChar(t, *s);
}

Text CopyText(const Text& t, int start, int count) {
    if (start < 1) start = 1;
    if (start > t.length || count <= 0) return Text{};
    // "ABCDE", start 4, count 10: n = min(10, 2) = 2, giving "DE".
    int n = std::min(count, t.length - start + 1);
    return MakeTextN(t.chars + start - 1, static_cast<std::size_t>(n));
}

void DeleteChars(Text& t, int start, int count) {
    if (start < 1 || start > t.length || count <= 0) return;
    int n = std::min(count, t.length - start + 1);
    // The tail after the deleted run moves down: "ABCDE", start 2, count 2 moves "DE" to position
    // 2, leaving "ADE".
    std::memmove(t.chars + start - 1, t.chars + start - 1 + n,
                 static_cast<std::size_t>(t.length - (start - 1) - n));
    t.length = static_cast<uint8_t>(t.length - n);
}

void InsertChar(Text& t, int position, char c) {
    if (position < 1) position = 1;
    if (position > t.length + 1) position = t.length + 1;
    // Only a full text appended at 256 reaches here; the character is dropped.
    if (position > MaxTextLength) return;
    // On a full text keep is 254, so the shift drops the last character to make room.
    int keep = std::min<int>(t.length, MaxTextLength - 1);
    std::memmove(t.chars + position, t.chars + position - 1,
                 static_cast<std::size_t>(std::max(0, keep - (position - 1))));
    t.chars[position - 1] = c;
    t.length = static_cast<uint8_t>(keep + 1);
}

bool TextEquals(const Text& a, const Text& b) {
    return a.length == b.length && std::memcmp(a.chars, b.chars, a.length) == 0;
}

bool TextEqualsChars(const Text& a, const char* s) {
    std::size_t n = std::strlen(s);
    return n == a.length && std::memcmp(a.chars, s, n) == 0;
}

int CompareTextBytes(const Text& a, const Text& b) {
    int n = std::min(a.length, b.length);
    // memcmp orders bytes as unsigned; on an equal prefix the shorter text sorts first.
    int c = std::memcmp(a.chars, b.chars, static_cast<std::size_t>(n));
    if (c != 0) return c;
    return static_cast<int>(a.length) - static_cast<int>(b.length);
}

char TextChar(const Text& t, int position) {
    if (position < 1 || position > t.length) return 0;
    return t.chars[position - 1];
}

Text IntegerText(int64_t value) { return StringToText(std::to_string(value)); }

std::string TextToString(const Text& t) { return std::string(t.chars, t.length); }

Text StringToText(const std::string& s) { return MakeTextN(s.data(), s.size()); }
