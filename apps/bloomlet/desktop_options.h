#pragma once

#include <optional>
#include <string>

namespace bloomlet::desktop {

struct DesktopOptions {
  std::string configPath;  // empty: environment, then defaults
  std::string dataDir;     // empty: the user's data folder
  std::string title = "Bloomlet";
  int x = -1;
  int y = -1;
  int width = 960;
  int height = 540;
  bool offscreen = false;
  bool mute = false;
  // Written once `screenshotAfter` seconds have passed (then the program
  // ends when `quitAfter` is not later).
  std::string screenshot;
  double screenshotAfter = 2;
  double quitAfter = 0;  // 0: run until the window closes
  // Ends the program two seconds after the garden is shown, writing
  // `screenshot` (if any) then.
  bool quitInGarden = false;
  // Logs in with user name and password once the login screen is up.
  std::string loginUser;
  std::string loginPassword;
  bool help = false;
};

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv,
                                                  std::string* error);
const char* DesktopHelp();

}  // namespace bloomlet::desktop
