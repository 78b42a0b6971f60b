// bloomlet-services as a process: start, stop, restart, and no acknowledged
// change lost to SIGKILL.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "base/resource_folder.h"
#include "services/program/client_config_file.h"
#include "services/program/demo_seed.h"
#include "services/store/store.h"
#include "store_test_support.h"
#include "support/child_process.h"
#include "support/read_file.h"
#include "web_test_client.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::TempFolder;
using nlohmann::json;
using testing::WebReply;
using testing::WebTestClient;

using bloomlet::testing::ReadFile;

// One run of the program with its standard output on a pipe; it dies with
// the test process.
class ServicesProcess {
 public:
  // By default the program's errors go to the test's own stderr. A test that checks the error text
  // passes a file path and reads that file after the program has ended.
  explicit ServicesProcess(std::vector<std::string> arguments,
                           const std::string& stderrFile = "/dev/stderr")
      : process_(WithProgram(std::move(arguments)), stderrFile) {}

  // Reads the output until the line "ready"; false at the end of the output
  // or after the timeout.
  bool WaitUntilReady(std::chrono::seconds timeout = std::chrono::seconds(120)) {
    // The deadline is fixed once for the whole loop, so a program that keeps printing other lines
    // can't stretch the wait. ReadLine gives no line at the end of the output or at the deadline,
    // and either one ends the loop.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (const auto line = process_.ReadLine(deadline)) {
      if (*line == "ready") {
        return true;
      }
    }
    return false;
  }

  // Reads the rest of the output; everything it printed.
  std::string Output() {
    // The program must be ending by itself or have been signalled before this call. Otherwise its
    // pipe stays open and the loop runs until the 60 seconds are over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (process_.ReadLine(deadline)) {
    }
    return process_.output();
  }

  void Signal(int signal) { process_.Signal(signal); }

  // The exit status, or -signal.
  int Wait() {
    const std::optional<int> status = process_.Wait(std::chrono::seconds(60));
    if (!status) {
      // -1000 stands for "still running after 60 seconds". It can't be mistaken for an exit status
      // or a negated signal number, so the caller's comparison fails instead of matching by
      // chance.
      return -1000;
    }
    // Statuses above 128 are taken as 128 plus a signal number: 137 becomes -9, which is -SIGKILL.
    // Values up to and including 128 are returned as they are.
    return *status > 128 ? -(*status - 128) : *status;
  }

 private:
  static std::vector<std::string> WithProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), BLOOMLET_SERVICES_BINARY);
    return arguments;
  }

  bloomlet::testing::ChildProcess process_;
};

// Every test gets its own temporary folder, while the program runs inside one test share it. That
// is how a second start finds the data of the first.
class ServicesProcessTest : public ::testing::Test {
 protected:
  // Requests to a killed process must fail, not end the test.
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }

  std::vector<std::string> Arguments() const {
    // With base port 0 the tests assume no port number. They take the addresses from the client
    // config file with ReadClientConfig once the program is ready.
    std::vector<std::string> arguments = {"--data-dir", DataDirectory().string(), "--base-port",
                                          "0",          "--clock-speed",          "60"};
    if (!database.empty()) {
      arguments.insert(arguments.end(), {"--database", database});
    }
    return arguments;
  }
  // The data directory is a folder below the temporary one, so key files, error files and
  // resources can lie beside it without the program seeing them as its data. The fixture does not
  // create it.
  std::filesystem::path DataDirectory() const { return directory.path() / "data"; }

  // Call this after WaitUntilReady and again after every restart, because a new run may listen on
  // other ports.
  ClientConfigFile ReadClientConfig() const {
    const json document = json::parse(ReadFile(DataDirectory() / ClientConfigFile::kFileName));
    const auto address = [](const std::string& url) {
      const auto colon = url.rfind(':');
      return ServiceAddress{url.substr(8, colon - 8),
                            static_cast<std::uint16_t>(std::stoi(url.substr(colon + 1)))};
    };
    ClientConfigFile config;
    config.caFile = document["ca_file"].get<std::string>();
    config.gardenWeb = address(document["garden_web"]);
    config.publisherApi = address(document["publisher_api"]);
    config.publisherPortal = address(document["publisher_portal"]);
    return config;
  }

  // Opens the program's own database from the test process, so a test can prepare or check state
  // without going through the services. The path holds either a file name or a PostgreSQL
  // connection string.
  StoreOptions StoreAt() const {
    StoreOptions options;
    options.path = database.empty() ? (DataDirectory() / "bloomlet.db").string() : database;
    // This count need not match the program's. A stored hash carries its own iteration count, so
    // passwords hashed by the program can still be checked here.
    options.hashIterations = 1000;
    return options;
  }

  const TempFolder directory{"bloomlet-services"};
  // A PostgreSQL connection string for --database; empty: the SQLite file.
  std::string database;
};

