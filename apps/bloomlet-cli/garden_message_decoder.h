#pragma once

// Describes one garden message (size word, marker, opcode, payload, after
// the cipher) as an event: its opcode and name, its payload in hexadecimal,
// and its fields, read with the message's one layout. The CCU key of the
// login request never appears, neither in the fields nor in the hexadecimal
// text.

#include "apps/bloomlet-cli/event_stream.h"
#include "base/bytes.h"

namespace bloomlet::cli {

enum class GardenDirection { Sent, Received };

// {"opcode", "name", "size", "payload", "fields"?, "decode_error"?}. "name"
// is the message's name ("LoadGarden"), or "unknown".
Json DescribeGardenMessage(GardenDirection direction, const Bytes& message);

}  // namespace bloomlet::cli
