#pragma once

// Bounds-checked little-endian reader over one received message. A read past
// the end yields zeros, marks the reader failed for good and keeps the reason;
// a handler checks ok() before it acts on what it read, so a short or lying
// message is refused instead of being read from whatever lies beyond it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::net {

class MessageReader {
 public:
  // Reads `message` from `offset` on; the reader does not own the bytes.
  explicit MessageReader(std::span<const Byte> message, std::size_t offset = 0);

  Byte ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadDWord();
  // A one-byte length and that many bytes, decoded as UTF-8 (a byte that
  // starts no valid sequence becomes U+FFFD).
  std::string ReadSafeString();
  Bytes ReadSafeStringGetBytes();
  Bytes ReadBytes(std::size_t count);
  void Skip(std::size_t count);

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
  // True when every byte was read and nothing ran over.
  bool atEnd() const { return ok_ && position_ == message_.size(); }

 private:
  bool Take(std::size_t count);
  void FailCount(std::uint32_t count, std::uint32_t held, std::string_view what);

  std::span<const Byte> message_;
  std::size_t position_;
  bool ok_ = true;
  bool countFailed_ = false;
  std::string error_;
};

}  // namespace bloomlet::net
