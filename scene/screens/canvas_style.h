#pragma once

// The canvas the screens stand on and the look they share: 1280 × 720 seen
// by the main camera (world unit = canvas pixel, origin at the bottom left),
// the inks, the button faces, and helpers that make a widget in its place
// with its look.

#include <string>

#include "engine/color.h"
#include "engine/text.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Button;
class Image;
class InputField;
class Node;
class TooltipView;
}  // namespace bloomlet::engine

namespace bloomlet::scene {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;
inline constexpr engine::Vec2 kCanvasCentre{kCanvasWidth / 2, kCanvasHeight / 2};
inline constexpr engine::Vec2 kCanvasSize{kCanvasWidth, kCanvasHeight};

inline constexpr engine::Color kInk = engine::Color::FromBytes(70, 44, 56);
inline constexpr engine::Color kSoftInk = engine::Color::FromBytes(120, 96, 104);
inline constexpr engine::Color kHint = engine::Color::FromBytes(150, 150, 150);
inline constexpr engine::Color kLabel = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kShade = engine::Color::FromBytes(20, 16, 24, 150);
inline constexpr engine::Color kPage = engine::Color::FromBytes(252, 252, 250);

// The button faces; a Key's words are in ink, the others' in white.
enum class Look { Primary, Secondary, Blue, Key };

struct ButtonStyle {
  engine::Vec2 size{};
  Look look = Look::Primary;
  int fontSize = 22;
  // Zero: the face covers the hit area, whatever size it is given later.
  engine::Vec2 pictureSize{};
};

// A face fixed at `size`, the hit area's size, and smaller words.
constexpr ButtonStyle Fitted(engine::Vec2 size, Look look, int fontSize = 18) {
  return {size, look, fontSize, size};
}

struct TextStyle {
  int fontSize = 14;
  engine::Color color{};
  engine::Text::Alignment alignment = engine::Text::Alignment::Center;
  float wrapWidth = 0;
};

// A node at `position` (z 0).
engine::Node& AddNode(engine::Node& parent, const std::string& name, engine::Vec2 position = {},
                      bool active = true);

// A button: a hit area of the style's size, its face and, unless `words`
// is empty, a "Label" child with them.
engine::Button& AddButton(engine::Node& parent, const std::string& name, engine::Vec2 position,
                          const ButtonStyle& style, const std::string& words = {});
// The "Label" child of a button made without words.
engine::Text& AddButtonLabel(engine::Button& button, const std::string& words,
                             const ButtonStyle& style);

// Gives `text` the style's size, ink, alignment and wrap width.
engine::Text& StyleText(engine::Text& text, const TextStyle& style);
engine::Text& AddText(engine::Node& parent, const std::string& name, engine::Vec2 position,
                      const TextStyle& style, const std::string& words = {});

// A hit area of `size` and, unless `hint` is empty, the hint at its left
// edge.
engine::InputField& AddInputField(engine::Node& parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size,
                                  const std::string& hint = {});

// A picture of `size` (a plain colour when `picture` is null) behind the
// other children of `parent` made so far.
engine::Image& AddBackdrop(engine::Node& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const char* picture,
                           engine::Color color = engine::Color::White());
// A dimmed canvas behind the other children of `parent` that also keeps the
// pointer from what lies below.
void AddShade(engine::Node& parent);

// Words shown when the pointer rests on `node`; gives it a hit area of
// `size` when it has none.
void AddTooltip(engine::Node& node, const std::string& words, engine::Vec2 size = {});
// What shows the tooltips, over every screen made before it.
engine::TooltipView& AddTooltipView(engine::Node& canvas);

// A turning busy picture.
engine::Node& AddSpinner(engine::Node& parent, const std::string& name, engine::Vec2 position);

}  // namespace bloomlet::scene
