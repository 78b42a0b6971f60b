#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "net/packet.h"

namespace bloomlet::services {

// Builds one garden message: size word, marker 200, opcode, then the fields.
// Answers and pushes start their payload with the result byte.
class GardenMessage {
 public:
  GardenMessage(std::uint8_t opcode, std::uint8_t result);

  GardenMessage& Byte(std::uint8_t value);
  GardenMessage& Word(std::uint16_t value);
  GardenMessage& DWord(std::uint32_t value);
  // A safe string; text over 255 bytes is cut to 255.
  GardenMessage& SafeString(std::string_view text);

  // The finished message, size word first.
  bloomlet::Bytes Finish();

 private:
  net::Packet packet_;
};

}  // namespace bloomlet::services
