#pragma once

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
};

}  // namespace bloomlet::engine
