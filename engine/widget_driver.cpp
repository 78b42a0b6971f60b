/*
 * Finds a widget by path, checks that a user could reach it, and then acts on it. Reach and
 * ReachWidget do the checks and leave the reason for a failure in the caller's result, so callers
 * return that result when they get null. Buttons and toggles are worked by Tap, which clicks the
 * whole node; drop-downs, sliders and input fields are set through their own methods. The readers
 * at the end skip the interactable check.
 */
#include "engine/widget_driver.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/log.h"
#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/toggle.h"

namespace bloomlet::engine {

namespace {

DriveResult Fail(std::string error) {
  return DriveResult{false, std::move(error)};
}
DriveResult Ok() {
  return DriveResult{true, {}};
}

// The active node at `path`, or why not.
Node* Reach(Scene& scene, const std::string& path, DriveResult& result) {
  Node* node = scene.Find(path);
  if (node == nullptr) {
    result = Fail("no node \"" + path + "\"");
    return nullptr;
  }
  // A node can be active itself and still be hidden by an inactive ancestor.
  if (!node->activeInHierarchy()) {
    result = Fail("\"" + path + "\" is not shown");
    return nullptr;
  }
  return node;
}

// Checks node, widget and interactability in that order, so the error names the first obstacle.
// `kind` is only the word used in that message.
template <typename W>
W* ReachWidget(Scene& scene, const std::string& path, const char* kind, DriveResult& result) {
  Node* node = Reach(scene, path, result);
  if (node == nullptr) {
    return nullptr;
  }
  W* widget = node->GetComponent<W>();
  if (widget == nullptr) {
    result = Fail("\"" + path + "\" has no " + kind);
    return nullptr;
  }
  if (!widget->IsInteractable()) {
    result = Fail("\"" + path + "\" is not interactable");
    return nullptr;
  }
  return widget;
}

}  // namespace

DriveResult Tap(Node& node) {
  if (node.destroyed() || !node.activeInHierarchy()) {
    return Fail(std::string("\"").append(node.Path()).append("\" is not shown"));
  }
  // Handlers may add components, which could invalidate a loop over the live list, so pointers are
  // collected first.
  std::vector<Component*> targets;
  for (const auto& c : node.components()) {
    targets.push_back(c.get());
  }
  for (Component* c : targets) {
    // Tested just before each click, because an earlier handler may have destroyed or disabled
    // this component.
    if (!c->destroyed() && c->enabled()) {
      try {
        c->OnPointerClick();
      } catch (const std::exception& e) {
        // One failing handler does not keep the others from their click, and the result is still
        // ok: it reports that the node was clicked, not that the handlers succeeded.
        Log::Error("[" + node.name() + "] Click handler failed: " + e.what());
      }
    }
  }
  return Ok();
}

DriveResult Tap(Scene& scene, const std::string& path) {
  DriveResult result;
  Node* node = Reach(scene, path, result);
  return node == nullptr ? result : Tap(*node);
}

DriveResult PressButton(Scene& scene, const std::string& path) {
  DriveResult result;
  Button* button = ReachWidget<Button>(scene, path, "button", result);
  // Clicks the node and not just the button, so other components on it react too.
  return button == nullptr ? result : Tap(button->node());
}

DriveResult SetToggle(Scene& scene, const std::string& path, bool on) {
  DriveResult result;
  Toggle* toggle = ReachWidget<Toggle>(scene, path, "toggle", result);
  if (toggle == nullptr) {
    return result;
  }
  // Uses a click so that the node's other components react as to a user. A toggle already in the
  // wanted state gets no click and raises no event.
  if (toggle->isOn() != on) {
    return Tap(toggle->node());
  }
  return Ok();
}

DriveResult SelectOption(Scene& scene, const std::string& path, int index) {
  DriveResult result;
  Dropdown* dropdown = ReachWidget<Dropdown>(scene, path, "drop-down", result);
  if (dropdown == nullptr) {
    return result;
  }
  // With 3 options, 0 to 2 are accepted and 3 fails; an empty list refuses every index.
  if (index < 0 || index >= static_cast<int>(dropdown->options().size())) {
    return Fail("\"" + path + "\" has no option " + std::to_string(index));
  }
  dropdown->SetValue(index);
  return Ok();
}

DriveResult SelectOption(Scene& scene, const std::string& path, const std::string& option) {
  DriveResult result;
  Dropdown* dropdown = ReachWidget<Dropdown>(scene, path, "drop-down", result);
  if (dropdown == nullptr) {
    return result;
  }
  const auto& options = dropdown->options();
  // The text must match exactly, and the first of equal options wins: "Low" in {Low, High, Low}
  // selects 0.
  const auto it = std::find(options.begin(), options.end(), option);
  if (it == options.end()) {
    return Fail("\"" + path + "\" has no option \"" + option + "\"");
  }
  dropdown->SetValue(static_cast<int>(it - options.begin()));
  return Ok();
}

DriveResult SetSlider(Scene& scene, const std::string& path, float value) {
  DriveResult result;
  Slider* slider = ReachWidget<Slider>(scene, path, "slider", result);
  if (slider == nullptr) {
    return result;
  }
  slider->SetValue(value);
  return Ok();
}

DriveResult TypeText(Scene& scene, const std::string& path, const std::string& text) {
  DriveResult result;
  InputField* field = ReachWidget<InputField>(scene, path, "input field", result);
  if (field == nullptr) {
    return result;
  }
  // Clearing comes first so that the old text does not mix with the new, and EndEdit last so that
  // the edit ends with the whole text in place.
  field->SetText("");
  field->Type(text);
  field->EndEdit();
  return Ok();
}

// Works on hidden nodes too. Text takes precedence when a node has both components, and an empty
// string means empty text, unlike nullopt.
std::optional<std::string> ReadText(const Scene& scene, const std::string& path) {
  const Node* node = scene.Find(path);
  if (node == nullptr) {
    return std::nullopt;
  }
  if (const Text* text = node->GetComponent<Text>()) {
    return text->text();
  }
  if (const InputField* field = node->GetComponent<InputField>()) {
    return field->text();
  }
  return std::nullopt;
}

bool IsShown(const Scene& scene, const std::string& path) {
  const Node* node = scene.Find(path);
  return node != nullptr && node->activeInHierarchy();
}

}  // namespace bloomlet::engine
