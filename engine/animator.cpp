/*
 * Runs an AnimationSet as a state machine and puts the matching picture on the node. Update scales
 * the frame time and passes it to Advance, which moves the clock, raises the events and ends
 * passed, takes transitions, updates the behaviours and draws the frame, in that order. Parameters
 * live in params_ as plain numbers and are read only when transitions or frames are tested, so
 * setting one has no effect until then. The time in the current state, time_, is counted in
 * nanoseconds and keeps growing past the state's length, even in a loop.
 */
#include "engine/animator.h"

#include <cmath>

#include "base/log.h"
#include "engine/animation_set.h"
#include "engine/clock.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::engine {

namespace {

// Parameters of every type are compared as numbers: a bool or trigger is 1 when set and 0 when
// not.
bool Holds(const AnimationCondition& c, double value) {
  using Op = AnimationCondition::Op;
  switch (c.op) {
    case Op::True:
      return value != 0;
    case Op::False:
      return value == 0;
    case Op::Eq:
      return value == c.value;
    case Op::Ne:
      return value != c.value;
    case Op::Gt:
      return value > c.value;
    case Op::Lt:
      return value < c.value;
    case Op::Ge:
      return value >= c.value;
    case Op::Le:
      return value <= c.value;
  }
  return false;
}

}  // namespace

// Starts over with the new set: old parameter values are lost and the default state begins at time
// 0, without OnStateExit for the state left behind. Behaviours stay registered. A null set stops
// the animator and leaves the last picture on show.
void Animator::SetController(std::shared_ptr<const AnimationSet> set) {
  set_ = std::move(set);
  params_.clear();
  state_.clear();
  time_ = 0;
  if (!set_) {
    return;
  }
  for (const AnimationParameter& p : set_->parameters) {
    // A trigger starts unset even if the text gives it a default.
    params_[p.name] = p.type == ParameterType::Trigger ? 0 : p.defaultValue;
  }
  state_ = set_->defaultState;
  if (attached()) {
    ForBehaviours(state_, [this](StateBehaviour& b) { b.OnStateEnter(*this, state_); });
  }
  ShowFrame();
}

