// The one place the two builds differ in code: which of a pair of attribute values is
// used. KELVARIN_MONO is set by the build (0 colour, 1 monochrome).
#pragma once

#include <cstdint>

#ifndef KELVARIN_MONO
#error "KELVARIN_MONO must be defined by the build"
#endif

inline constexpr bool MonoBuild = KELVARIN_MONO != 0;

// An attribute given as its colour-build and monochrome-build values.
constexpr uint8_t Pick(uint8_t colour, uint8_t mono) { return MonoBuild ? mono : colour; }

// The name the program is run by, for messages on the normal screen.
constexpr const char* ProgramCommandName() { return MonoBuild ? "kelvarin-mono" : "kelvarin"; }
