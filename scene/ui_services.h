#pragma once

// The shared UI services as scene objects: the message box, the sound player
// and the settings panel with logout. Node names, unique in the scene:
//
//   MessageBox                MessageBoxManager
//     MessageBoxPanel         hidden until a message is shown
//       MessageText           Text
//       BtnMessageConfirm     Button: closes the box
//   Audio                     AudioManager, AudioSource
//     AudioPool               idle one-shot players
//   Settings                  SettingsManager
//     SettingsPanel           hidden until opened
//       BtnSoundOn, BtnSoundOff, BtnLogout, BtnSettingsClose
//     ConfirmLogout           hidden until BtnLogout
//       BtnConfirmLogout, BtnCancelLogout
//   BtnSettings               Button: opens the settings panel
//   VersionLabel              Version

namespace bloomlet::engine {
class Node;
}
namespace bloomlet::ui {
class AudioManager;
class MessageBoxManager;
class SettingsManager;
}  // namespace bloomlet::ui

namespace bloomlet::scene {

ui::MessageBoxManager& BuildMessageBox(engine::Node& parent);
// Clips come from "Sounds/<effect>" (and "Sounds/Click"); a missing one is a
// silent stand-in of the same name.
ui::AudioManager& BuildAudio(engine::Node& parent);
ui::SettingsManager& BuildSettingsPanel(engine::Node& parent);

}  // namespace bloomlet::scene
