/*
 * Keeps a selected index within the option list and copies the selected text to the caption. Each
 * change of options or value refreshes the caption, but only SetValue raises the event.
 */
#include "engine/dropdown.h"

#include <algorithm>

#include "engine/text.h"

namespace bloomlet::engine {

int Dropdown::Clamp(int value) const {
  if (options_.empty()) {
    return 0;
  }
  // With three options, 7 becomes 2 and -1 becomes 0.
  return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  const int fitted = Clamp(value);
  if (fitted == value_) {
    return;
  }
  // Value and caption are updated first, so listeners see the new state.
  value_ = fitted;
  RefreshShownValue();
  onValueChanged(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

std::string Dropdown::selectedText() const {
  // With no options value_ is 0, which is not a valid index.
  return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::RefreshShownValue() {
  if (captionText != nullptr && !captionText->destroyed()) {
    captionText->SetText(selectedText());
  }
}

}  // namespace bloomlet::engine
