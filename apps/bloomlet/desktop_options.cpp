/*
 * Turns the desktop client's command line into a DesktopOptions, or into one error text for the
 * caller to print. ParseDesktopOptions starts from the struct's defaults and walks the arguments
 * once, with Number and Pair checking the numeric values; the first bad argument ends the parse.
 * Help is only noted as a flag, and DesktopHelp supplies its text.
 */
#include "apps/bloomlet/desktop_options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bloomlet::desktop {
namespace {

// Accepts `text` only if strtod reads to its end and the value lies in low..high. Empty text needs
// its own test, as strtod then stops on the terminator just as after a full read; the negated
// range test also refuses NaN. `*out` is written only on success.
bool Number(const std::string& text, double low, double high, double* out) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
    return false;
  }
  *out = value;
  return true;
}

// Splits at the first separator: "960x540" gives 960 and 540. Fractions are cut off, so "10.9,20"
// gives 10 and 20, and negative numbers are refused. Both outputs stay untouched unless both
// halves are good.
bool Pair(const std::string& text, char separator, int* a, int* b) {
  const std::size_t at = text.find(separator);
  double first = 0;
  double second = 0;
  if (at == std::string::npos || !Number(text.substr(0, at), 0, 100000, &first) ||
      !Number(text.substr(at + 1), 0, 100000, &second)) {
    return false;
  }
  *a = static_cast<int>(first);
  *b = static_cast<int>(second);
  return true;
}

}  // namespace

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv,
                                                  std::string* error) {
  DesktopOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    std::string value;
    const auto next = [&] {
      if (i + 1 >= argc) {
        *error = std::string(flag) + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    // Switches without a value come before the next() test, and the branches after it can rely on
    // `value`. A new switch placed below that test would swallow the argument after it.
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--offscreen") {
      o.offscreen = true;
    } else if (flag == "--quit-in-garden") {
      o.quitInGarden = true;
    } else if (flag == "--mute") {
      o.mute = true;
    } else if (!next()) {
      // A lone word at the end of the line is reported as unknown rather than as an option lacking
      // its value.
      if (flag.size() < 2 || flag.substr(0, 2) != "--") {
        *error = "unknown argument " + std::string(flag) + " (see --help)";
      }
      return std::nullopt;
    } else if (flag == "--config") {
      o.configPath = value;
    } else if (flag == "--data-dir") {
      o.dataDir = value;
    } else if (flag == "--title") {
      o.title = value;
    } else if (flag == "--position") {
      if (!Pair(value, ',', &o.x, &o.y)) {
        *error = "--position needs X,Y";
        return std::nullopt;
      }
    } else if (flag == "--size") {
      if (!Pair(value, 'x', &o.width, &o.height) || o.width < 64 || o.height < 64) {
        *error = "--size needs WIDTHxHEIGHT, each at least 64";
        return std::nullopt;
      }
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--screenshot-after") {
      if (!Number(value, 0, 86400, &o.screenshotAfter)) {
        *error = "--screenshot-after needs seconds";
        return std::nullopt;
      }
    } else if (flag == "--quit-after") {
      if (!Number(value, 0, 86400, &o.quitAfter)) {
        *error = "--quit-after needs seconds";
        return std::nullopt;
      }
    } else if (flag == "--login") {
      const std::size_t colon = value.find(':');
      // The split is at the first colon, so a password may hold more of them: "user:a:b" gives
      // "user" and "a:b". An empty user name is refused, since an empty loginUser means that no
      // login was asked for.
      if (colon == std::string::npos || colon == 0) {
        *error = "--login needs USER:PASSWORD";
        return std::nullopt;
      }
      o.loginUser = value.substr(0, colon);
      o.loginPassword = value.substr(colon + 1);
    } else {
      *error = "unknown option " + std::string(flag) + " (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

const char* DesktopHelp() {
  return R"(bloomlet: the Bloomlet client in a window, opening at its login screen.

  --config FILE          client configuration (default: $BLOOMLET_CLIENT_CONFIG,
                         else the built-in services on loopback)
  --data-dir DIR         where the stored settings live (default: the user's
                         data folder); one per partner on a shared machine
  --title TEXT           window title (default Bloomlet)
  --position X,Y         window position on the screen
  --size WxH             window size (default 960x540; the phone's 16:9 view
                         is kept, with bars where the window differs)
  --login USER:PASSWORD  logs in with user name and password at start
  --screenshot FILE      writes what the window shows as PNG after
                         --screenshot-after seconds (default 2)
  --quit-after SECONDS   ends the program then
  --quit-in-garden       ends the program two seconds after the garden is
                         shown, writing --screenshot then
  --offscreen            draws into memory (no display needed)
  --mute                 no sound
)";
}

}  // namespace bloomlet::desktop
