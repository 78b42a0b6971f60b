#pragma once

// Tells a FieldSink the fields of any garden message, read with its one
// layout: the request layout for what the client sent, the answer or push
// layout for what the server sent.

#include <cstdint>

namespace bloomlet::net {
class MessageReader;
}  // namespace bloomlet::net

namespace bloomlet::wire {

class FieldSink;

enum class GardenDirection { Sent, Received };

// False when `opcode` has no layout in that direction; otherwise reads the
// payload from `reader` (positioned after the opcode) and reports each field,
// leaving the reader's ok() and error() to say whether it held together.
bool DescribeGardenPayload(GardenDirection direction, std::uint8_t opcode,
                           net::MessageReader& reader, FieldSink& sink);

}  // namespace bloomlet::wire
