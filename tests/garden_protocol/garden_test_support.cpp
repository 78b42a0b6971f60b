#include "garden_test_support.h"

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
  Bytes message{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8)};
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
  scene.SetInstance<access::IGardenScreen>(this);
  scene.SetInstance<IPlantManager>(this);
  scene.SetInstance<IAccessoriesManager>(this);
  scene.SetInstance<INotificationManager>(this);
  scene.SetInstance<ICoupleMarket>(this);
  scene.SetInstance<IGardenCounters>(this);
  scene.SetInstance<ICoupleGrid>(this);
  scene.SetInstance<ITransplantAction>(this);
  scene.SetInstance<ISoundService>(this);
}

GardenScene::GardenScene() {
  node = &scene.CreateNode("GardenServer");
  profile = &node->AddComponent<access::DZServerInfo>();
  manager = &node->AddComponent<GardenServerManager>();
  manager->SetReceivers(receivers.All());
  receivers.ProvideIn(scene);
  Frame();
}

void GardenScene::Receive(const Bytes& message) {
  manager->OnPacketReceived(net::ReceiveArgs(message));
}

void GardenScene::Frame() {
  scene.Frame(1.0 / 60.0);
}

}  // namespace bloomlet::garden::testing
