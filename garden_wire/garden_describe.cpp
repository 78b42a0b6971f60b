/*
 * Describes a raw payload by looking up its opcode and direction in a table and running that
 * message's own Read with a sink attached, so the description follows the same layout as normal
 * decoding. The table holds one function pointer per message type and direction. It is built on
 * the first call from the list in MakeLayouts and is constant afterwards.
 */
#include "garden_wire/garden_describe.h"

#include <array>

#include "garden_wire/entry_messages.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/field_sink.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "garden_wire/plant_care_messages.h"
#include "garden_wire/secret_garden_messages.h"
#include "garden_wire/shop_messages.h"
#include "net/message_reader.h"

namespace bloomlet::wire {

namespace {

using Describer = void (*)(net::MessageReader&, FieldSink&);

// Gives every message type the same function signature, which is what lets different types share
// one table.
template <typename Msg>
void DescribeAs(net::MessageReader& reader, FieldSink& sink) {
  Msg message{};
  // The message is scratch space and is dropped on return, as the sink calls are the useful
  // result. Read's return value is not needed because the reader keeps its own error state.
  Read(reader, message, &sink);
}

// With 256 slots for each direction, any opcode byte is a valid index. A slot left null means
// there is no layout.
struct Layouts {
  std::array<Describer, 256> sent{};
  std::array<Describer, 256> received{};

  template <typename Request, typename Answer>
  void Add() {
    // Stops the build if a request is paired with another message's answer, which would otherwise
    // fill slots for two different opcodes.
    static_assert(Request::kOpcode == Answer::kOpcode);
    sent[OpcodeByte(Request::kOpcode)] = &DescribeAs<Request>;
    received[OpcodeByte(Answer::kOpcode)] = &DescribeAs<Answer>;
  }
  template <typename Push>
  void AddPush() {
    // Fills the received side only, so asking for ItemDrop (20) as a sent message finds null.
    received[OpcodeByte(Push::kOpcode)] = &DescribeAs<Push>;
  }
};

// A message missing from this list cannot be described, even if its Read exists. The order is free
// as long as no opcode repeats within a direction, because a later entry would replace the earlier
// one without notice.
Layouts MakeLayouts() {
  Layouts l;
  l.Add<LoginRequest, LoginAnswer>();
  l.Add<LoadGardenRequest, LoadGardenAnswer>();
  l.AddPush<LoadObserverPush>();
  l.Add<RequestCoupleInfoRequest, RequestCoupleInfoAnswer>();
  l.Add<BuyCountableItemRequest, BuyCountableItemAnswer>();
  l.Add<PlantSeedRequest, PlantSeedAnswer>();
  l.Add<MovePlantRequest, MovePlantAnswer>();
  l.Add<HarvestPlantRequest, HarvestPlantAnswer>();
  l.Add<WaterRequest, WaterAnswer>();
  l.Add<FertilizeRequest, FertilizeAnswer>();
  l.Add<HitBugRequest, HitBugAnswer>();
  l.Add<DustRequest, DustAnswer>();
  l.Add<RevivalRequest, RevivalAnswer>();
  l.Add<AddAccessoryRequest, AddAccessoryAnswer>();
  l.Add<MoveAccessoryRequest, MoveAccessoryAnswer>();
  l.Add<DeleteAccessoryRequest, DeleteAccessoryAnswer>();
  l.AddPush<ItemDropPush>();
  l.Add<OpenCouponRequest, OpenCouponAnswer>();
  l.AddPush<BugSpawnPush>();
  l.AddPush<BroadcastCoupleAvatarPush>();
  l.AddPush<FlowerStateUpdatePush>();
  l.Add<UserActionRequest, UserActionAnswer>();
  l.Add<NutrientsRequest, NutrientsAnswer>();
  l.AddPush<ItemFullPush>();
  l.AddPush<UpdateGardenPointPush>();
  l.AddPush<ServerItemListPush>();
  l.AddPush<SpecialItemPush>();
  l.Add<LoadSecretGardenRequest, LoadSecretGardenAnswer>();
  l.Add<ExitSecretGardenRequest, ExitSecretGardenAnswer>();
  l.Add<AcceptUseSecretGardenRequest, AcceptUseSecretGardenAnswer>();
  l.Add<SecretGardenExpansionRequest, SecretGardenExpansionAnswer>();
  l.Add<SecretPlantSeedRequest, SecretPlantSeedAnswer>();
  l.Add<SecretWaterRequest, SecretWaterAnswer>();
  l.AddPush<SecretFlowerStateChangePush>();
  l.Add<SecretFertilizerRequest, SecretFertilizerAnswer>();
  l.Add<SecretRevivalRequest, SecretRevivalAnswer>();
  l.Add<SecretHarvestRequest, SecretHarvestAnswer>();
  l.Add<SecretUserActionRequest, SecretUserActionAnswer>();
  l.AddPush<SecretItemDropPush>();
  l.Add<SecretOpenCouponRequest, SecretOpenCouponAnswer>();
  l.Add<SecretCombineRequest, SecretCombineAnswer>();
  l.Add<UseBoosterGrowthRequest, UseBoosterGrowthAnswer>();
  l.Add<ServerTimeRequest, ServerTimeAnswer>();
  l.Add<ReceiveMarkInfoRequest, ReceiveMarkInfoAnswer>();
  l.Add<MarkAddHeartRequest, MarkAddHeartAnswer>();
  l.AddPush<MarkRewardPush>();
  l.Add<EditDailyMarkMessageRequest, EditDailyMarkMessageAnswer>();
  l.Add<UpgradeCollectorRequest, UpgradeCollectorAnswer>();
  l.Add<BackgroundChangeRequest, BackgroundChangeAnswer>();
  l.Add<CoupleBankInfoRequest, CoupleBankInfoAnswer>();
  l.Add<CoupleBankDepositRequest, CoupleBankDepositAnswer>();
  l.Add<CoupleBankWithdrawRequest, CoupleBankWithdrawAnswer>();
  l.Add<CoupleBankRewardRequest, CoupleBankRewardAnswer>();
  l.Add<GachaKingWormInfoRequest, GachaKingWormInfoAnswer>();
  l.Add<GachaRewardRequest, GachaRewardAnswer>();
  l.Add<KingWormRequest, KingWormAnswer>();
  l.Add<UseSpecialBoosterRequest, UseSpecialBoosterAnswer>();
  l.Add<GachaGoldenRewardRequest, GachaGoldenRewardAnswer>();
  l.Add<RefilGachaRequest, RefilGachaAnswer>();
  return l;
}

const Layouts& AllLayouts() {
  // A local static is built once, even if several threads make the first call together.
  static const Layouts layouts = MakeLayouts();
  return layouts;
}

}  // namespace

// Opcode 14 leads to the HitBugRequest layout when sent and to HitBugAnswer when received.
bool DescribeGardenPayload(GardenDirection direction, std::uint8_t opcode,
                           net::MessageReader& reader, FieldSink& sink) {
  const Layouts& layouts = AllLayouts();
  const Describer describe =
      direction == GardenDirection::Sent ? layouts.sent[opcode] : layouts.received[opcode];
  // Returns before the reader is touched, so the caller can still handle the unknown payload from
  // its start.
  if (describe == nullptr) {
    return false;
  }
  describe(reader, sink);
  return true;
}

}  // namespace bloomlet::wire
