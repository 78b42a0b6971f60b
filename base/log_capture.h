#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"

namespace bloomlet {

// Captures every log line while it lives; restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(LogLevel level, const std::string& fragment) const;
  bool Contains(const std::string& fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace bloomlet
