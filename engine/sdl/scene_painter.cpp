/*
 * Draws one frame of a scene with the SDL renderer. Paint clears the output, draws the scene's
 * draw list through its cameras, then walks the node tree, and puts the open drop-down's options
 * on top. PaintNode paints a node's own widgets before its children and hands down a Walk holding
 * the view, the editor, the list, the time and the dimmed state. Clips nest on a stack mirrored to
 * the renderer, so each PushClip needs its PopClip. World sizes become pixels through ViewMapping.
 */
#include "engine/sdl/scene_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/dropdown.h"
#include "engine/graphics.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/rect_mask.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sdl/dropdown_list.h"
#include "engine/sdl/field_editor.h"
#include "engine/sdl/text_painter.h"
#include "engine/sdl/texture_cache.h"
#include "engine/selectable.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace bloomlet::engine::sdl {
namespace {

constexpr Color kBackground = Color::FromBytes(34, 49, 40);
constexpr Color kFieldInk = Color::FromBytes(34, 34, 34);
constexpr Color kFieldBox = Color::FromBytes(255, 255, 255);
constexpr Color kFieldBorder = Color::FromBytes(120, 130, 120);
constexpr Color kFocusBorder = Color::FromBytes(58, 134, 255);
constexpr Color kSelection = Color::FromBytes(150, 190, 255, 200);
constexpr Color kOptionSelected = Color::FromBytes(200, 222, 255);
constexpr Color kOptionHovered = Color::FromBytes(232, 240, 255);
constexpr Color kPlaceholderBox = Color::FromBytes(200, 170, 220);
constexpr Color kTrack = Color::FromBytes(90, 100, 90);
constexpr Color kKnob = Color::FromBytes(250, 250, 250);
// In world units; it is multiplied by the pixels per unit where it is used.
constexpr float kFieldPadding = 8;
constexpr int kDefaultFieldFont = 18;
// Half of the blink period: the caret shows for this long, then hides for as long.
constexpr double kCaretBlinkSeconds = 0.5;

Uint8 Byte(float channel) {
  // Clamping first keeps the result within 0 to 255, since tints may be scaled past 1. For
  // example, 0.5 gives 127.5, which rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

Color Scaled(Color c, float rgb, float alpha = 1) {
  return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

// A widget that cannot be used: its pictures greyed down, its words still
// readable on them.
Color Dimmed(Color c, bool dim) {
  return dim ? Scaled(c, 0.7f, 0.8f) : c;
}

Color DimmedInk(Color c, bool dim) {
  // Only the alpha drops; the text keeps its colour and so its contrast.
  return dim ? Scaled(c, 1, 0.85f) : c;
}

Vec2 Times(Vec2 size, Vec3 scale) {
  return {size.x * scale.x, size.y * scale.y};
}

// The size a widget of this node covers: its image's own size, else its hit
// area's, else its picture's; zero when none.
Vec2 WidgetSize(const Node& node) {
  const Image* image = node.GetComponent<Image>();
  if (image != nullptr && image->size().x > 0 && image->size().y > 0) {
    return image->size();
  }
  if (const BoxHitArea* area = node.GetComponent<BoxHitArea>()) {
    return area->size();
  }
  if (image != nullptr && image->sprite()) {
    return image->sprite()->size;
  }
  return {};
}

// True when `node` is the placeholder of its parent's field and that field has something else to
// show: text of its own, or a composition in progress while it has the keyboard.
bool IsHiddenPlaceholder(const Node& node, const FieldEditor& editor) {
  const Node* parent = node.parent();
  if (parent == nullptr) {
    return false;
  }
  const InputField* field = parent->GetComponent<InputField>();
  if (field == nullptr || field->placeholder == nullptr || &field->placeholder->node() != &node) {
    return false;
  }
  return !field->text().empty() || (editor.field() == field && !editor.composition().empty());
}

}  // namespace

// Turns a world centre and size into a pixel box with its corner at the top left. A negative scale
// mirrors a size, so the absolute value is taken. With the centre at pixel (100, 50), a 40 by 20
// size at 2 pixels per unit gives an 80 by 40 box at (60, 30).
ScenePainter::Box ScenePainter::ToBox(const ViewMapping& view, Vec3 center, Vec2 size) const {
  const Vec2 c = view.ToPixels({center.x, center.y});
  const float w = std::abs(size.x) * view.pixelsPerUnit();
  const float h = std::abs(size.y) * view.pixelsPerUnit();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void ScenePainter::Fill(const Box& box, Color color) {
  // Opaque fills skip the per-pixel blend of the software renderer.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  const SDL_FRect r{box.x, box.y, box.w, box.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void ScenePainter::Outline(const Box& box, Color color) {
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  const SDL_FRect r{box.x, box.y, box.w, box.h};
  SDL_RenderDrawRectF(renderer_, &r);
}

// Limits drawing to `box` within the clip already in force, so a nested clip can only narrow the
// outer one.
void ScenePainter::PushClip(const Box& box) {
  Box clip = box;
  if (!clips_.empty()) {
    const Box& outer = clips_.back();
    const float x0 = std::max(outer.x, box.x);
    const float y0 = std::max(outer.y, box.y);
    const float x1 = std::min(outer.x + outer.w, box.x + box.w);
    const float y1 = std::min(outer.y + outer.h, box.y + box.h);
    // Boxes that do not overlap give a size of 0, not a negative one. An outer span of 0 to 100
    // with a box from 80 to 150 leaves 80 to 100, a width of 20.
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(clip);
  const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                   static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void ScenePainter::PopClip() {
  // The stack must not be empty here, as pop_back on an empty vector is undefined.
  clips_.pop_back();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The renderer holds just one clip rectangle, so the enclosing one has to be set again.
  const Box& c = clips_.back();
  const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                   static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void ScenePainter::DrawSprite(const Sprite* sprite, const Box& box, Color tint, bool flipX,
                              float degrees) {
  // Less than half a pixel draws nothing; without this test the minimum of 1 below would turn it
  // into a visible dot.
  if (box.w < 0.5f || box.h < 0.5f || tint.a <= 0) {
    return;
  }
  // Whole pixels, so that the texture is copied at its own size and
  // neighbouring tiles meet without a seam.
  const int x0 = static_cast<int>(std::lround(box.x));
  const int y0 = static_cast<int>(std::lround(box.y));
  // The far edge is rounded and the width follows from it. A tile at 10.4 of width 10.4 covers 10
  // to 21, and its neighbour at 20.8 also starts at 21; rounding the width alone would give 10 and
  // leave a gap.
  const int w = std::max(1, static_cast<int>(std::lround(box.x + box.w)) - x0);
  const int h = std::max(1, static_cast<int>(std::lround(box.y + box.h)) - y0);
  TextureCache::Picture picture;
  if (sprite != nullptr && !sprite->imageFile.empty()) {
    // The picture is requested at its final pixel size and already flipped, which is why the
    // copies below use no SDL flip.
    picture = textures_.Get(sprite->imageFile, w, h, flipX);
  }
  if (picture.texture == nullptr) {
    // A picture without a file: a plain box in its tint, so it stays visible.
    Fill(box, Scaled(kPlaceholderBox, 1, tint.a));
    Outline(box, Scaled(tint, 0.5f));
    return;
  }
  const Uint8 alpha = Byte(tint.a);
  // SDL keeps colour and alpha modulation on the texture, so both are set before every copy, or
  // the tint of an earlier draw would carry over.
  SDL_SetTextureColorMod(picture.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(picture.texture, alpha);
  const bool turned = degrees != 0;
  // Blending is skipped only when the picture is opaque, the tint has full alpha and there is no
  // rotation.
  SDL_SetTextureBlendMode(picture.texture, picture.opaque && alpha == 255 && !turned
                                               ? SDL_BLENDMODE_NONE
                                               : SDL_BLENDMODE_BLEND);
  // Source and destination both use the picture's own size, so the copy is not stretched even if
  // that differs from the requested one.
  const SDL_Rect src{0, 0, picture.w, picture.h};
  const SDL_Rect dst{x0, y0, picture.w, picture.h};
  if (turned) {
    // SDL turns clockwise on the screen.
    SDL_RenderCopyEx(renderer_, picture.texture, &src, &dst, -degrees, nullptr, SDL_FLIP_NONE);
  } else {
    SDL_RenderCopy(renderer_, picture.texture, &src, &dst);
  }
}

void ScenePainter::PaintImage(const Node& node, const Walk& walk) {
  const Image* image = node.GetComponent<Image>();
  if (image == nullptr || !image->enabled()) {
    return;
  }
  const Vec2 size = WidgetSize(node);
  if (size.x <= 0 || size.y <= 0) {
    return;
  }
  const Box box = ToBox(walk.view, node.position(), Times(size, node.lossyScale()));
  Color tint = Dimmed(image->color(), walk.dim);
  // Only a widget that can be used reacts to the pointer; a dimmed one keeps its plain tint.
  if (const Selectable* widget = node.GetComponent<Selectable>();
      widget != nullptr && widget->IsInteractable()) {
    // Pressed is tested first because the pointer usually hovers over the widget it presses.
    if (pressed_ == &node) {
      tint = Scaled(tint, 0.82f);
    } else if (hovered_ == &node) {
      // The added 0.05 brightens even a black channel, which the factor alone would leave at 0. A
      // channel of 0.9 reaches 1.04 and is capped at 1.
      tint = {std::min(1.0f, tint.r * 1.1f + 0.05f), std::min(1.0f, tint.g * 1.1f + 0.05f),
              std::min(1.0f, tint.b * 1.1f + 0.05f), tint.a};
    }
  }
  if (image->sprite()) {
    DrawSprite(image->sprite().get(), box, tint, false, image->rotation());
  } else {
    Fill(box, tint);
  }
}

void ScenePainter::PaintText(const Node& node, const Walk& walk) {
  const Text* text = node.GetComponent<Text>();
  if (text == nullptr || !text->enabled() || text->text().empty() ||
      IsHiddenPlaceholder(node, walk.editor)) {
    return;
  }
  // Text follows the vertical scale only, so an uneven node scale does not distort the letters.
  const float ppu = walk.view.pixelsPerUnit() * node.lossyScale().y;
  // Text is rendered at its final pixel size, not stretched afterwards: font size 18 at 1.5 pixels
  // per unit is rendered at 27. The minimum of 1 covers very small scales.
  const int pixels = std::max(1, static_cast<int>(std::lround(text->fontSize() * ppu)));
  const int wrap = static_cast<int>(std::lround(text->wrapWidth() * ppu));
  const TextPainter::Block block = texts_.Render(text->text(), pixels, text->alignment(), wrap);
  if (block.texture == nullptr) {
    return;
  }
  const Vec2 at = walk.view.ToPixels({node.position().x, node.position().y});
  // The node's position is the middle of the block when centred, its left edge when left aligned
  // and its right edge when right aligned.
  float x = at.x - static_cast<float>(block.w) / 2;
  // A placeholder starts at its field's left edge.
  if (text->alignment() == Text::Alignment::Left) {
    x = at.x;
  } else if (text->alignment() == Text::Alignment::Right) {
    x = at.x - static_cast<float>(block.w);
  }
  const Color c = DimmedInk(text->color(), walk.dim);
  SDL_SetTextureColorMod(block.texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(block.texture, Byte(c.a));
  // Whole-pixel positions together with the block's own size keep the glyphs sharp.
  const SDL_FRect dst{std::round(x), std::round(at.y - static_cast<float>(block.h) / 2),
                      static_cast<float>(block.w), static_cast<float>(block.h)};
  SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
}

void ScenePainter::PaintField(const Node& node, const Walk& walk) {
  const InputField* field = node.GetComponent<InputField>();
  if (field == nullptr || !field->enabled()) {
    return;
  }
  const Vec2 size = WidgetSize(node);
  if (size.x <= 0 || size.y <= 0) {
    return;
  }
  const Box box = ToBox(walk.view, node.position(), Times(size, node.lossyScale()));
  const bool focused = walk.editor.field() == field;
  // PaintNode has already painted a node's Image by now, and a box filled here would cover it.
  if (node.GetComponent<Image>() == nullptr) {
    Fill(box, Dimmed(kFieldBox, walk.dim));
  }
  Outline(box, focused ? kFocusBorder : kFieldBorder);
  if (focused) {
    // A second outline one pixel further in makes the focus border two pixels thick.
    Outline({box.x + 1, box.y + 1, box.w - 2, box.h - 2}, kFocusBorder);
  }

  const float ppu = walk.view.pixelsPerUnit() * node.lossyScale().y;
  // The placeholder's font size also serves for the typed text, so both look alike.
  const int fontWorld =
      field->placeholder != nullptr ? field->placeholder->fontSize() : kDefaultFieldFont;
  const int pixels = std::max(1, static_cast<int>(std::lround(fontWorld * ppu)));
  const std::string& text = field->text();
  // Without focus the split point is the end of the text, so nothing follows it and no composition
  // is put in.
  const std::size_t caret = focused ? walk.editor.caret() : text.size();
  std::string shown = ShownText(*field, text.substr(0, caret));
  // Measured before the composition is appended, so this is where the composition begins and where
  // the caret is drawn.
  const int caretX = texts_.Measure(shown, pixels);
  const std::string& composing = focused ? walk.editor.composition() : std::string();
  shown += composing + ShownText(*field, text.substr(caret));

  const float pad = kFieldPadding * ppu;
  const float inner = box.w - 2 * pad;
  // Shifts the text left just enough to keep the caret in view. With an inner width of 184, a pad
  // of 8 and the caret at 250, the scroll is 68, so the caret lands at box.x + 190, two pixels
  // before the padding on the right. Text that fits gives 0.
  const float scroll = std::max(0.0f, static_cast<float>(caretX) - inner + 2);
  const float left = box.x + pad - scroll;
  // Scrolled text runs past the box, and this clip keeps it off the two-pixel border. No return
  // may come between here and PopClip.
  PushClip({box.x + 2, box.y + 2, box.w - 4, box.h - 4});
  if (focused && walk.editor.hasSelection()) {
    // The prefixes are measured as shown, bullets included, so that the highlight lines up with
    // masked text. It is filled before the text is copied and so lies behind it.
    const int x0 =
        texts_.Measure(ShownText(*field, text.substr(0, walk.editor.selectionStart())), pixels);
    const int x1 =
        texts_.Measure(ShownText(*field, text.substr(0, walk.editor.selectionEnd())), pixels);
    const float lineH = static_cast<float>(texts_.LineHeight(pixels));
    Fill({left + static_cast<float>(x0), box.y + (box.h - lineH) / 2, static_cast<float>(x1 - x0),
          lineH},
         kSelection);
  }
  const TextPainter::Block block = texts_.Render(shown, pixels, Text::Alignment::Left, 0);
  if (block.texture != nullptr) {
    const Color ink = Dimmed(kFieldInk, walk.dim);
    SDL_SetTextureColorMod(block.texture, Byte(ink.r), Byte(ink.g), Byte(ink.b));
    SDL_SetTextureAlphaMod(block.texture, Byte(ink.a));
    const SDL_FRect dst{std::round(left), std::round(box.y + (box.h - block.h) / 2),
                        static_cast<float>(block.w), static_cast<float>(block.h)};
    SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
  }
  if (!composing.empty()) {
    const int w = texts_.Measure(composing, pixels);
    // A one-pixel line under the part still being composed sets it apart from the committed text.
    Fill({left + static_cast<float>(caretX), box.y + box.h * 0.75f, static_cast<float>(w), 1},
         kFieldInk);
  }
  // At 0.7 seconds the remainder is 0.7, past the half period, so the caret is off; at 1.2 it is
  // 0.2 and the caret is on.
  const bool caretOn = std::fmod(walk.now, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (focused && caretOn) {
    const float lineH = static_cast<float>(texts_.LineHeight(pixels));
    // At least one pixel wide, so the caret does not vanish at small scales.
    Fill({left + static_cast<float>(caretX), box.y + (box.h - lineH) / 2,
          std::max(1.0f, ppu * 1.5f), lineH},
         kFieldInk);
  }
  PopClip();
}

void ScenePainter::PaintSlider(const Node& node, const Walk& walk) {
  const Slider* slider = node.GetComponent<Slider>();
  if (slider == nullptr || !slider->enabled()) {
    return;
  }
  const Vec2 size = WidgetSize(node);
  if (size.x <= 0 || size.y <= 0) {
    return;
  }
  const Box box = ToBox(walk.view, node.position(), Times(size, node.lossyScale()));
  // The track takes a fifth of the height but never less than two pixels.
  const float trackH = std::max(2.0f, box.h / 5);
  Fill({box.x, box.y + (box.h - trackH) / 2, box.w, trackH}, Dimmed(kTrack, walk.dim));
  const float knob = box.h * 0.8f;
  // The knob travels the width minus its own size, so it stays inside the box at both ends. In a
  // box 200 wide and 20 high the knob is 16: value 0.5 puts it at 92, centred on 100, and value 1
  // puts it at 184.
  const float x = box.x + slider->normalizedValue() * (box.w - knob);
  Fill({x, box.y + (box.h - knob) / 2, knob, knob}, Dimmed(kKnob, walk.dim));
  Outline({x, box.y + (box.h - knob) / 2, knob, knob}, kTrack);
}

void ScenePainter::PaintDropdown(const Node& node, const Walk& walk) {
  const Dropdown* dropdown = node.GetComponent<Dropdown>();
  if (dropdown == nullptr || !dropdown->enabled()) {
    return;
  }
  const Vec2 size = WidgetSize(node);
  if (size.x <= 0 || size.y <= 0) {
    return;
  }
  const Box box = ToBox(walk.view, node.position(), Times(size, node.lossyScale()));
  if (node.GetComponent<Image>() == nullptr) {
    Fill(box, Dimmed(kFieldBox, walk.dim));
    Outline(box, kFieldBorder);
  }
  // A small downward triangle at the right end.
  const float side = box.h * 0.3f;
  const float cx = box.x + box.w - box.h * 0.5f;
  const float cy = box.y + box.h * 0.5f;
  const Color ink = Dimmed(kFieldInk, walk.dim);
  // SDL_RenderGeometry takes its colour from the vertices, not from the draw colour, so the ink
  // goes into each of them.
  const SDL_Color c{Byte(ink.r), Byte(ink.g), Byte(ink.b), Byte(ink.a)};
  const SDL_Vertex arrow[] = {{{cx - side / 2, cy - side / 3}, c, {0, 0}},
                              {{cx + side / 2, cy - side / 3}, c, {0, 0}},
                              {{cx, cy + side / 3}, c, {0, 0}}};
  // Geometry without a texture uses the renderer's draw blend mode, which the last fill may have
  // left at none.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, arrow, 3, nullptr, 0);
  // The rows are placed again whenever the open drop-down is painted, so they follow it when it
  // moves or the window changes size. PaintOptions draws them later in the same frame.
  if (walk.list.open() == dropdown) {
    walk.list.Place({box.x, box.y, box.w, box.h}, walk.view.viewport());
  }
}

void ScenePainter::DrawLine(const std::string& text, int pixels, float x, float centreY,
                            Color ink) {
  // Rendered left aligned with no wrap width; `x` is the left edge and `centreY` the middle of the
  // line.
  const TextPainter::Block block = texts_.Render(text, pixels, Text::Alignment::Left, 0);
  if (block.texture == nullptr) {
    return;
  }
  SDL_SetTextureColorMod(block.texture, Byte(ink.r), Byte(ink.g), Byte(ink.b));
  SDL_SetTextureAlphaMod(block.texture, Byte(ink.a));
  const SDL_FRect dst{std::round(x), std::round(centreY - static_cast<float>(block.h) / 2),
                      static_cast<float>(block.w), static_cast<float>(block.h)};
  SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
}

void ScenePainter::PaintOptions(const DropdownList& list, const ViewMapping& view) {
  const Dropdown* dropdown = list.open();
  // A list that was just opened has no rows until its drop-down has been painted.
  if (dropdown == nullptr || list.rows().empty()) {
    return;
  }
  const Node& node = dropdown->node();
  const float ppu = view.pixelsPerUnit() * node.lossyScale().y;
  const int fontWorld =
      dropdown->captionText != nullptr ? dropdown->captionText->fontSize() : kDefaultFieldFont;
  const int pixels = std::max(1, static_cast<int>(std::lround(fontWorld * ppu)));
  const auto& rows = list.rows();
  // Bounded by both lists, because the rows were laid out from an earlier look at the options and
  // the index is used on both.
  for (std::size_t i = 0; i < rows.size() && i < dropdown->options().size(); ++i) {
    const DropdownList::Row& r = rows[i];
    const Box box{r.x, r.y, r.w, r.h};
    const bool selected = static_cast<int>(i) == dropdown->value();
    const bool hovered = static_cast<int>(i) == list.hoveredOption();
    // Hovering wins over being selected, so the row under the pointer always stands out.
    Fill(box, hovered ? kOptionHovered : (selected ? kOptionSelected : kFieldBox));
    Outline(box, kFieldBorder);
    DrawLine(dropdown->options()[i], pixels, box.x + kFieldPadding * ppu, box.y + box.h / 2,
             kFieldInk);
  }
}

// `walk` is taken by value: the dimming set here reaches this node's children but not its
// siblings.
void ScenePainter::PaintNode(const Node& node, Walk walk) {
  if (!node.activeInHierarchy()) {
    // Returning here leaves out the whole subtree, not only this node.
    return;
  }
  if (const Selectable* widget = node.GetComponent<Selectable>();
      widget != nullptr && !widget->interactable()) {
    walk.dim = true;
  }
  // Later calls paint over earlier ones: the image is the background, and the node's text lies on
  // top of its widgets.
  PaintImage(node, walk);
  PaintField(node, walk);
  PaintSlider(node, walk);
  PaintDropdown(node, walk);
  PaintText(node, walk);
  const ScrollView* scroll = node.GetComponent<ScrollView>();
  const RectMask* mask = node.GetComponent<RectMask>();
  // The clip starts after the node's own widgets are painted, so it cuts only the children. A node
  // with no widget width does not clip, as an empty clip would hide all its children.
  const bool clip =
      ((scroll != nullptr && scroll->enabled()) || (mask != nullptr && mask->enabled())) &&
      WidgetSize(node).x > 0;
  if (clip) {
    PushClip(ToBox(walk.view, node.position(), Times(WidgetSize(node), node.lossyScale())));
  }
  // Children come after their parent and in order, so a later sibling covers an earlier one.
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    PaintNode(node.GetChild(i), walk);
  }
  if (clip) {
    PopClip();
  }
}

void ScenePainter::Paint(Scene& scene, const PixelRect& viewport, const FieldEditor& editor,
                         DropdownList& list, double now) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  int outputW = 0;
  int outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  // When the viewport leaves part of the output free, the whole output is cleared to black for the
  // bars, and the viewport alone then gets the background colour.
  const bool letterboxed =
      viewport.x > 0 || viewport.y > 0 || viewport.w < outputW || viewport.h < outputH;
  const Color clear = letterboxed ? Color::FromBytes(0, 0, 0) : kBackground;
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
  const ViewMapping view(scene, viewport);
  const Box screen{static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                   static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
  if (letterboxed) {
    Fill(screen, kBackground);
  }
  // The outermost clip: every later one is cut to it, so nothing is drawn over the bars. The
  // matching PopClip near the end empties the stack for the next frame.
  PushClip(screen);

  const Camera* main = Camera::main(scene);
  const Camera* other = nullptr;
  std::optional<ViewMapping> otherView;
  for (const DrawItem& item : scene.graphics().drawList()) {
    // Items tied to an inactive node are left out; items without a node are drawn.
    if (item.node != nullptr && !item.node->activeInHierarchy()) {
      continue;
    }
    if (item.camera != main && item.camera != other) {
      other = item.camera;
      otherView.emplace(other, viewport);
    }
    const ViewMapping& through = item.camera == main ? view : *otherView;
    DrawSprite(item.sprite, ToBox(through, item.position, item.size), item.tint, item.flipX);
  }

  const Input& input = scene.input();
  // Read anew for each frame and before the walk, because PaintImage compares these node addresses
  // with the node it is painting.
  hovered_ = input.hovered() != nullptr ? &input.hovered()->node() : nullptr;
  pressed_ = input.pressed() != nullptr ? &input.pressed()->node() : nullptr;
  const Walk walk{view, editor, list, now, false};
  const Node& root = scene.Root();
  // The walk starts at the root's children; the root itself is not painted. The nodes come after
  // the draw list and so cover its sprites.
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    PaintNode(root.GetChild(i), walk);
  }
  // Drawn after the whole tree and outside any scroll or mask clip, so the list lies over every
  // node and is cut only at the viewport.
  PaintOptions(list, view);
  PopClip();
  // Both are told that the frame is over only after the last draw that uses their textures.
  texts_.EndFrame();
  textures_.EndFrame();
}

}  // namespace bloomlet::engine::sdl
