/*
 * Settles a plant or accessory move by picking one of the caller's two callbacks on the receive
 * thread and handing it to Apply, which runs it on the main thread.
 */
#include "garden_protocol/move_answer.h"

#include <utility>

#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"

namespace bloomlet::garden {
namespace {

// The tile was taken meanwhile: the object goes back without a word.
constexpr std::uint8_t kMoveRefused = wire::GardenResult::MoveRefused;

}  // namespace

void HandleMoveAnswer(GardenServerManager& garden, GardenMessage& message, std::uint8_t result,
                      const MovedObject& object, const char* errorPrefix,
                      std::function<void()> restore,
                      std::function<void(const MovedObject&)> moved) {
  if (result != 0) {
    // errorPrefix is kept as a bare pointer until this runs, so callers must pass text that
    // outlives the call, such as a literal.
    garden.Apply(message, [&garden, result, errorPrefix, restore = std::move(restore)] {
      restore();
      if (result != kMoveRefused) {
        garden.ShowMessage(WithCode(errorPrefix, result), true);
      }
    });
    return;
  }
  garden.Apply(message, [object, moved = std::move(moved)] { moved(object); });
}

}  // namespace bloomlet::garden
