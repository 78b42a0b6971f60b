#pragma once

namespace bloomlet::apps {

// SIGINT and SIGTERM from now on ask the program to stop; SIGPIPE is
// ignored, so a closed peer is an error on the socket instead.
void InstallStopSignals();
// Whether a stop was asked for.
bool StopRequested();

}  // namespace bloomlet::apps
