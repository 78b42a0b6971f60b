#pragma once

// Builds one outgoing message: the fields in order, then Finish puts the size
// word in front. A text longer than its one-byte length allows is never cut:
// the writer fails for good, keeps the reason, and Finish returns no bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "net/packet.h"

namespace bloomlet::net {

class MessageWriter {
 public:
  static constexpr std::size_t kMaxSafeStringBytes = 255;

  MessageWriter& Byte(std::uint8_t value);
  MessageWriter& Word(std::uint16_t value);
  MessageWriter& DWord(std::uint32_t value);
  // `field` names the text in the reason when it does not fit.
  MessageWriter& SafeString(std::string_view text, std::string_view field = {});
  MessageWriter& SafeString(const Bytes& data, std::string_view field = {});
  MessageWriter& Raw(const Bytes& bytes);
  // Fails the message with `reason` (a field that cannot be written).
  void Fail(std::string reason);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The finished message, size word first; empty when the writer failed.
  Bytes Finish();

 private:
  bool FitsSafeString(std::size_t size, std::string_view field);

  Packet packet_;
  std::string error_;
};

}  // namespace bloomlet::net
