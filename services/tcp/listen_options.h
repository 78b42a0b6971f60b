#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace bloomlet::services {

// Where a server listens and how much of it one peer may hold. Each server's
// options start with these and set the defaults of their own.
struct ListenOptions {
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  std::size_t maxConnections = 1024;
  // Connections one peer address may hold at once.
  std::size_t maxConnectionsPerAddress = 16;
  // A peer that sends nothing for this long is closed; zero: never.
  std::chrono::milliseconds idleTimeout{0};
  // A frame must arrive whole this long after its first byte, however the
  // bytes trickle in; zero: no limit.
  std::chrono::milliseconds frameDeadline{10'000};
};

}  // namespace bloomlet::services
