// Hands the input to the garden server client as a received message, then
// runs the frame that applies it. The first byte picks the opcode so that
// every handler sees inputs; the rest is the message after its header.
// Inputs reach the largest message a garden frame carries.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_couple_point_view.h"
#include "access/i_login_restorer.h"
#include "access/i_login_server_client.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_accessories_manager.h"
#include "garden_protocol/i_background_manager.h"
#include "garden_protocol/i_couple_grid.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_notification_manager.h"
#include "garden_protocol/i_plant_manager.h"
#include "garden_protocol/i_sound_service.h"
#include "garden_protocol/i_transplant_action.h"
#include "net/session_args.h"

namespace {

using namespace bloomlet;

// Answers six interfaces with empty bodies, so that a handler has a receiver to call and the call
// changes nothing. One object stands behind all six; Client provides it once under each.
class QuietReceivers final : public garden::IGardenScreen,
                             public garden::IBackgroundManager,
                             public access::IActionManager,
                             public access::ILoginRestorer,
                             public access::IMessageBox,
                             public access::ILoginServerClient {
 public:
  void LoadGarden() override {}
  void UpdateGardenRewardCount() override {}
  void UpdateGardenPoint() override {}
  void CheckPage2Garden() override {}
  void LoadSecretGarden() override {}
  void ReturnGarden() override {}
  void UpdateSecretGardenRewardCount() override {}
  void UnlockPage2Garden() override {}
  void RestoreLogin() override {}
  void ChangeGardenBackground(std::uint32_t, bool) override {}
  void EnableOneTouch(bool) override {}
  void ResetActionState() override {}
  void ShowMessage(const std::string&, bool) override {}
  void ShowErrorMessage(const std::string&, bool) override {}
  void CloseMessage() override {}
  void DisconnectFromServer() override {}
};

// The field's receivers, found in the scene; the drop of a carried object is
// confirmed while transplanting.
class QuietField final : public garden::IPlantManager,
                         public garden::IAccessoriesManager,
                         public garden::INotificationManager,
                         public garden::ICoupleMarket,
                         public garden::IGardenCounters,
                         public garden::ICoupleGrid,
                         public garden::ITransplantAction,
                         public garden::ISoundService,
                         public access::ICouplePointView {
 public:
  void PlantSeed(bool, std::uint8_t, std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t,
                 std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                 std::uint8_t, std::uint8_t) override {}
  void MovePlant(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void RemovePlant(std::uint8_t) override {}
  void AddHoldingPlant(std::uint8_t) override {}
  void RestoreHoldingPlant() override {}
  void UpdateWaterPlant(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void UpdateFertilizePlant(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void UpdateDustPlant(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void UpdateStatusPlant(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                         std::uint8_t) override {}
  void ToggleMovePlant(bool, std::uint8_t) override {}
  void UpdateVitaminAllPlant(std::uint8_t, std::uint8_t) override {}
  void UpdateGrowthAllPlant(std::uint8_t, std::uint8_t) override {}
  void UpdatePlantGrowth(std::uint8_t, std::uint8_t) override {}
  void AddAccessory(std::uint8_t, std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t, std::uint8_t) override {}
  void RemoveAccessory(std::uint8_t) override {}
  void MoveAccessory(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void AddHoldingAccessory(std::uint8_t) override {}
  void RestoreHoldingAccessory() override {}
  void ToggleMoveAccessory(bool, std::uint8_t) override {}
  void AddWaterNotification(std::uint32_t, const std::string&, std::uint8_t) override {}
  void AddDustNotification(std::uint32_t, const std::string&, std::uint8_t) override {}
  void RemoveWaterNotification(std::uint32_t, std::uint8_t) override {}
  void RemoveDustNotification(std::uint32_t, std::uint8_t) override {}
  void RefreshMarketPage() override {}
  void LoadPurchaseMessage(garden::PurchaseMessage, const std::string&, garden::MarketTab,
                           std::uint32_t) override {}
  void LoadShopTab() override {}
  void UpdateCurrencyValue() override {}
  void UpdateWaterCount() override {}
  void UpdateFertilizerCount() override {}
  void UpdateNutrientCount() override {}
  void UpdateRevivalCount() override {}
  void SetDefaultTileActive(bool) override {}
  void SetObjectBlueTile() override {}
  // The one receiver method that gives a value back. It is fixed, so a handler that asks sees the
  // same state for every input.
  std::uint8_t GetActionState() const override { return 2; }
  void ClearTransplantObj() override {}
  void PlaySound(garden::SoundEffect) override {}
  void UpdateCouplePoint() override {}
  void LoadCoupleLevelSprite() override {}

  // Each interface is provided on its own, since the template argument names the type and the
  // pointer converts to that base. A further base of QuietField needs its own line here.
  void ProvideIn(engine::Scene& scene) {
    scene.Provide<garden::IPlantManager>(this);
    scene.Provide<garden::IAccessoriesManager>(this);
    scene.Provide<garden::INotificationManager>(this);
    scene.Provide<garden::ICoupleMarket>(this);
    scene.Provide<garden::IGardenCounters>(this);
    scene.Provide<garden::ICoupleGrid>(this);
    scene.Provide<garden::ITransplantAction>(this);
    scene.Provide<garden::ISoundService>(this);
    scene.Provide<access::ICouplePointView>(this);
  }
};

// Built once and kept for all inputs. Members are destroyed in reverse order, so scene goes before
// field and receivers, whose raw addresses it was given; declared above them, it would outlive
// what those addresses point to.
struct Client {
  Client() {
    Log::SetSink([](LogLevel, std::string_view) {});
    scene.Provide<garden::IGardenScreen>(&receivers);
    scene.Provide<garden::IBackgroundManager>(&receivers);
    scene.Provide<access::IActionManager>(&receivers);
    scene.Provide<access::ILoginRestorer>(&receivers);
    scene.Provide<access::IMessageBox>(&receivers);
    scene.Provide<access::ILoginServerClient>(&receivers);
    engine::Node& node = scene.CreateNode("GardenServer");
    node.AddComponent<access::DZServerInfo>();
    manager = &node.AddComponent<garden::GardenServerManager>();
    field.ProvideIn(scene);
    // A first frame runs once all receivers are in place, ahead of any message.
    scene.Frame(0.0);
  }
  QuietReceivers receivers;
  QuietField field;
  engine::Scene scene;
  garden::GardenServerManager* manager = nullptr;
};

// A garden message is as long as its 16-bit size word says, header included.
constexpr std::size_t kLargestMessage = 0xFFFF;
// The input's first byte becomes the opcode, so the header adds only 3 bytes to the input: 65532 +
// 3 = 65535, the most a 16-bit size word can hold.
constexpr std::size_t kLargestInput = kLargestMessage - 3;

}  // namespace

// Raises libFuzzer's default input limit (4 KB) to the largest message, unless
// the command line sets one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Starts at 1 because argv[0] is the program name. A limit found on the command line leaves argc
  // and argv untouched.
  for (int i = 1; i < *argc; ++i) {
    // 9 is the length of "-max_len=", so the flag matches whatever value follows the equals sign.
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) {
      return 0;
    }
  }
  // Static because argv goes on pointing into both objects after this function returns. The flag
  // reads -max_len=65532.
  static std::string flag = "-max_len=" + std::to_string(kLargestInput);
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  // The flag goes in right behind the program name: {fuzz, corpus} becomes {fuzz, -max_len=65532,
  // corpus}.
  arguments.insert(arguments.begin() + 1, flag.data());
  // argv ends in a null pointer by convention, which argc does not count; hence argc grows by 1
  // although two entries were added.
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Client client;
  // An empty input has no opcode byte, and the length of an oversized one would not fit the size
  // word. The check is needed despite the limit set above, as the command line may ask for a
  // higher one.
  if (size == 0 || size > kLargestInput) {
    return 0;
  }
  // The 4 header bytes plus the size - 1 bytes that follow the opcode byte.
  const std::size_t length = size + 3;
  // The low byte of the length comes first, then its high byte, the marker 200 and the opcode. An
  // input of 300 bytes gives length 303, written as 47, 1.
  Bytes message{static_cast<Byte>(length), static_cast<Byte>(length >> 8), 200, data[0]};
  message.insert(message.end(), data + 1, data + size);
  // Receiving and applying are two steps: the message takes effect in the frame that follows, so
  // without that frame its handler would not be reached here.
  client.manager->OnPacketReceived(net::ReceiveArgs(message));
  client.scene.Frame(0.0);
  // The same manager takes the next input, so it is initialised again after this one.
  client.manager->Initialize();
  return 0;
}
