// Hands the input to the garden server client as a received message, then
// runs the frame that applies it. The first byte picks the opcode so that
// every handler sees inputs; the rest is the message after its header.
// Inputs reach the largest message a garden frame carries.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "access/action_manager.h"
#include "access/dz_server_info.h"
#include "access/login_restorer.h"
#include "access/login_server_client.h"
#include "access/message_box.h"
#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/background_manager.h"
#include "garden_protocol/garden_screen.h"
#include "garden_protocol/garden_server_manager.h"
#include "net/session_args.h"

namespace {

using namespace bloomlet;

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
  void RestoreLogin() override {}
  void ChangeGardenBackground(std::uint32_t, bool) override {}
  void EnableOneTouch(bool) override {}
  void ResetActionState() override {}
  void ShowMessage(const std::string&, bool) override {}
  void ShowErrorMessage(const std::string&, bool) override {}
  void CloseMessage() override {}
  void DisconnectFromServer() override {}
};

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
    scene.Frame(0.0);
  }
  QuietReceivers receivers;
  engine::Scene scene;
  garden::GardenServerManager* manager = nullptr;
};

// A garden message is as long as its 16-bit size word says, header included.
constexpr std::size_t kLargestMessage = 0xFFFF;
constexpr std::size_t kLargestInput = kLargestMessage - 3;

}  // namespace

// Raises libFuzzer's default input limit (4 KB) to the largest message, unless
// the command line sets one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) {
      return 0;
    }
  }
  static std::string flag = "-max_len=" + std::to_string(kLargestInput);
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  arguments.insert(arguments.begin() + 1, flag.data());
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Client client;
  if (size == 0 || size > kLargestInput) {
    return 0;
  }
  const std::size_t length = size + 3;
  Bytes message{static_cast<Byte>(length), static_cast<Byte>(length >> 8), 200, data[0]};
  message.insert(message.end(), data + 1, data + size);
  client.manager->OnPacketReceived(net::ReceiveArgs(message));
  client.scene.Frame(0.0);
  client.manager->Initialize();
  return 0;
}
