#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/selectable.h"

namespace bloomlet::engine {

class Text;

// A drop-down list of text options with one selected (`value`, an index).
// `captionText` (optional) shows the selected option.
class Dropdown : public Selectable {
 public:
  bloomlet::Event<int> onValueChanged;
  Text* captionText = nullptr;

  const std::vector<std::string>& options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The selected option's text, or empty.
  std::string selectedText() const;
  void RefreshShownValue();

 private:
  int Clamp(int value) const;
  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace bloomlet::engine
