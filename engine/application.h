#pragma once

namespace bloomlet::engine {

enum class Platform { Headless = 0, Desktop = 1, Android = 2, IPhone = 3 };

// What the app tells the platform and knows of it: the platform it runs on,
// the screen size in pixels, the frame-rate cap and keeping the screen awake.
class Application {
 public:
  Platform platform() const { return platform_; }
  void SetPlatform(Platform platform) { platform_ = platform; }
  bool isMobile() const { return platform_ == Platform::Android || platform_ == Platform::IPhone; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Sizes below 1 count as 1.
  void SetScreenSize(int width, int height);

  // Frames per second the frame loop aims at; -1 for no cap.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 1 ? -1 : fps; }
  bool keepScreenOn() const { return keepScreenOn_; }
  void SetKeepScreenOn(bool on) { keepScreenOn_ = on; }

  bool hasFocus() const { return hasFocus_; }
  bool quitRequested() const { return quitRequested_; }
  void Quit() { quitRequested_ = true; }

 private:
  friend class Scene;
  Platform platform_ = Platform::Headless;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  int targetFrameRate_ = -1;
  bool keepScreenOn_ = false;
  bool hasFocus_ = true;
  bool quitRequested_ = false;
};

inline void Application::SetScreenSize(int width, int height) {
  screenWidth_ = width < 1 ? 1 : width;
  screenHeight_ = height < 1 ? 1 : height;
}

}  // namespace bloomlet::engine
