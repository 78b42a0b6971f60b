#include "scene/client_scene.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/pin_manager.h"
#include "access/relay_server_manager.h"
#include "access/relay_web_manager.h"
#include "access/vip_manager.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/action_manager.h"
#include "field/field_builder.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/game_data.h"
#include "scene/garden_layout.h"
#include "scene/garden_screen.h"
#include "scene/item_collect_panel.h"
#include "scene/login_screen.h"
#include "scene/login_web_view.h"
#include "scene/pin_panel.h"
#include "scene/reward_panel.h"
#include "scene/screen_layout.h"
#include "scene/ui_services.h"
#include "scene/vip_panel.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"
#include "ui/message_box_manager.h"
#include "ui/notification_manager.h"

namespace bloomlet::scene {
namespace {

std::filesystem::path PrepareSettingsFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!folder.empty() && std::filesystem::create_directories(folder, error)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
  return folder / ClientScene::kSettingsFileName;
}

// Draws `node` right under its sibling `above`.
void PlaceJustBefore(engine::Node& node, const engine::Node& above) {
  const std::size_t at = above.GetSiblingIndex();
  node.SetSiblingIndex(node.GetSiblingIndex() < at ? at - 1 : at);
}

}  // namespace

std::optional<access::ClientConfig> ClientScene::LoadClientConfig(const std::string& path,
                                                                  std::string* error) {
  if (!path.empty()) {
    return access::ClientConfig::LoadFile(path, error);
  }
  const char* fromEnvironment = std::getenv(access::ClientConfig::kEnvironmentVariable);
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return access::ClientConfig::LoadFile(fromEnvironment, error);
  }
  return access::ClientConfig{};
}

ClientScene::ClientScene(ClientSceneOptions options)
    : config_(std::move(options.config)),
      settingsFile_(PrepareSettingsFolder(options.settingsFolder)),
      scene_(std::make_unique<engine::Scene>(std::move(options.resourceRoot))) {
  scene_->UseSettingsFile(settingsFile_);
  scene_->application().SetPlatform(options.platform);
  Build();
  Frame(0);
}

ClientScene::~ClientScene() {
  if (garden_ != nullptr) {
    garden_->DisconnectFromGardenServer();
  }
  scene_->Withdraw<shell::IGardenField>(fieldLink_.get());
  scene_->Withdraw<garden::ISecretGrid>(secretGridLink_.get());
  scene_->Withdraw<garden::ISoundService>(soundLink_.get());
  scene_->Withdraw<shell::IRatingSprites>(ratingLink_.get());
  scene_.reset();
}

void ClientScene::Build() {
  engine::Scene& scene = *scene_;
  BuildGameData(scene.Root());

  const auto batch = scene.DeferAwake();
  engine::Node& access = scene.CreateNode("Access");
  profile_ = &access.AddComponent<access::DZServerInfo>();
  access.AddComponent<access::BuildSettings>().config = config_;
  access.AddComponent<access::RelayWebManager>();
  loginServer_ = &access.AddComponent<access::LoginServerManager>();
  loginWeb_ = &access.AddComponent<access::LoginWebManager>();
  pinManager_ = &access.AddComponent<access::PinManager>();
  access.AddComponent<access::GameServerManager>();
  access.AddComponent<access::RelayServerManager>();
  auto& vip = access.AddComponent<access::VIPManager>();

  engine::Node& gardenNode = scene.CreateNode("Garden");
  garden_ = &gardenNode.AddComponent<garden::GardenServerManager>();

  BuildAudio(scene.Root());
  engine::Node& canvas = scene.CreateNode("Canvas");
  loginScreen_ = &BuildLoginScreen(canvas, *loginServer_, *loginWeb_);
  gardenScreen_ = &BuildGardenScreen(gardenNode, canvas, *loginScreen_);
  // Back at the login screen after a garden, a login starts from its buttons.
  gardenScreen_->OnCall.Add([loginServer = engine::Ref(loginServer_)](const std::string& call) {
    if (call == "RestoreLogin" && loginServer) {
      ResetLoginScreen(*loginServer.get());
    }
  });
  const field::FieldParts field = field::BuildField(scene.CreateNode("Field"));
  field.actions->gardenAction = {gardenScreen_->cgActionBar, gardenScreen_->sgActionBar};
  for (const char* part : {"Couple Garden Grid", "Plant Manager", "Accessories Manager",
                           "Bug Manager", "Coupon Manager"}) {
    if (engine::Node* node = scene.Find(std::string("Field/") + part)) {
      gardenScreen_->coupleField.emplace_back(node);
    }
  }
  BuildItemCollectPanel(canvas, *gardenScreen_);
  notifications_ = gardenNode.GetComponent<ui::NotificationManager>();
  BuildPinPanel(canvas, *pinManager_);
  BuildVipPanel(canvas, vip);
  BuildLoginWebView(canvas);
  BuildSettingsPanel(canvas);
  BuildRewardPanel(canvas);
  messageBox_ = &BuildMessageBox(canvas);
  ApplyScreenLayout(scene);
  LayOutGarden(scene);
  // The loading veils cover the garden screen, the Settings button and the
  // version; the windows over the garden and their shades cover them all;
  // the settings panel itself stays on top.
  if (engine::Node* windows = scene.Find("Canvas/ItemCollect")) {
    for (const char* name : {"Canvas/VersionLabel", "Canvas/BtnSettings", "Canvas/GardenLoading",
                             "Canvas/SecretGardenLoading"}) {
      if (engine::Node* node = scene.Find(name)) {
        PlaceJustBefore(*node, *windows);
      }
    }
  }
  if (engine::Node* settings = scene.Find("SettingsPanel")) {
    gardenScreen_->gardenUI.emplace_back(settings);
  }

  fieldLink_ = std::make_unique<FieldLink>(scene);
  secretGridLink_ = std::make_unique<SecretGridLink>(scene);
  soundLink_ = std::make_unique<SoundLink>(scene);
  ratingLink_ = std::make_unique<RatingLink>(scene);
  scene.Provide<shell::IGardenField>(fieldLink_.get());
  scene.Provide<garden::ISecretGrid>(secretGridLink_.get());
  scene.Provide<garden::ISoundService>(soundLink_.get());
  scene.Provide<shell::IRatingSprites>(ratingLink_.get());
}

void ClientScene::Frame(double deltaSeconds) {
  scene_->Frame(deltaSeconds);
}

}  // namespace bloomlet::scene
