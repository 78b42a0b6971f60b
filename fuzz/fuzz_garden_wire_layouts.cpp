// Reads the input with one garden layout, picked by its first byte, and
// checks that whatever reads in full writes back to the same bytes and reads
// again to the same value. The first byte also picks the direction for the
// field description of any opcode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "garden_wire/entry_messages.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/field_sink.h"
#include "garden_wire/garden_describe.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "garden_wire/plant_care_messages.h"
#include "garden_wire/secret_garden_messages.h"
#include "garden_wire/shop_messages.h"
#include "net/message_reader.h"

namespace {

using namespace bloomlet;
using namespace bloomlet::wire;

// Encode puts the message header in front of the payload, so reading it back starts behind those 4
// bytes. The fuzz payload has no header and is read from its start.
constexpr std::size_t kHeader = 4;

// Drops each field it is given, so the description runs only for its reading of the payload.
class NoSink final : public FieldSink {
 public:
  void Number(std::string_view, std::uint32_t) override {}
  void Text(std::string_view, std::string_view) override {}
  void Data(std::string_view, std::span<const std::uint8_t>) override {}
  void BeginList(std::string_view) override {}
  void BeginEntry() override {}
  void EndEntry(bool) override {}
  void EndList() override {}
};

// The written bytes are not compared with the input, because a payload may go on past what the
// layout reads. The first writing is the yardstick: it must be read to its last byte, and the
// value read must write the same bytes.
template <typename Msg>
void RoundTrip(std::span<const Byte> payload) {
  net::MessageReader reader(payload);
  Msg first{};
  // A payload that does not read in full proves nothing and ends the check.
  if (!Read(reader, first)) {
    return;
  }
  const Bytes written = Encode(first);
  if (written.empty()) {
    return;  // a list longer than its count cannot be read, only built
  }
  net::MessageReader again(written, kHeader);
  Msg second{};
  // atEnd has a meaning only after Read, so the order counts. Comparing encodings instead of
  // values spares the messages an equality operator.
  if (!Read(again, second) || !again.atEnd() || Encode(second) != written) {
    std::abort();
  }
}

template <typename... Msgs>
struct Layouts {
  // Calls RoundTrip for the one layout whose position equals pick modulo the number of layouts.
  // The comma fold runs left to right and raises index at each type: with 3 layouts and pick 7, 7
  // % 3 = 1, so index 0 fails, 1 matches and 2 fails. As pick comes from one byte, a layout past
  // the 256th would not be reached.
  static void Run(std::size_t pick, std::span<const Byte> payload) {
    std::size_t index = 0;
    ((index++ == pick % sizeof...(Msgs) ? RoundTrip<Msgs>(payload) : void()), ...);
  }
};

using All = Layouts<
    LoginRequest, LoginAnswer, RequestCoupleInfoRequest, RequestCoupleInfoAnswer, LoadGardenRequest,
    LoadGardenAnswer, LoadObserverPush, UpdateGardenPointPush, ServerItemListPush, SpecialItemPush,
    ServerTimeRequest, ServerTimeAnswer, BuyCountableItemRequest, BuyCountableItemAnswer,
    PlantSeedRequest, PlantSeedAnswer, MovePlantRequest, MovePlantAnswer, HarvestPlantRequest,
    HarvestPlantAnswer, WaterRequest, FertilizeRequest, DustRequest, WaterAnswer, FertilizeAnswer,
    DustAnswer, RevivalRequest, RevivalAnswer, FlowerStateUpdatePush, NutrientsRequest,
    NutrientsAnswer, UseBoosterGrowthRequest, UseBoosterGrowthAnswer, UseSpecialBoosterRequest,
    UseSpecialBoosterAnswer, HitBugRequest, HitBugAnswer, AddAccessoryRequest, AddAccessoryAnswer,
    MoveAccessoryRequest, MoveAccessoryAnswer, DeleteAccessoryRequest, DeleteAccessoryAnswer,
    ItemDropPush, OpenCouponRequest, OpenCouponAnswer, BugSpawnPush, BroadcastCoupleAvatarPush,
    UserActionRequest, UserActionAnswer, ItemFullPush, UpgradeCollectorRequest,
    UpgradeCollectorAnswer, BackgroundChangeRequest, BackgroundChangeAnswer, KingWormRequest,
    KingWormAnswer, LoadSecretGardenRequest, LoadSecretGardenAnswer, ExitSecretGardenRequest,
    ExitSecretGardenAnswer, AcceptUseSecretGardenRequest, AcceptUseSecretGardenAnswer,
    SecretGardenExpansionRequest, SecretGardenExpansionAnswer, SecretPlantSeedRequest,
    SecretPlantSeedAnswer, SecretWaterRequest, SecretFertilizerRequest, SecretRevivalRequest,
    SecretHarvestRequest, SecretWaterAnswer, SecretFlowerStateChangePush, SecretFertilizerAnswer,
    SecretRevivalAnswer, SecretHarvestAnswer, SecretUserActionRequest, SecretUserActionAnswer,
    SecretItemDropPush, SecretOpenCouponRequest, SecretOpenCouponAnswer, SecretCombineRequest,
    SecretCombineAnswer, ReceiveMarkInfoRequest, ReceiveMarkInfoAnswer, MarkAddHeartRequest,
    MarkAddHeartAnswer, MarkRewardPush, EditDailyMarkMessageRequest, EditDailyMarkMessageAnswer,
    CoupleBankInfoRequest, CoupleBankInfoAnswer, CoupleBankDepositRequest,
    CoupleBankWithdrawRequest, CoupleBankDepositAnswer, CoupleBankWithdrawAnswer,
    CoupleBankRewardRequest, CoupleBankRewardAnswer, GachaKingWormInfoRequest,
    GachaKingWormInfoAnswer, GachaRewardRequest, GachaRewardAnswer, GachaGoldenRewardRequest,
    GachaGoldenRewardAnswer, RefilGachaRequest, RefilGachaAnswer>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte must exist; with size 1 the payload is empty and is still tried.
  if (size < 1) {
    return 0;
  }
  const std::span<const Byte> payload(data + 1, size - 1);
  All::Run(data[0], payload);

  // A fresh reader, so the description starts again at the first payload byte.
  net::MessageReader reader(payload);
  NoSink sink;
  // The first byte serves twice, whole as the opcode and by its low bit as the direction: 7
  // describes opcode 7 as Sent, 8 describes opcode 8 as Received.
  DescribeGardenPayload(data[0] & 1 ? GardenDirection::Sent : GardenDirection::Received, data[0],
                        reader, sink);
  return 0;
}
