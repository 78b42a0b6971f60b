/*
 * Turns the cleaned text of one field into a typed value. FromCleanText tries the whole-number
 * reading first, then the decimal one, and leaves the value as text when both refuse. Both parsers
 * trim blanks and check the complete text by hand before they accept it, so a trailing character
 * makes the reading fail instead of being dropped. ToWhole and ToNumber only switch on the stored
 * kind and parse nothing again.
 */
#include "data/csv_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bloomlet::data {
namespace {

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Length of the run of digits at the start of `text`.
std::size_t DigitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) {
    ++n;
  }
  return n;
}

// True when `text` is sign? (digits [. digits?] | . digits) ([eE] sign? digits)?.
bool IsDecimalSyntax(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  // Either side of the point may lack digits, so "5." and ".5" pass, but a lone "." or sign has
  // none on both sides and is refused.
  const std::size_t whole = DigitRun(text.substr(i));
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = DigitRun(text.substr(i));
    i += fraction;
  }
  if (whole == 0 && fraction == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    const std::size_t exponent = DigitRun(text.substr(i));
    if (exponent == 0) {
      return false;
    }
    i += exponent;
  }
  return i == text.size();
}

}  // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || DigitRun(text) != text.size()) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
    // The limit is one above the int32_t maximum because the sign is applied later: 2147483648 is
    // valid with a minus and refused by the range check below without one. Leaving inside the loop
    // also keeps a long digit string from overflowing the 64-bit value.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
      return std::nullopt;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<float> ParseDecimalNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!IsDecimalSyntax(text)) {
    return std::nullopt;
  }
  // The syntax check has required at least one digit, so the text cannot be empty here.
  if (text.front() == '+') {
    text.remove_prefix(1);  // from_chars takes no plus sign
  }
  float value = 0.0F;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

CSVValue CSVValue::FromCleanText(std::string text) {
  CSVValue value;
  // The order matters: whole numbers also have decimal syntax, so trying the float first would
  // leave no integers. "12" becomes an Integer, while "1e3" and 2147483648, too large for 32 bits,
  // become Floats.
  if (const auto whole = ParseWholeNumber(text)) {
    value.kind_ = Kind::Integer;
    value.integer_ = *whole;
  } else if (const auto real = ParseDecimalNumber(text)) {
    value.kind_ = Kind::Float;
    value.real_ = *real;
  }
  value.text_ = std::move(text);
  return value;
}

std::optional<int64_t> CSVValue::ToWhole() const {
  switch (kind_) {
    case Kind::Integer:
      return integer_;
    case Kind::Float:
      // The bound stays below the int64_t limit of about 9.22e18, since casting a float outside
      // that range is undefined. 2.0 gives 2; 2.5 gives nothing.
      if (std::trunc(real_) == real_ && std::fabs(real_) < 9.0e18F) {
        return static_cast<int64_t>(real_);
      }
      return std::nullopt;
    case Kind::Text:
      break;
  }
  return std::nullopt;
}

std::optional<float> CSVValue::ToNumber() const {
  switch (kind_) {
    case Kind::Integer:
      return static_cast<float>(integer_);
    case Kind::Float:
      return real_;
    case Kind::Text:
      break;
  }
  return std::nullopt;
}

}  // namespace bloomlet::data
