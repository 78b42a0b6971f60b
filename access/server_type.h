#pragma once

#include <cstdint>

namespace bloomlet::access {

// The server a relayed request is meant for.
enum class ServerType : std::int32_t {
  LoginServer = 0,
  GameServer = 1,
};

}  // namespace bloomlet::access
