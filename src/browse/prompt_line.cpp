/*
 * Builds and draws the prompt of row 24, centred between columns 2 and 78, or blanks that row.
 */
#include "browse/category_menu.h"
#include "screen/direct_output.h"

namespace {

// The Enter-key sign that starts the menu prompts: a left triangle, a line and a corner.
constexpr const char* EnterSign = "\x11\xC4\xD9";

Text PromptText(int number) {
    Text text = MakeText("");
    // Prompts 1 to 5 open with the Enter sign; 6 and 7 go without it.
    if (number >= 1 && number <= 5) AppendChars(text, EnterSign);
    switch (number) {
        case 1: AppendChars(text, " to SHOW"); break;
        case 2: AppendChars(text, " to DELETE"); break;
        case 3: AppendChars(text, " to COPY"); break;
        case 4: AppendChars(text, " to MOVE"); break;
        case 5:
            AppendChars(text, " to Choose New Paths or Change Disks,  ARROWS to Move Cursor, ");
            AppendChars(text, " Q to QUIT");
            break;
        case 6: AppendChars(text, "F1 to VIEW This File,  <ESC> to ABORT"); break;
        case 7: AppendChars(text, "Press <ESC> to ABORT Operation"); break;
        default: break;
    }
    // The four file actions share this tail, so prompt 3 reads the sign, " to COPY Files in this
    // Category,  ARROWS to Move Cursor,  Q to QUIT".
    if (number >= 1 && number <= 4) {
        AppendChars(text, " Files in this Category,  ARROWS to Move Cursor,  Q to QUIT");
    }
    return text;
}

}  // namespace

void ShowPromptLine(int number) {
    if (number >= 1 && number <= 7) {
        WriteCentred(PromptText(number), 2, 24, 78, PromptLineAttribute, PromptLineAttribute);
    } else {
        ClearBox(2, 24, 79, 24, PromptLineAttribute);
    }
}
