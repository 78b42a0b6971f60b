/*
 * Edits the focused input field through a caret and an anchor, both byte offsets into the field's
 * text; the selection is the range between them. The field owns the text, which can change between
 * calls, so mutating methods clamp both offsets first and the getters cap what they return.
 * Backspace, Delete and Insert all end in ReplaceSelection, and the arrow, Home and End moves end
 * in MoveTo.
 */
#include "engine/sdl/field_editor.h"

#include <algorithm>

namespace bloomlet::engine::sdl {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t PreviousCharacter(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  if (offset == 0) {
    return 0;
  }
  // In "aé" (bytes 61 C3 A9), offset 3 steps to 2, a continuation byte, and then to 1, where é
  // starts.
  --offset;
  while (offset > 0 && IsContinuation(text[offset])) {
    --offset;
  }
  return offset;
}

std::size_t NextCharacter(const std::string& text, std::size_t offset) {
  if (offset >= text.size()) {
    return text.size();
  }
  ++offset;
  while (offset < text.size() && IsContinuation(text[offset])) {
    ++offset;
  }
  return offset;
}

std::string ShownText(const InputField& field, const std::string& text) {
  const auto type = field.contentType();
  if (type != InputField::ContentType::Password && type != InputField::ContentType::Pin) {
    return text;
  }
  std::string masked;
  for (const char c : text) {
    if (!IsContinuation(c)) {
      masked += "\xE2\x80\xA2";
    }
  }
  return masked;
}

void FieldEditor::Focus(InputField& field) {
  // Focusing the same field again keeps its caret, selection and composition.
  if (field_.get() == &field) {
    return;
  }
  Blur();
  field_ = &field;
  caret_ = anchor_ = field.text().size();
}

void FieldEditor::Blur() {
  composition_.clear();
  if (InputField* f = field_.get()) {
    // The reference is cleared before EndEdit, so code run from there already sees no focused
    // field.
    field_ = nullptr;
    f->EndEdit();
  }
}

void FieldEditor::Clamp() {
  const std::size_t size = field_ ? field_->text().size() : 0;
  caret_ = std::min(caret_, size);
  anchor_ = std::min(anchor_, size);
}

std::size_t FieldEditor::caret() const {
  const std::size_t size = field_ ? field_->text().size() : 0;
  return std::min(caret_, size);
}
std::size_t FieldEditor::selectionStart() const {
  const std::size_t size = field_ ? field_->text().size() : 0;
  return std::min({caret_, anchor_, size});
}
std::size_t FieldEditor::selectionEnd() const {
  const std::size_t size = field_ ? field_->text().size() : 0;
  return std::min(std::max(caret_, anchor_), size);
}

std::string FieldEditor::SelectedText() const {
  if (!field_) {
    return {};
  }
  return field_->text().substr(selectionStart(), selectionEnd() - selectionStart());
}

void FieldEditor::ReplaceSelection(const std::string& typed) {
  InputField* f = field_.get();
  if (f == nullptr) {
    return;
  }
  Clamp();
  const std::size_t from = selectionStart();
  // The field decides what is really inserted and returns the new caret offset; without one, caret
  // and anchor stay put.
  if (const auto at = f->Replace(from, selectionEnd() - from, typed)) {
    caret_ = anchor_ = *at;
  }
}

void FieldEditor::Insert(const std::string& typed) {
  composition_.clear();
  ReplaceSelection(typed);
}

void FieldEditor::Backspace() {
  if (!field_) {
    return;
  }
  Clamp();
  if (!hasSelection()) {
    // With no selection, the character before the caret becomes the selection, so one removal path
    // serves both cases. At offset 0 the range is empty.
    anchor_ = PreviousCharacter(field_->text(), caret_);
  }
  ReplaceSelection({});
}

void FieldEditor::Delete() {
  if (!field_) {
    return;
  }
  Clamp();
  if (!hasSelection()) {
    anchor_ = NextCharacter(field_->text(), caret_);
  }
  ReplaceSelection({});
}

void FieldEditor::MoveTo(std::size_t offset, bool extend) {
  // When extending, the anchor stays behind and the selection grows or shrinks from it.
  caret_ = offset;
  if (!extend) {
    anchor_ = offset;
  }
  Clamp();
}

void FieldEditor::MoveLeft(bool extend) {
  if (!field_) {
    return;
  }
  Clamp();
  // A plain move with a selection only collapses it to its left edge, without stepping a character
  // further.
  if (hasSelection() && !extend) {
    MoveTo(selectionStart(), false);
    return;
  }
  MoveTo(PreviousCharacter(field_->text(), caret_), extend);
}

void FieldEditor::MoveRight(bool extend) {
  if (!field_) {
    return;
  }
  Clamp();
  if (hasSelection() && !extend) {
    MoveTo(selectionEnd(), false);
    return;
  }
  MoveTo(NextCharacter(field_->text(), caret_), extend);
}

void FieldEditor::Home(bool extend) {
  MoveTo(0, extend);
}

void FieldEditor::End(bool extend) {
  MoveTo(field_ ? field_->text().size() : 0, extend);
}

void FieldEditor::SelectAll() {
  anchor_ = 0;
  caret_ = field_ ? field_->text().size() : 0;
}

}  // namespace bloomlet::engine::sdl
