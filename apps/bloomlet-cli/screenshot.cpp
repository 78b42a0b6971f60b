/*
 * Builds a one-step task that passes the requested path to the client's screenshot callback and
 * turns the answer, or a missing callback, into the step's result.
 */
#include "apps/bloomlet-cli/headless_client.h"

namespace bloomlet::cli {

Task HeadlessClient::Screenshot(const std::string& file) {
  Task task{"screenshot", {}, Json::object()};
  task.result["file"] = file;
  // The path is captured by value because the step outlives this call.
  task.steps.push_back(Step{"", 0, [this, file] {
                              if (!screenshotter_) {
                                return StepResult::Failed("screenshot needs --render");
                              }
                              std::string error;
                              return screenshotter_(file, &error) ? StepResult::Done()
                                                                  : StepResult::Failed(error);
                            }});
  return task;
}

}  // namespace bloomlet::cli
