#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/bytes.h"

namespace bloomlet::services {

// Bounds-checked little-endian reader over one received message. A read past
// the end yields zeros and marks the reader failed; a handler checks Ok()
// before it acts on what it read, so a short or lying message is refused
// instead of being read from whatever lies beyond it.
class MessageReader {
 public:
  explicit MessageReader(std::span<const Byte> message, std::size_t offset = 0)
      : message_(message), index_(offset) {}

  Byte ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadDWord();
  std::string ReadSafeString();
  Bytes ReadBytes(std::size_t count);
  void Skip(std::size_t count);

  bool Ok() const { return ok_; }
  std::size_t Index() const { return index_; }
  std::size_t Remaining() const { return ok_ ? message_.size() - index_ : 0; }
  // True when every byte was read and nothing ran over.
  bool AtEnd() const { return ok_ && index_ == message_.size(); }

 private:
  bool Take(std::size_t count);

  std::span<const Byte> message_;
  std::size_t index_;
  bool ok_ = true;
};

}  // namespace bloomlet::services
