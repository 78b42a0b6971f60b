#pragma once

// The shared UI services as scene objects: the message box, the sound player
// and the settings panel with logout, each with its look. Node names, unique
// in the scene:
//
//   MessageBox                MessageBoxManager
//     MessageBoxPanel         TextFit; hidden until a message is shown
//       Shade, Panel          the panel grows with its text
//       MessageText           Text
//       BtnMessageConfirm     Button: closes the box
//   Audio                     AudioManager, AudioSource
//     AudioPool               idle one-shot players
//   Settings                  SettingsManager
//     SettingsPanel           hidden until opened
//       Shade, Panel, BtnSoundOn, BtnSoundOff, BtnLogout, BtnSettingsClose,
//       Title
//     ConfirmLogout           hidden until BtnLogout
//       Shade, Panel, BtnConfirmLogout, BtnCancelLogout, Question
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
// The button that opens the settings panel, and the version, in the top and
// bottom right corners.
engine::Node& BuildSettingsButton(engine::Node& parent, ui::SettingsManager& settings);
engine::Node& BuildVersionLabel(engine::Node& parent);

}  // namespace bloomlet::scene
