/*
 * Holds the text of an entry field and funnels edits through Replace, which filters typed
 * characters with Accepts and stores the result through SetText. SetText raises the change event,
 * while the limit and the silent setter do not.
 */
#include "engine/input_field.h"

#include <algorithm>
#include <cctype>

namespace bloomlet::engine {

void InputField::SetCharacterLimit(std::size_t limit) {
  characterLimit_ = limit;
  if (limit > 0 && text_.size() > limit) {
    text_.resize(limit);
  }
}

void InputField::SetText(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  // Compared after fitting: with a limit of 3 and "abc" stored, setting "abcd" raises nothing.
  if (text_ != before) {
    onValueChanged(text_);
  }
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ =
      characterLimit_ > 0 && text.size() > characterLimit_ ? text.substr(0, characterLimit_) : text;
}

bool InputField::Accepts(char c, const std::string& sofar) const {
  // The cctype functions are undefined for negative values, which a plain char may hold.
  const auto u = static_cast<unsigned char>(c);
  switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Password:
      return c != '\n' && c != '\r';
    case ContentType::IntegerNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty());
    case ContentType::DecimalNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty()) ||
             (c == '.' && sofar.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return std::isalnum(u);
    case ContentType::Pin:
      return std::isdigit(u);
  }
  return false;
}

bool InputField::Type(const std::string& typed) {
  return Replace(text_.size(), 0, typed).has_value();
}

std::optional<std::size_t> InputField::Replace(std::size_t from, std::size_t count,
                                               const std::string& typed) {
  if (!IsInteractable()) {
    return std::nullopt;
  }
  from = std::min(from, text_.size());
  // `from` is clamped first, so this subtraction cannot wrap.
  count = std::min(count, text_.size() - from);
  const std::string tail = text_.substr(from + count);
  std::string next = text_.substr(0, from);
  for (const char c : typed) {
    // The kept tail counts towards the limit. With a limit of 5, typing "xy" at 1 in "abcd" gives
    // "axbcd" and returns 2.
    if (characterLimit_ > 0 && next.size() + tail.size() >= characterLimit_) {
      break;
    }
    if (Accepts(c, next)) {
      next += c;
    }
  }
  const std::size_t caret = next.size();
  SetText(next + tail);
  // A change handler may have shortened the text, so the caret is clamped again.
  return std::min(caret, text_.size());
}

void InputField::EndEdit() {
  onEndEdit(text_);
}

}  // namespace bloomlet::engine
