/*
 * Sends each line that passes the minimum level to the installed sink, or to standard error when
 * there is none. The sink, the level and the mutex guarding both are function-local statics, so
 * they exist as soon as any code logs, even during static initialisation.
 */
#include "base/log.h"

#include <cstdio>
#include <mutex>

namespace bloomlet {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

void WriteToStandardError(LogLevel level, std::string_view line) {
  // A string_view need not end in a null, hence the explicit length.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
               line.data());
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
  // The lock is held while the sink runs, so a sink must not log or replace itself.
  const std::lock_guard lock(SinkMutex());
  if (level < MinimumLevel()) {
    return;
  }
  if (CurrentSink()) {
    CurrentSink()(level, line);
  } else {
    WriteToStandardError(level, line);
  }
}

Log::Sink Log::SetSink(Sink sink) {
  const std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  const std::lock_guard lock(SinkMutex());
  MinimumLevel() = level;
}

}  // namespace bloomlet
