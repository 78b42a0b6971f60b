// bloomlet-cli: the client without a window, driven by commands (see --help).

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "apps/bloomlet-cli/cli_options.h"
#include "apps/bloomlet-cli/command_line.h"
#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "apps/bloomlet-cli/log_forwarder.h"
#include "apps/bloomlet-cli/redactor.h"
#include "apps/stop_signal/stop_signal.h"
#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "net/cipher_keys.h"
#include "scene/client_scene.h"

namespace {

// The data folder of this run; a temporary one is removed at the end.
class DataDirectory {
 public:
  // An empty name makes a fresh temporary folder that the destructor deletes; a named folder is
  // made when needed and kept. When the folder cannot be used, the reason goes into *error and the
  // result is false.
  bool Prepare(const std::string& named, std::string* error) {
    if (named.empty()) {
      // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
      // string, and path_ is taken from it only after the call.
      std::string pattern =
          (std::filesystem::temp_directory_path() / "bloomlet-cli-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a temporary data folder";
        return false;
      }
      path_ = pattern;
      temporary_ = true;
      return true;
    }
    path_ = std::filesystem::absolute(named);
    std::error_code ec;
    // True only when a folder was really created, so an existing folder keeps its permissions
    // while a new one is narrowed to its owner. False covers both "was there already" and
    // "failed", which is why is_directory decides afterwards.
    if (std::filesystem::create_directories(path_, ec)) {
      std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
    }
    if (!std::filesystem::is_directory(path_)) {
      *error = "cannot use the data folder " + path_.string();
      return false;
    }
    return true;
  }
  ~DataDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (temporary_) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool temporary_ = false;
};

// Lines from a script file (all at once) or from standard input (as they
// come, without blocking the frames).
class Input {
 public:
  // An empty name or "-" selects standard input, which Poll reads later. A script is split here in
  // full and marked ended, so Poll then has nothing to do.
  bool Open(const std::string& script, std::string* error) {
    if (script.empty() || script == "-") {
      fromStdin_ = true;
      return true;
    }
    std::ifstream file(script);
    if (!file) {
      *error = "cannot read the script " + script;
      return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    lines_.Feed(all.data(), all.size());
    lines_.Finish();
    ended_ = true;
    return true;
  }
  void Poll() {
    if (!fromStdin_ || ended_) {
      return;
    }
    std::array<char, 4096> buffer{};
    for (;;) {
      pollfd p{STDIN_FILENO, POLLIN, 0};
      // With a zero timeout poll returns at once: 0 when nothing waits, -1 on an error. Either way
      // the frame goes on and the next one asks again.
      if (::poll(&p, 1, 0) != 1) {
        return;
      }
      const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      // An interrupted or empty read is not the end of the input, so ended_ stays false.
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
      }
      // End of file and other read errors both close the input. Finish runs once, since ended_
      // turns later calls away.
      if (n <= 0) {
        lines_.Finish();
        ended_ = true;
        return;
      }
      lines_.Feed(buffer.data(), static_cast<std::size_t>(n));
    }
  }
  std::optional<std::string> Next() { return lines_.Next(); }
  // True means that no more text will be fed, not that Next has run dry; Run empties Next before
  // it asks.
  bool ended() const { return ended_; }

 private:
  bloomlet::cli::LineSplitter lines_;
  bool fromStdin_ = false;
  bool ended_ = false;
};

// Draws the client with the window backend offscreen; screenshot reads it.
bool UseRenderer(bloomlet::cli::HeadlessClient& client, std::string* error) {
  using namespace bloomlet;
  engine::sdl::WindowOptions window;
  window.offscreen = true;
  window.mute = true;
  auto backend = engine::sdl::SdlBackend::Create(window, error);
  if (!backend) {
    return false;
  }
  // Taken before the move below empties backend. The screenshot callback keeps this plain pointer,
  // so the scene must hold on to this backend for as long as screenshots can be asked for.
  engine::sdl::SdlBackend* drawn = backend.get();
  client.client().scene().SetBackend(std::move(backend));
  client.SetScreenshotter([drawn](const std::string& file, std::string* failure) {
    return drawn->SaveScreenshot(file, failure);
  });
  return true;
}

// Returns 2 when the setup fails, 1 when at least one command failed and 0 otherwise, also after a
// stop signal.
int Run(const bloomlet::cli::CliOptions& options) {
  using namespace bloomlet;
  std::string error;
  try {
    // Called for its exception alone: a problem with the keys ends the run before the
    // configuration is read or a folder is made.
    net::CipherKeys::Default();
  } catch (const std::exception& e) {
    std::cerr << "bloomlet-cli: " << e.what() << "\n";
    return 2;
  }
  const std::optional<access::ClientConfig> config =
      scene::ClientScene::LoadClientConfig(options.configPath, &error);
  if (!config) {
    std::cerr << "bloomlet-cli: " << error << "\n";
    return 2;
  }
  std::string configSource = options.configPath;
  if (configSource.empty()) {
    const char* env = std::getenv(access::ClientConfig::kEnvironmentVariable);
    configSource = env != nullptr && *env != '\0' ? env : "defaults";
  }
  DataDirectory data;
  Input input;
  // The folder comes first, and when it fails the script is not opened, so error holds the message
  // of the step that failed.
  if (!data.Prepare(options.dataDir, &error) || !input.Open(options.script, &error)) {
    std::cerr << "bloomlet-cli: " << error << "\n";
    return 2;
  }

  cli::Redactor redactor;
  cli::EventStream events(stdout, redactor);
  // Declared after the redactor and the stream it refers to, so it is destroyed before them, and
  // outside the block below, so it still forwards what the client logs while closing down.
  const cli::LogForwarder logs(events, redactor, options.verbose);

  // Kept outside the block because the client is destroyed at its end, before the "exit" event is
  // written and before the data folder is removed.
  int failed = 0;
  {
    cli::HeadlessClientOptions clientOptions;
    clientOptions.dataDirectory = data.path();
    clientOptions.config = *config;
    clientOptions.configSource = configSource;
    cli::HeadlessClient client(clientOptions, events, redactor);
    client.client().scene().clock().SetTimeScale(options.clockSpeed);
    if (options.render && !UseRenderer(client, &error)) {
      std::cerr << "bloomlet-cli: " << error << "\n";
      return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / options.framesPerSecond));
    auto last = Clock::now();
    auto next = last + frame;
    while (!bloomlet::apps::StopRequested() && !client.quitRequested()) {
      input.Poll();
      while (std::optional<std::string> line = input.Next()) {
        client.Submit(std::move(*line));
      }
      // Both tests are needed: commands still running after the input has ended get their frames,
      // and an idle client with open input waits for more lines.
      if (input.ended() && client.idle()) {
        break;
      }
      const auto now = Clock::now();
      // The client gets the time that really passed, not the nominal frame length.
      client.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
      std::this_thread::sleep_until(next);
      next += frame;
      // Adding whole frames to the deadline keeps small oversleeps from piling up, but a late
      // deadline starts anew. With 20 ms frames, a tick that ends at 70 ms would leave the next
      // deadline at 40, so it becomes 90 instead of causing a burst of catch-up frames.
      if (next < Clock::now()) {
        next = Clock::now() + frame;
      }
    }
    failed = client.failedCommands();
  }
  events.Emit("exit", {{"failed", failed}, {"interrupted", bloomlet::apps::StopRequested()}});
  return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<bloomlet::cli::CliOptions> options =
      bloomlet::cli::ParseCliOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "bloomlet-cli: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << bloomlet::cli::HelpText();
    return 0;
  }
  bloomlet::apps::InstallStopSignals();
  return Run(*options);
}
