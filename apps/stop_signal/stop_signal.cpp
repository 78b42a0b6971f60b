/*
 * Turns SIGINT and SIGTERM into a flag that a main loop polls, so that the program ends at a point
 * of its own choosing.
 */
#include "apps/stop_signal/stop_signal.h"

#include <signal.h>

namespace bloomlet::apps {
namespace {

volatile sig_atomic_t stopRequested = 0;

// Only sets the flag, as little else is allowed inside a signal handler.
void RequestStop(int) {
  stopRequested = 1;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() {
  return stopRequested != 0;
}

}  // namespace bloomlet::apps
