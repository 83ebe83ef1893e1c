// Local time through localtime_r; tests may substitute their own clock.
#include "engine/platform/Clock.h"

#include <ctime>
#include <utility>

namespace lf::platform {
namespace {
// Supplies the local time, from the device or from a substitute function, and checks calendar
// dates. An empty substitute stands for the device clock, and Today() follows whichever source
// Now() picks.
std::function<LocalDateTime()>& TestClock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

bool IsValidDate(const LocalDate& d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    // February 2000 gets 28 + 1 = 29 days through the 400 rule; February 1900 keeps 28.
    const int days = kDays[d.month - 1] + (d.month == 2 && IsLeapYear(d.year) ? 1 : 0);
    return d.day <= days;
}

LocalDateTime Now() {
    if (TestClock()) return TestClock()();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDate Today() { return Now().date; }

void SetClockForTests(std::function<LocalDateTime()> clock) { TestClock() = std::move(clock); }

}  // namespace lf::platform
