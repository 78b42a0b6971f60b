#pragma once

// Routines: C++20 coroutines run by a scene's Timers, one step per frame.
//
//   engine::Routine Blink(int times) {
//     for (int i = 0; i < times; ++i) {
//       co_await engine::WaitSeconds{0.2};
//       ...
//     }
//   }
//   StartRoutine(Blink(3));  // from a component
//
// A routine runs at once up to its first wait; after that it resumes in the
// routine step of a frame, at most once per frame. Take parameters by value:
// references and lambda captures must outlive the routine. Stopping a routine
// destroys its frame; a routine that stops itself (or destroys its owner)
// ends when it next waits.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace bloomlet::engine {

class Timers;

class Routine {
 public:
  struct promise_type {
    Timers* timers = nullptr;
    std::uint64_t id = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up the coroutine frame to the caller.
  Handle Release() {
    const Handle h = handle_;
    handle_ = {};
    return h;
  }

  // `co_await child;` inside a routine runs `child` as a step of the caller:
  // the caller resumes once the child has finished.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Resumes once the scene's (scaled) time has advanced by `seconds`, and not
// before the next frame.
struct WaitSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Like WaitSeconds, on unscaled time.
struct WaitRealSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after `frames` frames (1 = the next frame).
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace bloomlet::engine
