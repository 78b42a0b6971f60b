#pragma once

// One client's whole scene, built in code: the profile store and the access
// clients, the garden server client, the garden screen (controller,
// background, menu, reminders) over the field (grids, plants, accessories,
// care actions), the login screen, the PIN and VIP panels and the login web
// view, the message box and the other UI services, and the game's tables.
// Two ClientScenes in one
// process share nothing: each has its own scene (instances, dispatcher,
// clock) and its own settings file.
//
// Make, drive and destroy a ClientScene on one thread: the thread that runs
// its frames is the scene's main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "access/client_config.h"
#include "engine/application.h"
#include "engine/ref.h"
#include "scene/field_link.h"

namespace bloomlet::engine {
class Node;
class Scene;
}  // namespace bloomlet::engine
namespace bloomlet::access {
class DZServerInfo;
class LoginServerManager;
class LoginWebManager;
class PinManager;
}  // namespace bloomlet::access
namespace bloomlet::garden {
class GardenServerManager;
}
namespace bloomlet::shell {
class GardenManager;
}  // namespace bloomlet::shell
namespace bloomlet::ui {
class MessageBoxManager;
class NotificationManager;
}  // namespace bloomlet::ui

namespace bloomlet::scene {

struct ClientSceneOptions {
  // Folder of the stored settings file (settings.json); made (mode 0700)
  // when missing.
  std::filesystem::path settingsFolder;
  access::ClientConfig config;
  // Resource folder; empty: the engine's default.
  std::filesystem::path resourceRoot;
  // The platform the client plays (focus changes matter on phones only).
  engine::Platform platform = engine::Platform::Headless;
};

class ClientScene {
 public:
  static constexpr const char* kSettingsFileName = "settings.json";

  // Builds the scene and runs its first frame (every component has started).
  explicit ClientScene(ClientSceneOptions options);
  ~ClientScene();
  ClientScene(const ClientScene&) = delete;
  ClientScene& operator=(const ClientScene&) = delete;

  // The client configuration: the file at `path` when given, else the file
  // named by $BLOOMLET_CLIENT_CONFIG, else the defaults. None, with `error`
  // set, when a named file is missing or malformed.
  static std::optional<access::ClientConfig> LoadClientConfig(const std::string& path,
                                                              std::string* error);

  engine::Scene& scene() { return *scene_; }
  // One frame of `deltaSeconds`.
  void Frame(double deltaSeconds);

  access::DZServerInfo& profile() const { return *profile_; }
  garden::GardenServerManager& garden() const { return *garden_; }
  shell::GardenManager& gardenScreen() const { return *gardenScreen_; }
  ui::NotificationManager& notifications() const { return *notifications_; }
  ui::MessageBoxManager& messageBox() const { return *messageBox_; }
  access::LoginServerManager& loginServer() const { return *loginServer_; }
  access::LoginWebManager& loginWeb() const { return *loginWeb_; }
  access::PinManager& pinManager() const { return *pinManager_; }
  engine::Node& loginScreen() const { return *loginScreen_; }
  const access::ClientConfig& config() const { return config_; }
  const std::filesystem::path& settingsFile() const { return settingsFile_; }

 private:
  void Build();

  const access::ClientConfig config_;
  const std::filesystem::path settingsFile_;

  // The adapters outlive the scene, which goes first.
  std::unique_ptr<FieldLink> fieldLink_;
  std::unique_ptr<SecretGridLink> secretGridLink_;
  std::unique_ptr<SecretFieldLink> secretFieldLink_;
  std::unique_ptr<SoundLink> soundLink_;
  std::unique_ptr<RatingLink> ratingLink_;
  std::unique_ptr<engine::Scene> scene_;

  access::DZServerInfo* profile_ = nullptr;
  garden::GardenServerManager* garden_ = nullptr;
  shell::GardenManager* gardenScreen_ = nullptr;
  ui::NotificationManager* notifications_ = nullptr;
  ui::MessageBoxManager* messageBox_ = nullptr;
  access::LoginServerManager* loginServer_ = nullptr;
  access::LoginWebManager* loginWeb_ = nullptr;
  access::PinManager* pinManager_ = nullptr;
  engine::Node* loginScreen_ = nullptr;
};

}  // namespace bloomlet::scene
