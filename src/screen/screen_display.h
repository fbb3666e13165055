// Finding a screen of the built-in library by name and drawing it onto the page.
#pragma once

#include <cstdint>

#include "host/text.h"

struct DisplayState {
    bool snowCheck;    // never true on a terminal: there is no retrace to wait for
    bool screenShown;  // the last ShowScreen found and drew its screen
};
extern DisplayState displayState;

// The library this build carries (colour or monochrome, chosen by the build).
extern const uint8_t* const BuiltInLibrary;

void InitScreenDisplay();
void ShowScreen(const uint8_t* library, const Text& name);
void ShowScreen(const uint8_t* library, const char* name);
void DrawScreenRecord(const uint8_t* record);
void CopyCells(const uint8_t* source, int pagePosition, int count);  // pagePosition: 0-based cell index
