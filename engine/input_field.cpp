/*
 * Filters typed characters by content type, fits text to the byte limit and raises the change and
 * end events. Type builds the whole new text first and passes it to SetText, so one call raises
 * onValueChanged at most once.
 */
#include "engine/input_field.h"

#include <cctype>

namespace bloomlet::engine {

void InputField::SetCharacterLimit(std::size_t limit) {
  characterLimit_ = limit;
  if (limit > 0 && text_.size() > limit) {
    text_.resize(limit);
  }
}

void InputField::SetText(const std::string& text) {
  // Compared after fitting: with limit 3 and text "abc", setting "abcd" raises nothing.
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) {
    onValueChanged(text_);
  }
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ =
      characterLimit_ > 0 && text.size() > characterLimit_ ? text.substr(0, characterLimit_) : text;
}

bool InputField::Accepts(char c, const std::string& sofar) const {
  // The cctype functions are undefined for negative char values.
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
  if (!IsInteractable()) {
    return false;
  }
  std::string next = text_;
  for (const char c : typed) {
    if (characterLimit_ > 0 && next.size() >= characterLimit_) {
      break;
    }
    // Judged against the text built so far: a DecimalNumber field that is empty turns "1-2.3.4"
    // into "12.34".
    if (Accepts(c, next)) {
      next += c;
    }
  }
  SetText(next);
  return true;
}

void InputField::EndEdit() {
  onEndEdit(text_);
}

}  // namespace bloomlet::engine
