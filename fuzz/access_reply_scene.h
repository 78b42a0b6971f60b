#pragma once

// A scene for the access reply fuzz targets: the server directory, the
// component under test, and receivers that show nothing. Replies are handed
// over as the session would hand them, then a frame runs what they queued.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "access/dz_server_info.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "net/session_args.h"

namespace bloomlet::fuzzing {

class SilentMessageBox final : public access::IMessageBox {
 public:
  void ShowMessage(const std::string&, bool) override {}
  void ShowErrorMessage(const std::string&, bool) override {}
  void CloseMessage() override {}
};

template <typename Manager>
class AccessReplyScene {
 public:
  AccessReplyScene() {
    Log::SetSink([](LogLevel, std::string_view) {});
    scene.UseSettingsFile(std::filesystem::temp_directory_path() /
                          "bloomlet-fuzz-reply-settings.json");
    scene.Provide<access::IMessageBox>(&box);
    engine::Node& node = scene.CreateNode("Server");
    node.AddComponent<access::DZServerInfo>();
    manager = &node.AddComponent<Manager>();
    scene.Frame(0.0);
  }

  void Receive(const std::uint8_t* data, std::size_t size) {
    manager->OnPacketReceived(net::ReceiveArgs(std::span<const Byte>(data, size)));
    // Long enough for the delayed disconnects to run.
    scene.Frame(4.0);
  }

  SilentMessageBox box;
  engine::Scene scene;
  Manager* manager = nullptr;
};

}  // namespace bloomlet::fuzzing
