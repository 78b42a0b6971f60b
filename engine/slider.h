#pragma once

#include "base/event.h"
#include "engine/selectable.h"

namespace bloomlet::engine {

// A value between minValue and maxValue, whole numbers only when set so.
class Slider : public Selectable {
 public:
  bloomlet::Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Keeps the value inside the new range (without notice).
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); raises onValueChanged when the
  // value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;

 private:
  float Fit(float value) const;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace bloomlet::engine
