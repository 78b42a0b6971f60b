#pragma once

#include <optional>
#include <string>

namespace bloomlet::cli {

struct CliOptions {
  std::string configPath;  // empty: environment, then defaults
  std::string dataDir;     // empty: a temporary folder
  std::string script;      // empty or "-": standard input
  int framesPerSecond = 60;
  // How many times faster than real time the client's engine clock runs
  // (animations, delays, timed sequences); wall time is untouched.
  double clockSpeed = 1;
  bool verbose = false;
  // Draw with the window backend on the offscreen driver (screenshot).
  bool render = false;
  bool help = false;
};

// None, with `error` set, for an unknown option or a bad value.
std::optional<CliOptions> ParseCliOptions(int argc, const char* const* argv, std::string* error);

}  // namespace bloomlet::cli
