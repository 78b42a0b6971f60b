#pragma once

// The table from opcode to handler. A handler runs on the receive thread:
// it reads its whole message from the reader, then hands its record change
// and effects to GardenServerManager::Apply. Each message family has its own
// file of handlers; adding a family is that file and its lines in the table.

#include <array>

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

using GardenHandler = void (*)(GardenServerManager& garden, GardenMessage& message);

// Null for an opcode no handler takes.
const std::array<GardenHandler, 256>& GardenHandlers();

}  // namespace bloomlet::garden
