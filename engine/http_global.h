#pragma once

namespace bloomlet::engine {

// Sets up libcurl and libxml2 once per process before their first use; safe to
// call from any thread, any number of times.
void EnsureHttpLibraries();

}  // namespace bloomlet::engine
