#pragma once

#include <cstdlib>
#include <ctime>

namespace support {

/// Puts the process into a time zone with daylight saving: UTC+1, and UTC+2 from 30 March to 26 October in
/// 2025.
inline void moveToBerlin() {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

/// The Unix time of an instant in UTC.
inline double utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return static_cast<double>(timegm(&calendar));
}

} // namespace support
