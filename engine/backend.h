#pragma once

#include <string>

#include "engine/vec.h"

namespace bloomlet::engine {

class Scene;
class AudioSource;
struct AudioClip;

// What the scene asks of the platform. This base is the headless backend:
// it shows and sounds nothing (the scene keeps its draw list and a record of
// what played either way). A window or sound device derives from it.
class Backend {
 public:
  virtual ~Backend() = default;
  // At the start of each frame: push the platform's input into scene.input().
  virtual void PollInput(Scene& /*scene*/) {}
  // At the end of each frame, after the draw list is built.
  virtual void Present(Scene& /*scene*/) {}
  virtual void Play(const AudioClip& /*clip*/, const AudioSource& /*source*/) {}
  virtual void Stop(const AudioSource& /*source*/) {}
  // The size in world units of `text` drawn at `fontSize`, its lines broken
  // to stay within `wrapWidth` (0: only at its own line breaks). Without
  // fonts this is an estimate from the number of letters.
  virtual Vec2 MeasureText(const std::string& text, int fontSize, float wrapWidth);
};

}  // namespace bloomlet::engine
