// One garden server on PostgreSQL against one on SQLite, the same load in
// the same run: many couples' sessions each water their plants (or move a
// plant back and forth), one request after the other, with the changes of a
// turn committed together. PostgreSQL runs on a server of the benchmark's
// own, on this machine, with fsync on (as SQLite's synchronous=FULL).
// Compare requests_per_s and p99_us; postgres_vs_sqlite is the ratio of
// their rates. Then 1, 2 and 4 garden servers over one PostgreSQL.

#include <benchmark/benchmark.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "base/log.h"
#include "garden_bench_support.h"
#include "services/garden_server/garden_server.h"
#include "support/postgres_server.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::DriveOneAfterAnother;
using bench::Percentile;
using bench::ThirstyGarden;
using bench::World;
using Clock = std::chrono::steady_clock;

constexpr int kRequestsPerSession = 20;
constexpr int kDriverThreads = 4;

// 0: move the first plant back and forth; 1: water the plants in turn.
Bytes ActionRequest(int action, int i) {
  net::Packet packet;
  packet.GardenWriteStart();
  if (action == 0) {
    packet.WriteByte(GardenOpcode::MovePlant);
    for (const int value : {1, 0, 3 - i % 2, 3}) {
      packet.WriteByte(static_cast<std::uint8_t>(value));
    }
  } else {
    const int id = i % 20;
    packet.WriteByte(GardenOpcode::Water);
    packet.WriteByte(static_cast<std::uint8_t>(id + 1));
    packet.WriteDWord(0);
    packet.WriteDWord(static_cast<std::uint32_t>((2 + id % 10 * 2) * 32 + 119));
    packet.WriteDWord(static_cast<std::uint32_t>((3 + id / 10 * 3) * 32 + 34));
  }
  packet.PrepareSize();
  return net::EncryptGardenMessage(packet.GetPacket());
}

std::size_t AnswerBytes(int action) {
  return net::EncryptGardenMessage(action == 0
                                       ? bench::Request(GardenOpcode::MovePlant, {0, 1, 0, 3, 3})
                                       : bench::Request(GardenOpcode::Water, {0, 1, 5, 1}))
      .size();
}

// Requests per second of one garden server over `database`, and its p99.
std::pair<double, double> Run(const std::string& database, int couplesWanted, int action) {
  World world(database);
  std::vector<Couple> couples;
  for (int i = 0; i < couplesWanted; ++i) {
    couples.push_back(world.AddCouple("c" + std::to_string(i), ThirstyGarden()));
  }
  GardenServerOptions options;
  options.maxConnections = 20000;
  options.maxConnectionsPerAddress = 20000;
  options.groupCommit = true;
  GardenServer server(options, world.store());
  server.Start();
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<Client*> raw;
  for (std::size_t i = 0; i < couples.size(); ++i) {
    clients.push_back(std::make_unique<Client>(server.Port(), 0x7f000002u + i % 200));
    clients.back()->Enter(couples[i].male, couples[i].maleKey, couples[i].maleName,
                          couples[i].weddingSN);
    raw.push_back(clients.back().get());
  }
  const auto start = Clock::now();
  const std::vector<double> times = DriveOneAfterAnother(
      raw, kRequestsPerSession, AnswerBytes(action),
      [action](int i) { return ActionRequest(action, i); }, kDriverThreads);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  clients.clear();
  server.Stop();
  return {static_cast<double>(times.size()) / seconds, Percentile(times, 0.99)};
}

// 1, 2 and 4 garden servers over one PostgreSQL, each with a store of its
// own, the couples shared out among them by wedding SN (as the server
// directory would): every session moves its plant back and forth. Clients
// and servers share one process, so each session costs two descriptors; 4,000
// sessions stay within an open-file limit of 20,000.
void BM_GardenServersOverOnePostgres(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  const auto couplesWanted = static_cast<int>(state.range(0));
  testing::PostgresServer postgres(true);
  for (auto _ : state) {
    World world(postgres.NewDatabase());
    std::vector<Couple> couples;
    for (int i = 0; i < couplesWanted; ++i) {
      couples.push_back(world.AddCouple("c" + std::to_string(i)));
    }
    double one = 0;
    for (const int servers : {1, 2, 4}) {
      std::vector<std::unique_ptr<Store>> stores;
      std::vector<std::unique_ptr<GardenServer>> running;
      for (int s = 0; s < servers; ++s) {
        StoreOptions storeOptions;
        storeOptions.path = world.store().Path();
        storeOptions.hashIterations = 1000;
        stores.push_back(std::make_unique<Store>(storeOptions));
        GardenServerOptions options;
        options.maxConnections = 20000;
        options.maxConnectionsPerAddress = 20000;
        options.groupCommit = true;
        running.push_back(std::make_unique<GardenServer>(options, *stores.back()));
        running.back()->Start();
      }
      std::vector<std::unique_ptr<Client>> clients;
      std::vector<Client*> raw;
      for (std::size_t i = 0; i < couples.size(); ++i) {
        GardenServer& server = *running[couples[i].weddingSN % static_cast<std::uint32_t>(servers)];
        clients.push_back(std::make_unique<Client>(server.Port(), 0x7f000002u + i % 200));
        clients.back()->Enter(couples[i].male, couples[i].maleKey, couples[i].maleName,
                              couples[i].weddingSN);
        raw.push_back(clients.back().get());
      }
      const auto start = Clock::now();
      const std::vector<double> times = DriveOneAfterAnother(
          raw, kRequestsPerSession, AnswerBytes(0), [](int i) { return ActionRequest(0, i); },
          kDriverThreads);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      clients.clear();
      for (auto& server : running) {
        server->Stop();
      }
      const double rate = static_cast<double>(times.size()) / seconds;
      const std::string prefix = "servers" + std::to_string(servers);
      state.counters[prefix + "_requests_per_s"] = rate;
      state.counters[prefix + "_p99_us"] = Percentile(times, 0.99);
      if (servers == 1) {
        one = rate;
      } else {
        state.counters[prefix + "_vs_1"] = rate / one;
      }
    }
  }
}
BENCHMARK(BM_GardenServersOverOnePostgres)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GardenServerOnPostgresAgainstSqlite(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  const auto couples = static_cast<int>(state.range(0));
  const auto action = static_cast<int>(state.range(1));
  testing::PostgresServer postgres(true);
  for (auto _ : state) {
    const auto [sqliteRate, sqliteP99] = Run({}, couples, action);
    const auto [postgresRate, postgresP99] = Run(postgres.NewDatabase(), couples, action);
    state.counters["sqlite_requests_per_s"] = sqliteRate;
    state.counters["sqlite_p99_us"] = sqliteP99;
    state.counters["postgres_requests_per_s"] = postgresRate;
    state.counters["postgres_p99_us"] = postgresP99;
    state.counters["postgres_vs_sqlite"] = postgresRate / sqliteRate;
  }
}
// Couples, then the action: 0 moving a plant, 1 watering.
BENCHMARK(BM_GardenServerOnPostgresAgainstSqlite)
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
