// Alert sounds, the "More" / "Any Key" tag, the start-up banner and the closing effect.
#pragma once

#include <cstdint>

void SweepTone(int16_t startHz, int16_t stopHz, int16_t stepHz, int16_t toneMs, int16_t repeats,
               int16_t pauseMs);
void Beep(int kind);
void DrawKeyTag(bool anyKey, int column, int row, uint8_t bracketColour, uint8_t background);
void ShowBanner();
void ClosingEffect(uint8_t attribute);
