#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/component.h"

namespace bloomlet::engine {

class Animator;
struct AnimationCondition;
struct AnimationSet;
struct AnimationState;

// Code attached to the states of an animator (by state name, "*" for all):
// called when a state is entered, once per frame while it runs, and when it
// is left.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const std::string& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
};

// Runs an animation set (see animation_set.h) on scene time: the current
// state's clock advances every frame by deltaTime × speed, transitions are
// taken as their conditions allow, events and state ends are raised.
// Parameters not declared by the set are kept too (set, then read back).
// A state with frames shows them on the node's sprite renderer as it runs,
// or on its UI image when it has no renderer.
class Animator : public Component {
 public:
  // Raised with the event's name when the current state passes it.
  bloomlet::Event<const std::string&> animationEvent;
  // Raised with the state's name each time it reaches its end (each loop of
  // a looping state, once for another).
  bloomlet::Event<const std::string&> stateEnded;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimationSet> set) { SetController(std::move(set)); }

  const std::shared_ptr<const AnimationSet>& controller() const { return set_; }
  // Replaces the set: parameters back to its defaults, its default state
  // from the start. Null leaves no states.
  void SetController(std::shared_ptr<const AnimationSet> set);

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const { return params_.contains(name); }

  // Plays `state` from `normalizedTime` (its fractional part for a looping
  // state). An unknown state is logged and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  // Empty without a set.
  const std::string& currentState() const { return state_; }
  // Time in the current state over its length: past 1 once it has run
  // through (by the number of loops for a looping state).
  float normalizedTime() const;
  // The current state's length in seconds, 0 without one.
  float currentStateLength() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void AddStateBehaviour(const std::string& state, std::shared_ptr<StateBehaviour> behaviour);

  // Advances by `seconds` of animation (Update does so with the frame).
  void Advance(double seconds);
  void Awake() override { ShowFrame(); }
  void Update() override;
  // Puts the current state's frame on the sprite renderer now (Advance
  // does so every step).
  void ShowFrame();

 private:
  const AnimationState* Current() const;
  void Enter(const std::string& state, std::int64_t nanos);
  bool TakeTransition();
  bool AllHold(const std::vector<AnimationCondition>& conditions) const;
  void RaisePassed(std::int64_t from, std::int64_t to);
  template <typename F>
  void ForBehaviours(const std::string& state, F&& call);

  std::shared_ptr<const AnimationSet> set_;
  std::map<std::string, double> params_;
  std::string state_;
  std::int64_t time_ = 0;  // nanoseconds in the current state: fixed steps add up exactly
  float speed_ = 1;
  std::vector<std::pair<std::string, std::shared_ptr<StateBehaviour>>> behaviours_;
};

}  // namespace bloomlet::engine
