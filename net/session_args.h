#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "base/bytes.h"

namespace bloomlet::net {

enum class SessionState : std::uint8_t {
  SESSION_DISCONNECTED = 0,
  SESSION_CONNECTED = 1,
};

enum class MessageType : std::uint8_t {
  NORMAL = 0,
  WARNING = 1,
  ERROR = 2,
};

struct SessionMessageArgs {
  std::string strMessage;
  MessageType messageType = MessageType::NORMAL;
};

// One deciphered message as raised by a Session. It points into the session's
// receive buffer and is valid during the raise only: a handler that keeps the
// message copies it.
class ReceiveArgs {
 public:
  explicit ReceiveArgs(std::span<const Byte> packet) : packet_(packet) {}
  std::span<const Byte> Packet() const { return packet_; }

 private:
  std::span<const Byte> packet_;
};

}  // namespace bloomlet::net
