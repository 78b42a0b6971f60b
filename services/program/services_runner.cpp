#include "services/program/services_runner.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <system_error>

#include "base/log.h"
#include "base/resource_folder.h"
#include "net/cipher_keys.h"
#include "services/clock/garden_clock.h"
#include "services/program/descriptor_limit.h"
#include "services/program/game_tables_folder.h"
#include "services/program/server_directory.h"
#include "services/relay/relay_gate.h"
#include "services/store/store.h"
#include "services/web/garden_web_service.h"
#include "services/web/https_server.h"
#include "services/web/publisher_api_service.h"
#include "services/web/publisher_portal_service.h"
#include "services/web/tls_certificate.h"

namespace bloomlet::services {
namespace {

constexpr int kGardenWebOffset = 1;
constexpr int kPublisherApiOffset = 2;
constexpr int kPublisherPortalOffset = 3;
constexpr int kLoginOffset = 4;
constexpr int kGameOffset = 5;
constexpr int kRelayOffset = 6;
constexpr int kGardenOffset = 7;

constexpr auto kClockSaveInterval = std::chrono::seconds(10);
constexpr auto kPurgeInterval = std::chrono::minutes(10);

void RemoveDatabaseFiles(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    std::filesystem::remove(path.string() + suffix, ignored);
  }
}

// The key file of the TCP servers' ciphers, read and checked before anything
// listens.
const net::CipherKeys& LoadCipherKeys() {
  try {
    return net::CipherKeys::Default();
  } catch (const net::CipherKeysError& failure) {
    throw std::runtime_error(failure.what());
  }
}

// The data directory holds PIN hashes and the TLS key: only its owner may
// enter it, whoever made it.
void PrepareDataDirectory(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  std::error_code error;
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
  if (error) {
    throw std::runtime_error("cannot make the data directory " + directory.string() +
                             " private (mode 0700): " + error.message());
  }
}

// Descriptors beside the TCP connections: the database, the HTTPS services'
// connections and threads, log and certificate files.
constexpr std::size_t kOtherDescriptors = 512;

void FitDescriptorLimit(const TcpServersConfig& config) {
  const std::size_t needed = config.login.maxConnections + config.game.maxConnections +
                             config.relay.maxConnections + config.garden.maxConnections +
                             kOtherDescriptors;
  const std::size_t limit = RaiseDescriptorLimit(needed);
  if (limit < needed) {
    Log::Warning("[Services] the open-file limit is " + std::to_string(limit) + ", below the " +
                 std::to_string(needed) + " the connection limits need; new connections wait " +
                 "while it is reached");
  }
}

}  // namespace

struct ServicesRunner::Web {
  std::unique_ptr<HttpsServer> gardenWebServer;
  std::unique_ptr<HttpsServer> publisherApiServer;
  std::unique_ptr<HttpsServer> publisherPortalServer;
  std::unique_ptr<GardenWebService> gardenWeb;
  std::unique_ptr<PublisherApiService> publisherApi;
  std::unique_ptr<PublisherPortalService> publisherPortal;

  void Stop() {
    for (auto* server :
         {gardenWebServer.get(), publisherApiServer.get(), publisherPortalServer.get()}) {
      if (server != nullptr) {
        server->Stop();
      }
    }
  }
};

ServicesRunner::ServicesRunner(ServicesOptions options) : options_(std::move(options)) {}

ServicesRunner::~ServicesRunner() {
  Stop();
}

std::uint16_t ServicesRunner::PlannedPort(int offset) const {
  if (options_.basePort == 0) {
    return 0;
  }
  const int port = options_.basePort + offset;
  if (port > 65535) {
    throw std::runtime_error("the base port leaves no room for the services' ports");
  }
  return static_cast<std::uint16_t>(port);
}

