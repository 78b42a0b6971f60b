/*
 * Counts the recorded plays of a clip by name, one-shots included.
 */
#include "engine/audio.h"

namespace bloomlet::engine {

std::size_t Audio::CountOf(const std::string& clip) const {
  std::size_t n = 0;
  for (const Play& p : played_) {
    n += p.clip == clip ? 1 : 0;
  }
  return n;
}

}  // namespace bloomlet::engine
