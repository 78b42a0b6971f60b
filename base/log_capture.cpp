/*
 * Swaps its own sink into Log and keeps the lines in a list that can be copied or searched. The
 * list has its own mutex because the reading thread may differ from the logging ones.
 */
#include "base/log_capture.h"

namespace bloomlet {

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    // The view is only good during the call, so the text is copied.
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // Nested captures must end in reverse order, since each reinstates the sink it found.
  Log::SetSink(std::move(previous_));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  const std::lock_guard lock(mutex_);
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool LogCapture::Contains(const std::string& fragment) const {
  const std::lock_guard lock(mutex_);
  for (const Line& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace bloomlet
