// The screen builder: turns the screens of one build into the library bytes the program
// carries, checks them by decoding them again, and writes them out as a C++ source file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/builder/screen_source.h"

namespace screenbuilder {

using screensource::ScreenImage;

inline constexpr int DirectoryOffset = 46;
inline constexpr int DirectoryCapacity = 1500;  // 100 entries
inline constexpr int EntrySize = 15;
inline constexpr int RecordHeaderSize = 12;
inline constexpr int FullScreenCells = 1920;

// The record of one screen: the 12-byte header and the run-length cell stream.
std::vector<uint8_t> EncodeRecord(const ScreenImage& screen);

// The whole library: header, sorted directory, records. Throws std::runtime_error when the
// screens cannot form a library (names, count, size).
std::vector<uint8_t> BuildLibrary(const std::vector<ScreenImage>& screens, const std::string& stamp);

// Reads the library back as the program will and compares every screen with its source;
// throws std::runtime_error naming the first difference or broken rule.
void CheckLibrary(const std::vector<uint8_t>& library, const std::vector<ScreenImage>& screens,
                  const std::string& stamp);

// The generated C++ source that defines BuiltInLibrary.
std::string LibrarySource(const std::vector<uint8_t>& library, const std::string& build);

// 8-byte directory key of a name: upper case as written, filled with spaces.
std::string PaddedName(const std::string& name);
int ReadBcd3(const uint8_t* bytes);

}  // namespace screenbuilder
