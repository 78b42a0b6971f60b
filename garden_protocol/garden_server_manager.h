#pragma once

// The client of the garden server: the garden records it owns, the request
// operations, and the path of a received message to its handler (the
// handlers sit in one file per message family, see garden_handlers.h). The
// session, its sockets and its thread stay in the .cpp file, so screens that
// read the records or send requests do not compile them.
//
// Threads. A handler runs on the session's receive thread and only parses:
// the whole message becomes a plain value there, and nothing on that thread
// reads or writes the records below. The record change then runs on the main
// thread as the first step of one queued action, followed by the message's
// requests and its effects on the screens, in order. So the main thread may
// read the records at any time without a lock. The request operations, the
// receivers and the records belong to the main thread.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "access/i_garden_connector.h"
#include "base/bytes.h"
#include "base/event.h"
#include "base/owner_token.h"
#include "engine/singleton.h"
#include "garden_protocol/garden_records.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet {
class Dispatcher;
}

namespace bloomlet::net {
class ReceiveArgs;
}

namespace bloomlet::access {
class DZServerInfo;
}

namespace bloomlet::garden {

struct GardenMessage;

class GardenServerManager : public engine::Singleton<GardenServerManager>,
                            public access::IGardenConnector,
                            public IGardenRequests {
 public:
  static constexpr std::size_t kSecretTileCount = 80;

  GardenServerManager();
  ~GardenServerManager() override;

  // Garden records; changed only by the message handlers, on the main thread.
  UserGardenInfo gardenInfo;
  UserSecretGardenInfo secretGardenInfo;
  GardenItemList mySeed;
  GardenItemList myAccessories;
  GardenItemList myManagement;
  GardenSpecialItemList myItem;
  GardenItemList mySecretSeed;
  GardenItemList mySecretItem;
  std::vector<GardenBugInfo> myBugData;
  std::vector<GardenFlowerInfo> myFlowerData;
  std::vector<GardenAccessoryInfo> myAccessoriesData;
  std::vector<GardenCouponInfo> myCouponData;
  std::vector<SecretGardenFlowerInfo> mySecretFlowerData;
  std::vector<SecretGardenCouponInfo> mySecretCouponData;
  std::array<std::uint8_t, kSecretTileCount> bySecretTiles{};
  // Id sent in the last UserAction / SecretUserAction; 0 = none.
  std::uint8_t bCurrentAction = 0;
  std::uint8_t bSecretCurrentAction = 0;
  // Server time of day minus local time of day, in seconds.
  std::int32_t timeDiffSeconds = 0;
  bool isSecretGardenLoaded = false;

  // Every message of the session, plain (size word, marker, opcode, payload).
  // OnMessageSent: each request right before it is enciphered and sent, on
  // the thread of the request operation (the main thread); a request that
  // does not go out for want of a connected session raises nothing.
  // OnMessageReceived: each deciphered message before it is dispatched, on
  // the session's receive thread (or the thread that calls OnPacketReceived).
  Event<const Bytes&> OnMessageSent;
  Event<std::span<const Byte>> OnMessageReceived;

  // True between a successful connect and a disconnect; any thread.
  bool isConnected() const;

  // The local time of day in seconds, for the server time difference; the
  // device clock unless replaced. Main thread.
  void SetLocalTimeOfDay(std::function<std::int32_t()> secondsOfDay);

  // Lifecycle.
  // Fresh, zeroed records and empty lists.
  void Initialize();
  // Starts a new session to the garden server of the profile store. Called
  // from another thread, it moves itself to the main thread first.
  void ConnectToGardenServer() override;
  // Closes the session; any thread. No handler of it runs afterwards.
  void DisconnectFromGardenServer() override;

  // A received message of the current session: parsed here, applied on the
  // main thread. The session's receive thread calls it; so may a test.
  void OnPacketReceived(const net::ReceiveArgs& args);

  // Requests (main thread). Each does nothing when there is no session.
  // The entry chain's own:
  void SendGardenLogin(std::uint32_t dwUserSN, std::uint32_t dwCCUKey, std::uint8_t byHomePremium);
  void SendRequestCoupleInfo();
  void SendRequestGardenEnter(std::uint8_t byFieldIndex);
  void SendRequestServerTime();
  // The screens' (IGardenRequests, provided in the scene while this manager
  // is its instance):
  void SendBuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                            bool isCoupleBank) override;
  void SendPlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos,
                     std::uint8_t page) override;
  void SendMovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                     std::uint8_t page) override;
  void SendHarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                        std::uint8_t byHomePremium, std::uint8_t page) override;
  void SendWaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                       std::uint8_t page) override;
  void SendFertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                      std::uint8_t page) override;
  void SendDust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                std::uint8_t page) override;
  void SendRevival(std::uint8_t byIndex) override;
  void SendNutrients(std::uint8_t byFlowerID) override;
  void SendBoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) override;
  void SendUseSpecialItem(std::uint16_t itemID, std::uint8_t page) override;
  void SendHitBug(std::uint8_t byIndex, std::uint8_t page) override;
  void SendAddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos,
                        std::uint8_t page) override;
  void SendMoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                         std::uint8_t page) override;
  void SendDeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) override;
  void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) override;
  // Stores `id` in bCurrentAction, then sends.
  void SendUserAction(bool show, std::uint8_t action, std::uint8_t id) override;
  // Hides the current action's icon; nothing when bCurrentAction is 0.
  void SendCancelIcon() override;
  void SendUpgradeCollector(std::uint32_t dwItemSN) override;
  void SendChangeGardenBackground(std::uint32_t dwItemSN) override;
  void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) override;
  // Only while the secret garden is not loaded.
  bool SendRequestSecretGardenEnter() override;
  // The secret garden requests below go out only while it is loaded.
  bool SendExitSecretGarden() override;
  void SendAcceptUseSecretGarden(std::uint8_t gender) override;
  void SendExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) override;
  void SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos, std::uint8_t byYPos) override;
  void SendSecretWater(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) override;
  void SendSecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos,
                            std::uint32_t dwYPos) override;
  void SendSecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) override;
  void SendSecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) override;
  // Stores `id` in bSecretCurrentAction, then sends.
  void SendSecretUserAction(bool show, std::uint8_t id) override;
  void SendSecretCancelIcon() override;
  void SendSecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos,
                            std::uint32_t dwYPos) override;
  void SendSecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN, std::uint32_t dwTargetCount,
                         std::uint32_t dwItemA, std::uint32_t dwCountA, std::uint32_t dwItemB,
                         std::uint32_t dwCountB, std::uint32_t dwItemC,
                         std::uint32_t dwCountC) override;
  void SendRequestDailyMarkInfo() override;
  void SendAddHeartMark() override;
  // The text goes out in code page 874; one longer than 255 bytes there is
  // refused with an error in the log.
  void SendMarkText(const std::string& szMsg) override;
  void SendRequestCoupleBankInfo(std::uint16_t byPages) override;
  void SendRequestDepositDen(std::uint32_t dwDen) override;
  void SendRequestWithdrawDen(std::uint32_t dwDen) override;
  void SendRequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                                   std::uint32_t dwDuration) override;
  void SendRequestNewGardenInfo() override;
  void SendGardenGacha() override;
  void SendGachaGolden() override;
  void SendRefilGacha(bool isGoldenGacha) override;

  void Start() override;

  // For the message handlers.
  // Receive thread: queues `change` for the main thread, to run when the
  // message was parsed in full and no newer connection has replaced the
  // records since.
  void Apply(const GardenMessage& message, std::function<void()> change);
  // Main thread.
  void ShowMessage(const std::string& text, bool confirm) const;
  void ShowErrorMessage(const std::string& text, bool confirm) const;
  // Returns to the login screen and shows `text`, as an error when
  // `isError` (a fixed text of a result code).
  void ReturnToLogin(const std::string& text, bool isError = false);
  access::DZServerInfo* Profile() const;
  std::int32_t LocalTimeOfDay() const { return localTimeOfDay_(); }

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  struct Connection;

  // Queues `action` unless a newer connection comes first or this manager
  // is destroyed.
  void QueueForConnection(std::uint64_t connection, std::function<void()> action);

  // Session events.
  void OnConnectSuccess();
  void OnConnectFail(const std::string& error);
  void OnDisconnected();

  // True when the message went out on a connected session.
  bool Send(const Bytes& packet, const char* what);
  bool OnMainThread() const;

  // The session and its receive thread, the main thread's id and the
  // connection count.
  std::unique_ptr<Connection> connection_;
  std::function<std::int32_t()> localTimeOfDay_;
  bloomlet::Dispatcher* dispatcher_ = nullptr;
  // Queued actions run only while it is held; released when the manager goes.
  OwnerToken owner_;
};

}  // namespace bloomlet::garden
