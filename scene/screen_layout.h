#pragma once

// Where the screens' widgets stand and what they look like: positions,
// sizes, pictures and colours of the login screen, the PIN and VIP panels,
// the login web view, the settings and the message box, on a 1280 × 720
// canvas seen by the main camera (world unit = canvas pixel, origin at the
// bottom left). Kept apart from the scene's structure: a node it names that
// is missing is logged and skipped.

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::scene {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

// Adds the main camera (when there is none), the backdrops and panels, and
// lays out the widgets built so far.
void ApplyScreenLayout(engine::Scene& scene);

}  // namespace bloomlet::scene
