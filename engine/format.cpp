/*
 * Turns numbers, times and patterns into text without using the locale for grouping or month
 * names. The floating-point formatters share one path: the value is rounded half to even, printed
 * as digits without a sign, and then given its sign, commas and fraction. The time and text
 * formatters scan their pattern once from left to right, replacing what they recognise and copying
 * the rest.
 */
#include "engine/format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bloomlet::engine {

namespace {

// Puts a comma after a digit when the number of digits still to come is a multiple of three: in
// "1234567" six follow the 1 and three follow the 4, giving "1,234,567".
std::string Group(std::string digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) {
      out += ',';
    }
  }
  return out;
}

// Digits of |value| rounded to `decimals` places: integer part, fraction.
std::pair<std::string, std::string> Digits(double value, int decimals) {
  decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
  const double rounded = std::fabs(RoundHalfEven(value, decimals));
  // Room for the largest double, which has 309 integer digits, plus the point and 15 decimals.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text(buffer);
  const auto dot = text.find('.');
  if (dot == std::string::npos) {
    return {text, {}};
  }
  return {text.substr(0, dot), text.substr(dot + 1)};
}

bool Negative(double value, int decimals) {
  // The sign is dropped when the rounded value is zero, so -0.4 with no decimals prints "0", not
  // "-0".
  return std::signbit(value) && RoundHalfEven(value, decimals) != 0;
}

}  // namespace

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) {
    return value;
  }
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // If scaling overflows, the value is so large that it has no fraction left to round.
  if (!std::isfinite(scaled)) {
    return value;
  }
  // nearbyint follows the thread's rounding mode, so ties to even is set for the call and the
  // caller's mode is put back. For example, 0.125 to 2 places scales to 12.5, rounds to 12 and
  // gives 0.12.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(scaled);
  std::fesetround(mode);
  return r / scale;
}

std::string FormatGrouped(std::int64_t value) {
  const bool negative = value < 0;
  // Negating the lowest int64 would overflow, so one is added before the negation and again after
  // it in unsigned arithmetic: -5 goes through 4 to 5.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  std::string out = negative ? "-" : "";
  out += Group(std::to_string(magnitude));
  return out;
}

std::string FormatGrouped(double value, int decimals) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  }
  const auto [whole, fraction] = Digits(value, decimals);
  std::string out = Negative(value, decimals) ? "-" : "";
  out += Group(whole);
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  return out;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  }
  const auto [whole, fraction] = Digits(value, decimals);
  std::string out = Negative(value, decimals) ? "-" : "";
  out += whole;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  return out;
}

std::string FormatLocalTime(std::int64_t unixSeconds, std::string_view pattern) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // A time that cannot be converted gives an empty string.
  if (::localtime_r(&t, &tm) == nullptr) {
    return {};
  }
  const auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return std::string(b);
  };
  std::string out;
  std::size_t i = 0;
  const auto starts = [&](std::string_view token) {
    return pattern.substr(i, token.size()) == token;
  };
  // Longer tokens must be tried first: if MM came before MMM, "MMM" would give a month number and
  // a stray M.
  while (i < pattern.size()) {
    if (starts("yyyy")) {
      char b[16];
      std::snprintf(b, sizeof b, "%04d", tm.tm_year + 1900);
      out += b;
      i += 4;
    } else if (starts("MMM")) {
      out += kMonths[tm.tm_mon];
      i += 3;
    } else if (starts("MM")) {
      out += two(tm.tm_mon + 1);
      i += 2;
    } else if (starts("dd")) {
      out += two(tm.tm_mday);
      i += 2;
    } else if (starts("HH")) {
      out += two(tm.tm_hour);
      i += 2;
    } else if (starts("mm")) {
      out += two(tm.tm_min);
      i += 2;
    } else if (starts("ss")) {
      out += two(tm.tm_sec);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string FormatLocalTime(Clock::WallTime time, std::string_view pattern) {
  // Rounds down rather than towards zero, so half a second before the epoch is second -1, not 0.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
  return FormatLocalTime(static_cast<std::int64_t>(seconds), pattern);
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      // Empty braces hold no index and are copied as they are.
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
          // For non-digits or long runs this number is meaningless, but the test below rejects it
          // before it is used as an index.
          index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
        }
        // The distance limit allows at most three digits. An index beyond the arguments leaves the
        // placeholder in the text.
        if (digits && close - i <= 4 && index < args.size()) {
          out += args[index];
          // Scanning resumes after the brace, so braces inside an inserted argument are not
          // expanded.
          i = close + 1;
          continue;
        }
      }
    }
    // Only this one character is copied, so a placeholder right behind a stray brace is still
    // found: "{{0}" with "a" gives "{a".
    out += pattern[i++];
  }
  return out;
}

}  // namespace bloomlet::engine
