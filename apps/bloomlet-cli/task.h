#pragma once

// A command in progress: steps run in order, one at a time; a step is asked
// again every frame while it is pending, and fails once it has been pending
// longer than its timeout.

#include <functional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/event_stream.h"

namespace bloomlet::cli {

struct StepResult {
  enum class State { Pending, Done, Failed };
  State state = State::Done;
  std::string error;

  static StepResult Pending() { return {State::Pending, {}}; }
  static StepResult Done() { return {State::Done, {}}; }
  static StepResult Failed(std::string error) { return {State::Failed, std::move(error)}; }
};

struct Step {
  // What the step waits for, for the timeout's error ("the PIN panel").
  std::string what;
  // Seconds of real time; 0 for a step that never times out.
  double timeoutSeconds = 0;
  std::function<StepResult()> run;
};

struct Task {
  std::string command;
  std::vector<Step> steps;
  // Extra fields of the command's "done" event, filled by its steps.
  Json result = Json::object();
  // Only looks (wait, wait-for, snapshot, read, ...): the wait-fors after it
  // still look back to the last command that acted.
  bool passive = false;
};

}  // namespace bloomlet::cli
