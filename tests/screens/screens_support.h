// Helpers shared by the screen library tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/console.h"
#include "host/cp437.h"
#include "screens/builder/screen_source.h"
#include "shell/build.h"

// This test build's screens as the sources describe them.
inline screensource::Build ThisBuild() {
    return MonoBuild ? screensource::Build::Mono : screensource::Build::Colour;
}

inline std::string ScreenSourceDirectory() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src" / "screens" / "data")
        .string();
}

// UTF-8 text of code page 437 glyphs as the bytes the page holds.
inline std::string Cp437(const std::string& utf8) {
    std::string bytes;
    for (char32_t glyph : screensource::detail::DecodeUtf8(utf8, {"test", 0})) {
        const int code = Cp437FromUnicode(glyph);
        bytes.push_back(static_cast<char>(code < 0 ? '?' : code));
    }
    return bytes;
}

// Fills the page with a cell no screen contains, so untouched cells can be told apart.
inline constexpr uint8_t SentinelChar = 0xB1;  // ▒
inline constexpr uint8_t SentinelAttr = 0x5A;
inline void FillPageWithSentinel() {
    for (int k = 0; k < PageColumns * PageRows; ++k) {
        Page[2 * k] = SentinelChar;
        Page[2 * k + 1] = SentinelAttr;
    }
}
inline bool IsSentinel(int column, int row) {
    const int k = (row - 1) * PageColumns + (column - 1);
    return Page[2 * k] == SentinelChar && Page[2 * k + 1] == SentinelAttr;
}