// The same on each database.
class ServicesProcessOnBothTest : public ServicesProcessTest,
                                  public ::testing::WithParamInterface<bloomlet::testing::Backend> {
 protected:
  // The database is chosen in the constructor, before the test body runs, so Arguments and StoreAt
  // agree on it from the first call. For SQLite the string stays empty and both fall back on the
  // data directory.
  ServicesProcessOnBothTest() {
    if (GetParam() == bloomlet::testing::Backend::kPostgres) {
      database = bloomlet::testing::PostgresServer::Shared().NewDatabase();
    }
  }
};
INSTANTIATE_TEST_SUITE_P(Backends, ServicesProcessOnBothTest,
                         ::testing::Values(bloomlet::testing::Backend::kSqlite,
                                           bloomlet::testing::Backend::kPostgres),
                         bloomlet::testing::BackendNamer());

TEST_F(ServicesProcessTest, HelpAndBadFlags) {
  ServicesProcess help({"--help"});
  EXPECT_NE(help.Output().find("--data-dir DIR"), std::string::npos);
  EXPECT_EQ(help.Wait(), 0);
  // A flag value that can't be used gives exit status 2, which keeps it apart from status 1 for a
  // start that fails later (see ExpectRefusedStart). The cases are a word, a zero and a negative
  // number.
  for (const std::vector<std::string>& flags :
       std::vector<std::vector<std::string>>{{"--base-port", "many"},
                                             {"--max-per-address", "0"},
                                             {"--max-connections", "-3"},
                                             {"--frame-deadline", "0"}}) {
    ServicesProcess bad(flags);
    EXPECT_EQ(bad.Wait(), 2) << flags[0];
  }
}

TEST_F(ServicesProcessTest, StopsCleanlyAndRestartsWithItsData) {
  ServicesProcess first(Arguments());
  ASSERT_TRUE(first.WaitUntilReady());
  // The credentials are read while the first run is still up, so their file has to be complete by
  // the time "ready" is printed.
  const auto demo = DemoCredentials::Load(DataDirectory());
  ASSERT_TRUE(demo);
  const std::string certificate = ReadFile(DataDirectory() / "tls_certificate.pem");
  // The signal has to come before Output, which reads until the program closes its end of the
  // pipe.
  first.Signal(SIGTERM);
  const std::string printed = first.Output();
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_NE(printed.find("romeo  password " + demo->Find("romeo")->password), std::string::npos);
  EXPECT_NE(printed.find("client.json"), std::string::npos);

  ServicesProcess second(Arguments());
  ASSERT_TRUE(second.WaitUntilReady());
  // A restart must keep the certificate it finds. Making a new one would change these bytes.
  EXPECT_EQ(ReadFile(DataDirectory() / "tls_certificate.pem"), certificate);
  const ClientConfigFile config = ReadClientConfig();
  WebTestClient api(config.publisherApi, config.caFile.string());
  // The password is encoded because a reserved character such as & or + would change the form's
  // meaning. Status 303 is the redirect that follows an accepted login.
  const WebReply login = api.PostForm(
      "/appapi/gardenapi/envstart.php?appver=1002",
      "username=juliet&password=" + WebTestClient::UrlEncode(demo->Find("juliet")->password));
  EXPECT_EQ(login.status, 303);
  second.Signal(SIGINT);
  EXPECT_EQ(second.Wait(), 0);
}

