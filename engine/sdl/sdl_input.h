#pragma once

#include "engine/ref.h"
#include "engine/sdl/dropdown_list.h"
#include "engine/sdl/field_editor.h"
#include "engine/vec.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace bloomlet::engine {
class Dropdown;
class Scene;
class ScrollView;
class Slider;
}  // namespace bloomlet::engine

namespace bloomlet::engine::sdl {

struct WindowGeometry;

// SDL's events as the scene's input: mouse and touch as pointer input,
// keyboard and text for the focused input field, Escape (with no field
// focused) and the right button as the scene's cancel, presses on drop-downs,
// sliders and scroll views, the wheel, and the window's close, focus and
// size changes.
class SdlInput {
 public:
  explicit SdlInput(WindowGeometry& geometry) : geometry_(geometry) {}

  void Handle(Scene& scene, const SDL_Event& event);
  // Once per frame after the events: lets go of a field or option list that
  // can no longer be used and places the input method by the field.
  void Follow(Scene& scene);

  FieldEditor& editor() { return editor_; }
  const FieldEditor& editor() const { return editor_; }
  DropdownList& optionList() { return optionList_; }
  const DropdownList& optionList() const { return optionList_; }

 private:
  void Mouse(Scene& scene, const SDL_Event& event);
  void Finger(Scene& scene, const SDL_Event& event);
  void Wheel(Scene& scene, const SDL_Event& event);
  void Window(Scene& scene, const SDL_WindowEvent& event);
  void Key(Scene& scene, const SDL_KeyboardEvent& key);
  void FocusAt(Scene& scene, Vec2 pixels, int clicks);
  // A press while the option list is open picks the option under it, or
  // just closes the list; the scene sees neither the press nor its release.
  bool PressTakenByOptions(Vec2 pixels);
  // Whether the release belongs to a press the option list took.
  bool ReleaseTakenByOptions();
  void OpenDropdownAt(Scene& scene, Vec2 pixels);
  void DragSlider(Scene& scene, Vec2 pixels);
  void Drag(Scene& scene, Vec2 pixels);
  void FocusNextField(Scene& scene);
  void EndTextInput();

  WindowGeometry& geometry_;
  FieldEditor editor_;
  DropdownList optionList_;
  // The drop-down pressed, opened when released over it.
  Ref<Dropdown> pressedDropdown_;
  // A press that closed the option list: its release goes nowhere.
  bool swallowRelease_ = false;
  int optionsFinger_ = -1;
  Ref<Slider> dragging_;
  Ref<ScrollView> scrolling_;
  Vec2 lastDragPixels_;
};

}  // namespace bloomlet::engine::sdl
