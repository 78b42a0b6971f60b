#pragma once

// Number, date and text formatting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"

namespace bloomlet::engine {

// `value` rounded to `decimals` places, ties to even.
double RoundHalfEven(double value, int decimals);

// "#,##0" and its relatives: thousands separated by ',', `decimals` places
// after '.', ties to even (1234567 -> "1,234,567"; -1234.5 -> "-1,234").
std::string FormatGrouped(std::int64_t value);
std::string FormatGrouped(double value, int decimals = 0);
// Fixed point without grouping, ties to even (59.95 -> "60.0" with 1 place).
std::string FormatFixed(double value, int decimals);

// Local date and time by a pattern of yyyy, MM, MMM (Jan..Dec), dd, HH, mm
// and ss; other characters are copied ("dd MMM yyyy - HH:mm:ss",
// "MM/dd/yyyy HH:mm:ss").
std::string FormatLocalTime(std::int64_t unixSeconds, std::string_view pattern);
std::string FormatLocalTime(Clock::WallTime time, std::string_view pattern);

// Replaces {0}, {1}, ... by the arguments; other braces are copied.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace bloomlet::engine
