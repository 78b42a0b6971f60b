#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bloomlet::data {

// Reads `text` as an optionally signed whole number that fits 32 bits
// ("007" → 7, "-12" → -12). Surrounding blanks are allowed; nothing else is.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// Reads `text` as a decimal number: sign, digits with an optional fraction
// and an optional exponent ("1.5", ".5", "1e3"). Surrounding blanks are
// allowed; thousands separators, infinities and NaN are not, and a value
// outside the float range is not a number.
std::optional<float> ParseDecimalNumber(std::string_view text);

// One cleaned field of a table. The cleaned text becomes a signed 32-bit
// integer when it reads as a whole number, else a 32-bit float when it reads
// as a decimal number, else it stays text. The cleaned text is kept in every
// case, so text columns read what the author wrote.
class CSVValue {
 public:
  enum class Kind { Integer, Float, Text };

  CSVValue() = default;
  static CSVValue FromCleanText(std::string text);

  Kind kind() const { return kind_; }
  bool IsInteger() const { return kind_ == Kind::Integer; }
  bool IsFloat() const { return kind_ == Kind::Float; }
  bool IsText() const { return kind_ == Kind::Text; }

  // The integer or float value; 0 for text.
  int32_t integer() const { return integer_; }
  float real() const { return real_; }
  const std::string& text() const { return text_; }

  // The value as a whole number: an integer, or a float without fraction.
  std::optional<int64_t> ToWhole() const;
  // The value as a number: an integer or a float.
  std::optional<float> ToNumber() const;

 private:
  Kind kind_ = Kind::Text;
  int32_t integer_ = 0;
  float real_ = 0.0F;
  std::string text_;
};

}  // namespace bloomlet::data
