#pragma once

namespace bloomlet::access {

// Version of this client: sent with the server directory request and shown
// by the version label.
inline constexpr int kClientVersion = 1026;

}  // namespace bloomlet::access
