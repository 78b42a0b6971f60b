#pragma once

// While it lives, warning and error log lines become "log" events; info lines
// go to standard error when asked for, masked, or nowhere.

#include "apps/bloomlet-cli/event_stream.h"
#include "base/log.h"

namespace bloomlet::cli {

class LogForwarder {
 public:
  LogForwarder(EventStream& events, const Redactor& redactor, bool infoToStderr);
  // Restores the standard-error writer.
  ~LogForwarder();
  LogForwarder(const LogForwarder&) = delete;
  LogForwarder& operator=(const LogForwarder&) = delete;
};

}  // namespace bloomlet::cli
