#include "apps/bloomlet-cli/cli_options.h"

#include <cstdlib>
#include <string_view>

namespace bloomlet::cli {

std::optional<CliOptions> ParseCliOptions(int argc, const char* const* argv, std::string* error) {
  CliOptions options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = std::string(flag) + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--config" || flag == "--client-config") {
      if (!value(&options.configPath)) {
        return std::nullopt;
      }
    } else if (flag == "--data-dir") {
      if (!value(&options.dataDir)) {
        return std::nullopt;
      }
    } else if (flag == "--fps") {
      std::string text;
      if (!value(&text)) {
        return std::nullopt;
      }
      char* end = nullptr;
      const long fps = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || fps < 1 || fps > 1000) {
        *error = "--fps needs a whole number from 1 to 1000";
        return std::nullopt;
      }
      options.framesPerSecond = static_cast<int>(fps);
    } else if (flag == "--clock-speed") {
      std::string text;
      if (!value(&text)) {
        return std::nullopt;
      }
      char* end = nullptr;
      const double speed = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !(speed > 0) || speed > 100) {
        *error = "--clock-speed needs a number above 0 and at most 100";
        return std::nullopt;
      }
      options.clockSpeed = speed;
    } else if (flag == "--render") {
      options.render = true;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag.size() > 1 && flag.front() == '-' && flag != "-") {
      *error = "unknown option " + std::string(flag) + " (see --help)";
      return std::nullopt;
    } else if (!haveScript) {
      options.script = std::string(flag);
      haveScript = true;
    } else {
      *error = "only one script may be given";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace bloomlet::cli
