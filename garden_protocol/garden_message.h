#pragma once

#include <cstdint>

#include "net/message_reader.h"

namespace bloomlet::garden {

// One received message on its way through its handler: the reader after the
// header, and the connection it came on.
struct GardenMessage {
  net::MessageReader& reader;
  std::uint64_t connection;
};

}  // namespace bloomlet::garden
