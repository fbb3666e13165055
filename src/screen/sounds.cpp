#include "screen/sounds.h"

#include "host/console.h"

namespace {

void PlayTone(int hertz, int toneMs) {
    StartTone(hertz);
    WaitMilliseconds(toneMs);
    StopTone();
}

}  // namespace

void SweepTone(int16_t startHz, int16_t stopHz, int16_t stepHz, int16_t toneMs, int16_t repeats,
               int16_t pauseMs) {
    const bool goingDown = startHz > stopHz;
    for (int sweep = 1; sweep <= repeats; ++sweep) {
        int f = startHz;
        PlayTone(f, toneMs);
        // The tone that steps past stop is still played: a rising sweep always ends above
        // its stop value, a falling one below it.
        int left;
        do {
            f = goingDown ? f - stepHz : f + stepHz;
            PlayTone(f, toneMs);
            left = goingDown ? f - stopHz : stopHz - f;
        } while (left >= 0);
        WaitMilliseconds(pauseMs);
    }
}

void Beep(int kind) {
    switch (kind) {
        case 1:  // the error box, when it shows its message or asks for retry
            SweepTone(2000, 2600, 8, 2, 2, 50);
            break;
        case 2:  // an operation was aborted
            SweepTone(1000, 2000, 500, 2, 50, 0);
            break;
        case 3:  // the console's own bell
            WriteAtCursor(MakeText("\x07"));
            break;
        case 4:  // no room for a file, or a category without files
            SweepTone(4000, 1000, 150, 3, 3, 50);
            break;
        default:
            break;
    }
}
