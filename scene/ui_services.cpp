#include "scene/ui_services.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/text_fit.h"
#include "scene/screens/canvas_style.h"
#include "ui/audio_event.h"
#include "ui/audio_manager.h"
#include "ui/message_box_manager.h"
#include "ui/settings_manager.h"
#include "ui/sound_effect.h"
#include "ui/version.h"

namespace bloomlet::scene {
namespace {

constexpr double kStandInClipLength = 0.5;
constexpr ButtonStyle kMid{{170, 50}};

// Looks the clip up under "Sounds/" and falls back to a made one, so the result is never null. For
// "Water" the path is "Sounds/Water", while the fallback clip carries the bare name.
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
  engine::Node& root = AddNode(parent, "MessageBox", kCanvasCentre);
  engine::Node& panel = AddNode(root, "MessageBoxPanel");
  engine::Image& frame = AddBackdrop(panel, "Panel", {0, 0}, {600, 280}, "Sprites/UI/panel");
  AddShade(panel);
  auto& text =
      AddText(panel, "MessageText", {0, 35}, {22, kInk, engine::Text::Alignment::Center, 540});
  engine::Button& confirm = AddButton(panel, "BtnMessageConfirm", {0, -85}, kMid, "OK");
  auto& box = root.AddComponent<ui::MessageBoxManager>();
  box.txtMessage = &text;
  box.btnConfirm = &confirm.node();
  box.messageBox = &panel;
  // The panel grows with its text and keeps the button below it.
  auto& fit = panel.AddComponent<engine::TextFit>();
  fit.text = &text;
  fit.frame = &frame;
  fit.footer = &confirm.node();
  fit.footerSize = kMid.size;
  fit.minSize = {420, 200};
  fit.padding = {34, 34};
  fit.gap = 28;
  fit.Fit();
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
  engine::Node& root = AddNode(parent, "Settings", kCanvasCentre);
  auto& settings = root.AddComponent<ui::SettingsManager>();

  engine::Node& panel = AddNode(root, "SettingsPanel", {}, false);
  AddBackdrop(panel, "Panel", {0, 0}, {420, 380}, "Sprites/UI/panel");
  AddShade(panel);
  constexpr ButtonStyle kSound{kMid.size, Look::Secondary, 22, kMid.size};
  engine::Button& soundOn = AddButton(panel, "BtnSoundOn", {-95, 60}, kSound, "Sound On");
  soundOn.onClick.Add([&settings] { settings.SoundOn(); });
  engine::Button& soundOff = AddButton(panel, "BtnSoundOff", {95, 60}, kSound, "Sound Off");
  soundOff.onClick.Add([&settings] { settings.SoundOff(); });
  AddButton(panel, "BtnLogout", {0, -20}, {{300, 52}}, "Logout").onClick.Add([&settings] {
    settings.Logout();
  });
  AddButton(panel, "BtnSettingsClose", {0, -110}, {kMid.size, Look::Blue}, "Close")
      .onClick.Add([&settings] { settings.OpenSettings(false); });
  AddText(panel, "Title", {0, 145}, {28, kInk}, "Settings");

  engine::Node& confirm = AddNode(root, "ConfirmLogout", {}, false);
  AddBackdrop(confirm, "Panel", {0, 0}, {460, 220}, "Sprites/UI/panel");
  AddShade(confirm);
  AddButton(confirm, "BtnConfirmLogout", {-100, -40}, kMid, "Logout").onClick.Add([&settings] {
    settings.ConfirmLogout();
  });
  AddButton(confirm, "BtnCancelLogout", {100, -40}, {kMid.size, Look::Blue}, "Cancel")
      .onClick.Add([&settings] { settings.CancelLogout(); });
  AddText(confirm, "Question", {0, 50}, {24, kInk}, "Log out of the garden?");

  settings.settings = &panel;
  settings.confirmLogout = &confirm;
  settings.imgSoundOn = soundOn.node().GetComponent<engine::Image>();
  settings.imgSoundOff = soundOff.node().GetComponent<engine::Image>();
  // Each sound button: a plain face when not chosen, a rose one when chosen.
  const auto plain = scene.resources().LoadSprite("Sprites/UI/button_sky");
  const auto chosen = scene.resources().LoadSprite("Sprites/UI/button_rose");
  settings.srSoundOn = {plain, chosen};
  settings.srSoundOff = {plain, chosen};
  return settings;
}

engine::Node& BuildSettingsButton(engine::Node& parent, ui::SettingsManager& settings) {
  engine::Button& button = AddButton(parent, "BtnSettings", {kCanvasWidth - 80, kCanvasHeight - 34},
                                     {{130, 40}, Look::Blue, 18}, "Settings");
  button.onClick.Add([&settings] { settings.OpenSettings(true); });
  AddTooltip(button.node(), "Sound, help and logging out");
  return button.node();
}

engine::Node& BuildVersionLabel(engine::Node& parent) {
  engine::Text& text =
      AddText(parent, "VersionLabel", {kCanvasWidth - 12, 36},
              {14, engine::Color::FromBytes(230, 230, 230), engine::Text::Alignment::Right});
  text.node().AddComponent<ui::Version>();
  return text.node();
}

}  // namespace bloomlet::scene
