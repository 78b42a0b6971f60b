#pragma once

namespace bloomlet::net {

// A uniform integer in [0, bound), from a per-thread generator seeded from the
// operating system. Used for cipher key choices and envelope keys.
int RandomBelow(int bound);

}  // namespace bloomlet::net
