#pragma once

#include <cstddef>
#include <string>

#include "engine/input_field.h"
#include "engine/ref.h"

namespace bloomlet::engine::sdl {

// The input field that has the keyboard, with its caret and selection as
// byte offsets on UTF-8 character boundaries. Edits go through the field, so
// its content type and limit hold.
class FieldEditor {
 public:
  InputField* field() const { return field_.get(); }
  // Gives `field` the keyboard with the caret at the end; the field that had
  // it ends editing.
  void Focus(InputField& field);
  // Ends editing of the focused field.
  void Blur();

  std::size_t caret() const;
  // [selectionStart, selectionEnd): empty when they are equal.
  std::size_t selectionStart() const;
  std::size_t selectionEnd() const;
  bool hasSelection() const { return selectionStart() != selectionEnd(); }
  std::string SelectedText() const;

  // Text being composed by an input method, shown at the caret.
  const std::string& composition() const { return composition_; }
  void SetComposition(std::string text) { composition_ = std::move(text); }

  void Insert(const std::string& typed);
  void Backspace();
  void Delete();
  void MoveLeft(bool extend);
  void MoveRight(bool extend);
  void Home(bool extend);
  void End(bool extend);
  void SelectAll();

 private:
  void Clamp();
  void MoveTo(std::size_t offset, bool extend);
  void ReplaceSelection(const std::string& typed);

  Ref<InputField> field_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::string composition_;
};

// Byte offset of the UTF-8 character before / after `offset`.
std::size_t PreviousCharacter(const std::string& text, std::size_t offset);
std::size_t NextCharacter(const std::string& text, std::size_t offset);
// The text as a field shows it: one bullet per character for passwords.
std::string ShownText(const InputField& field, const std::string& text);

}  // namespace bloomlet::engine::sdl
