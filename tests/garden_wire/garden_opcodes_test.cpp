#include "garden_wire/garden_opcodes.h"

#include <gtest/gtest.h>

namespace bloomlet::wire {
namespace {

TEST(GardenOpcodes, NameTheHandlerAndTheMessage) {
  EXPECT_EQ(GardenHandlerName(2), "GardenPacket2_LoadGarden");
  EXPECT_EQ(GardenMessageName(117), "RefilGacha");
  EXPECT_EQ(GardenHandlerName(1), "");
  EXPECT_EQ(GardenMessageName(255), "");
}

TEST(GardenOpcodes, SayWhoSendsEachMessage) {
  EXPECT_EQ(SenderOf(OpcodeByte(GardenOpcode::Water)), GardenSender::Client);
  EXPECT_EQ(SenderOf(OpcodeByte(GardenOpcode::ItemDrop)), GardenSender::Server);
  EXPECT_EQ(SenderOf(OpcodeByte(GardenOpcode::UserAction)), GardenSender::Both);
  EXPECT_EQ(SenderOf(1), GardenSender::None);
}

TEST(GardenOpcodes, EveryNamedOpcodeHasASender) {
  int named = 0;
  for (int opcode = 0; opcode < 256; ++opcode) {
    const bool hasName = !GardenHandlerName(static_cast<std::uint8_t>(opcode)).empty();
    EXPECT_EQ(hasName, SenderOf(static_cast<std::uint8_t>(opcode)) != GardenSender::None) << opcode;
    named += hasName ? 1 : 0;
  }
  EXPECT_EQ(named, 59);
}

}  // namespace
}  // namespace bloomlet::wire
