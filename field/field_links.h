#pragma once

// How the field reaches the components it does not own: by interface, in its
// scene. A missing one is skipped, and that is logged once per scene and
// interface.

#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/scene.h"

namespace bloomlet::field {

namespace detail {
// Logs "[Field] <what> is not available; skipped" once per scene and type.
void ReportAbsent(engine::Scene& scene, std::type_index type, std::string_view what);
}  // namespace detail

// The scene's provider of I, or null.
template <typename I>
I* FindLink(const engine::Scene& scene) {
  return scene.Instance<I>();
}

// Calls `call(I&)` when I is provided; returns whether it was called.
template <typename I, typename F>
bool UseLink(engine::Scene& scene, std::string_view what, F&& call) {
  if (I* found = FindLink<I>(scene)) {
    call(*found);
    return true;
  }
  detail::ReportAbsent(scene, std::type_index(typeid(I)), what);
  return false;
}

// Makes `provider` the scene's I until withdrawn.
template <typename I>
void ProvideLink(engine::Scene& scene, I* provider) {
  scene.SetInstance<I>(provider);
}
template <typename I>
void WithdrawLink(engine::Scene& scene, I* provider) {
  if (scene.Instance<I>() == provider) {
    scene.SetInstance<I>(nullptr);
  }
}

}  // namespace bloomlet::field
