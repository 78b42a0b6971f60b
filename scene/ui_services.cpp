#include "scene/ui_services.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "ui/audio_event.h"
#include "ui/audio_manager.h"
#include "ui/message_box_manager.h"
#include "ui/settings_manager.h"
#include "ui/sound_effect.h"
#include "ui/version.h"

namespace bloomlet::scene {
namespace {

constexpr double kStandInClipLength = 0.5;

engine::Button& AddButton(engine::Node& parent, const std::string& name, const std::string& label) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{160, 40});
  node.AddComponent<engine::Image>();
  node.scene().CreateNode("Label", &node).AddComponent<engine::Text>(label);
  return node.AddComponent<engine::Button>();
}

std::shared_ptr<const engine::AudioClip> Clip(engine::Scene& scene, const std::string& name) {
  if (auto clip = scene.resources().LoadClip("Sounds/" + name)) {
    return clip;
  }
  return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, kStandInClipLength, {}});
}

struct NamedEffect {
  ui::SoundEffect effect;
  const char* name;
};

constexpr std::array<NamedEffect, 10> kEffects = {{
    {ui::SoundEffect::RemoveAccessories, "RemoveAccessories"},
    {ui::SoundEffect::BugHammering, "BugHammering"},
    {ui::SoundEffect::Dust, "Dust"},
    {ui::SoundEffect::Fertilizer, "Fertilizer"},
    {ui::SoundEffect::FlowerChange, "FlowerChange"},
    {ui::SoundEffect::GardenError, "GardenError"},
    {ui::SoundEffect::Harvest, "Harvest"},
    {ui::SoundEffect::Plant, "Plant"},
    {ui::SoundEffect::Nutrient, "Nutrient"},
    {ui::SoundEffect::Water, "Water"},
}};

}  // namespace

ui::MessageBoxManager& BuildMessageBox(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("MessageBox", &parent);
  engine::Node& panel = scene.CreateNode("MessageBoxPanel", &root);
  auto& text = scene.CreateNode("MessageText", &panel).AddComponent<engine::Text>();
  engine::Button& confirm = AddButton(panel, "BtnMessageConfirm", "OK");
  auto& box = root.AddComponent<ui::MessageBoxManager>();
  box.txtMessage = &text;
  box.btnConfirm = &confirm.node();
  box.messageBox = &panel;
  return box;
}

ui::AudioManager& BuildAudio(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("Audio", &parent);
  auto& audio = root.AddComponent<ui::AudioManager>();
  audio.audioSource = &root.AddComponent<engine::AudioSource>();
  audio.audioPool = &scene.CreateNode("AudioPool", &root);
  audio.audioClick = Clip(scene, "Click");
  for (const NamedEffect& e : kEffects) {
    audio.audioMaps.push_back(ui::AudioMapping{e.effect, Clip(scene, e.name)});
  }
  audio.audioPlayerTemplate = engine::Prefab("AudioPlayer", [](engine::Node& player) {
    player.AddComponent<engine::AudioSource>();
    player.AddComponent<ui::AudioEvent>();
  });
  return audio;
}

ui::SettingsManager& BuildSettingsPanel(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("Settings", &parent);
  auto& settings = root.AddComponent<ui::SettingsManager>();

  engine::Node& panel = scene.CreateNode("SettingsPanel", &root);
  engine::Button& soundOn = AddButton(panel, "BtnSoundOn", "Sound On");
  soundOn.onClick.Add([&settings] { settings.SoundOn(); });
  engine::Button& soundOff = AddButton(panel, "BtnSoundOff", "Sound Off");
  soundOff.onClick.Add([&settings] { settings.SoundOff(); });
  AddButton(panel, "BtnLogout", "Logout").onClick.Add([&settings] { settings.Logout(); });
  AddButton(panel, "BtnSettingsClose", "Close").onClick.Add([&settings] {
    settings.OpenSettings(false);
  });

  engine::Node& confirm = scene.CreateNode("ConfirmLogout", &root);
  AddButton(confirm, "BtnConfirmLogout", "Logout").onClick.Add([&settings] {
    settings.ConfirmLogout();
  });
  AddButton(confirm, "BtnCancelLogout", "Cancel").onClick.Add([&settings] {
    settings.CancelLogout();
  });

  settings.settings = &panel;
  settings.confirmLogout = &confirm;
  settings.imgSoundOn = soundOn.node().GetComponent<engine::Image>();
  settings.imgSoundOff = soundOff.node().GetComponent<engine::Image>();
  // Each sound button: a plain face when not chosen, a rose one when chosen.
  const auto plain = scene.resources().LoadSprite("Sprites/UI/button_sky");
  const auto chosen = scene.resources().LoadSprite("Sprites/UI/button_rose");
  settings.srSoundOn = {plain, chosen};
  settings.srSoundOff = {plain, chosen};
  panel.SetActive(false);
  confirm.SetActive(false);

  AddButton(parent, "BtnSettings", "Settings").onClick.Add([&settings] {
    settings.OpenSettings(true);
  });
  engine::Node& version = scene.CreateNode("VersionLabel", &parent);
  version.AddComponent<engine::Text>();
  version.AddComponent<ui::Version>();
  return settings;
}

}  // namespace bloomlet::scene
