#pragma once

#include <cstdint>

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::shell {

// What the garden controller drives on the couple field: its grid, the
// objects of the page on screen and the care action. The scene provides it
// with scene.Provide<IGardenField>(…) and withdraws it before it goes.
class IGardenField {
 public:
  virtual ~IGardenField() = default;
  // Clears the couple grid's links and every field object drawn on it.
  virtual void ResetGrid() = 0;
  // Draws the plants, accessories, coupons and bugs of `page` from the records.
  virtual void LoadPage(int page) = 0;
  // Ends the care action in hand; `tellServer` hides its icon on the server.
  virtual void ResetAction(bool tellServer) = 0;
};

// The secret field, for the switch between the two gardens.
class ISecretField {
 public:
  virtual ~ISecretField() = default;
  // Clears the secret grid's links, its plants and coupons, and closes its
  // help and herb collection.
  virtual void ResetSecretField() = 0;
  // Draws the secret plants and coupons from the records.
  virtual void LoadSecretField() = 0;
  // The node of the secret grid's tile (x, y); null when there is none.
  virtual engine::Node* SecretTile(std::uint8_t x, std::uint8_t y) const = 0;
};

}  // namespace bloomlet::shell
