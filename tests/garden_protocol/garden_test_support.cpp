/*
 * Builds a scene in which one recording object plays the garden client's screens, then hands
 * server messages to the garden manager and advances frames. The recorder turns calls into lines
 * of text in its list, which tests compare with the calls they expect. It is provided to the scene
 * before the manager is created, and the constructor runs one frame before a test gets control.
 */
#include "garden_test_support.h"
#include "net/session_args.h"

namespace bloomlet::garden::testing {

void RecordingReceivers::ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) {
  // Spelled the way CallText would spell it, for example "ChangeGardenBackground(12, true)", so
  // expected strings can be written by hand or with the helper.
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

// Each interface is registered under its own type, with this converted to the matching base. An
// interface added to the class needs a line here and its counterpart in WithdrawFrom.
void RecordingReceivers::ProvideIn(engine::Scene& scene) {
  scene.Provide<IGardenScreen>(this);
  scene.Provide<IBackgroundManager>(this);
  scene.Provide<access::IActionManager>(this);
  scene.Provide<access::ILoginRestorer>(this);
  scene.Provide<access::IMessageBox>(this);
  scene.Provide<access::ILoginServerClient>(this);
  scene.Provide<access::ICouplePointView>(this);
  scene.Provide<IPlantManager>(this);
  scene.Provide<IAccessoriesManager>(this);
  scene.Provide<INotificationManager>(this);
  scene.Provide<ICoupleMarket>(this);
  scene.Provide<IGardenCounters>(this);
  scene.Provide<ICoupleGrid>(this);
  scene.Provide<ISecretGrid>(this);
  scene.Provide<ITransplantAction>(this);
  scene.Provide<ISoundService>(this);
}

void RecordingReceivers::WithdrawFrom(engine::Scene& scene) {
  scene.Withdraw<IGardenScreen>(this);
  scene.Withdraw<IBackgroundManager>(this);
  scene.Withdraw<access::IActionManager>(this);
  scene.Withdraw<access::ILoginRestorer>(this);
  scene.Withdraw<access::IMessageBox>(this);
  scene.Withdraw<access::ILoginServerClient>(this);
  scene.Withdraw<access::ICouplePointView>(this);
  scene.Withdraw<IPlantManager>(this);
  scene.Withdraw<IAccessoriesManager>(this);
  scene.Withdraw<INotificationManager>(this);
  scene.Withdraw<ICoupleMarket>(this);
  scene.Withdraw<IGardenCounters>(this);
  scene.Withdraw<ICoupleGrid>(this);
  scene.Withdraw<ISecretGrid>(this);
  scene.Withdraw<ITransplantAction>(this);
  scene.Withdraw<ISoundService>(this);
}

GardenScene::GardenScene() {
  // Comes before the components are added, so the receivers are in place when the manager's first
  // frame runs.
  receivers.ProvideIn(scene);
  node = &scene.CreateNode("GardenServer");
  profile = &node->AddComponent<access::DZServerInfo>();
  manager = &node->AddComponent<GardenServerManager>();
  Frame();
}

void GardenScene::Receive(const Bytes& message) {
  manager->OnPacketReceived(net::ReceiveArgs(message));
}

// One step is a sixtieth of a second of scene time.
void GardenScene::Frame() {
  scene.Frame(1.0 / 60.0);
}

}  // namespace bloomlet::garden::testing
