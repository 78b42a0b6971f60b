// The command-line client's description of a garden message, written as its
// event line. The first byte's low bit picks the direction; the rest is the
// message (size word, marker, opcode, payload).
#include <cstddef>
#include <cstdint>

#include "apps/bloomlet-cli/garden_message_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet::cli;
  if (size == 0) {
    return 0;
  }
  const GardenDirection direction =
      (data[0] & 1) != 0 ? GardenDirection::Received : GardenDirection::Sent;
  const bloomlet::Bytes message(data + 1, data + size);
  const Json event = DescribeGardenMessage(direction, message);
  (void)event.dump(-1, ' ', false, Json::error_handler_t::strict);
  return 0;
}
