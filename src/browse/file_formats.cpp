/*
 * Formats packed DOS date-time stamps for the file lists, padding each small number with
 * PadNumber.
 */
#include "browse/file_formats.h"

Text PadNumber(uint16_t value, char pad) {
    Text text{};
    if (value < 10) AppendChar(text, pad);
    AppendText(text, IntegerText(value));
    return text;
}

Text FormatFileDate(uint32_t stamp) {
    uint16_t date = static_cast<uint16_t>(stamp >> 16);
    // The high word is the date: bits 9 up count years from 1980, bits 5-8 the month, bits 0-4 the
    // day; e.g. 0x1362 gives 1989, month 11, day 2, " 2-11-89".
    uint16_t year = static_cast<uint16_t>(1980 + (date >> 9));
    uint16_t month = static_cast<uint16_t>((date >> 5) & 0x0F);
    uint16_t day = static_cast<uint16_t>(date & 0x1F);
    Text text = PadNumber(month, ' ');
    AppendChar(text, '-');
    AppendText(text, PadNumber(day, '0'));
    AppendChar(text, '-');
    AppendText(text, PadNumber(static_cast<uint16_t>(year % 100), '0'));
    return text;
}

Text FormatFileTime(uint32_t stamp) {
    uint16_t time = static_cast<uint16_t>(stamp & 0xFFFF);
    uint16_t hour = static_cast<uint16_t>(time >> 11);
    uint16_t minute = static_cast<uint16_t>((time >> 5) & 0x3F);
    // Hours 0 and 12 both show as 12; hour 13 shows as 1 with pm, hour 0 as 12 with am.
    uint16_t clockHour = static_cast<uint16_t>(hour % 12 == 0 ? 12 : hour % 12);
    Text text = PadNumber(clockHour, ' ');
    AppendChar(text, ':');
    AppendText(text, PadNumber(minute, '0'));
    AppendChars(text, hour < 12 ? "am" : "pm");
    return text;
}
