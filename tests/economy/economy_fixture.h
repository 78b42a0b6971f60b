#pragma once

#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_message_box.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "support/recording_garden_requests.h"

namespace bloomlet::economy::testing {

class RecordingMessageBox final : public access::IMessageBox {
 public:
  void ShowMessage(const std::string& szMsg, bool) override { shown.push_back(szMsg); }
  void ShowErrorMessage(const std::string& szMsg, bool) override {
    shown.push_back("error: " + szMsg);
  }
  void CloseMessage() override {}
  std::vector<std::string> shown;
};

// A scene with the profile, the garden records, the real
// auxiliary tables, a recording of the requests and of the message box.
class EconomyTest {
 public:
  EconomyTest() {
    engine::Node& gardenNode = scene.CreateNode("Garden Server");
    profile = &gardenNode.AddComponent<access::DZServerInfo>();
    garden = &gardenNode.AddComponent<garden::GardenServerManager>();
    scene.Withdraw<garden::IGardenRequests>(garden);
    scene.Provide<garden::IGardenRequests>(&requests);
    scene.Provide<access::IMessageBox>(&messages);
  }
  // After the first frame, when the profile has woken.
  void LogInAsRomeo() {
    profile->userInfo.szUserName = "romeo";
    profile->userInfo.byUserGender = 1;
  }
  ~EconomyTest() {
    scene.Withdraw<garden::IGardenRequests>(&requests);
    scene.Withdraw<access::IMessageBox>(&messages);
  }

  bloomlet::testing::RecordingGardenRequests requests;
  RecordingMessageBox messages;
  engine::Scene scene;
  access::DZServerInfo* profile = nullptr;
  garden::GardenServerManager* garden = nullptr;
};

}  // namespace bloomlet::economy::testing
