#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "access/action_manager.h"
#include "access/dz_server_info.h"
#include "access/login_restorer.h"
#include "access/login_server_client.h"
#include "access/message_box.h"
#include "base/bytes.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/background_manager.h"
#include "garden_protocol/garden_screen.h"
#include "garden_protocol/garden_server_manager.h"
#include "support/wire_message.h"

namespace bloomlet::garden::testing {

// A garden message as the server sends it (before the cipher): size word,
// marker 200, opcode, fields.
class ServerMessage : public bloomlet::testing::WireMessage {
 public:
  explicit ServerMessage(std::uint8_t opcode) { Byte(200).Byte(opcode); }
};

// Records every call of the garden client on the screens in order, as
// "Name(args)".
class RecordingReceivers final : public IGardenScreen,
                                 public IBackgroundManager,
                                 public access::IActionManager,
                                 public access::ILoginRestorer,
                                 public access::IMessageBox,
                                 public access::ILoginServerClient {
 public:
  // Provides every interface in `scene`.
  void ProvideIn(engine::Scene& scene);
  void WithdrawFrom(engine::Scene& scene);

  void LoadGarden() override { calls.push_back("LoadGarden"); }
  void UpdateGardenRewardCount() override { calls.push_back("UpdateGardenRewardCount"); }
  void UpdateGardenPoint() override { calls.push_back("UpdateGardenPoint"); }
  void CheckPage2Garden() override { calls.push_back("CheckPage2Garden"); }
  void RestoreLogin() override { calls.push_back("RestoreLogin"); }
  void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) override;
  void EnableOneTouch(bool enable) override;
  void ResetActionState() override { calls.push_back("ResetActionState"); }
  void ShowMessage(const std::string& szMsg, bool bConfirm) override;
  void ShowErrorMessage(const std::string& szMsg, bool bConfirm) override;
  void CloseMessage() override { calls.push_back("CloseMessage"); }
  void DisconnectFromServer() override { calls.push_back("DisconnectFromServer"); }

  std::vector<std::string> calls;
};

// One scene with the profile store and the garden server manager, with the
// recording receivers provided and the first frame run.
class GardenScene {
 public:
  GardenScene();

  // A message of the current connection, handled as the receive thread would.
  void Receive(const Bytes& message);
  void Frame();

  RecordingReceivers receivers;  // outlives the scene
  engine::Scene scene;
  engine::Node* node = nullptr;
  access::DZServerInfo* profile = nullptr;
  GardenServerManager* manager = nullptr;
};

}  // namespace bloomlet::garden::testing
