/*
 * Decodes one UTF-8 character at bytes[i]. Every rejection moves i by exactly one byte, so a
 * caller walking a line never stalls and resumes at the next byte.
 */
#include "browse/utf8_decode.h"

int32_t NextCodePoint(const char* bytes, int length, int& i) {
    const auto byte = [&](int k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t lead = byte(i);
    int extra = 0;
    int32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++i;
        return -1;
    }
    // The last byte this sequence needs is bytes[i + extra], so it must lie below length.
    if (i + extra >= length) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    const int32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    // Example: E0 80 80 decodes to 0, which is below 0x800, so it is rejected as an overlong form.
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += extra + 1;
    return value;
}
