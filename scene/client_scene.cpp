#include "scene/client_scene.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/pin_manager.h"
#include "access/relay_server_manager.h"
#include "access/relay_web_manager.h"
#include "access/vip_manager.h"
#include "economy/couple_bank_book_manager.h"
#include "economy/gachapon_manager.h"
#include "economy/mark_manager.h"
#include "engine/camera.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/field_builder.h"
#include "field/garden_grid_manager.h"
#include "field/item_collect_manager.h"
#include "field/plant_manager.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/game_data.h"
#include "scene/screens/action_bubble.h"
#include "scene/screens/auto_mix_panel.h"
#include "scene/screens/bank_book_panel.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/garden_screen.h"
#include "scene/screens/item_collect_panel.h"
#include "scene/screens/login_screen.h"
#include "scene/screens/login_web_view.h"
#include "scene/screens/love_check_panel.h"
#include "scene/screens/market_panel.h"
#include "scene/screens/mix_selection_panel.h"
#include "scene/screens/mixing_panel.h"
#include "scene/screens/pin_panel.h"
#include "scene/screens/reward_panel.h"
#include "scene/screens/secret_field.h"
#include "scene/screens/secret_reward_panel.h"
#include "scene/screens/slot_machine_panel.h"
#include "scene/screens/vip_panel.h"
#include "scene/ui_services.h"
#include "secret_garden/secret_auto_mix_manager.h"
#include "secret_garden/secret_mix_manager.h"
#include "secret_garden/secret_reward_manager.h"
#include "secret_garden/secret_selection_manager.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"
#include "shell/menu_manager.h"
#include "shell/partner_line.h"
#include "ui/message_box_manager.h"
#include "ui/notification_manager.h"
#include "ui/settings_manager.h"

namespace bloomlet::scene {
namespace {

// create_directories returns true only when it made a folder, so an existing folder keeps its
// permissions. Failures end up in the local error code and the path is returned regardless. An
// empty folder yields plain "settings.json", relative to the working directory.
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

// The camera of the canvas; the first camera to wake is the main one.
void AddMainCamera(engine::Scene& scene) {
  engine::Node& camera = scene.CreateNode("Main Camera");
  camera.SetLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, -10});
  camera.AddComponent<engine::Camera>().SetOrthographicSize(kCanvasHeight / 2);
}

// What leaving the couple garden hides: its grid and the managers of its
// page's objects.
std::vector<engine::Ref<engine::Node>> CoupleFieldParts(const field::FieldParts& field,
                                                        const engine::Node& fieldNode) {
  std::vector<engine::Ref<engine::Node>> parts;
  const auto add = [&parts](const engine::Component* part) {
    if (part != nullptr) {
      parts.emplace_back(&part->node());
    }
  };
  add(field.coupleGrid);
  add(field.plants);
  add(field.accessories);
  add(fieldNode.GetComponentInChildren<field::BugManager>(true));
  add(fieldNode.GetComponentInChildren<field::CouponManager>(true));
  return parts;
}

// The cauldron's windows over the secret field: the choice, the mixing
// panel with its animation, the auto-mix panel and the secret rewards.
void BuildMixPanels(engine::Node& canvas, shell::GardenManager& garden) {
  const auto& selection = BuildMixSelectionPanel(canvas);
  const auto& mix = BuildMixingPanel(canvas);
  const auto& autoMix = BuildAutoMixPanel(canvas);
  const auto& rewards = BuildSecretRewardPanel(canvas);
  for (const auto& window : {selection.selectionPanel, mix.mixPanel, mix.mixScreen,
                             autoMix.autoMixPanel, rewards.GainItem}) {
    garden.gardenUI.push_back(window);
  }
}

}  // namespace

std::optional<access::ClientConfig> ClientScene::LoadClientConfig(const std::string& path,
                                                                  std::string* error) {
  // The first source that is named decides. With path "a.json" and the variable set to "b.json",
  // only a.json is read, and its failure is returned without trying the other. A variable set to
  // an empty string counts as unset.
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
  scene_->Withdraw<shell::ISecretField>(secretFieldLink_.get());
  scene_->Withdraw<garden::ISoundService>(soundLink_.get());
  scene_->Withdraw<shell::IRatingSprites>(ratingLink_.get());
  scene_.reset();
}

