// Packed DOS date-time: date in the high word (year-1980, month, day), time in the low
// word (hours, minutes, seconds / 2), in local time.
#include <ctime>

#include "host/dos.h"

namespace {

constexpr uint32_t EarliestStamp = (0u << 25) | (1u << 21) | (1u << 16);  // 1980-01-01 00:00:00
constexpr uint32_t LatestStamp =
    (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;  // 2107-12-31 23:59:58

// How far local time is ahead of UTC over one hour of UTC, when it is the same at both
// ends of it: time-zone rules never change it twice within an hour.
struct HourOffset {
    int64_t hour;  // UTC seconds / 3600, rounded down; INT64_MIN for an empty slot
    int64_t offset;
    bool steady;
};

// Days since 1970-01-01 to the proleptic Gregorian calendar.
void CivilDate(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

uint32_t Pack(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980) return EarliestStamp;
    if (year > 2107) return LatestStamp;
    uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) | (static_cast<uint32_t>(month) << 5) |
                    static_cast<uint32_t>(day);
    uint32_t time = (static_cast<uint32_t>(hour) << 11) | (static_cast<uint32_t>(minute) << 5) |
                    static_cast<uint32_t>(second / 2);
    return (date << 16) | time;
}

// The proleptic Gregorian calendar to days since 1970-01-01.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

uint32_t PackByLibrary(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local{};
    if (localtime_r(&t, &local) == nullptr) return unixSeconds < 0 ? EarliestStamp : LatestStamp;
    return Pack(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// Local time minus UTC at one instant, from the calendar fields the C library gives, so
// that zones counting leap seconds come out right too.
bool LocalOffset(int64_t unixSeconds, int64_t& offset) {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local{};
    if (localtime_r(&t, &local) == nullptr) return false;
    int64_t days = DaysFromCivil(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday);
    offset = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec - unixSeconds;
    return true;
}

// A directory's files share a few hours of modification: while a side is read, each
// hour's offset is asked of the C library once and the calendar is reckoned here. The C
// library takes a lock and looks through the zone's rules on every call, and both sides
// are read at once. Outside a reading every call asks it afresh, so a changed TZ counts.
thread_local HourOffset hours[256];
thread_local bool keepOffsets = false;

}  // namespace

void KeepLocalOffsets(bool keep) {
    for (HourOffset& h : hours) h.hour = INT64_MIN;
    keepOffsets = keep;
}

uint32_t PackDosStamp(int64_t unixSeconds) {
    if (!keepOffsets) return PackByLibrary(unixSeconds);
    int64_t hour = unixSeconds >= 0 ? unixSeconds / 3600 : -((-unixSeconds + 3599) / 3600);
    // Hours mixed before they pick a slot: files made at the same time of day on many days
    // are 24 hours apart, and would meet in a few slots only if hour % 256 chose them.
    HourOffset& slot = hours[(static_cast<uint64_t>(hour) * 0x9E3779B97F4A7C15u) >> 56];
    if (slot.hour != hour) {
        int64_t first = 0, last = 0;
        bool known = LocalOffset(hour * 3600, first) && LocalOffset(hour * 3600 + 3599, last);
        slot = HourOffset{hour, first, known && first == last};
    }
    if (!slot.steady) return PackByLibrary(unixSeconds);
    int64_t local = unixSeconds + slot.offset;
    int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    int64_t second = local - days * 86400;
    int year = 0, month = 0, day = 0;
    CivilDate(days, year, month, day);
    return Pack(year, month, day, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60));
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
