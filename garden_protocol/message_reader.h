#pragma once

// Reads the fields of one received garden message against its real length.
// A read past the end yields zero, marks the message failed and keeps the
// first reason; the handler then drops the message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::garden {

class MessageReader {
 public:
  // Reads `message` from `offset` on; the reader keeps a reference to it.
  explicit MessageReader(const Bytes& message, std::size_t offset = 0);

  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadDWord();
  // A one-byte length and that many bytes.
  std::string ReadSafeString();
  Bytes ReadSafeStringGetBytes();
  Bytes ReadBytes(std::size_t length);

  // Reads `count` entries with `readEntry`, stopping at the first entry the
  // message does not hold in full. `what` names the entries in the reason.
  template <typename ReadEntry>
  bool ReadEntries(std::uint32_t count, std::string_view what, ReadEntry&& readEntry) {
    for (std::uint32_t i = 0; i < count && ok_; ++i) {
      readEntry();
      if (!ok_) {
        FailCount(count, i, what);
      }
    }
    return ok_;
  }

  bool ok() const { return ok_; }
  // Why the message was failed; empty while it is sound.
  const std::string& error() const { return error_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return message_.size() - position_; }

 private:
  bool Take(std::size_t length);
  void FailCount(std::uint32_t count, std::uint32_t held, std::string_view what);

  const Bytes& message_;
  std::size_t position_;
  bool ok_ = true;
  bool countFailed_ = false;
  std::string error_;
};

}  // namespace bloomlet::garden
