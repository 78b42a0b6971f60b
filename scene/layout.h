/*
 * Finds nodes of an already built scene by path and changes their position, size, font and colours
 * in place; it can also create pictures, captions and a missing button label. Calls go through
 * Layout, where Button, Field, Label and Picture start with At, which moves the node or logs a
 * warning and returns null, so the layout goes on past a missing node. Positions are local to the
 * parent. The order of Backdrop and Shade calls matters, since each new one goes behind the
 * earlier ones.
 */
#pragma once

// The helpers that lay out the screens: a node moved to its place, buttons,
// fields and labels given their size and look, backdrops and shades.

#include <string>

#include "base/log.h"
#include "engine/box_hit_area.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "scene/screen_layout.h"

namespace bloomlet::scene::layout {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Align = engine::Text::Alignment;

constexpr Color kInk = Color::FromBytes(70, 44, 56);
constexpr Color kSoftInk = Color::FromBytes(120, 96, 104);
constexpr Color kHint = Color::FromBytes(150, 150, 150);
constexpr Color kLabel = Color::FromBytes(255, 255, 255);
constexpr Color kShade = Color::FromBytes(20, 16, 24, 150);
constexpr Color kPage = Color::FromBytes(252, 252, 250);

enum class Look { Primary, Secondary, Blue, Key };

// The return after the switch is reached only by a value that matches no enumerator, so a new Look
// needs its own case here.
inline const char* Picture(Look look) {
  switch (look) {
    case Look::Primary:
      return "Sprites/UI/button_rose";
    case Look::Secondary:
      return "Sprites/UI/button_leaf";
    case Look::Blue:
      return "Sprites/UI/button_sky";
    case Look::Key:
      return "Sprites/UI/pin_key";
  }
  return "";
}

// Keeps a reference to the scene, which must outlive it, and no other state, so a call depends
// just on the nodes the scene has at that moment.
class Layout {
 public:
  explicit Layout(engine::Scene& scene) : scene_(scene) {}

  // Replaces x and y but keeps the node's own z, so moving a widget does not change its depth.
  engine::Node* At(const std::string& path, Vec2 position) {
    engine::Node* node = scene_.Find(path);
    if (node == nullptr) {
      Log::Warning("[Screen Layout] " + path + " not found");
      return nullptr;
    }
    node->SetLocalPosition({position.x, position.y, node->localPosition().z});
    return node;
  }

  // `size` goes to the hit area and `pictureSize` to the image, so a PIN key can show a 68 pixel
  // picture over a 50 pixel hit area. A missing hit area, image or label is passed over and the
  // other parts are still styled.
  void Button(const std::string& path, Vec2 position, Vec2 size, Look look, int fontSize = 22,
              Vec2 pictureSize = {}) {
    engine::Node* node = At(path, position);
    if (node == nullptr) {
      return;
    }
    if (auto* area = node->GetComponent<engine::BoxHitArea>()) {
      area->SetSize(size);
    }
    if (auto* image = node->GetComponent<engine::Image>()) {
      // Qualified because the member function Picture would otherwise hide the free one.
      image->SetSprite(scene_.resources().LoadSprite(layout::Picture(look)));
      image->SetSize(pictureSize);
    }
    if (engine::Node* label = node->FindChild("Label")) {
      if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetFontSize(fontSize);
        text->SetColor(look == Look::Key ? kInk : kLabel);
      }
    }
  }

  void Field(const std::string& path, Vec2 position, Vec2 size) {
    engine::Node* node = At(path, position);
    if (node == nullptr) {
      return;
    }
    if (auto* area = node->GetComponent<engine::BoxHitArea>()) {
      area->SetSize(size);
    }
    if (auto* field = node->GetComponent<engine::InputField>(); field && field->placeholder) {
      field->placeholder->SetFontSize(20);
      field->placeholder->SetColor(kHint);
      field->placeholder->SetAlignment(Align::Left);
      // The hint starts 8 pixels inside the left edge, counted from the middle of the field: for a
      // width of 320, x is -160 + 8 = -152.
      field->placeholder->node().SetLocalPosition({-size.x / 2 + 8, 0, 0});
    }
  }

  // The node is moved even when it has no Text; just the styling is then left out. The default
  // wrap of 0 is passed on too, so a width set earlier does not survive the call.
  void Label(const std::string& path, Vec2 position, int fontSize, Color color,
             Align alignment = Align::Center, float wrap = 0) {
    engine::Node* node = At(path, position);
    engine::Text* text = node != nullptr ? node->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) {
      return;
    }
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetWrapWidth(wrap);
  }

  // A picture or a plain colour behind the node's other children.
  engine::Node* Backdrop(const std::string& parentPath, const std::string& name, Vec2 position,
                         Vec2 size, const char* picture, Color color = Color::White()) {
    engine::Node* parent = scene_.Find(parentPath);
    if (parent == nullptr) {
      Log::Warning("[Screen Layout] " + parentPath + " not found");
      return nullptr;
    }
    engine::Node& node = scene_.CreateNode(name, parent);
    // Going first puts the new picture behind the siblings already there. Panel followed by Shade
    // gives the order Shade, Panel; the other way round the shade would cover the panel.
    node.SetAsFirstSibling();
    node.SetLocalPosition({position.x, position.y, 0});
    auto& image = node.AddComponent<engine::Image>(
        picture != nullptr ? scene_.resources().LoadSprite(picture) : nullptr);
    image.SetSize(size);
    image.SetColor(color);
    return &node;
  }

  // A dimmed screen that also keeps the pointer from what lies below.
  void Shade(const std::string& parentPath) {
    // Centred on the parent, so it covers the canvas exactly only when the parent stands at the
    // canvas centre.
    if (engine::Node* shade =
            Backdrop(parentPath, "Shade", {0, 0}, {kCanvasWidth, kCanvasHeight}, nullptr, kShade)) {
      shade->AddComponent<engine::BoxHitArea>(Vec2{kCanvasWidth, kCanvasHeight});
    }
  }

  engine::Node* Caption(const std::string& parentPath, const std::string& name,
                        const std::string& words, Vec2 position, int fontSize, Color color) {
    engine::Node* parent = scene_.Find(parentPath);
    if (parent == nullptr) {
      return nullptr;
    }
    engine::Node& node = scene_.CreateNode(name, parent);
    node.SetLocalPosition({position.x, position.y, 0});
    auto& text = node.AddComponent<engine::Text>(words);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    return &node;
  }

  // A button with its words on it (a "Label" child made when missing).
  void Titled(const std::string& path, Vec2 position, Vec2 size, Look look,
              const std::string& words, int fontSize = 18) {
    engine::Node* node = scene_.Find(path);
    // The label has to exist before Button runs, because Button styles a Label but does not make
    // one. A Label already there keeps its text, and `words` is ignored.
    if (node != nullptr && node->FindChild("Label") == nullptr) {
      scene_.CreateNode("Label", node).AddComponent<engine::Text>(words);
    }
    Button(path, position, size, look, fontSize, size);
  }

  // A picture of `size` on the node's image.
  void Picture(const std::string& path, Vec2 position, Vec2 size, const char* picture) {
    engine::Node* node = At(path, position);
    auto* image = node != nullptr ? node->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
      return;
    }
    // Null keeps the sprite the image already has and changes just its size.
    if (picture != nullptr) {
      image->SetSprite(scene_.resources().LoadSprite(picture));
    }
    image->SetSize(size);
  }

  engine::Scene& scene() { return scene_; }

 private:
  engine::Scene& scene_;
};

}  // namespace bloomlet::scene::layout
