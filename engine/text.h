/*
 * Holds the string, color and font size of a UI text; the setters just store what they are given
 * and notify nobody.
 */
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace bloomlet::engine {

// A UI text.
class Text : public Component {
 public:
  Text() = default;
  // Explicit, so a plain string does not silently turn into a component.
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }

 private:
  std::string text_;
  Color color_;
  int fontSize_ = 14;
};

}  // namespace bloomlet::engine