void ServicesRunner::OpenDatabase() {
  const std::filesystem::path path = options_.dataDirectory / kDatabaseName;
  StoreOptions storeOptions;
  storeOptions.hashIterations = options_.hashIterations;
  if (!options_.database.empty()) {
    storeOptions.path = options_.database;
    store_ = std::make_unique<Store>(storeOptions);
    if (!store_->Accounts().Any()) {
      const DemoCredentials credentials = DemoCredentials::Seed(*store_, clock_->Now());
      credentials.Save(options_.dataDirectory);
      Log::Info("[Services] seeded the database " + RedactLocator(options_.database) +
                " with the demo data");
    }
    Log::Info("[Services] keeping the state in " + RedactLocator(options_.database));
    demo_ = DemoCredentials::Load(options_.dataDirectory);
    return;
  }
  if (!std::filesystem::exists(path)) {
    // Seed a side file and move it into place, so a database is either
    // absent or fully seeded with its credentials file written.
    const std::filesystem::path seeding = path.string() + ".seeding";
    RemoveDatabaseFiles(seeding);
    {
      storeOptions.path = seeding.string();
      Store seed(storeOptions);
      const DemoCredentials credentials = DemoCredentials::Seed(seed, clock_->Now());
      credentials.Save(options_.dataDirectory);
    }
    std::filesystem::rename(seeding, path);
    Log::Info("[Services] created the database " + path.string() + " with the demo data");
  }
  storeOptions.path = path.string();
  store_ = std::make_unique<Store>(storeOptions);
  demo_ = DemoCredentials::Load(options_.dataDirectory);
}

void ServicesRunner::Start() {
  try {
    resources_ =
        options_.resourceDirectory.empty() ? DefaultResourceFolder() : options_.resourceDirectory;
    tables_ = LoadGameTablesFolder(resources_);
    Log::Info("[Services] read the game tables from " + resources_.string());
    keys_ = &LoadCipherKeys();
    PrepareDataDirectory(options_.dataDirectory);
    // The clock's origin needs the stored high-water mark; a fresh database
    // starts at real time.
    clock_ = std::make_unique<GardenClock>(options_.clockSpeed, GardenClock::RealNow());
    OpenDatabase();
    if (const auto saved = store_->GetSetting(ServiceSettings::kGardenClock)) {
      const GardenSeconds savedTime = std::stoll(*saved);
      clock_ = std::make_unique<GardenClock>(options_.clockSpeed,
                                             std::max(GardenClock::RealNow(), savedTime));
    }
    relay_ = std::make_unique<RelayGate>(*store_);

    const TcpServersConfig tcp = TcpConfig();
    FitDescriptorLimit(tcp);
    tcp_ = StartTcpServers(tcp, *store_);
    StartWeb(tcp_->RelayPort(), tcp_->LoginPort(), tcp_->GamePort(), tcp_->GardenPort());
    clientConfigPath_ = clientConfig_.Write(options_.dataDirectory);
    housekeeper_ = std::thread([this] { Housekeeping(); });
  } catch (...) {
    Stop();
    throw;
  }
}

TcpServersConfig ServicesRunner::TcpConfig() const {
  TcpServersConfig config = options_.tcp;
  config.advertisedAddress = options_.host;
  config.advertisedGardenPort = options_.gardenAdvertisedPort;
  config.login.bindAddress = options_.host;
  config.login.port = PlannedPort(kLoginOffset);
  config.login.clientVersion = options_.loginServerVersion;
  config.game.bindAddress = options_.host;
  config.game.port = PlannedPort(kGameOffset);
  config.relay.bindAddress = options_.host;
  config.relay.port = PlannedPort(kRelayOffset);
  config.garden.bindAddress = options_.host;
  config.garden.port = PlannedPort(kGardenOffset);
  config.garden.rules.clockSpeed = clock_->Speed();
  config.garden.clock = clock_.get();
  config.garden.tables = tables_.get();
  // The same grid table the client lays its field out with.
  if (config.garden.layoutFile.empty()) {
    config.garden.layoutFile = resources_ / "Grids" / "couple_garden.csv";
  }
  config.garden.keys = keys_;
  return config;
}

