#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bloomlet {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// Process-wide logging facade. Every layer logs through it; a sink may be
// installed to capture lines (tests, the headless client). Thread-safe.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Installs `sink` in place of the standard-error writer and returns the
  // previous one. An empty sink restores the standard-error writer.
  static Sink SetSink(Sink sink);
  // Lines below `level` are dropped before they reach the sink.
  static void SetMinimumLevel(LogLevel level);
};

const char* LogLevelName(LogLevel level);

}  // namespace bloomlet
