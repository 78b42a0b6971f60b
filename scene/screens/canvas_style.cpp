/*
 * Makes the widgets the screens are built from, each as a new child node with its components and
 * look already set. AddNode is the base of the others: buttons, texts, fields, backdrops and
 * spinners place a node through it and then add their parts. Children made later lie over earlier
 * ones, except backdrops, which move themselves to the first place, so the order of calls decides
 * what covers what.
 */
#include "scene/screens/canvas_style.h"

#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/spin.h"
#include "engine/tooltip.h"

namespace bloomlet::scene {
namespace {

// Each Look needs its own case here; a value without one falls to the last return.
const char* FacePicture(Look look) {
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

}  // namespace

engine::Node& AddNode(engine::Node& parent, const std::string& name, engine::Vec2 position,
                      bool active) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  // Depth is always set to 0. A caller that needs another one sets the position again afterwards,
  // as the garden's backgrounds do.
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetActive(active);
  return node;
}

engine::Button& AddButton(engine::Node& parent, const std::string& name, engine::Vec2 position,
                          const ButtonStyle& style, const std::string& words) {
  engine::Node& node = AddNode(parent, name, position);
  node.AddComponent<engine::BoxHitArea>(style.size);
  node.AddComponent<engine::Image>(node.scene().resources().LoadSprite(FacePicture(style.look)))
      .SetSize(style.pictureSize);
  auto& button = node.AddComponent<engine::Button>();
  if (!words.empty()) {
    AddButtonLabel(button, words, style);
  }
  return button;
}

engine::Text& AddButtonLabel(engine::Button& button, const std::string& words,
                             const ButtonStyle& style) {
  // The label becomes the last child, so a button whose other children must lie beneath the words
  // is made without words and labelled at the end.
  return AddText(button.node(), "Label", {},
                 {style.fontSize, style.look == Look::Key ? kInk : kLabel}, words);
}

// Overwrites all four properties, so defaults count too: a style without a wrap width sets an
// earlier one back to 0.
engine::Text& StyleText(engine::Text& text, const TextStyle& style) {
  text.SetFontSize(style.fontSize);
  text.SetColor(style.color);
  text.SetAlignment(style.alignment);
  text.SetWrapWidth(style.wrapWidth);
  return text;
}

engine::Text& AddText(engine::Node& parent, const std::string& name, engine::Vec2 position,
                      const TextStyle& style, const std::string& words) {
  return StyleText(AddNode(parent, name, position).AddComponent<engine::Text>(words), style);
}

engine::InputField& AddInputField(engine::Node& parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size,
                                  const std::string& hint) {
  engine::Node& node = AddNode(parent, name, position);
  node.AddComponent<engine::BoxHitArea>(size);
  auto& field = node.AddComponent<engine::InputField>();
  if (!hint.empty()) {
    // The hint starts 8 in from the left edge: in a field 300 wide, -300 / 2 + 8 = -142.
    field.placeholder = &AddText(node, "Placeholder", {-size.x / 2 + 8, 0},
                                 {20, kHint, engine::Text::Alignment::Left}, hint);
  }
  return field;
}

engine::Image& AddBackdrop(engine::Node& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const char* picture, engine::Color color) {
  engine::Node& node = AddNode(parent, name, position);
  // Of two backdrops under one parent the later one lies lower, so the lowest layer has to be
  // added last.
  node.SetAsFirstSibling();
  auto& image = node.AddComponent<engine::Image>(
      picture != nullptr ? node.scene().resources().LoadSprite(picture) : nullptr);
  image.SetSize(size);
  image.SetColor(color);
  return image;
}

// The shade is centred on `parent`, so it covers the canvas just when the parent stands at its
// centre: from (640, 360) it reaches 0 to 1280 across and 0 to 720 up.
void AddShade(engine::Node& parent) {
  AddBackdrop(parent, "Shade", {0, 0}, kCanvasSize, nullptr, kShade)
      .node()
      .AddComponent<engine::BoxHitArea>(kCanvasSize);
}

void AddTooltip(engine::Node& node, const std::string& words, engine::Vec2 size) {
  // An existing hit area is kept and `size` ignored. A node without one needs a real size, as the
  // default is zero.
  if (node.GetComponent<engine::BoxHitArea>() == nullptr) {
    node.AddComponent<engine::BoxHitArea>(size);
  }
  node.AddComponent<engine::Tooltip>(words);
}

engine::TooltipView& AddTooltipView(engine::Node& canvas) {
  engine::Node& root = AddNode(canvas, "TooltipView");
  auto& view = root.AddComponent<engine::TooltipView>();
  view.bounds = kCanvasSize;
  // The hidden part is this child, not the root, so the root that carries the view stays active.
  engine::Node& body = AddNode(root, "Tooltip", {}, false);
  view.back = &AddBackdrop(body, "Back", {0, 0}, {10, 10}, nullptr,
                           engine::Color::FromBytes(70, 44, 56, 235));
  view.words = &AddText(body, "TxtTooltip", {0, 0}, {16, kLabel});
  view.body = &body;
  return view;
}

engine::Node& AddSpinner(engine::Node& parent, const std::string& name, engine::Vec2 position) {
  engine::Node& node = AddNode(parent, name, position);
  node.AddComponent<engine::Image>(node.scene().resources().LoadSprite("Sprites/UI/spinner"))
      .SetSize({72, 72});
  node.AddComponent<engine::Spin>();
  return node;
}

}  // namespace bloomlet::scene
