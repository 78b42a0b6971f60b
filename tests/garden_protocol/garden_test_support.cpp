#include "garden_test_support.h"
#include "net/session_args.h"

namespace bloomlet::garden::testing {

ServerMessage::ServerMessage(std::uint8_t opcode) : body_{200, opcode} {}

ServerMessage& ServerMessage::Byte(std::uint8_t value) {
  body_.push_back(value);
  return *this;
}

ServerMessage& ServerMessage::Word(std::uint16_t value) {
  body_.push_back(static_cast<std::uint8_t>(value));
  body_.push_back(static_cast<std::uint8_t>(value >> 8));
  return *this;
}

ServerMessage& ServerMessage::DWord(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    body_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return *this;
}

ServerMessage& ServerMessage::SafeString(std::string_view text) {
  body_.push_back(static_cast<std::uint8_t>(text.size()));
  body_.insert(body_.end(), text.begin(), text.end());
  return *this;
}

ServerMessage& ServerMessage::Raw(const Bytes& bytes) {
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  return *this;
}

Bytes ServerMessage::Build() const {
  const std::size_t size = body_.size() + 2;
  Bytes message;
  message.reserve(size);
  message.push_back(static_cast<std::uint8_t>(size));
  message.push_back(static_cast<std::uint8_t>(size >> 8));
  message.insert(message.end(), body_.begin(), body_.end());
  return message;
}

Bytes ServerMessage::BuildShort(std::size_t count) const {
  Bytes message = Build();
  message.resize(message.size() - count);
  return message;
}

void RecordingReceivers::ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) {
  calls.push_back("ChangeGardenBackground(" + std::to_string(itemSN) + ", " +
                  (showMessage ? "true" : "false") + ")");
}

void RecordingReceivers::EnableOneTouch(bool enable) {
  calls.push_back(std::string("EnableOneTouch(") + (enable ? "true" : "false") + ")");
}

void RecordingReceivers::ShowMessage(const std::string& szMsg, bool bConfirm) {
  calls.push_back("ShowMessage(" + szMsg + ", " + (bConfirm ? "true" : "false") + ")");
}

void RecordingReceivers::ShowErrorMessage(const std::string& szMsg, bool bConfirm) {
  calls.push_back("ShowErrorMessage(" + szMsg + ", " + (bConfirm ? "true" : "false") + ")");
}

void RecordingReceivers::ProvideIn(engine::Scene& scene) {
  scene.Provide<IGardenScreen>(this);
  scene.Provide<IBackgroundManager>(this);
  scene.Provide<access::IActionManager>(this);
  scene.Provide<access::ILoginRestorer>(this);
  scene.Provide<access::IMessageBox>(this);
  scene.Provide<access::ILoginServerClient>(this);
}

void RecordingReceivers::WithdrawFrom(engine::Scene& scene) {
  scene.Withdraw<IGardenScreen>(this);
  scene.Withdraw<IBackgroundManager>(this);
  scene.Withdraw<access::IActionManager>(this);
  scene.Withdraw<access::ILoginRestorer>(this);
  scene.Withdraw<access::IMessageBox>(this);
  scene.Withdraw<access::ILoginServerClient>(this);
}

GardenScene::GardenScene() {
  receivers.ProvideIn(scene);
  node = &scene.CreateNode("GardenServer");
  profile = &node->AddComponent<access::DZServerInfo>();
  manager = &node->AddComponent<GardenServerManager>();
  Frame();
}

void GardenScene::Receive(const Bytes& message) {
  manager->OnPacketReceived(net::ReceiveArgs(message));
}

void GardenScene::Frame() {
  scene.Frame(1.0 / 60.0);
}

}  // namespace bloomlet::garden::testing