// The setters do not check the name or type against the set; an undeclared name simply gets an
// entry. The getters return 0 or false for a name without one.
void Animator::SetInteger(const std::string& name, int value) {
  params_[name] = value;
}
int Animator::GetInteger(const std::string& name) const {
  const auto it = params_.find(name);
  return it == params_.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(const std::string& name, float value) {
  params_[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
  const auto it = params_.find(name);
  return it == params_.end() ? 0 : static_cast<float>(it->second);
}
void Animator::SetBool(const std::string& name, bool value) {
  params_[name] = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
  const auto it = params_.find(name);
  return it != params_.end() && it->second != 0;
}
// The trigger stays set until a transition that names it is taken, so it is not lost if no
// transition can use it yet.
void Animator::SetTrigger(const std::string& name) {
  params_[name] = 1;
}

const AnimationState* Animator::Current() const {
  return set_ ? set_->FindState(state_) : nullptr;
}

float Animator::currentStateLength() const {
  const AnimationState* s = Current();
  return s == nullptr ? 0 : static_cast<float>(s->length);
}

float Animator::normalizedTime() const {
  const AnimationState* s = Current();
  if (s == nullptr) {
    return 0;
  }
  // The result is not limited to 1: 0.75 seconds into a state of 0.5 seconds gives 1.5. A state of
  // zero length counts as finished, which also avoids dividing by zero.
  return s->length <= 0 ? 1.0f : static_cast<float>(static_cast<double>(time_) * 1e-9 / s->length);
}

// The name "*" registers the behaviour for every state.
void Animator::AddStateBehaviour(const std::string& state,
                                 std::shared_ptr<StateBehaviour> behaviour) {
  if (behaviour) {
    behaviours_.emplace_back(state, std::move(behaviour));
  }
}

template <typename F>
void Animator::ForBehaviours(const std::string& state, F&& call) {
  const auto list = behaviours_;  // a behaviour may add or play
  for (const auto& [name, behaviour] : list) {
    if (name == state || name == "*") {
      call(*behaviour);
    }
  }
}

void Animator::Enter(const std::string& state, std::int64_t nanos) {
  // The old name is copied because state_ is overwritten below. Exit handlers run while state_ is
  // still the old state, and enter handlers run once the new state and its time are set.
  const std::string old = state_;
  if (!old.empty()) {
    ForBehaviours(old, [this, &old](StateBehaviour& b) { b.OnStateExit(*this, old); });
  }
  state_ = state;
  time_ = nanos;
  ForBehaviours(state_, [this](StateBehaviour& b) { b.OnStateEnter(*this, state_); });
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimationState* target = set_ ? set_->FindState(state) : nullptr;
  if (target == nullptr) {
    Log::Warning("[" + (attached() ? node().name() : std::string("Animator")) +
                 "] Animator has no state \"" + state + "\"");
    return;
  }
  // Negative and non-finite times become 0. For a loop only the fraction counts: 2.25 in a loop of
  // 2 seconds becomes 0.25, so playback starts at 0.5 seconds. Without a loop, a time above 1
  // stays past the end.
  double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
  if (target->loop) {
    t -= std::floor(t);
  }
  const std::int64_t nanos = Clock::ToNanos(t * target->length);
  if (state == state_) {
    time_ = nanos;  // restarting the running state is not a change of state
  } else {
    Enter(state, nanos);
  }
  ShowFrame();
}

// An empty list holds, and a parameter without a value is read as 0, so "!NAME" holds for it.
bool Animator::AllHold(const std::vector<AnimationCondition>& conditions) const {
  for (const AnimationCondition& c : conditions) {
    const auto it = params_.find(c.parameter);
    if (!Holds(c, it == params_.end() ? 0 : it->second)) {
      return false;
    }
  }
  return true;
}

void Animator::ShowFrame() {
  if (!set_ || set_->frames.empty() || !attached()) {
    return;
  }
  const AnimationState* s = Current();
  const AnimationFrames* shown = nullptr;
  // The first list that holds wins, so a list without conditions hides any later one for the same
  // state.
  for (const AnimationFrames& f : set_->frames) {
    if (f.state == state_ && AllHold(f.conditions)) {
      shown = &f;
      break;
    }
  }
  auto* renderer = node().GetComponent<SpriteRenderer>();
  // An Image is used only when the node has no SpriteRenderer.
  auto* image = renderer == nullptr ? node().GetComponent<Image>() : nullptr;
  if (s == nullptr || shown == nullptr || shown->sprites.empty() ||
      (renderer == nullptr && image == nullptr)) {
    return;
  }
  const double t = normalizedTime();
  // A loop wraps around, while other states stay on their last picture. With four pictures, phase
  // 0.6 gives 2.4 and so index 2; phase 1 gives 4, which min brings back to 3.
  const double phase = s->loop ? t - std::floor(t) : std::min(t, 1.0);
  const std::size_t count = shown->sprites.size();
  const std::size_t index = std::min(count - 1, static_cast<std::size_t>(phase * count));
  const auto& frame = shown->sprites[index];
  // A picture that did not load leaves the previous one on show.
  if (!frame) {
    return;
  }
  if (renderer != nullptr && renderer->sprite() != frame) {
    renderer->SetSprite(frame);
  } else if (image != nullptr && image->sprite() != frame) {
    image->SetSprite(frame);
  }
}

bool Animator::TakeTransition() {
  const AnimationState* current = Current();
  if (current == nullptr) {
    return false;
  }
  const std::int64_t length = Clock::ToNanos(current->length);
  const bool completed = length == 0 || time_ >= length;
  // The order in the set is the priority: the first transition that is allowed gets taken. "*"
  // skips the state already running, which would otherwise be entered again and again while the
  // conditions hold; a transition that names its own state as FROM is still allowed.
  for (const AnimationTransition& t : set_->transitions) {
    if ((t.from != state_ && t.from != "*") || (t.from == "*" && t.to == state_)) {
      continue;
    }
    if (t.atExit && !completed) {
      continue;
    }
    if (!AllHold(t.conditions)) {
      continue;
    }
    // Only triggers named by this transition are used up. They are cleared before Enter, so a
    // behaviour that sets one again while the state changes keeps it set.
    for (const AnimationCondition& c : t.conditions) {
      const AnimationParameter* p = set_->FindParameter(c.parameter);
      if (p != nullptr && p->type == ParameterType::Trigger) {
        params_[c.parameter] = 0;
      }
    }
    // Time past the end is carried into the next state so that a chain of exits does not fall
    // behind. Leaving a state of 0.5 seconds at 0.6 seconds starts the next one at 0.1. Loops and
    // transitions without "exit" start the next state at 0. This must be worked out before Enter
    // overwrites time_.
    const std::int64_t carry =
        t.atExit && length > 0 && !current->loop ? std::max<std::int64_t>(0, time_ - length) : 0;
    Enter(t.to, carry);
    return true;
  }
  return false;
}

void Animator::RaisePassed(std::int64_t from, std::int64_t to) {
  const AnimationState* s = Current();
  if (s == nullptr || to <= from) {
    return;
  }
  // The name is copied because handlers may change state_ during the calls below.
  const std::string state = state_;
  const std::int64_t length = Clock::ToNanos(s->length);
  const bool loop = s->loop;
  // Normalized times as exact fractions where the lengths allow.
  const double a = length > 0 ? static_cast<double>(from) / static_cast<double>(length) : 1;
  const double b = length > 0 ? static_cast<double>(to) / static_cast<double>(length) : 1;
  const double lastCycle = loop ? std::floor(b) : 0;
  // Goes through each cycle touched between a and b, so a long step skips none. In a loop, a step
  // from 0.9 to 1.1 first ends cycle 0 and then raises an event at 0.05, which lies at 1.05. The
  // start is excluded and the end included, so consecutive steps do not raise the same event
  // twice. An event at 1.0 comes before stateEnded.
  for (double cycle = loop ? std::floor(a) : 0; cycle <= lastCycle; ++cycle) {
    for (const AnimationEvent& e : set_->events) {
      const double at = cycle + e.normalizedTime;
      if (e.state == state && at > a && at <= b && (loop || e.normalizedTime <= 1)) {
        animationEvent(e.name);
      }
    }
    const double end = cycle + 1;
    if (end > a && end <= b) {
      stateEnded(state);
    }
    if (state_ != state) {
      return;  // a handler changed the state
    }
  }
}

void Animator::Advance(double seconds) {
  if (!set_ || Current() == nullptr) {
    return;
  }
  const std::int64_t from = time_;
  time_ += seconds < 0 ? 0 : Clock::ToNanos(seconds);
  // Passed events come before the transitions; otherwise an exit would leave the state before the
  // events at its end were raised.
  RaisePassed(from, time_);
  // At most a few transitions per step, so a cycle of zero-length states
  // cannot spin.
  for (int i = 0; i < 8 && TakeTransition(); ++i) {
  }
  // This runs after the transitions, so the behaviours updated are those of the state just
  // reached.
  ForBehaviours(state_, [this](StateBehaviour& b) { b.OnStateUpdate(*this, state_); });
  ShowFrame();
}

void Animator::Update() {
  // A negative speed does not play backwards, as Advance counts negative time as 0.
  Advance(scene().clock().deltaTime() * speed_);
}

}  // namespace bloomlet::engine
