#pragma once

// The window backend: SDL2 draws the scene into a window (or, offscreen,
// into memory with the software renderer), turns mouse, touch, keyboard and
// window events into the scene's input and focus, plays clips through
// SDL_mixer and shows notifications. One window per process.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend.h"
#include "engine/sdl/view_mapping.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Dropdown;
class InputField;
class Node;
}  // namespace bloomlet::engine

namespace bloomlet::engine::sdl {

struct WindowOptions {
  std::string title = "Bloomlet";
  // Window size in screen points and position (-1: centred).
  int width = 1280;
  int height = 720;
  int x = -1;
  int y = -1;
  // No display: SDL's offscreen video driver with the software renderer.
  bool offscreen = false;
  bool vsync = true;
  bool resizable = true;
  // The phone screen: the camera's view keeps this aspect in the window.
  Vec2 designSize{1280, 720};
  // Also hand notifications to the desktop's notification service.
  bool desktopNotifications = false;
  // No sound device.
  bool mute = false;
};

class SdlBackend final : public Backend {
 public:
  // None, with `error` set, when SDL cannot open the window.
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollInput(Scene& scene) override;
  void Present(Scene& scene) override;
  void Play(const AudioClip& clip, const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  // Measured with the fonts that draw the text.
  Vec2 MeasureText(const std::string& text, int fontSize, float wrapWidth) override;

  // Draws the last presented scene again and writes it as a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error);

  std::uint32_t windowId() const;
  // Where the scene is drawn, in drawable pixels.
  PixelRect viewport() const;
  // A world position of the last presented scene in window points, where a
  // mouse event must land to hit it.
  Vec2 WorldToWindow(Vec2 world) const;
  // The same for a world position seen by the camera that draws `node`
  // (its own position when none is given).
  Vec2 NodeToWindow(const Node& node, std::optional<Vec2> world = std::nullopt) const;
  // The input field that has the keyboard, if any.
  InputField* focusedField() const;
  // The drop-down whose option list is open, if any.
  Dropdown* openDropdown() const;
  bool audioOpen() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bloomlet::engine::sdl
