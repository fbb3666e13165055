// Packed DOS date-time: date in the high word (year-1980, month, day), time in the low
// word (hours, minutes, seconds / 2), in local time.
#include <ctime>

#include "host/dos.h"

namespace {

constexpr uint32_t EarliestStamp = (0u << 25) | (1u << 21) | (1u << 16);  // 1980-01-01 00:00:00
constexpr uint32_t LatestStamp =
    (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;  // 2107-12-31 23:59:58

}  // namespace

uint32_t PackDosStamp(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local{};
    if (localtime_r(&t, &local) == nullptr) return unixSeconds < 0 ? EarliestStamp : LatestStamp;
    int year = local.tm_year + 1900;
    if (year < 1980) return EarliestStamp;
    if (year > 2107) return LatestStamp;
    uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) |
                    (static_cast<uint32_t>(local.tm_mon + 1) << 5) | static_cast<uint32_t>(local.tm_mday);
    uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                    (static_cast<uint32_t>(local.tm_min) << 5) | static_cast<uint32_t>(local.tm_sec / 2);
    return (date << 16) | time;
}

int64_t UnpackDosStamp(uint32_t stamp) {
    struct tm local{};
    local.tm_year = static_cast<int>((stamp >> 25) & 0x7F) + 80;
    local.tm_mon = static_cast<int>((stamp >> 21) & 0x0F) - 1;
    local.tm_mday = static_cast<int>((stamp >> 16) & 0x1F);
    local.tm_hour = static_cast<int>((stamp >> 11) & 0x1F);
    local.tm_min = static_cast<int>((stamp >> 5) & 0x3F);
    local.tm_sec = static_cast<int>(stamp & 0x1F) * 2;
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}
