/*
 * Small value types a session hands out: its connection state, a message text with a severity that
 * defaults to NORMAL, and a packet moved into ReceiveArgs, then readable through a const
 * reference.
 */
#pragma once

#include <cstdint>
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

// One deciphered message as raised by a Session.
class ReceiveArgs {
 public:
  explicit ReceiveArgs(Bytes packet) : packet_(std::move(packet)) {}
  const Bytes& Packet() const { return packet_; }

 private:
  Bytes packet_;
};

}  // namespace bloomlet::net
