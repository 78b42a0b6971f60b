// bloomlet-services: every stand-in service on one machine.

#include <pthread.h>
#include <signal.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "services/program/purchase_ledger.h"
#include "services/program/server_directory.h"
#include "services/program/services_runner.h"
#include "services/store/database.h"
#include "services/store/store.h"

namespace {

using bloomlet::services::ListenOptions;
using bloomlet::services::ServicesOptions;
using bloomlet::services::TcpServersConfig;

// The defaults quoted here are plain text, so a change to a default in the options structs has to
// be repeated here by hand.
constexpr const char* kUsage = R"(Usage: bloomlet-services [options]

Starts the Bloomlet stand-in services (login, game, relay and garden servers,
the garden web service, the publisher's web API and portal) on one address.

Options:
  --data-dir DIR        data directory (database, TLS certificate, client.json,
                        demo credentials); created when missing
                        [default: ./bloomlet-data]
  --database URL        a PostgreSQL database to keep the state in
                        (postgresql://user@host:port/name; a password comes
                        best from PGPASSFILE), seeded with the demo data when
                        it holds no account [default: $BLOOMLET_DATABASE,
                        else bloomlet.db in the data directory]
  --resources DIR       resource folder holding the game tables (CSV/) and
                        the couple garden layout (Grids/couple_garden.csv)
                        [default: $BLOOMLET_RESOURCES, else
                        $BLOOMLET_SOURCE_DIR/assets/Resources, else the
                        source tree's assets/Resources]
  --host ADDRESS        address to listen on and to advertise [default: 127.0.0.1]
  --base-port N         ports N+1 .. N+7 (garden web, publisher API, portal,
                        login, game, relay, garden); 0 = free ports
                        [default: 47800]
  --garden-advertised-port N
                        the garden server's port given to clients, when a
                        proxy stands in front of it [default: its own]
  --clock-speed X       garden seconds per real second [default: 1]
  --min-version N       oldest client version the directory serves [default: 1026]
  --max-connections N   connections each TCP server holds
                        [default: login, game, relay 1024; garden 10000]
  --max-per-address N   connections one address may hold on each TCP server
                        [default: 16]
  --frame-deadline S    seconds a TCP frame may take to arrive whole [default: 10]
  --mix-seed N          seeds the draws of potion and booster mixes, so that a
                        demo or a test can replay them [default: unpredictable]
  --king-worm-on-load   a king worm on the first page of every garden as it is
                        read (for tests and demos)
  --garden-server-id N  with --database: this garden server among those of the
                        database, 1 to 4294967295, one per running process;
                        the others release its gardens once it is gone
                        [default: none, the only garden server]
  --maintenance TEXT    answer logins with this maintenance notice
  --end-maintenance     clear the maintenance notice
  --ledger NAME         print the purchase ledger of the couple of user NAME
                        (login or in-game name) in the data directory, then
                        exit without starting the services
  --help                this text

Prints the demo accounts, the path of client.json, then the line "ready" once
every service listens. Stops cleanly on SIGINT or SIGTERM.
)";

// What the command line asked for. Most flags go straight into `options`; main acts on the others:
// a help or ledger request ends the program before any service starts, and the maintenance pair is
// applied once the store is open.
struct Arguments {
  ServicesOptions options;
  // Set even when the given text is empty, which main tells apart from the flag being absent.
  std::optional<std::string> maintenance;
  std::optional<std::string> ledger;
  bool endMaintenance = false;
  bool help = false;
};

// Lets one flag reach the settings of the four TCP servers in a loop. The pointers lead into
// `config`, so they must not outlive it.
std::array<ListenOptions*, 4> Listeners(TcpServersConfig& config) {
  return {&config.login, &config.game, &config.relay, &config.garden};
}

// Takes the text only if the whole of it is one number that fits `Number`: "12x" leaves characters
// over, "70000" is out of range for a 16-bit port, and from_chars refuses a leading blank or plus
// sign. The type the caller picks is thus part of the range check. `out` may be written even when
// the result is false, as with "12x".
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads the arguments left to right, so a later flag overrides an earlier one. Problems are
// printed here and give an empty result. An unknown option is an error even beside --help, as the
// whole line is read before main acts on it.
std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments arguments;
  arguments.options.dataDirectory = "bloomlet-data";
  // The environment is read first so that --database, met in the loop, replaces it.
  if (const char* database = std::getenv("BLOOMLET_DATABASE")) {
    arguments.options.database = database;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Steps `i` onto the value, so the loop's own ++i goes on to the next flag. The next argument
    // is taken whatever it looks like, even if it starts with dashes.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        std::cerr << "bloomlet-services: " << flag << " needs a value\n";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (flag == "--help" || flag == "-h") {
      arguments.help = true;
    } else if (flag == "--data-dir") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.options.dataDirectory = std::string(*v);
    } else if (flag == "--database") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.options.database = std::string(*v);
    } else if (flag == "--resources") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.options.resourceDirectory = std::string(*v);
    } else if (flag == "--host") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.options.host = std::string(*v);
    } else if (flag == "--base-port") {
      const auto v = value();
      std::uint16_t port = 0;
      // The services use base + 1 to base + 7, and 65528 + 7 is 65535, the highest port. 0 passes,
      // as it asks for free ports.
      if (!v || !ParseNumber(*v, port) || port > 65528) {
        std::cerr << "bloomlet-services: --base-port takes 0 to 65528\n";
        return std::nullopt;
      }
      arguments.options.basePort = port;
    } else if (flag == "--garden-advertised-port") {
      const auto v = value();
      std::uint16_t port = 0;
      // 0 is refused here, unlike for --base-port, because clients are given this number to
      // connect to.
      if (!v || !ParseNumber(*v, port) || port == 0) {
        std::cerr << "bloomlet-services: --garden-advertised-port takes 1 to 65535\n";
        return std::nullopt;
      }
      arguments.options.gardenAdvertisedPort = port;
    } else if (flag == "--clock-speed") {
      const auto v = value();
      double speed = 0;
      // Written as !(speed > 0) to catch NaN as well, which from_chars reads from "nan" and which
      // fails every ordered comparison; the upper bound also turns away "inf".
      if (!v || !ParseNumber(*v, speed) || !(speed > 0) || speed > 1e6) {
        std::cerr << "bloomlet-services: --clock-speed takes a number above 0\n";
        return std::nullopt;
      }
      arguments.options.clockSpeed = speed;
    } else if (flag == "--min-version") {
      const auto v = value();
      int version = 0;
      if (!v || !ParseNumber(*v, version) || version < 0) {
        std::cerr << "bloomlet-services: --min-version takes a whole number\n";
        return std::nullopt;
      }
      arguments.options.minimumClientVersion = version;
    } else if (flag == "--max-connections" || flag == "--max-per-address") {
      const auto v = value();
      std::size_t count = 0;
      if (!v || !ParseNumber(*v, count) || count == 0 || count > 1'000'000) {
        std::cerr << "bloomlet-services: " << flag << " takes 1 to 1000000\n";
        return std::nullopt;
      }
      // One value goes to all four servers: --max-connections 2000 also brings the garden server,
      // whose default is higher, down to 2000.
      for (ListenOptions* listen : Listeners(arguments.options.tcp)) {
        (flag == "--max-connections" ? listen->maxConnections : listen->maxConnectionsPerAddress) =
            count;
      }
    } else if (flag == "--frame-deadline") {
      const auto v = value();
      int seconds = 0;
      if (!v || !ParseNumber(*v, seconds) || seconds < 1 || seconds > 3600) {
        std::cerr << "bloomlet-services: --frame-deadline takes 1 to 3600 seconds\n";
        return std::nullopt;
      }
      for (ListenOptions* listen : Listeners(arguments.options.tcp)) {
        listen->frameDeadline = std::chrono::seconds(seconds);
      }
    } else if (flag == "--mix-seed") {
      const auto v = value();
      std::uint32_t seed = 0;
      // 4294967295 is the largest 32-bit value, so ParseNumber refuses anything above it and only
      // 0 needs a test of its own.
      if (!v || !ParseNumber(*v, seed) || seed == 0) {
        std::cerr << "bloomlet-services: --mix-seed takes 1 to 4294967295\n";
        return std::nullopt;
      }
      arguments.options.tcp.garden.mixSeed = seed;
    } else if (flag == "--garden-server-id") {
      const auto v = value();
      std::uint32_t id = 0;
      if (!v || !ParseNumber(*v, id) || id == 0) {
        std::cerr << "bloomlet-services: --garden-server-id takes 1 to 4294967295\n";
        return std::nullopt;
      }
      arguments.options.tcp.garden.serverId = id;
    } else if (flag == "--king-worm-on-load") {
      arguments.options.tcp.garden.rules.kingWormOnLoad = true;
    } else if (flag == "--maintenance") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.maintenance = std::string(*v);
    } else if (flag == "--ledger") {
      const auto v = value();
      if (!v)
        return std::nullopt;
      arguments.ledger = std::string(*v);
    } else if (flag == "--end-maintenance") {
      arguments.endMaintenance = true;
    } else {
      std::cerr << "bloomlet-services: unknown option " << flag << " (see --help)\n";
      return std::nullopt;
    }
  }
  // Checked after the loop so that a value from BLOOMLET_DATABASE is held to the same rule as one
  // from the flag. Empty means that no database was named, and the one in the data directory is
  // used.
  const std::string& database = arguments.options.database;
  if (!database.empty() && !bloomlet::services::IsPostgresLocator(database)) {
    std::cerr << "bloomlet-services: --database takes a postgresql:// connection string\n";
    return std::nullopt;
  }
  return arguments;
}

}  // namespace

