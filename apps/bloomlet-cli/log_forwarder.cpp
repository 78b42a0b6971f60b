/*
 * Routes log lines through a sink that keeps references to the event stream and the redactor, so
 * both must outlive the forwarder.
 */
#include "apps/bloomlet-cli/log_forwarder.h"

#include <cstdio>
#include <string>

namespace bloomlet::cli {

LogForwarder::LogForwarder(EventStream& events, const Redactor& redactor, bool infoToStderr) {
  Log::SetMinimumLevel(infoToStderr ? LogLevel::Info : LogLevel::Warning);
  Log::SetSink([&events, &redactor, infoToStderr](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info) {
      if (infoToStderr) {
        // Masked here because this line goes straight to stderr and bypasses the event stream.
        const std::string text = redactor.Apply(std::string(line)) + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
      }
      return;
    }
    events.Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(line)}});
  });
}

LogForwarder::~LogForwarder() {
  Log::SetSink({});
  Log::SetMinimumLevel(LogLevel::Info);
}

}  // namespace bloomlet::cli
