/*
 * Gathers fields in a Packet and turns them into one message in Finish. An error text doubles as
 * the failure flag: once it is set, safe strings and raw bytes are skipped, while plain numbers
 * still go into a buffer that Finish will discard.
 */
#include "net/message_writer.h"

#include <utility>

namespace bloomlet::net {

MessageWriter& MessageWriter::Byte(std::uint8_t value) {
  packet_.WriteByte(value);
  return *this;
}

MessageWriter& MessageWriter::Word(std::uint16_t value) {
  packet_.WriteWord(value);
  return *this;
}

MessageWriter& MessageWriter::DWord(std::uint32_t value) {
  packet_.WriteDWord(value);
  return *this;
}

MessageWriter& MessageWriter::SafeString(std::string_view text, std::string_view field) {
  if (FitsSafeString(text.size(), field)) {
    packet_.WriteSafeString(text);
  }
  return *this;
}

MessageWriter& MessageWriter::SafeString(const Bytes& data, std::string_view field) {
  if (FitsSafeString(data.size(), field)) {
    packet_.WriteSafeString(data);
  }
  return *this;
}

MessageWriter& MessageWriter::Raw(const Bytes& bytes) {
  if (ok()) {
    packet_.Write(bytes);
  }
  return *this;
}

// The first reason wins. It must not be empty, since ok() tests only the text.
void MessageWriter::Fail(std::string reason) {
  if (ok()) {
    error_ = std::move(reason);
  }
}

bool MessageWriter::FitsSafeString(std::size_t size, std::string_view field) {
  if (size > kMaxSafeStringBytes) {
    Fail((field.empty() ? std::string() : std::string(field) + ": ") + "a text of " +
         std::to_string(size) + " bytes does not fit its length byte (at most " +
         std::to_string(kMaxSafeStringBytes) + ")");
  }
  // Not just the size test: a text that fits is also refused after an earlier failure.
  return ok();
}

Bytes MessageWriter::Finish() {
  if (!ok()) {
    return {};
  }
  // This shifts the stored bytes and adds a size word each time, so call Finish once per message.
  packet_.PrepareSize();
  return packet_.GetPacket();
}

}  // namespace bloomlet::net
