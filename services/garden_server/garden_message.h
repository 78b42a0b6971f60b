#pragma once

#include <cstdint>

#include "services/tcp/message_writer.h"

namespace bloomlet::services {

// Builds one garden message: size word, marker 200, opcode, then the fields.
// Answers and pushes start their payload with the result byte.
class GardenMessage : public MessageWriter {
 public:
  GardenMessage(std::uint8_t opcode, std::uint8_t result);
};

}  // namespace bloomlet::services
