// The slot machine counters and the king worm state that comes with them (106).

#include "garden_protocol/slot_machine_handlers.h"

#include <cstdint>

#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_bug_manager.h"
#include "garden_protocol/i_gachapon_manager.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/mark_bank_gacha_messages.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kIgnored = wire::GardenResult::KingWormInfoIgnored;

struct GachaCounters {
  std::uint8_t byGachaCount = 0;
  std::uint8_t byKingWorm = 0;
  std::uint8_t bykingWorm2 = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaRecharge = 0;
  std::uint8_t byGachaGoldRecharge = 0;
};

}  // namespace

void GardenPacket106_GachaKingWormInfo(GardenServerManager& garden, GardenMessage& message) {
  wire::GachaKingWormInfoAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == kIgnored) {
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Gacha King Worm Info] Code ", result), true);
    });
    return;
  }
  GachaCounters counters;
  counters.byGachaCount = answer.byGachaCount;
  counters.byKingWorm = answer.byKingWorm;
  counters.bykingWorm2 = answer.bykingWorm2;
  counters.byGachaGoldCount = answer.byGachaGoldCount;
  counters.byGachaRecharge = answer.byGachaRecharge;
  counters.byGachaGoldRecharge = answer.byGachaGoldRecharge;
  garden.Apply(message, [&garden, counters] {
    UserGardenInfo& info = garden.gardenInfo;
    info.byGachaCount = counters.byGachaCount;
    info.byKingWorm = counters.byKingWorm;
    info.bykingWorm2 = counters.bykingWorm2;
    info.byGachaGoldCount = counters.byGachaGoldCount;
    info.byGachaRecharge = counters.byGachaRecharge;
    info.byGachaGoldRecharge = counters.byGachaGoldRecharge;
    engine::Scene& scene = garden.scene();
    if (counters.byKingWorm != 0 || counters.bykingWorm2 != 0) {
      scene.Use<IBugManager>([&counters](IBugManager& bugs) {
        bugs.KingWormFound(counters.byKingWorm != 0, counters.bykingWorm2 != 0);
      });
    }
    scene.Use<IGachaponManager>([](IGachaponManager& machine) { machine.UpdateGachaCountText(); });
  });
}

}  // namespace bloomlet::garden
