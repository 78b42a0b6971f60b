#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Image;
class Node;
class Text;

// Sizes a frame to hold a text and, under it, a footer (a button) while the
// footer is shown. Every frame the text is measured by the backend, the frame
// grows past `minSize` to fit both with `padding` around them, and the text
// and footer are placed one above the other about the component's node.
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
  // Lays out at once (also done every frame).
  void Fit();
};

}  // namespace bloomlet::engine