// The same services with their state in PostgreSQL: seeded once, nothing in
// the data directory's database file, everything there after a restart.
TEST_F(ServicesProcessTest, KeepsItsStateInPostgresql) {
  // This local variable hides the fixture's member of the same name, which stays empty.
  // Arguments() therefore adds no --database flag and the one appended below is the single one.
  const std::string database = bloomlet::testing::PostgresServer::Shared().NewDatabase();
  std::vector<std::string> arguments = Arguments();
  arguments.insert(arguments.end(), {"--database", database});
  {
    ServicesProcess first(arguments);
    ASSERT_TRUE(first.WaitUntilReady());
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "bloomlet.db"));
  const auto demo = DemoCredentials::Load(DataDirectory());
  ASSERT_TRUE(demo);
  ServicesProcess second(arguments);
  ASSERT_TRUE(second.WaitUntilReady());
  const ClientConfigFile config = ReadClientConfig();
  WebTestClient api(config.publisherApi, config.caFile.string());
  const WebReply login = api.PostForm(
      "/appapi/gardenapi/envstart.php?appver=1002",
      "username=juliet&password=" + WebTestClient::UrlEncode(demo->Find("juliet")->password));
  EXPECT_EQ(login.status, 303);
  second.Signal(SIGINT);
  EXPECT_EQ(second.Wait(), 0);
  // After the second run has stopped, the test looks into the PostgreSQL database directly, which
  // shows that the seeded account is really there.
  StoreOptions options;
  options.path = database;
  options.hashIterations = 1000;
  EXPECT_TRUE(Store(options).Accounts().CheckPassword("romeo", demo->Find("romeo")->password));

  // A file path is no connection string, so --database refuses it as a bad flag with status 2.
  ServicesProcess file({"--database", (directory.path() / "x.db").string()});
  EXPECT_EQ(file.Wait(), 2);
}

// The first run seeds the accounts and stops. Then three rounds kill the program while two clients
// send changes, and a last run and a direct look into the store are compared with what the clients
// saw acknowledged.
TEST_P(ServicesProcessOnBothTest, NoAcknowledgedChangeIsLostToSigkill) {
  {
    ServicesProcess seeding(Arguments());
    ASSERT_TRUE(seeding.WaitUntilReady());
    seeding.Signal(SIGTERM);
    ASSERT_EQ(seeding.Wait(), 0);
  }
  std::vector<std::string> codes;
  {
    Store store(StoreAt());
    // Each code is worth one day, which makes the days on the account countable at the end. The
    // 400 codes are shared by all rounds, and the redeemer stops early if they run out.
    for (int i = 0; i < 400; ++i) {
      codes.push_back(store.Accounts().CreateVipCode(1));
    }
  }

  // These need no lock. In a round the recorder alone touches acknowledgedRecords and nextRecord,
  // and the redeemer alone touches acknowledgedCodes and nextCode. The main thread reads the sets
  // after both have been joined.
  std::set<std::string> acknowledgedRecords;
  std::set<std::string> acknowledgedCodes;
  std::size_t nextCode = 0;
  int nextRecord = 0;
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    ServicesProcess process(Arguments());
    ASSERT_TRUE(process.WaitUntilReady()) << "round " << round;
    const ClientConfigFile config = ReadClientConfig();
    std::atomic<bool> stop{false};
    std::thread recorder([&] {
      WebTestClient client(config.gardenWeb, config.caFile.string());
      while (!stop) {
        // The counter runs on across the rounds, so no name is used twice and a record found later
        // can't stem from another request.
        const std::string name = "r" + std::to_string(nextRecord++);
        const WebReply reply = client.Get("/analytics.php?data1=" + WebTestClient::Seal("7") +
                                          "&data2=" + WebTestClient::Seal(name));
        // A request cut off by the kill ends the loop without being noted. Its change may or may
        // not have reached the database, and the test accepts both.
        if (reply.status != 200) {
          break;
        }
        if (json::parse(reply.Opened())["error"] == false) {
          acknowledgedRecords.insert(name);
        }
      }
    });
    std::thread redeemer([&] {
      WebTestClient client(config.gardenWeb, config.caFile.string());
      while (!stop && nextCode < codes.size()) {
        const std::string& code = codes[nextCode++];
        const WebReply reply =
            client.Get("/redeemvip.php?data=" + WebTestClient::Seal("INPP.juliet~" + code));
        if (reply.status != 200) {
          break;
        }
        if (json::parse(reply.Opened())["error"] == false) {
          acknowledgedCodes.insert(code);
        }
      }
    });
    // The random pause of 150 to 700 milliseconds lets the kill hit a different moment of the work
    // in each round.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(150, 700)(random)));
    // The kill comes before stop is set, while the clients are still sending. With the opposite
    // order the requests could have finished and the kill would interrupt nothing.
    process.Signal(SIGKILL);
    // This must not be an ASSERT: returning here would destroy two threads that are still
    // joinable, which ends the whole test program.
    EXPECT_EQ(process.Wait(), -SIGKILL);
    stop = true;
    recorder.join();
    redeemer.join();
  }
  // Without at least one acknowledged change of each kind the checks below would pass without
  // testing anything.
  ASSERT_FALSE(acknowledgedRecords.empty());
  ASSERT_FALSE(acknowledgedCodes.empty());

  // After the last kill the services start again and know every change.
  ServicesProcess last(Arguments());
  ASSERT_TRUE(last.WaitUntilReady());
  {
    const ClientConfigFile config = ReadClientConfig();
    WebTestClient client(config.gardenWeb, config.caFile.string());
    // Another user tries each code again. Had the redemption been lost, romeo would be given the
    // day instead of this message.
    for (const std::string& code : acknowledgedCodes) {
      const WebReply reply =
          client.Get("/redeemvip.php?data=" + WebTestClient::Seal("INPP.romeo~" + code));
      EXPECT_EQ(json::parse(reply.Opened())["message"],
                "This Redemption Code has been redeemed previously.")
          << code;
    }
  }
  last.Signal(SIGTERM);
  ASSERT_EQ(last.Wait(), 0);

  Store store(StoreAt());
  std::set<std::string> recorded;
  for (const AnalyticsRecord& record : store.ListAnalytics()) {
    recorded.insert(record.userName);
  }
  // The check goes one way: the store may hold records whose answer was lost in a kill, but none
  // that was acknowledged may be missing.
  for (const std::string& name : acknowledgedRecords) {
    EXPECT_TRUE(recorded.count(name)) << name;
  }
  // With 10 acknowledged codes the expiry must be at least 365 - 1 + 10 = 374 days ahead. The day
  // taken off allows for time passed since seeding, and "at least" allows for redemptions stored
  // but not acknowledged.
  const auto juliet = store.Accounts().FindByName("juliet");
  ASSERT_TRUE(juliet);
  // Each redemption added a day on top of the demo year.
  EXPECT_GE(juliet->vipExpiry,
            store.Now() + (365 - 1 + static_cast<long>(acknowledgedCodes.size())) * 86400);
}

