/*
 * Turns the text form of an animation set into an AnimationSet, or into nothing and a reason.
 * Parse goes through the text line by line, lets Words split each line, and picks the item kind by
 * the first word; Conditions and Frames handle the parts with a longer grammar. References between
 * items are checked only after the last line, so a line may name a state declared further down.
 * The first error ends the parse, and no partly filled set is returned.
 */
#include "engine/animation_set.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace bloomlet::engine {

namespace {

// Splits on whitespace, so operators, "->" and ":" need spaces around them, and a trailing
// carriage return disappears. Only a word that begins with '#' starts a comment; "a#b" stays one
// word. A blank or comment-only line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) {
    if (w[0] == '#') {
      break;
    }
    words.push_back(w);
  }
  return words;
}

std::optional<double> Number(const std::string& text) {
  if (text == "true") {
    return 1.0;
  }
  if (text == "false") {
    return 0.0;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole word must be a number: "1.5x" stops before its end and is refused. from_chars also
  // reads "inf" and "nan", which the finite test keeps out of lengths, times and comparisons.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// An empty result also serves as the test for whether a word is an operator at all; Conditions
// uses it to tell NAME OP VALUE from a bare NAME.
std::optional<AnimationCondition::Op> OpOf(const std::string& op) {
  using Op = AnimationCondition::Op;
  if (op == "==")
    return Op::Eq;
  if (op == "!=")
    return Op::Ne;
  if (op == ">")
    return Op::Gt;
  if (op == "<")
    return Op::Lt;
  if (op == ">=")
    return Op::Ge;
  if (op == "<=")
    return Op::Le;
  return std::nullopt;
}

// Refuses the words that have a meaning in the grammar: "*" is any state, "->" separates FROM and
// TO, and a leading '!' negates a condition.
bool ValidName(const std::string& name) {
  return !name.empty() && name != "*" && name != "->" && name[0] != '!';
}

// Conditions from words[i...]: NAME | !NAME | NAME OP VALUE, joined by "and".
std::optional<std::vector<AnimationCondition>> Conditions(const std::vector<std::string>& w,
                                                          std::size_t i) {
  std::vector<AnimationCondition> out;
  // For "Level >= 2 and Good", the first round takes three words and stores Ge with value 2, then
  // steps over "and"; the second takes Good as a True test. Both callers make sure at least one
  // word follows "when", so a successful result is not empty.
  while (i < w.size()) {
    AnimationCondition c;
    if (w[i][0] == '!') {
      c.parameter = w[i].substr(1);
      c.op = AnimationCondition::Op::False;
      ++i;
    } else if (i + 2 < w.size() && OpOf(w[i + 1])) {
      // An operator needs a value after it. In "Level >=" the name is taken alone, and the
      // left-over ">=" is then refused because it is not "and".
      const auto value = Number(w[i + 2]);
      if (!value) {
        return std::nullopt;
      }
      c.parameter = w[i];
      c.op = *OpOf(w[i + 1]);
      c.value = *value;
      i += 3;
    } else {
      c.parameter = w[i];
      c.op = AnimationCondition::Op::True;
      ++i;
    }
    // This also catches a lone "!", whose name is empty, and a double negation such as "!!Good".
    if (!ValidName(c.parameter)) {
      return std::nullopt;
    }
    out.push_back(std::move(c));
    if (i < w.size()) {
      // Between conditions only "and" is accepted, and it may not be the last word.
      if (w[i] != "and" || i + 1 == w.size()) {
        return std::nullopt;
      }
      ++i;
    }
  }
  return out;
}

// frames STATE [when CONDITIONS] : PICTURE...
std::optional<AnimationFrames> Frames(const std::vector<std::string>& w) {
  const auto colon = std::find(w.begin(), w.end(), ":");
  // The shortest valid line has four words, such as "frames Idle : a". The size test comes first
  // so that w[1] is read only when it exists.
  if (w.size() < 4 || !ValidName(w[1]) || colon == w.end() || colon + 1 == w.end()) {
    return std::nullopt;
  }
  AnimationFrames frames;
  frames.state = w[1];
  // Cutting the line at the colon keeps Conditions from reading on into the pictures. A head of
  // two words means no conditions, and one of three means a "when" with nothing after it.
  const std::vector<std::string> head(w.begin(), colon);
  if (head.size() > 2) {
    if (head[2] != "when" || head.size() == 3) {
      return std::nullopt;
    }
    auto conditions = Conditions(head, 3);
    if (!conditions) {
      return std::nullopt;
    }
    frames.conditions = std::move(*conditions);
  }
  frames.pictures.assign(colon + 1, w.end());
  return frames;
}

}  // namespace

// The pointer leads into the `states` vector, so it is good only as long as the set lives and its
// states are not changed.
const AnimationState* AnimationSet::FindState(std::string_view state) const {
  for (const AnimationState& s : states) {
    if (s.name == state) {
      return &s;
    }
  }
  return nullptr;
}

const AnimationParameter* AnimationSet::FindParameter(std::string_view parameter) const {
  for (const AnimationParameter& p : parameters) {
    if (p.name == parameter) {
      return &p;
    }
  }
  return nullptr;
}

std::optional<AnimationSet> AnimationSet::Parse(std::string_view text, std::string name,
                                                std::string* error) {
  AnimationSet set;
  set.name = std::move(name);
  std::size_t lineNo = 0;
  // A line number of 0 marks an error of the set as a whole, which is reported without the "line
  // N" prefix. The empty result lets callers fail and return in one statement.
  const auto fail = [&](const std::string& why) -> std::optional<AnimationSet> {
    if (error != nullptr) {
      *error = lineNo == 0 ? why : "line " + std::to_string(lineNo) + ": " + why;
    }
    return std::nullopt;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last line may lack a newline: find then gives npos, and min cuts it back to the end of
    // the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) {
      if (end == text.size()) {
        break;
      }
      continue;
    }
    const std::string& kind = w[0];
    if (kind == "param") {
      if (w.size() < 3 || w.size() > 4 || !ValidName(w[1])) {
        return fail("param needs a name, a type and an optional default");
      }
      AnimationParameter p;
      p.name = w[1];
      if (w[2] == "int") {
        p.type = ParameterType::Int;
      } else if (w[2] == "float") {
        p.type = ParameterType::Float;
      } else if (w[2] == "bool") {
        p.type = ParameterType::Bool;
      } else if (w[2] == "trigger") {
        p.type = ParameterType::Trigger;
      } else {
        return fail("unknown parameter type \"" + w[2] + "\"");
      }
      if (w.size() == 4) {
        const auto value = Number(w[3]);
        if (!value) {
          return fail("bad default \"" + w[3] + "\"");
        }
        p.defaultValue = *value;
      }
      // A second declaration is refused because FindParameter would only ever return the first.
      if (set.FindParameter(p.name) != nullptr) {
        return fail("parameter \"" + p.name + "\" declared twice");
      }
      set.parameters.push_back(std::move(p));
    } else if (kind == "state") {
      if (w.size() < 3 || w.size() > 4 || !ValidName(w[1]) || (w.size() == 4 && w[3] != "loop")) {
        return fail("state needs a name, a length and an optional \"loop\"");
      }
      const auto length = Number(w[2]);
      // Zero is a valid length; the animator treats such a state as finished as soon as it is
      // entered.
      if (!length || *length < 0) {
        return fail("bad state length \"" + w[2] + "\"");
      }
      if (set.FindState(w[1]) != nullptr) {
        return fail("state \"" + w[1] + "\" declared twice");
      }
      set.states.push_back(AnimationState{w[1], *length, w.size() == 4});
    } else if (kind == "default") {
      if (w.size() != 2) {
        return fail("default needs one state");
      }
      // Only the name is kept, since the state may be declared later. A further default line
      // replaces this one.
      set.defaultState = w[1];
    } else if (kind == "transition") {
      // "*" is allowed only as FROM; as TO it fails ValidName.
      if (w.size() < 4 || w[2] != "->" || (w[1] != "*" && !ValidName(w[1])) || !ValidName(w[3])) {
        return fail("transition needs FROM -> TO");
      }
      AnimationTransition t;
      t.from = w[1];
      t.to = w[3];
      std::size_t i = 4;
      // "exit" must come before "when", and a transition may have both. It then waits for the end
      // of the state and for its conditions.
      if (i < w.size() && w[i] == "exit") {
        t.atExit = true;
        ++i;
      }
      if (i < w.size()) {
        if (w[i] != "when" || i + 1 == w.size()) {
          return fail("expected \"exit\" or \"when\" and conditions");
        }
        auto conditions = Conditions(w, i + 1);
        if (!conditions) {
          return fail("bad condition");
        }
        t.conditions = std::move(*conditions);
      }
      // An empty condition list always holds, so without "exit" such a transition would be taken
      // at the first step in its state.
      if (!t.atExit && t.conditions.empty()) {
        return fail("a transition needs \"exit\" or conditions");
      }
      set.transitions.push_back(std::move(t));
    } else if (kind == "event") {
      if (w.size() != 4 || !ValidName(w[1]) || !ValidName(w[3])) {
        return fail("event needs a state, a normalized time and a name");
      }
      const auto at = Number(w[2]);
      // Times above 1 pass here, but the animator never raises them for a state that does not
      // loop.
      if (!at || *at < 0) {
        return fail("bad event time \"" + w[2] + "\"");
      }
      set.events.push_back(AnimationEvent{w[1], *at, w[3]});
    } else if (kind == "frames") {
      auto frames = Frames(w);
      if (!frames) {
        return fail("frames needs a state, optional \"when\" and conditions, \":\" and pictures");
      }
      set.frames.push_back(std::move(*frames));
    } else {
      return fail("unknown item \"" + kind + "\"");
    }
    if (end == text.size()) {
      break;
    }
  }
  if (set.states.empty()) {
    // Resetting the line number drops the prefix, because this error belongs to no single line.
    lineNo = 0;
    return fail("no states");
  }
  if (set.defaultState.empty()) {
    set.defaultState = set.states.front().name;
  }
  lineNo = 0;
  if (set.FindState(set.defaultState) == nullptr) {
    return fail("default state \"" + set.defaultState + "\" is not declared");
  }
  // These checks let the animator enter a transition's target without looking it up first.
  for (const AnimationTransition& t : set.transitions) {
    if ((t.from != "*" && set.FindState(t.from) == nullptr) || set.FindState(t.to) == nullptr) {
      return fail("transition " + t.from + " -> " + t.to + " names an unknown state");
    }
  }
  for (const AnimationFrames& f : set.frames) {
    if (set.FindState(f.state) == nullptr) {
      return fail("frames name an unknown state " + f.state);
    }
  }
  for (const AnimationEvent& e : set.events) {
    if (set.FindState(e.state) == nullptr) {
      return fail("event " + e.name + " names an unknown state");
    }
  }
  return set;
}

}  // namespace bloomlet::engine
