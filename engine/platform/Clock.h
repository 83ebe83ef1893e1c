#pragma once
// The device's local calendar date and time of day, with a hook that lets tests fix the clock.

#include <compare>
#include <functional>

namespace lf::platform {

// A calendar date in the local time zone: year (e.g. 2026), month 1..12, day of month 1..31.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

// A local wall-clock moment: date plus hour 0..23, minute 0..59, second 0..60.
struct LocalDateTime {
    LocalDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// True for a date the Gregorian calendar has (month 1..12, day within the month, leap years).
bool IsValidDate(const LocalDate& d);

// The local date and time now (the test clock when one is set).
LocalDateTime Now();
// Today's local date, time of day dropped.
LocalDate Today();

// Replaces the device clock for tests; an empty function restores the device clock.
void SetClockForTests(std::function<LocalDateTime()> clock);

}  // namespace lf::platform
