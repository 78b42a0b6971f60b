/*
 * Decodes the fields of a message from front to back. Each read first asks Take whether enough
 * bytes remain, then decodes at the shared index and moves it on; after one failed request the
 * later reads give zeros or empty values and the index stays put.
 */
#include "services/tcp/message_reader.h"

namespace bloomlet::services {

bool MessageReader::Take(std::size_t count) {
  // The index is compared first, as the starting offset may lie past the end and the subtraction
  // would wrap. With 10 bytes and index 8, a count of 2 passes and 3 fails.
  if (!ok_ || index_ > message_.size() || message_.size() - index_ < count) {
    ok_ = false;
    return false;
  }
  return true;
}

Byte MessageReader::ReadByte() {
  if (!Take(1)) {
    return 0;
  }
  return message_[index_++];
}

std::uint16_t MessageReader::ReadWord() {
  if (!Take(2)) {
    return 0;
  }
  const auto value = static_cast<std::uint16_t>(message_[index_] | (message_[index_ + 1] << 8));
  index_ += 2;
  return value;
}

std::uint32_t MessageReader::ReadDWord() {
  if (!Take(4)) {
    return 0;
  }
  std::uint32_t value = 0;
  // Starts at the highest byte: 78 56 34 12 becomes 0x12345678.
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | message_[index_ + static_cast<std::size_t>(i)];
  }
  index_ += 4;
  return value;
}

std::string MessageReader::ReadSafeString() {
  const std::size_t length = ReadByte();
  if (!Take(length)) {
    return {};
  }
  std::string text(reinterpret_cast<const char*>(message_.data() + index_), length);
  index_ += length;
  return text;
}

Bytes MessageReader::ReadBytes(std::size_t count) {
  if (!Take(count)) {
    return {};
  }
  Bytes bytes(message_.begin() + static_cast<std::ptrdiff_t>(index_),
              message_.begin() + static_cast<std::ptrdiff_t>(index_ + count));
  index_ += count;
  return bytes;
}

void MessageReader::Skip(std::size_t count) {
  if (Take(count)) {
    index_ += count;
  }
}

}  // namespace bloomlet::services
