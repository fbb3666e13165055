// Dates, times and small numbers of the file lists, from a packed DOS date-time.
#pragma once

#include <cstdint>

#include "host/text.h"

// Decimal, no leading zeros; a value below 10 gets pad in front.
Text PadNumber(uint16_t value, char pad);
// " 2-11-89": month padded with a space, day and two-digit year with "0"; 8 characters.
Text FormatFileDate(uint32_t stamp);
// " 1:38pm": 12-hour clock padded with a space, minute with "0"; 7 characters.
Text FormatFileTime(uint32_t stamp);
