#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class BoxHitArea;
class Image;
class Node;
class Text;

// Short words about a widget, shown by a TooltipView while the pointer
// rests on the widget's hit area.
class Tooltip : public Component {
 public:
  Tooltip() = default;
  explicit Tooltip(std::string words) : text(std::move(words)) {}

  std::string text;
};

// Shows the Tooltip of the hit area under the pointer once the pointer has
// rested there for `delay` seconds of scene time, beside the pointer and
// inside `bounds` (world units from the origin); hides it when the pointer
// moves to another area, leaves, or presses.
class TooltipView : public Component {
 public:
  double delay = 0.6;
  Vec2 bounds{};
  Vec2 offset{14, -30};
  float padding = 10;
  // Width of one character for the given font size, to fit the back.
  float charWidth = 0.55F;
  Ref<Node> body;
  Ref<Image> back;
  Ref<Text> words;

  // The tooltip shown now, or none.
  const Tooltip* shown() const { return shown_.get(); }

  void Update() override;

 private:
  void Show(Tooltip& tooltip, Vec2 pointer);
  void Hide();

  const BoxHitArea* restingOn_ = nullptr;
  Vec2 restingAt_{};
  double restSince_ = 0;
  Ref<Tooltip> shown_;
};

}  // namespace bloomlet::engine
