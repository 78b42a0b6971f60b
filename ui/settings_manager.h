#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
class Image;
class Node;
class Scene;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

// The stored setting "sound": 1 (the default) is on.
bool IsSoundOn(engine::Scene& scene);

// The settings panel: the sound switch and logout with its confirmation.
class SettingsManager : public engine::Singleton<SettingsManager> {
 public:
  engine::Ref<engine::Node> confirmLogout;
  engine::Ref<engine::Node> settings;
  // Index 0 not selected, 1 selected.
  std::vector<std::shared_ptr<const engine::Sprite>> srSoundOn;
  std::vector<std::shared_ptr<const engine::Sprite>> srSoundOff;
  engine::Ref<engine::Image> imgSoundOn;
  engine::Ref<engine::Image> imgSoundOff;
  std::int32_t sound = 1;

  void OpenSettings(bool open);
  // Hides the panel and the logout confirmation, and nothing else.
  void CloseSettings();
  void SoundOn();
  void SoundOff();
  bool isSoundOn();
  void Logout();
  void CancelLogout();
  void ConfirmLogout();

  void Start() override;

 private:
  void CloseMenuAndAction();
  void UpdateSoundButtons();
};

}  // namespace bloomlet::ui