void ServicesRunner::StartWeb(std::uint16_t relayPort, std::uint16_t loginPort,
                              std::uint16_t gamePort, std::uint16_t listeningGardenPort) {
  const std::uint16_t gardenPort =
      options_.gardenAdvertisedPort != 0 ? options_.gardenAdvertisedPort : listeningGardenPort;
  const TlsCertificate tls = TlsCertificate::Ensure(options_.dataDirectory, {options_.host});
  web_ = std::make_unique<Web>();
  const auto makeServer = [&](const char* name, int offset) {
    HttpsServerOptions serverOptions;
    serverOptions.name = name;
    serverOptions.bindAddress = options_.host;
    serverOptions.port = PlannedPort(offset);
    serverOptions.tls = tls;
    auto server = std::make_unique<HttpsServer>(serverOptions);
    server->Bind();
    return server;
  };
  web_->gardenWebServer = makeServer(GardenWebService::kName, kGardenWebOffset);
  web_->publisherApiServer = makeServer(PublisherApiService::kName, kPublisherApiOffset);
  web_->publisherPortalServer = makeServer(PublisherPortalService::kName, kPublisherPortalOffset);

  const std::string& host = options_.host;
  clientConfig_.caFile = std::filesystem::absolute(tls.certificateFile);
  clientConfig_.gardenWeb = {host, web_->gardenWebServer->Port()};
  clientConfig_.publisherApi = {host, web_->publisherApiServer->Port()};
  clientConfig_.publisherPortal = {host, web_->publisherPortalServer->Port()};
  clientConfig_.vipPurchasePage =
      ClientConfigFile::HttpsUrl(clientConfig_.publisherPortal) + PublisherPortalService::kVipPage;
  clientConfig_.loginServer = {host, loginPort};
  clientConfig_.gameServer = {host, gamePort};
  clientConfig_.relayServer = {host, relayPort};
  clientConfig_.gardenServer = {host, gardenPort};

  GardenWebOptions gardenWebOptions;
  gardenWebOptions.directory = {
      host, relayPort, host, loginPort, options_.loginServerVersion, gamePort, host, gardenPort};
  gardenWebOptions.minimumClientVersion = options_.minimumClientVersion;
  web_->gardenWeb = std::make_unique<GardenWebService>(*store_, *relay_, gardenWebOptions);
  web_->publisherApi = std::make_unique<PublisherApiService>(
      *store_, tcp_->Login().Guard(),
      PublisherApiOptions{ClientConfigFile::HttpsUrl(clientConfig_.publisherApi), host,
                          gardenPort});
  web_->publisherPortal = std::make_unique<PublisherPortalService>(
      *store_, tcp_->Login().Guard(),
      PublisherPortalOptions{ClientConfigFile::HttpsUrl(clientConfig_.publisherPortal)});

  web_->gardenWeb->Register(web_->gardenWebServer->Routes());
  web_->publisherApi->Register(web_->publisherApiServer->Routes());
  web_->publisherPortal->Register(web_->publisherPortalServer->Routes());
  web_->gardenWebServer->Start();
  web_->publisherApiServer->Start();
  web_->publisherPortalServer->Start();
}

void ServicesRunner::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (housekeeper_.joinable()) {
    housekeeper_.join();
  }
  if (web_) {
    web_->Stop();
    web_.reset();
  }
  if (tcp_) {
    tcp_->Stop();
    tcp_.reset();
  }
  if (store_) {
    try {
      SaveClock();
    } catch (const std::exception& failure) {
      Log::Error(std::string("[Services] cannot save the garden clock: ") + failure.what());
    }
  }
  relay_.reset();
  store_.reset();
}

void ServicesRunner::SaveClock() {
  store_->SetSetting(ServiceSettings::kGardenClock, std::to_string(clock_->Now()));
}

void ServicesRunner::Housekeeping() {
  auto nextPurge = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      SaveClock();
      if (std::chrono::steady_clock::now() >= nextPurge) {
        store_->PurgeExpired();
        nextPurge = std::chrono::steady_clock::now() + kPurgeInterval;
      }
    } catch (const std::exception& failure) {
      Log::Error(std::string("[Services] housekeeping failed: ") + failure.what());
    }
    lock.lock();
    wake_.wait_for(lock, kClockSaveInterval, [this] { return stopping_; });
  }
}

}  // namespace bloomlet::services
