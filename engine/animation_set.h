#pragma once

// An animation set: parameters, named states, transitions and events. Text
// form (one item per line, '#' starts a comment):
//
//   param Level int 1            # int, float, bool or trigger, optional default
//   state Idle 1.0 loop          # name, length in seconds, optional "loop"
//   state Open 0.5
//   default Idle                 # else the first state
//   transition Idle -> Open when Action          # all conditions must hold
//   transition Open -> Idle exit                 # at the end of the state
//   transition * -> Grow when Level >= 2 and Good == true
//   event Open 1.0 FinishAnimation               # at a normalized time
//   frames Idle : Pictures/idle_0 Pictures/idle_1  # pictures over the state's length
//   frames Idle when Tired : Pictures/tired_0      # the first list whose conditions hold
//
// A condition is NAME (bool true or trigger set), !NAME, or NAME OP VALUE with
// OP one of == != > < >= <=. A transition fires a trigger it names; "*" is
// any state but the target. Frame pictures are resource paths without spaces;
// an animator shows them on its node's sprite renderer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bloomlet::engine {

struct Sprite;

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimationParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  double defaultValue = 0;
};

struct AnimationState {
  std::string name;
  double length = 1;
  bool loop = false;
};

struct AnimationCondition {
  enum class Op { True, False, Eq, Ne, Gt, Lt, Ge, Le };
  std::string parameter;
  Op op = Op::True;
  double value = 0;
};

struct AnimationTransition {
  std::string from;  // "*" for any state
  std::string to;
  bool atExit = false;
  std::vector<AnimationCondition> conditions;
};

struct AnimationEvent {
  std::string state;
  double normalizedTime = 1;
  std::string name;
};

struct AnimationFrames {
  std::string state;
  std::vector<AnimationCondition> conditions;
  std::vector<std::string> pictures;
  // The pictures loaded, filled in by the loader; a missing one is null.
  std::vector<std::shared_ptr<const Sprite>> sprites;
};

struct AnimationSet {
  std::string name;
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  std::vector<AnimationEvent> events;
  std::vector<AnimationFrames> frames;
  std::string defaultState;

  const AnimationState* FindState(std::string_view state) const;
  const AnimationParameter* FindParameter(std::string_view parameter) const;

  // Parses the text form; on a bad line, nothing and `error` says which
  // line and why.
  static std::optional<AnimationSet> Parse(std::string_view text, std::string name,
                                           std::string* error = nullptr);
};

}  // namespace bloomlet::engine