void ClientScene::Build() {
  engine::Scene& scene = *scene_;
  const auto* ladders = BuildGameData(scene.Root()).GetComponentInChildren<RatingLadders>(true);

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
  // What the partner held belongs to the garden left.
  gardenScreen_->OnCall.Add(
      [partner = engine::Ref(canvas.GetComponentInChildren<shell::PartnerLine>(true))](
          const std::string& call) {
        if ((call == "LoadGarden" || call == "RestoreLogin") && partner) {
          partner->Forget();
        }
      });
  engine::Node& fieldNode = scene.CreateNode("Field");
  const field::FieldParts field = field::BuildField(fieldNode);
  field.actions->gardenAction = {gardenScreen_->cgActionBar, gardenScreen_->sgActionBar};
  BuildActionBubble(*gardenScreen_->cgActionBar->parent(), *field.actions);
  gardenScreen_->coupleField = CoupleFieldParts(field, fieldNode);
  SecretFieldParts secretField = BuildSecretField(fieldNode);
  engine::Node* itemWindow = nullptr;
  if (auto* items = fieldNode.GetComponentInChildren<field::ItemCollectManager>(true)) {
    itemWindow = BuildItemCollectPanel(canvas, *items, *gardenScreen_);
  }
  BuildSecretPanels(canvas, secretField, *gardenScreen_);
  BuildMixPanels(canvas, *gardenScreen_);
  notifications_ = gardenNode.GetComponent<ui::NotificationManager>();
  BuildPinPanel(canvas, *pinManager_);
  BuildVipPanel(canvas, vip);
  BuildLoginWebView(canvas);
  ui::SettingsManager& settings = BuildSettingsPanel(canvas);
  engine::Node& settingsButton = BuildSettingsButton(canvas, settings);
  engine::Node& version = BuildVersionLabel(canvas);
  const auto* menu = scene.Root().GetComponentInChildren<shell::MenuManager>(true);
  engine::Node* menuBox = menu != nullptr ? menu->menuBox.get() : nullptr;
  auto& book = BuildBankBookPanel(canvas, menuBox);
  // Back at the login, the market pays from the purse again.
  gardenScreen_->OnCall.Add([bank = engine::Ref(&book)](const std::string& call) {
    if (call == "RestoreLogin" && bank) {
      bank->bUseBankBookDens = false;
    }
  });
  const auto& machine = BuildSlotMachinePanel(canvas, menuBox);
  const auto& mark = BuildLoveCheckPanel(canvas, menuBox);
  for (const auto& panel : {book.bankBookPanel, book.shopPanel, book.depositPanel,
                            book.withdrawPanel, machine.gachaponPanel, mark.markObj}) {
    gardenScreen_->gardenUI.emplace_back(panel);
  }
  for (engine::Ref<engine::Node>& window : BuildMarketPanels(canvas, *gardenScreen_)) {
    gardenScreen_->gardenUI.push_back(std::move(window));
  }
  BuildRewardPanel(canvas);
  messageBox_ = &BuildMessageBox(canvas);
  AddTooltipView(canvas);
  AddMainCamera(scene);
  ShowField(*gardenScreen_, fieldNode);
  // The loading veils cover the garden screen, the Settings button and the
  // version; the windows over the garden and their shades cover them all;
  // the settings panel itself stays on top.
  if (itemWindow != nullptr) {
    for (engine::Node* node : {&version, &settingsButton, gardenScreen_->gardenLoadingScreen.get(),
                               gardenScreen_->secretGardenLoadingScreen.get()}) {
      if (node != nullptr) {
        PlaceJustBefore(*node, *itemWindow);
      }
    }
  }
  if (settings.settings) {
    gardenScreen_->gardenUI.emplace_back(settings.settings);
  }

  fieldLink_ = std::make_unique<FieldLink>(scene);
  secretGridLink_ = std::make_unique<SecretGridLink>(scene);
  secretFieldLink_ = std::make_unique<SecretFieldLink>(scene);
  soundLink_ = std::make_unique<SoundLink>(scene);
  ratingLink_ = std::make_unique<RatingLink>(ladders);
  scene.Provide<shell::IGardenField>(fieldLink_.get());
  scene.Provide<garden::ISecretGrid>(secretGridLink_.get());
  scene.Provide<shell::ISecretField>(secretFieldLink_.get());
  scene.Provide<garden::ISoundService>(soundLink_.get());
  scene.Provide<shell::IRatingSprites>(ratingLink_.get());
}

void ClientScene::Frame(double deltaSeconds) {
  scene_->Frame(deltaSeconds);
}

}  // namespace bloomlet::scene
