/*
 * Runs the libcurl and libxml2 initialisers under one once_flag, so concurrent first callers wait
 * until both have finished.
 */
#include "engine/http_global.h"

#include <curl/curl.h>
#include <libxml/parser.h>

#include <mutex>

namespace bloomlet::engine {

void EnsureHttpLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlInitParser();
  });
}

}  // namespace bloomlet::engine