// Sets an environment variable for the programs started while it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // The old value is copied because setenv may replace the storage that getenv points to.
      old_ = old;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    // An empty optional means the variable was not set before, which differs from set but empty.
    // It is then removed instead of being set to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive the object. The callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A start that must fail: no "ready", exit 1, and a message naming `file`
// and saying `reason`.
void ExpectRefusedStart(const std::vector<std::string>& arguments, const std::string& errors,
                        const std::string& file, const std::string& reason) {
  // The error file is read after Output and Wait, when the program has ended and can write nothing
  // more to it.
  ServicesProcess process(arguments, errors);
  const std::string printed = process.Output();
  EXPECT_EQ(process.Wait(), 1);
  EXPECT_EQ(printed.find("ready"), std::string::npos) << printed;
  const std::string said = ReadFile(errors);
  EXPECT_NE(said.find(file), std::string::npos) << said;
  EXPECT_NE(said.find(reason), std::string::npos) << said;
}

TEST_F(ServicesProcessTest, ABadKeyFileStopsTheStartBeforeReady) {
  const std::filesystem::path keys = directory.path() / "keys.txt";
  const std::string errors = (directory.path() / "errors.txt").string();
  {
    ScopedEnvironment missing("BLOOMLET_KEYS", keys.string());
    ExpectRefusedStart(Arguments(), errors, keys.string(), "cannot be read");
  }
  {
    ScopedEnvironment folder("BLOOMLET_KEYS", directory.path().string());
    ExpectRefusedStart(Arguments(), errors, directory.path().string(), "is a folder, not a file");
  }
  {
    // The temporary stream is destroyed at the end of this statement, so the text is in the file
    // before the program starts.
    std::ofstream(keys) << "LENGTH_KEY = nonsense\n";
    ScopedEnvironment malformed("BLOOMLET_KEYS", keys.string());
    ExpectRefusedStart(Arguments(), errors, keys.string(), "Cipher key file");
  }
  // Nothing was made before the keys were read.
  EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "bloomlet.db"));
}

