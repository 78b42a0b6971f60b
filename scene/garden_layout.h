#pragma once

// Where the garden screen stands on the 1280 × 720 canvas: the garden view
// (the camera that shows the field and its background), the counters and
// page switch along the top and left, the care buttons along the bottom,
// and the item collection and reward windows over the field.

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::scene {

// Pixels a field unit on the canvas: the couple grid (24 × 16 tiles of
// 0.64) fits between the top bar and the care buttons.
inline constexpr float kGardenPixelsPerUnit = 54;
// Where the garden view looks on the field (its x is the garden's: 0 for
// the couple garden).
inline constexpr float kGardenViewY = -0.1F;

// Gives "Garden/GardenCamera" its camera (showing the field and the camera's
// own children) and lays out the garden screen, the item collection and the
// reward panel built so far.
void LayOutGarden(engine::Scene& scene);

}  // namespace bloomlet::scene
