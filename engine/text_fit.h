#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Image;
class Node;
class Text;

// Sizes a frame to hold a text and, under it, a footer (a button) while the
// footer is shown. The text is measured by the backend whenever it, its font
// size, wrap width or the footer's showing changed since the last fit; the
// frame grows past `minSize` to fit both with `padding` around them, and the
// text and footer are placed one above the other about the component's node.
class TextFit : public Component {
 public:
  Ref<Text> text;
  Ref<Image> frame;
  Ref<Node> footer;
  Vec2 footerSize;
  Vec2 minSize;
  Vec2 padding{30, 26};
  float gap = 20;

  void Update() override;
  // Lays out at once.
  void Fit();

 private:
  struct Fitted {
    std::string text;
    int fontSize = 0;
    float wrapWidth = 0;
    bool withFooter = false;
    bool operator==(const Fitted&) const = default;
  };
  Fitted Current() const;

  std::optional<Fitted> fitted_;
};

}  // namespace bloomlet::engine
