/*
 * Provides the common tools of the garden protocol tests: a builder for server messages, a
 * formatter for recorded calls, a recorder that implements the client's screen interfaces, and a
 * scene that joins them to the garden server manager. A test builds a message, passes its bytes to
 * the scene and compares the recorder's list with the strings it expects. Because the recorder and
 * the expectations can share one formatter, both sides agree on spelling. Recorded calls without
 * arguments appear as a bare name, with no parentheses.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_couple_point_view.h"
#include "access/i_login_restorer.h"
#include "access/i_login_server_client.h"
#include "access/i_message_box.h"
#include "base/bytes.h"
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
#include "garden_protocol/i_secret_grid.h"
#include "garden_protocol/i_sound_service.h"
#include "garden_protocol/i_transplant_action.h"
#include "support/wire_message.h"

namespace bloomlet::garden::testing {

// A garden message as the server sends it (before the cipher): size word,
// marker 200, opcode, fields.
class ServerMessage : public bloomlet::testing::WireMessage {
 public:
  // Writes the marker and opcode at once, so a test appends only the fields, in wire order, and
  // finishes with Build(). For example, ServerMessage(74).Byte(3) is marker 200, opcode 74 and a
  // single field of 3.
  explicit ServerMessage(std::uint8_t opcode) { Byte(200).Byte(opcode); }
};

// "Name(a, b, …)" with bools as true/false and numbers in decimal.
template <typename... Args>
std::string CallText(const char* name, const Args&... args) {
  // CallText("MovePlant", id, x, y, page) with 7, 2, 3 and 1 gives "MovePlant(7, 2, 3, 1)". With
  // no arguments the result is "Name()", which differs from the bare names the recorder stores for
  // such calls.
  std::string text = std::string(name) + "(";
  // Empty for the first argument and a comma from then on, so no separator leads or trails the
  // list.
  const char* separator = "";
  const auto append = [&](const auto& arg) {
    text += separator;
    // Captured by reference, so the change carries over to the next argument.
    separator = ", ";
    using T = std::decay_t<decltype(arg)>;
    // bool has to be tested before the integral branch, because it is an integral type too and
    // would otherwise be printed as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
      text += arg ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      // The conversion matters for std::uint8_t: appended directly it would become a character,
      // while here 65 becomes "65" and not "A". A std::uint32_t also fits into long long without
      // turning negative.
      text += std::to_string(static_cast<long long>(arg));
    } else {
      // Takes strings and string literals as they are, without quotes or escaping, so a comma
      // inside a name looks like one between arguments. Enums are not integral for the trait
      // above, which is why callers cast them to int first.
      text += arg;
    }
  };
  (append(args), ...);
  // The fold expands left to right, so the text is complete and in argument order by this point.
  return text + ")";
}

// Records every call of the garden client on the screens in order, as
// "Name(args)".
class RecordingReceivers final : public IGardenScreen,
                                 public IBackgroundManager,
                                 public access::IActionManager,
                                 public access::ILoginRestorer,
                                 public access::IMessageBox,
                                 public access::ILoginServerClient,
                                 public access::ICouplePointView,
                                 public IPlantManager,
                                 public IAccessoriesManager,
                                 public INotificationManager,
                                 public ICoupleMarket,
                                 public IGardenCounters,
                                 public ICoupleGrid,
                                 public ISecretGrid,
                                 public ITransplantAction,
                                 public ISoundService {
 public:
  // Provides every interface in `scene`.
  void ProvideIn(engine::Scene& scene);
  // Takes back the same set of interfaces that ProvideIn registers; the two lists have to change
  // together.
  void WithdrawFrom(engine::Scene& scene);

  // The stored text is the bare name, so an expectation must say "LoadGarden" and not
  // "LoadGarden()".
  void LoadGarden() override { calls.push_back("LoadGarden"); }
  void UpdateGardenRewardCount() override { calls.push_back("UpdateGardenRewardCount"); }
  void UpdateGardenPoint() override { calls.push_back("UpdateGardenPoint"); }
  void CheckPage2Garden() override { calls.push_back("CheckPage2Garden"); }
  void LoadSecretGarden() override { calls.push_back("LoadSecretGarden"); }
  void ReturnGarden() override { calls.push_back("ReturnGarden"); }
  void UpdateSecretGardenRewardCount() override {
    calls.push_back("UpdateSecretGardenRewardCount");
  }
  void UnlockPage2Garden() override { calls.push_back("UnlockPage2Garden"); }
  void ProcessTile(std::span<const std::uint8_t> tiles) override {
    // Keeps only the number of tiles, not their contents: a span of 64 bytes is recorded as
    // "ProcessTile(64)". A test of the tile values has to look elsewhere.
    calls.push_back(CallText("ProcessTile", tiles.size()));
  }
  void SetTileToUse(bool use, std::uint8_t x, std::uint8_t y) override {
    calls.push_back(CallText("SetTileToUse", use, x, y));
  }
  void SecretGardenExpansion(std::uint8_t x, std::uint8_t y) override {
    calls.push_back(CallText("SecretGardenExpansion", x, y));
  }
  void RestoreLogin() override { calls.push_back("RestoreLogin"); }
  void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) override;
  void EnableOneTouch(bool enable) override;
  void ResetActionState() override { calls.push_back("ResetActionState"); }
  void ShowMessage(const std::string& szMsg, bool bConfirm) override;
  void ShowErrorMessage(const std::string& szMsg, bool bConfirm) override;
  void CloseMessage() override { calls.push_back("CloseMessage"); }
  void DisconnectFromServer() override { calls.push_back("DisconnectFromServer"); }

  void UpdateCouplePoint() override { calls.push_back("UpdateCouplePoint"); }
  void LoadCoupleLevelSprite() override { calls.push_back("LoadCoupleLevelSprite"); }

  // Many neighbouring parameters have the same type, so the compiler would accept swapped values.
  // The recorded position is what reveals a mix-up.
  void PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN, std::uint8_t byXPos,
                 std::uint8_t byYPos, std::uint8_t byPage, std::uint8_t byGrowthLevel,
                 std::uint8_t byGrowthPoint, std::uint8_t byCleanState,
                 std::uint8_t byFertilizerState, std::uint8_t byWaterState, std::uint8_t byVitamin,
                 std::uint8_t byMoving, std::uint8_t byMovingGender) override {
    // The arguments are listed in parameter order, with the care states as clean, fertilizer,
    // water, vitamin.
    calls.push_back(CallText("PlantSeed", isNew, byFlowerID, dwSeedSN, byXPos, byYPos, byPage,
                             byGrowthLevel, byGrowthPoint, byCleanState, byFertilizerState,
                             byWaterState, byVitamin, byMoving, byMovingGender));
  }
  void MovePlant(std::uint8_t id, std::uint8_t x, std::uint8_t y, std::uint8_t page) override {
    calls.push_back(CallText("MovePlant", id, x, y, page));
  }
  void RemovePlant(std::uint8_t id) override { calls.push_back(CallText("RemovePlant", id)); }
  void AddHoldingPlant(std::uint8_t id) override {
    calls.push_back(CallText("AddHoldingPlant", id));
  }
  void RestoreHoldingPlant() override { calls.push_back("RestoreHoldingPlant"); }
  void UpdateWaterPlant(std::uint8_t id, std::uint8_t state, std::uint8_t growth) override {
    calls.push_back(CallText("UpdateWaterPlant", id, state, growth));
  }
  void UpdateFertilizePlant(std::uint8_t id, std::uint8_t state, std::uint8_t growth) override {
    calls.push_back(CallText("UpdateFertilizePlant", id, state, growth));
  }
  void UpdateDustPlant(std::uint8_t id, std::uint8_t state, std::uint8_t growth) override {
    calls.push_back(CallText("UpdateDustPlant", id, state, growth));
  }
  // The order here is water, clean, fertilize, vitamin, which differs from PlantSeed; expected
  // strings can't be copied from one to the other.
  void UpdateStatusPlant(std::uint8_t id, std::uint8_t water, std::uint8_t clean,
                         std::uint8_t fertilize, std::uint8_t vitamin) override {
    calls.push_back(CallText("UpdateStatusPlant", id, water, clean, fertilize, vitamin));
  }
  void ToggleMovePlant(bool moving, std::uint8_t id) override {
    calls.push_back(CallText("ToggleMovePlant", moving, id));
  }
  void UpdateVitaminAllPlant(std::uint8_t vitamin, std::uint8_t page) override {
    calls.push_back(CallText("UpdateVitaminAllPlant", vitamin, page));
  }
  void UpdateGrowthAllPlant(std::uint8_t levels, std::uint8_t page) override {
    calls.push_back(CallText("UpdateGrowthAllPlant", levels, page));
  }
  void UpdatePlantGrowth(std::uint8_t id, std::uint8_t growth) override {
    calls.push_back(CallText("UpdatePlantGrowth", id, growth));
  }

  // The moving gender comes before the moving flag here, while PlantSeed takes them the other way
  // round.
  void AddAccessory(std::uint8_t id, std::uint32_t sn, std::uint8_t x, std::uint8_t y,
                    std::uint8_t movingGender, std::uint8_t moving, std::uint8_t page) override {
    calls.push_back(CallText("AddAccessory", id, sn, x, y, movingGender, moving, page));
  }
  void RemoveAccessory(std::uint8_t id) override {
    calls.push_back(CallText("RemoveAccessory", id));
  }
  void MoveAccessory(std::uint8_t id, std::uint8_t x, std::uint8_t y, std::uint8_t page) override {
    calls.push_back(CallText("MoveAccessory", id, x, y, page));
  }
  void AddHoldingAccessory(std::uint8_t id) override {
    calls.push_back(CallText("AddHoldingAccessory", id));
  }
  void RestoreHoldingAccessory() override { calls.push_back("RestoreHoldingAccessory"); }
  void ToggleMoveAccessory(bool moving, std::uint8_t id) override {
    calls.push_back(CallText("ToggleMoveAccessory", moving, id));
  }

  void AddWaterNotification(std::uint32_t userSN, const std::string& ign,
                            std::uint8_t page) override {
    calls.push_back(CallText("AddWaterNotification", userSN, ign, page));
  }
  void AddDustNotification(std::uint32_t userSN, const std::string& ign,
                           std::uint8_t page) override {
    calls.push_back(CallText("AddDustNotification", userSN, ign, page));
  }
  void RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) override {
    calls.push_back(CallText("RemoveWaterNotification", userSN, page));
  }
  void RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) override {
    calls.push_back(CallText("RemoveDustNotification", userSN, page));
  }

  void RefreshMarketPage() override { calls.push_back("RefreshMarketPage"); }
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN) override {
    // Both enums are recorded by their numeric value, so renumbering an enumerator changes the
    // expected text.
    calls.push_back(CallText("LoadPurchaseMessage", static_cast<int>(msgType), msg,
                             static_cast<int>(iType), itemSN));
  }
  void LoadShopTab() override { calls.push_back("LoadShopTab"); }
  void UpdateCurrencyValue() override { calls.push_back("UpdateCurrencyValue"); }

  void UpdateWaterCount() override { calls.push_back("UpdateWaterCount"); }
  void UpdateFertilizerCount() override { calls.push_back("UpdateFertilizerCount"); }
  void UpdateNutrientCount() override { calls.push_back("UpdateNutrientCount"); }
  void UpdateRevivalCount() override { calls.push_back("UpdateRevivalCount"); }

  void SetDefaultTileActive(bool isActive) override {
    calls.push_back(CallText("SetDefaultTileActive", isActive));
  }
  void SetObjectBlueTile() override { calls.push_back("SetObjectBlueTile"); }

  // Answers from the field below and records nothing, so the manager may ask at any time without
  // disturbing the list a test compares.
  std::uint8_t GetActionState() const override { return actionState; }
  void ClearTransplantObj() override { calls.push_back("ClearTransplantObj"); }

  void PlaySound(SoundEffect effect) override {
    // Recorded as a number, like the other enums.
    calls.push_back(CallText("PlaySound", static_cast<int>(effect)));
  }

  // One list for every interface, in call order, so a test can check the order between different
  // screens. It grows until a test clears it.
  std::vector<std::string> calls;
  // Set by a test before it sends a message whose handling depends on the player's current action.
  std::uint8_t actionState = 0;
};

// One scene with the profile store and the garden server manager, with the
// recording receivers provided and the first frame run.
class GardenScene {
 public:
  // Leaves the three pointers below set and one frame already run, so a test can send messages
  // straight away.
  GardenScene();

  // A message of the current connection, handled as the receive thread would.
  void Receive(const Bytes& message);
  // Advances the scene by one step, for tests whose effects need another frame after a message.
  void Frame();

  // Members are destroyed in reverse order, so the scene goes first while the receivers it points
  // to still exist. Keep this declaration above the scene.
  RecordingReceivers receivers;  // outlives the scene
  engine::Scene scene;
  // This and the next two point to objects created through the scene. They are set once in the
  // constructor, must not be deleted here, and are valid only as long as the scene is.
  engine::Node* node = nullptr;
  access::DZServerInfo* profile = nullptr;
  GardenServerManager* manager = nullptr;
};

}  // namespace bloomlet::garden::testing
