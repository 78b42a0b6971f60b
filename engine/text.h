#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace bloomlet::engine {

// A UI text, centred on its node unless aligned otherwise.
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
  enum class Alignment { Left, Center, Right };
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  // Lines break to stay within this width in world units; 0: no wrapping.
  float wrapWidth() const { return wrapWidth_; }
  void SetWrapWidth(float width) { wrapWidth_ = width < 0 ? 0 : width; }

 private:
  std::string text_;
  Color color_;
  int fontSize_ = 14;
  Alignment alignment_ = Alignment::Center;
  float wrapWidth_ = 0;
};

}  // namespace bloomlet::engine
