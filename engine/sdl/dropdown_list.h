#pragma once

#include <vector>

#include "engine/dropdown.h"
#include "engine/ref.h"
#include "engine/sdl/view_mapping.h"

namespace bloomlet::engine::sdl {

// The option list of the drop-down that is open in the window: one row per
// option under the drop-down (above it when there is no room below), where
// the last frame drew the drop-down.
class DropdownList {
 public:
  struct Row {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
  };

  Dropdown* open() const { return open_.get(); }
  void Open(Dropdown& dropdown);
  void Close();
  // The painter tells where the open drop-down stands (drawable pixels).
  void Place(const Row& anchor, const PixelRect& viewport);
  const std::vector<Row>& rows() const { return rows_; }
  // The option whose row holds `pixels`, or -1.
  int OptionAt(Vec2 pixels) const;
  // Picks the option under `pixels`, if any, and closes the list.
  void Pick(Vec2 pixels);
  // Where the mouse is, so the row under it shows as hovered.
  void SetPointer(Vec2 pixels) { pointer_ = pixels; }
  int hoveredOption() const { return OptionAt(pointer_); }

 private:
  Ref<Dropdown> open_;
  std::vector<Row> rows_;
  Vec2 pointer_{-1, -1};
};

}  // namespace bloomlet::engine::sdl
