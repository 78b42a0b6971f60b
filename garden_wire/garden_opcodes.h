#pragma once

// The garden protocol's vocabulary: one opcode per message, and who sends it.

#include <cstdint>
#include <string_view>

namespace bloomlet::wire {

// GardenOpcode::Login and the like; the values are the opcode bytes.
struct GardenOpcodes {
  enum Value : std::uint8_t {
    Login = 0,
    LoadGarden = 2,
    LoadObserver = 3,
    RequestCoupleInfo = 6,
    BuyCountableItem = 7,
    PlantSeed = 8,
    MovePlant = 9,
    HarvestPlant = 10,
    Water = 11,
    Fertilize = 13,
    HitBug = 14,
    Dust = 15,
    Revival = 16,
    AddAccessory = 17,
    MoveAccessory = 18,
    DeleteAccessory = 19,
    ItemDrop = 20,
    OpenCoupon = 21,
    BugSpawn = 22,
    BroadcastCoupleAvatar = 25,
    FlowerStateUpdate = 26,
    UserAction = 29,
    Nutrients = 30,
    ItemFull = 35,
    UpdateGardenPoint = 36,
    ServerItemList = 42,
    SpecialItem = 43,
    LoadSecretGarden = 44,
    ExitSecretGarden = 46,
    AcceptUseSecretGarden = 47,
    SecretGardenExpansion = 48,
    SecretPlantSeed = 50,
    SecretWater = 51,
    SecretFlowerStateChange = 53,
    SecretFertilizer = 54,
    SecretRevival = 55,
    SecretHarvest = 56,
    SecretUserAction = 57,
    SecretItemDrop = 58,
    SecretOpenCoupon = 59,
    SecretCombine = 60,
    UseBoosterGrowth = 61,
    ServerTime = 69,
    ReceiveMarkInfo = 73,
    MarkAddHeart = 74,
    MarkReward = 75,
    EditDailyMarkMessage = 76,
    UpgradeCollector = 94,
    BackgroundChange = 100,
    CoupleBankInfo = 102,
    CoupleBankDeposit = 103,
    CoupleBankWithdraw = 104,
    CoupleBankReward = 105,
    GachaKingWormInfo = 106,
    GachaReward = 107,
    KingWorm = 109,
    UseSpecialBooster = 111,
    GachaGoldenReward = 116,
    RefilGacha = 117,
  };
};
using GardenOpcode = GardenOpcodes::Value;

constexpr std::uint8_t OpcodeByte(GardenOpcode opcode) {
  return static_cast<std::uint8_t>(opcode);
}

enum class GardenSender : std::uint8_t {
  None,    // not a garden message
  Client,  // a request of the client, which the server answers
  Server,  // a push the server alone sends
  Both,    // the client's action, which the server relays to both partners
};

GardenSender SenderOf(std::uint8_t opcode);

// The name of the response handler of `opcode` ("GardenPacket2_LoadGarden"),
// or an empty view when the opcode is not in the message table.
std::string_view GardenHandlerName(std::uint8_t opcode);
// The message's own name ("LoadGarden"), or an empty view.
std::string_view GardenMessageName(std::uint8_t opcode);

}  // namespace bloomlet::wire
