/*
 * Keeps a slider's value inside its range: each write to value_ goes through Fit, and only
 * SetValue raises onValueChanged.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

namespace bloomlet::engine {

float Slider::Fit(float value) const {
  // std::clamp would let NaN through; here NaN and both infinities become the minimum.
  if (!std::isfinite(value)) {
    value = min_;
  }
  value = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetRange(float minValue, float maxValue) {
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  if (wholeNumbers_) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  value_ = Fit(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  // Setting the range again rounds the bounds and the value; turning whole numbers off does not
  // bring back lost fractions.
  SetRange(min_, max_);
}

void Slider::SetValue(float value) {
  const float fitted = Fit(value);
  if (fitted == value_) {
    return;
  }
  value_ = fitted;
  onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Fit(value);
}

float Slider::normalizedValue() const {
  // A range of zero width gives 0 instead of dividing by zero.
  return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

}  // namespace bloomlet::engine
