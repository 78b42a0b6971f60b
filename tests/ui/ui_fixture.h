/*
 * Gives each UI test its own scene, plus builders for the message box and the audio manager. The
 * builders create nodes and wire the fields under a deferred-awake batch that ends when the
 * builder returns. Tests then advance time by hand through Frames, so timers and clip lengths can
 * be checked against known sums of dt.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/text.h"
#include "support/temp_folder.h"
#include "ui/audio_event.h"
#include "ui/audio_manager.h"
#include "ui/message_box_manager.h"

namespace bloomlet::ui {

// A scene with its settings in a fresh temporary folder.
class UiTest : public ::testing::Test {
 protected:
  // Runs before the constructor body of a derived fixture, which can therefore already rely on the
  // settings file.
  UiTest() { scene_.UseSettingsFile(dir_ / "settings.json"); }
  ~UiTest() override {}

  // "MessageBox" > "Panel" > "Text", "Confirm".
  MessageBoxManager& MakeMessageBox() {
    const auto batch = scene_.DeferAwake();
    engine::Node& root = scene_.CreateNode("MessageBox");
    engine::Node& panel = scene_.CreateNode("Panel", &root);
    auto& text = scene_.CreateNode("Text", &panel).AddComponent<engine::Text>();
    engine::Node& confirm = scene_.CreateNode("Confirm", &panel);
    confirm.AddComponent<engine::Button>();
    auto& box = root.AddComponent<MessageBoxManager>();
    box.txtMessage = &text;
    box.btnConfirm = &confirm;
    return box;
  }

  static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, length, {}});
  }

  // An audio manager with a pool, a player template and clips for the
  // error (1 s), water (0.5 s) and harvest (2 s) effects.
  AudioManager& MakeAudio() {
    const auto batch = scene_.DeferAwake();
    engine::Node& root = scene_.CreateNode("Audio");
    auto& audio = root.AddComponent<AudioManager>();
    audio.audioSource = &root.AddComponent<engine::AudioSource>();
    audio.audioPool = &scene_.CreateNode("Pool", &root);
    audio.audioClick = Clip("click", 0.1);
    // PlaySound destroys a player that lacks either component, so the template needs both.
    audio.audioPlayerTemplate = engine::Prefab("Player", [](engine::Node& n) {
      n.AddComponent<engine::AudioSource>();
      n.AddComponent<AudioEvent>();
    });
    // The lookup takes the first match, so Water lasts 0.5 s and not 9 s. Dust has an entry but no
    // clip, so its player goes straight back to the pool.
    audio.audioMaps = {{SoundEffect::GardenError, Clip("error", 1.0)},
                       {SoundEffect::Water, Clip("water", 0.5)},
                       {SoundEffect::Water, Clip("second-water", 9)},
                       {SoundEffect::Harvest, Clip("harvest", 2.0)},
                       {SoundEffect::Dust, nullptr}};
    return audio;
  }

  // With the default step, Frames(3) advances the scene by 0.3 s.
  void Frames(int count, double dt = 0.1) {
    for (int i = 0; i < count; ++i) {
      scene_.Frame(dt);
    }
  }

  // Members are built in this order and destroyed in reverse, so dir_ can read the folder's path
  // and the scene is gone before the folder object is.
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-ui"};
  const std::filesystem::path dir_ = tempFolder_.path();
  engine::Scene scene_;
};

}  // namespace bloomlet::ui
