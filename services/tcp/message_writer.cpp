/*
 * Appends fields to one packet in call order, each call returning the writer so that calls can be
 * chained; Finish then sets the size and hands out the bytes.
 */
#include "services/tcp/message_writer.h"

namespace bloomlet::services {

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

MessageWriter& MessageWriter::SafeString(std::string_view text) {
  packet_.WriteSafeString(text.substr(0, 255));
  return *this;
}

MessageWriter& MessageWriter::Raw(const Bytes& bytes) {
  packet_.Write(bytes);
  return *this;
}

bloomlet::Bytes MessageWriter::Finish() {
  // Comes after the last field, as the size depends on them.
  packet_.PrepareSize();
  return packet_.GetPacket();
}

}  // namespace bloomlet::services
