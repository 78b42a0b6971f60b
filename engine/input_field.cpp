#include "engine/input_field.h"

#include <algorithm>
#include <cctype>

namespace bloomlet::engine {
namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character that starts at `at`, or 0 when it is malformed.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length == 0 || at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if (!IsContinuation(text[i])) {
      return 0;
    }
  }
  return length;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// `text` cut after its first `limit` characters (0 = no limit).
std::string Fitted(const std::string& text, std::size_t limit) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuation(text[i]) && limit > 0 && seen++ == limit) {
      return text.substr(0, i);
    }
  }
  return text;
}

}  // namespace

void InputField::SetCharacterLimit(std::size_t limit) {
  characterLimit_ = limit;
  text_ = Fitted(text_, limit);
}

void InputField::SetText(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) {
    onValueChanged(text_);
  }
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Fitted(text, characterLimit_);
}

bool InputField::Accepts(std::string_view character, const std::string& sofar) const {
  const char c = character.front();
  const auto u = static_cast<unsigned char>(c);
  if (character.size() > 1) {
    return contentType_ == ContentType::Standard || contentType_ == ContentType::Password;
  }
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
  std::size_t to = from + std::min(count, text_.size() - from);
  while (from > 0 && IsContinuation(text_[from])) {
    --from;
  }
  while (to < text_.size() && IsContinuation(text_[to])) {
    ++to;
  }
  const std::string tail = text_.substr(to);
  std::string next = text_.substr(0, from);
  std::size_t characters = CharacterCount(next) + CharacterCount(tail);
  const std::string_view input(typed);
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t length = CharacterLength(input, at);
    if (length == 0) {
      ++at;
      continue;
    }
    if (characterLimit_ > 0 && characters >= characterLimit_) {
      break;
    }
    const std::string_view character = input.substr(at, length);
    if (Accepts(character, next)) {
      next += character;
      ++characters;
    }
    at += length;
  }
  const std::size_t caret = next.size();
  SetText(next + tail);
  return std::min(caret, text_.size());
}

void InputField::EndEdit() {
  onEndEdit(text_);
}

}  // namespace bloomlet::engine
