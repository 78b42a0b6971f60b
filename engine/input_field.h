#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/selectable.h"

namespace bloomlet::engine {

class Text;

// A one-line text entry. Typing keeps to the content type and the character
// limit (0 = none), counted in characters (UTF-8 code points), so a limit
// never cuts a character; onValueChanged follows each change, onEndEdit when
// editing ends. Malformed UTF-8 in typed text is dropped.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

  bloomlet::Event<const std::string&> onValueChanged;
  bloomlet::Event<const std::string&> onEndEdit;
  Text* placeholder = nullptr;

  const std::string& text() const { return text_; }
  // Sets the text as given (fitted to the limit) and raises onValueChanged
  // when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  void SetCharacterLimit(std::size_t limit);

  // Appends what the content type allows of `typed`, up to the limit; false
  // when not interactable.
  bool Type(const std::string& typed);
  // Replaces `count` bytes from `from` (clamped to the text and widened to
  // whole characters) with what
  // the content type and the limit allow of `typed`, as a person editing at
  // a caret does. The byte offset just after the inserted text, or none when
  // not interactable.
  std::optional<std::size_t> Replace(std::size_t from, std::size_t count, const std::string& typed);
  // Ends editing: raises onEndEdit with the text.
  void EndEdit();

 private:
  bool Accepts(std::string_view character, const std::string& sofar) const;
  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  std::size_t characterLimit_ = 0;
};

}  // namespace bloomlet::engine
