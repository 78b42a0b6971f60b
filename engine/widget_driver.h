#pragma once

// Works the widgets of a scene by node path or name (see Scene::Find), as
// tests and scripts do. Each call says why it could not act.

#include <optional>
#include <string>

namespace bloomlet::engine {

class Scene;
class Node;

struct DriveResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Sends OnPointerClick to every enabled component of an active node (a
// button presses, a toggle flips, a click sound plays).
DriveResult Tap(Scene& scene, const std::string& path);
DriveResult Tap(Node& node);
// Tap, but fails unless the node has an interactable Button.
DriveResult PressButton(Scene& scene, const std::string& path);
DriveResult SetToggle(Scene& scene, const std::string& path, bool on);
DriveResult SelectOption(Scene& scene, const std::string& path, int index);
DriveResult SelectOption(Scene& scene, const std::string& path, const std::string& option);
DriveResult SetSlider(Scene& scene, const std::string& path, float value);
// Clears the field, types `text` and ends editing.
DriveResult TypeText(Scene& scene, const std::string& path, const std::string& text);
// The text of a Text or InputField on that node; none when absent.
std::optional<std::string> ReadText(const Scene& scene, const std::string& path);
// Active in the hierarchy; false when absent.
bool IsShown(const Scene& scene, const std::string& path);

}  // namespace bloomlet::engine
