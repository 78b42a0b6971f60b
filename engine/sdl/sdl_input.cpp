/*
 * Turns SDL events into pointer, keyboard and widget input for a scene. Handle sorts events by
 * type; mouse and finger positions become drawable pixels first, then screen coordinates for Input
 * or world coordinates for hit tests. A press goes through FocusAt, which remembers the drop-down,
 * slider and scroll view under it; moves feed Drag, and the release opens the drop-down and ends
 * the drag. An open option list gets presses and Escape before the scene does, and hides the
 * matching release through swallowRelease_ or optionsFinger_.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/application.h"
#include "engine/box_hit_area.h"
#include "engine/dropdown.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sdl/window_geometry.h"
#include "engine/slider.h"

namespace bloomlet::engine::sdl {
namespace {

// One wheel notch moves the normalized scroll position by a tenth, however long the content is.
constexpr float kWheelStep = 0.1f;

// SDL counts left, middle, right as 1, 2, 3, while the engine wants 0, 2, 1. Other buttons keep
// SDL's number, so the first extra button stays 4.
int EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return sdlButton;
  }
}

// The last active scroll view whose hit area holds `world`.
ScrollView* ScrollUnder(Scene& scene, Vec2 world) {
  ScrollView* found = nullptr;
  for (ScrollView* view : scene.Root().GetComponentsInChildren<ScrollView>()) {
    const BoxHitArea* area = view->node().GetComponent<BoxHitArea>();
    if (view->isActiveAndEnabled() && area != nullptr && area->Contains(world)) {
      // There is no early exit: a later match replaces an earlier one.
      found = view;
    }
  }
  return found;
}

// Moves only along the axes the view allows; the other component of `delta` is dropped.
void Scroll(ScrollView& view, Vec2 delta) {
  Vec2 p = view.normalizedPosition();
  if (view.vertical) {
    p.y += delta.y;
  }
  if (view.horizontal) {
    p.x -= delta.x;
  }
  view.SetNormalizedPosition(p);
}

}  // namespace

void SdlInput::Handle(Scene& s, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      s.application().Quit();
      break;
    case SDL_WINDOWEVENT:
      Window(s, event.window);
      // Runs after every window event, so that mouse positions later in the same batch are
      // converted with the new size.
      geometry_.Update(s);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Mouse(s, event);
      break;
    case SDL_MOUSEWHEEL:
      Wheel(s, event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(s, event);
      break;
    case SDL_TEXTINPUT:
      editor_.Insert(event.text.text);
      break;
    case SDL_TEXTEDITING:
      editor_.SetComposition(event.edit.text);
      break;
    case SDL_KEYDOWN:
      Key(s, event.key);
      break;
    default:
      break;
  }
}

void SdlInput::Mouse(Scene& s, const SDL_Event& event) {
  Input& input = s.input();
  if (event.type == SDL_MOUSEMOTION) {
    // SDL also reports touches as mouse events from this made-up device. Finger handles the real
    // touch, so without this check each touch would count twice.
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
      return;
    }
    const Vec2 p = geometry_.PointsToPixels(static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y));
    input.MouseMove(geometry_.PixelsToScreen(p));
    optionList_.SetPointer(p);
    Drag(s, p);
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const Vec2 p = geometry_.PointsToPixels(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y));
  // The pointer goes to the event's own position before the button changes, so the press or
  // release lands there even if no motion event came first.
  input.MouseMove(geometry_.PixelsToScreen(p));
  const bool left = event.button.button == SDL_BUTTON_LEFT;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (left) {
      // Asked before FocusAt, so a press on the open list leaves the focused field and the drag
      // targets as they were.
      if (PressTakenByOptions(p)) {
        return;
      }
      FocusAt(s, p, event.button.clicks);
    }
    input.MouseDown(EngineButton(event.button.button));
    if (event.button.button == SDL_BUTTON_RIGHT) {
      input.Cancel();
    }
  } else {
    // The release of any button ends the drag, and does so before the early return below.
    dragging_ = nullptr;
    scrolling_ = nullptr;
    if (left) {
      if (ReleaseTakenByOptions()) {
        return;
      }
      OpenDropdownAt(s, p);
    }
    input.MouseUp(EngineButton(event.button.button));
  }
}

void SdlInput::Wheel(Scene& s, const SDL_Event& event) {
  int mx = 0;
  int my = 0;
  // The pointer position is asked from SDL, in window points, and converted like a motion event
  // before the view under it is looked up.
  SDL_GetMouseState(&mx, &my);
  const ViewMapping view(s, geometry_.viewport);
  const Vec2 world =
      view.ToWorld(geometry_.PointsToPixels(static_cast<float>(mx), static_cast<float>(my)));
  if (ScrollView* target = ScrollUnder(s, world)) {
    Scroll(*target, {event.wheel.preciseX * kWheelStep, event.wheel.preciseY * kWheelStep});
  }
}

void SdlInput::Finger(Scene& s, const SDL_Event& event) {
  Input& input = s.input();
  const Vec2 drawable = geometry_.DrawableSize();
  // SDL gives finger positions as fractions of the window, so they scale straight to drawable
  // pixels: 0.5 on a width of 1280 is 640.
  const Vec2 p{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
  const int finger = static_cast<int>(event.tfinger.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (PressTakenByOptions(p)) {
      // Remembered so that this finger's moves and lift stay hidden from the scene while other
      // fingers still get through.
      optionsFinger_ = finger;
      return;
    }
    FocusAt(s, p, 1);
    input.TouchBegin(finger, geometry_.PixelsToScreen(p));
  } else if (finger == optionsFinger_) {
    if (event.type == SDL_FINGERUP) {
      optionsFinger_ = -1;
      // PressTakenByOptions set this flag for a mouse release. Left on, it would swallow the next
      // left release of a real mouse.
      swallowRelease_ = false;
    }
  } else if (event.type == SDL_FINGERMOTION) {
    input.TouchMove(finger, geometry_.PixelsToScreen(p));
    Drag(s, p);
  } else {
    // The touch is moved to where it lifted before it ends, so the end is not judged at an older
    // position.
    input.TouchMove(finger, geometry_.PixelsToScreen(p));
    OpenDropdownAt(s, p);
    input.TouchEnd(finger);
    dragging_ = nullptr;
    scrolling_ = nullptr;
  }
}

void SdlInput::Window(Scene& s, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      s.application().Quit();
      break;
    // Only a window that goes out of sight takes the scene's focus; losing the keyboard to another
    // window falls to the default case. The hasFocus check keeps the scene from being told twice
    // when several such events arrive together.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (s.application().hasFocus()) {
        s.SetApplicationFocus(false);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (!s.application().hasFocus()) {
        s.SetApplicationFocus(true);
      }
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // A point far outside the view, so that nothing stays hovered once the pointer has left.
      s.input().MouseMove({-1e6f, -1e6f});
      break;
    default:
      break;
  }
}

void SdlInput::Key(Scene& s, const SDL_KeyboardEvent& key) {
  // Escape closes one thing at a time: the open list first, then text input, and the scene's
  // cancel only when neither is there.
  if (key.keysym.sym == SDLK_ESCAPE && optionList_.open() != nullptr) {
    optionList_.Close();
    return;
  }
  if (editor_.field() == nullptr) {
    // Key repeats are ignored, so holding Escape cancels once.
    if (key.keysym.sym == SDLK_ESCAPE && key.repeat == 0) {
      s.input().Cancel();
    }
    return;
  }
  const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  // The GUI key counts as control, which makes Command shortcuts work on macOS.
  const bool control = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      editor_.Backspace();
      break;
    case SDLK_DELETE:
      editor_.Delete();
      break;
    case SDLK_LEFT:
      editor_.MoveLeft(shift);
      break;
    case SDLK_RIGHT:
      editor_.MoveRight(shift);
      break;
    case SDLK_HOME:
      editor_.Home(shift);
      break;
    case SDLK_END:
      editor_.End(shift);
      break;
    case SDLK_TAB:
      FocusNextField(s);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
      EndTextInput();
      break;
    default:
      if (control && key.keysym.sym == SDLK_a) {
        editor_.SelectAll();
      } else if (control && (key.keysym.sym == SDLK_c || key.keysym.sym == SDLK_x)) {
        const InputField* f = editor_.field();
        const auto type = f->contentType();
        // Masked text stays in the field.
        if (type != InputField::ContentType::Password && type != InputField::ContentType::Pin) {
          SDL_SetClipboardText(editor_.SelectedText().c_str());
          if (key.keysym.sym == SDLK_x) {
            // Cutting relies on Insert replacing the selection: empty text in its place removes
            // it. It sits inside the type check, so a masked field refuses the cut as well as the
            // copy.
            editor_.Insert({});
          }
        }
      } else if (control && key.keysym.sym == SDLK_v) {
        // SDL hands over a copy that the caller must release with SDL_free.
        if (char* pasted = SDL_GetClipboardText()) {
          editor_.Insert(pasted);
          SDL_free(pasted);
        }
      }
      break;
  }
}

// One hit test decides what the press means for fields, drop-downs and sliders. A press on an
// interactable field moves the focus there, and a press elsewhere ends text input. Two or more
// clicks select the whole text; touches pass 1 and so never do.
void SdlInput::FocusAt(Scene& s, Vec2 pixels, int clicks) {
  const ViewMapping view(s, geometry_.viewport);
  const Vec2 world = view.ToWorld(pixels);
  BoxHitArea* area = s.input().HitTest(world);
  Node* node = area != nullptr ? &area->node() : nullptr;
  InputField* field = node != nullptr ? node->GetComponent<InputField>() : nullptr;
  if (field != nullptr && field->IsInteractable()) {
    editor_.Focus(*field);
    if (clicks >= 2) {
      editor_.SelectAll();
    }
    SDL_StartTextInput();
  } else if (editor_.field() != nullptr) {
    EndTextInput();
  }
  Dropdown* dropdown = node != nullptr ? node->GetComponent<Dropdown>() : nullptr;
  // Only noted here. OpenDropdownAt opens it on release, if the pointer is still over the same
  // node.
  pressedDropdown_ = dropdown != nullptr && dropdown->IsInteractable() ? dropdown : nullptr;
  Slider* slider = node != nullptr ? node->GetComponent<Slider>() : nullptr;
  dragging_ = slider != nullptr && slider->IsInteractable() ? slider : nullptr;
  // Looked up apart from the hit test, so a press on a child with its own hit area can still
  // scroll the view around it.
  scrolling_ = ScrollUnder(s, world);
  // The first Drag measures its movement from here; an old value would make the view jump.
  lastDragPixels_ = pixels;
  // The slider takes the pressed position at once, without waiting for a move.
  DragSlider(s, pixels);
}

bool SdlInput::PressTakenByOptions(Vec2 pixels) {
  if (optionList_.open() == nullptr) {
    return false;
  }
  optionList_.Pick(pixels);
  swallowRelease_ = true;
  return true;
}

bool SdlInput::ReleaseTakenByOptions() {
  // Reading the flag also clears it, so one taken press swallows one release.
  const bool taken = swallowRelease_;
  swallowRelease_ = false;
  return taken;
}

void SdlInput::OpenDropdownAt(Scene& s, Vec2 pixels) {
  Dropdown* pressed = pressedDropdown_.get();
  // Forgotten before any check, so a release that opens nothing cannot leave it behind for the
  // next one.
  pressedDropdown_ = nullptr;
  if (pressed == nullptr || !pressed->IsInteractable()) {
    return;
  }
  const ViewMapping view(s, geometry_.viewport);
  const BoxHitArea* area = s.input().HitTest(view.ToWorld(pixels));
  // Sliding off the drop-down before letting go opens nothing.
  if (area != nullptr && &area->node() == &pressed->node()) {
    optionList_.Open(*pressed);
  }
}

// Sets the slider from the pointer's place along its hit area. With the left edge at 100, a width
// of 200 and the pointer at 150, t is 0.25, so a range of 0 to 10 gives 2.5. Past either end t is
// clamped, and an area without width gives the minimum.
void SdlInput::DragSlider(Scene& s, Vec2 pixels) {
  Slider* slider = dragging_.get();
  if (slider == nullptr) {
    return;
  }
  const BoxHitArea* area = slider->node().GetComponent<BoxHitArea>();
  if (area == nullptr) {
    return;
  }
  const ViewMapping view(s, geometry_.viewport);
  const Vec2 world = view.ToWorld(pixels);
  const float width = area->size().x * slider->node().lossyScale().x;
  const float left = slider->node().position().x + area->offset().x - width / 2;
  const float t = width > 0 ? std::clamp((world.x - left) / width, 0.0f, 1.0f) : 0;
  slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

void SdlInput::Drag(Scene& s, Vec2 pixels) {
  DragSlider(s, pixels);
  if (ScrollView* view = scrolling_.get()) {
    const ViewMapping mapping(s, geometry_.viewport);
    const BoxHitArea* area = view->node().GetComponent<BoxHitArea>();
    const float ppu = mapping.pixelsPerUnit();
    if (area != nullptr && ppu > 0) {
      // The hit area's size in pixels, which turns the movement into a fraction of the view: 50
      // pixels across an area 200 wide is a quarter. A side of zero length gives no movement
      // instead of a division by zero.
      const Vec2 span = area->size() * ppu;
      const Vec2 moved = pixels - lastDragPixels_;
      Scroll(*view, {span.x > 0 ? -moved.x / span.x : 0, span.y > 0 ? -moved.y / span.y : 0});
    }
  }
  // Updated even when nothing scrolls, so each call measures only the step since the last one.
  lastDragPixels_ = pixels;
}

void SdlInput::FocusNextField(Scene& s) {
  std::vector<InputField*> fields;
  for (InputField* f : s.Root().GetComponentsInChildren<InputField>()) {
    if (f->IsInteractable()) {
      fields.push_back(f);
    }
  }
  // The choice below needs at least one element, since front() on an empty vector is undefined.
  if (fields.empty()) {
    return;
  }
  // After the last field the focus wraps to the first. A focused field that is no longer
  // interactable is not in the list, so the search fails and also starts at the front.
  const auto it = std::find(fields.begin(), fields.end(), editor_.field());
  InputField* next = it == fields.end() || it + 1 == fields.end() ? fields.front() : *(it + 1);
  editor_.Focus(*next);
  editor_.SelectAll();
}

// The counterpart of the focus branch in FocusAt: the editor's field and SDL's text input are let
// go together.
void SdlInput::EndTextInput() {
  editor_.Blur();
  SDL_StopTextInput();
}

void SdlInput::Follow(Scene& s) {
  if (optionList_.open() != nullptr && !optionList_.open()->IsInteractable()) {
    optionList_.Close();
  }
  if (editor_.field() != nullptr && !editor_.field()->IsInteractable()) {
    EndTextInput();
  }
  if (editor_.field() != nullptr) {
    const ViewMapping view(s, geometry_.viewport);
    const Node& node = editor_.field()->node();
    const Vec2 p = view.ToPixels({node.position().x, node.position().y});
    const float scale = geometry_.pointScale;
    // SDL expects window points here, so drawable pixels are divided by the point scale: pixel 600
    // at scale 2 is point 300.
    SDL_Rect r{static_cast<int>(p.x / scale), static_cast<int>(p.y / scale), 1, 1};
    SDL_SetTextInputRect(&r);
  }
}

}  // namespace bloomlet::engine::sdl
