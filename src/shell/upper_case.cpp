/*
 * Upper-cases only the ASCII letters a to z in place; every other byte stays.
 */
#include "shell/command_line.h"

void UpperCaseInPlace(Text& text) {
    for (int k = 0; k < text.length; ++k) {
        unsigned char c = static_cast<unsigned char>(text.chars[k]);
        if (c >= 0x61 && c <= 0x7A) text.chars[k] = static_cast<char>(c - 0x20);
    }
}
