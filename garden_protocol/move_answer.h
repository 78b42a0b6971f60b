#pragma once

#include <cstdint>
#include <functional>

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

// Where a moved plant or accessory now stands.
struct MovedObject {
  std::uint8_t id = 0;
  std::uint8_t page = 0;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
};

// The answer to moving a plant or an accessory (receive thread), read into
// `result` and `object`. A refusal runs `restore` (the carried object goes
// back) and, unless the server only refused the tile, shows `errorPrefix` and
// the code; a success runs `moved`. Both run on the main thread, and neither
// when the message was short.
void HandleMoveAnswer(GardenServerManager& garden, GardenMessage& message, std::uint8_t result,
                      const MovedObject& object, const char* errorPrefix,
                      std::function<void()> restore, std::function<void(const MovedObject&)> moved);

}  // namespace bloomlet::garden
