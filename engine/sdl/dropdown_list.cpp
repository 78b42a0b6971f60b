/*
 * Keeps the option rows of the one open drop-down in drawable pixels and maps a point to an
 * option. Open and Close leave no rows; Place fills them when the painter reaches the drop-down,
 * and OptionAt and Pick use that last placement.
 */
#include "engine/sdl/dropdown_list.h"

namespace bloomlet::engine::sdl {

void DropdownList::Open(Dropdown& dropdown) {
  open_ = &dropdown;
  rows_.clear();
}

void DropdownList::Close() {
  open_ = nullptr;
  rows_.clear();
}

void DropdownList::Place(const Row& anchor, const PixelRect& viewport) {
  rows_.clear();
  const Dropdown* dropdown = open_.get();
  if (dropdown == nullptr || anchor.h <= 0) {
    return;
  }
  const auto count = static_cast<float>(dropdown->options().size());
  const float height = count * anchor.h;
  const auto top = static_cast<float>(viewport.y);
  const auto bottom = static_cast<float>(viewport.y + viewport.h);
  float y = anchor.y + anchor.h;
  // With five options of height 40, an anchor at y 500 and a viewport from 0 to 600, the rows
  // would end at 740, so they start at 300 instead.
  if (y + height > bottom) {
    y = anchor.y - height >= top ? anchor.y - height : top;
  }
  for (std::size_t i = 0; i < dropdown->options().size(); ++i) {
    rows_.push_back({anchor.x, y + static_cast<float>(i) * anchor.h, anchor.w, anchor.h});
  }
}

int DropdownList::OptionAt(Vec2 pixels) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    if (pixels.x >= r.x && pixels.x < r.x + r.w && pixels.y >= r.y && pixels.y < r.y + r.h) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void DropdownList::Pick(Vec2 pixels) {
  const int option = OptionAt(pixels);
  Dropdown* dropdown = open_.get();
  // Close empties the rows, so the option is looked up before it.
  Close();
  if (dropdown != nullptr && option >= 0 && dropdown->IsInteractable()) {
    dropdown->SetValue(option);
  }
}

}  // namespace bloomlet::engine::sdl