TEST_F(ServicesProcessTest, TheGardenLayoutComesFromTheResourceFolder) {
  // The game tables are there, the couple garden layout is not: the garden
  // server must not fall back on another folder's layout.
  const std::filesystem::path resources = directory.path() / "Resources";
  std::filesystem::create_directories(resources);
  std::filesystem::copy(DefaultResourceFolder() / "CSV", resources / "CSV",
                        std::filesystem::copy_options::recursive);
  std::vector<std::string> arguments = Arguments();
  arguments.insert(arguments.end(), {"--resources", resources.string()});
  const std::string errors = (directory.path() / "errors.txt").string();
  ExpectRefusedStart(arguments, errors, (resources / "Grids" / "couple_garden.csv").string(),
                     "is missing");

  // The same folder and arguments now work, so the missing layout was the one thing that stopped
  // the first start.
  std::filesystem::copy(DefaultResourceFolder() / "Grids", resources / "Grids",
                        std::filesystem::copy_options::recursive);
  ServicesProcess process(arguments);
  ASSERT_TRUE(process.WaitUntilReady());
  process.Signal(SIGTERM);
  EXPECT_EQ(process.Wait(), 0);
}

TEST_F(ServicesProcessTest, AnEmptyOrDamagedDatabaseStopsTheStartAndIsLeftAsItWas) {
  {
    ServicesProcess seeding(Arguments());
    ASSERT_TRUE(seeding.WaitUntilReady());
    seeding.Signal(SIGTERM);
    ASSERT_EQ(seeding.Wait(), 0);
  }
  const std::filesystem::path database = DataDirectory() / "bloomlet.db";
  const std::string whole = ReadFile(database);
  // The damage below covers bytes 4096 to 8191, so the file must be larger than that.
  ASSERT_GT(whole.size(), 8192u);
  std::string damaged = whole;
  // The first 4096 bytes stay as they were, with SQLite's file header among them. The file still
  // looks like a database, and the damage shows only when its content is checked.
  std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\xA5');
  const std::string errors = (directory.path() / "errors.txt").string();
  for (const auto& [bytes, reason] : {std::pair<std::string, std::string>{"", "is empty"},
                                      std::pair<std::string, std::string>{damaged, "is damaged"}}) {
    SCOPED_TRACE(reason);
    // A journal left behind could make SQLite bring back good pages or mix in another state.
    // Removing a file that isn't there is no error.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::remove(database.string() + suffix);
    }
    std::ofstream(database, std::ios::binary | std::ios::trunc) << bytes;
    ExpectRefusedStart(Arguments(), errors, database.string(), reason);
    EXPECT_EQ(ReadFile(database), bytes) << "the file was changed";
    // A refused start must not leave a journal beside the file either.
    EXPECT_FALSE(std::filesystem::exists(database.string() + "-wal"));
  }
}

TEST_F(ServicesProcessTest, TheDataDirectoryIsPrivateWhoeverMadeIt) {
  std::filesystem::create_directories(DataDirectory());
  // The mode is set explicitly because the one given by create_directories depends on the umask.
  // The directory begins readable by everyone, and the program has to narrow it.
  std::filesystem::permissions(DataDirectory(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
  ServicesProcess process(Arguments());
  ASSERT_TRUE(process.WaitUntilReady());
  const auto modeOf = [](const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  };
  EXPECT_EQ(modeOf(DataDirectory()), std::filesystem::perms::owner_all);
  // The modes are read while the program runs, since SQLite normally deletes the -wal and -shm
  // files when the last connection closes.
  for (const char* file : {"bloomlet.db", "bloomlet.db-wal", "bloomlet.db-shm"}) {
    EXPECT_EQ(modeOf(DataDirectory() / file),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }
  process.Signal(SIGTERM);
  EXPECT_EQ(process.Wait(), 0);
}

}  // namespace
}  // namespace bloomlet::services