// Exit codes: 2 for a command line that Parse refused, 1 when the ledger cannot be printed or the
// services cannot start, 0 otherwise. Help goes before the ledger, and both return before signals
// are blocked or a runner exists.
int main(int argc, char** argv) {
  const auto arguments = Parse(argc, argv);
  if (!arguments) {
    return 2;
  }
  if (arguments->help) {
    std::cout << kUsage;
    return 0;
  }
  if (arguments->ledger) {
    try {
      // A named database wins over the file in the data directory, so the ledger is read from the
      // place the usage text gives for the services' state.
      const std::string database = !arguments->options.database.empty()
                                       ? arguments->options.database
                                       : (arguments->options.dataDirectory /
                                          bloomlet::services::ServicesRunner::kDatabaseName)
                                             .string();
      for (const std::string& line :
           bloomlet::services::DescribeCoupleLedger(database, *arguments->ledger)) {
        std::cout << line << "\n";
      }
    } catch (const std::exception& failure) {
      std::cerr << "bloomlet-services: " << failure.what() << "\n";
      return 1;
    }
    return 0;
  }
  // Every thread started from here on inherits the blocked signals; the main
  // thread takes them with sigwait.
  sigset_t signals;
  // The same set is blocked here and waited for at the end, so a signal added to it also needs
  // handling in the loop around sigwait.
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked, a write past the file size limit fails with EFBIG (the store
  // answers that as a full disk) and the signal is logged below instead of
  // ending the process without a word.
  sigaddset(&signals, SIGXFSZ);
  // Has to come before the runner starts threads: a thread with SIGTERM unblocked could be picked
  // to receive it, and the process would end at once instead of reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A peer that hangs up mid-reply is an error on that connection only.
  signal(SIGPIPE, SIG_IGN);

  ServicesOptions options = arguments->options;
  bloomlet::services::ServicesRunner runner(options);
  try {
    // The store is asked for only once Start has returned. An exception from the start or from the
    // maintenance change prints its reason and exits before "ready" is announced.
    runner.Start();
    auto& store = runner.GetStore();
    // --maintenance wins when both flags are given. With neither, the stored setting is left alone
    // here.
    if (arguments->maintenance) {
      store.SetSetting(bloomlet::services::ServiceSettings::kMaintenance, *arguments->maintenance);
    } else if (arguments->endMaintenance) {
      store.ClearSetting(bloomlet::services::ServiceSettings::kMaintenance);
    }
  } catch (const std::exception& failure) {
    std::cerr << "bloomlet-services: " << failure.what() << "\n";
    return 1;
  }

  const auto& demo = runner.Demo();
  if (demo) {
    std::cout << "Demo accounts (also in "
              << (options.dataDirectory / bloomlet::services::DemoCredentials::kFileName).string()
              << "):\n";
    for (const std::string& line : demo->Describe()) {
      std::cout << "  " << line << "\n";
    }
  }
  std::cout << "Client configuration: " << runner.ClientConfigPath().string() << "\n";
  // std::endl flushes, which matters when stdout is a pipe: a script waiting for this line would
  // otherwise not see it while the process sits in sigwait.
  std::cout << "ready" << std::endl;

  int received = 0;
  // SIGXFSZ is logged and the wait goes on, so a file at its limit does not stop the services;
  // SIGINT or SIGTERM ends the loop.
  while (sigwait(&signals, &received) == 0 && received == SIGXFSZ) {
    bloomlet::Log::Error(
        "[Services] a file reached the file size limit; writes fail until there "
        "is room");
  }
  bloomlet::Log::Info(std::string("[Services] stopping on ") +
                      (received == SIGINT ? "SIGINT" : "SIGTERM"));
  // Runs as ordinary code on the main thread, not in a signal handler, so it is free to take locks
  // and join threads.
  runner.Stop();
  return 0;
}
