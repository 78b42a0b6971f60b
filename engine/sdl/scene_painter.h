#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/sdl/view_mapping.h"
#include "engine/vec.h"

struct SDL_Renderer;

namespace bloomlet::engine {
class Node;
class Scene;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::engine::sdl {

class DropdownList;
class FieldEditor;
class TextPainter;
class TextureCache;

// Draws one frame of a scene: the draw list of its sprite renderers in
// drawing order, then its widgets over them in the order of the node tree
// (images, texts, buttons with their states, input fields with caret and
// selection, sliders, drop-downs, clipped scroll views and masks), then the open
// drop-down's option list over everything.
class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, TextureCache& textures, TextPainter& texts)
      : renderer_(renderer), textures_(textures), texts_(texts) {}

  void Paint(Scene& scene, const PixelRect& viewport, const FieldEditor& editor, DropdownList& list,
             double now);

  // Pixel rectangle of a box of `size` world units centred on `center`.
  struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
  };
  Box ToBox(const ViewMapping& view, Vec3 center, Vec2 size) const;

 private:
  struct Walk {
    const ViewMapping& view;
    const FieldEditor& editor;
    DropdownList& list;
    double now;
    bool dim;
  };
  void PaintNode(const Node& node, Walk walk);
  void PaintImage(const Node& node, const Walk& walk);
  void PaintText(const Node& node, const Walk& walk);
  void PaintField(const Node& node, const Walk& walk);
  void PaintSlider(const Node& node, const Walk& walk);
  void PaintDropdown(const Node& node, const Walk& walk);
  void PaintOptions(const DropdownList& list, const ViewMapping& view);
  void DrawSprite(const Sprite* sprite, const Box& box, Color tint, bool flipX, float degrees = 0);
  void DrawLine(const std::string& text, int pixels, float x, float centreY, Color ink);
  void Fill(const Box& box, Color color);
  void Outline(const Box& box, Color color);
  void PushClip(const Box& box);
  void PopClip();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextPainter& texts_;
  std::vector<Box> clips_;
  const Node* hovered_ = nullptr;
  const Node* pressed_ = nullptr;
};

}  // namespace bloomlet::engine::sdl
