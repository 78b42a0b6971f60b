/*
 * Reads fields off a byte span by having each read ask Take whether the bytes are there before it
 * copies them and moves the cursor. One failure blocks all later reads. The text reads are a
 * length byte passed on to ReadBytes.
 */
#include "net/message_reader.h"

#include <algorithm>

#include "net/utf8_text.h"

namespace bloomlet::net {

// An offset past the end is clamped, so remaining() cannot wrap below zero.
MessageReader::MessageReader(std::span<const Byte> message, std::size_t offset)
    : message_(message), position_(std::min(offset, message.size())) {}

bool MessageReader::Take(std::size_t count) {
  if (!ok_) {
    return false;
  }
  if (count > remaining()) {
    ok_ = false;
    error_ = "the message ends at byte " + std::to_string(message_.size()) +
             ", short of a field of " + std::to_string(count) + " bytes at byte " +
             std::to_string(position_);
    // Moved only after the reason is built, because the reason names the old position.
    position_ = message_.size();
    return false;
  }
  return true;
}

// Replaces the reason Take left with one about the entry count. When ReadEntries calls nest, the
// innermost reports first and countFailed_ keeps its text.
void MessageReader::FailCount(std::uint32_t count, std::uint32_t held, std::string_view what) {
  if (countFailed_) {
    return;
  }
  countFailed_ = true;
  error_ = "it announces " + std::to_string(count) + " " + std::string(what) + " but holds only " +
           std::to_string(held);
}

Byte MessageReader::ReadByte() {
  if (!Take(1)) {
    return 0;
  }
  return message_[position_++];
}

std::uint16_t MessageReader::ReadWord() {
  if (!Take(2)) {
    return 0;
  }
  const auto value =
      static_cast<std::uint16_t>(message_[position_] | (message_[position_ + 1] << 8));
  position_ += 2;
  return value;
}

std::uint32_t MessageReader::ReadDWord() {
  if (!Take(4)) {
    return 0;
  }
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | message_[position_ + static_cast<std::size_t>(i)];
  }
  position_ += 4;
  return value;
}

Bytes MessageReader::ReadBytes(std::size_t count) {
  if (!Take(count)) {
    return {};
  }
  const auto first = message_.begin() + static_cast<std::ptrdiff_t>(position_);
  Bytes bytes(first, first + static_cast<std::ptrdiff_t>(count));
  position_ += count;
  return bytes;
}

Bytes MessageReader::ReadSafeStringGetBytes() {
  // If this read fails, length is 0 and ReadBytes returns nothing.
  const std::uint8_t length = ReadByte();
  return ReadBytes(length);
}

std::string MessageReader::ReadSafeString() {
  const Bytes bytes = ReadSafeStringGetBytes();
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void MessageReader::Skip(std::size_t count) {
  if (Take(count)) {
    position_ += count;
  }
}

}  // namespace bloomlet::net
