// One couple cannot slow another: a second couple times ServerTime round
// trips against the garden server while one partner of the first floods it
// with accepted changes (an accessory moved back and forth), against the same
// couple's times with no flood in the same run. p99_ratio is the figure
// (goal: at most 1.5). Variants: 0 no flood (the ratio of two quiet runs), 1
// one 64 KiB burst, 2 a sustained flood; 3 and 4 the same floods against a
// server without turns or a change budget (every message of a read served at
// once), as the server was before.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "garden_bench_support.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::Percentile;
using bench::Request;
using bench::World;

using Clock = std::chrono::steady_clock;
constexpr auto kSampling = std::chrono::seconds(2);

// ServerTime round trips of `client` for a while, in microseconds.
std::vector<double> TimeServerTime(Client& client) {
  std::vector<double> times;
  const Bytes request = Request(GardenOpcode::ServerTime);
  const auto end = Clock::now() + kSampling;
  while (Clock::now() < end) {
    const auto sent = Clock::now();
    client.Send(request);
    client.Await(GardenOpcode::ServerTime);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
  }
  return times;
}

// 64 KiB of moves of the flooder's accessory between two tiles.
Bytes MoveBurst() {
  Bytes burst;
  for (int i = 0; burst.size() < 64 * 1024; ++i) {
    const Bytes frame = net::EncryptGardenMessage(
        Request(GardenOpcode::MoveAccessory, {1, 0, static_cast<std::uint8_t>(14 + i % 2), 5}));
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  return burst;
}

void BM_AnotherCouplesAnswerUnderAFlood(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  const int variant = static_cast<int>(state.range(0));
  for (auto _ : state) {
    World world;
    const Couple flooding = world.AddCouple("flood");
    const Couple quiet = world.AddCouple("quiet");
    GardenServerOptions options;
    if (variant >= 3) {
      options.changeBudget = {};
      options.messagesPerTurn = 1 << 20;
    }
    GardenServer server(options, world.store());
    server.Start();
    Client other(server.Port());
    other.Enter(quiet.male, quiet.maleKey, quiet.maleName, quiet.weddingSN);
    Client flooder(server.Port());
    flooder.Enter(flooding.male, flooding.maleKey, flooding.maleName, flooding.weddingSN);

    const std::vector<double> alone = TimeServerTime(other);
    std::atomic<bool> stop = false;
    std::thread drain([&] { flooder.Drain(stop); });
    std::thread flood;
    if (variant > 0) {
      flood = std::thread([&] {
        const Bytes burst = MoveBurst();
        try {
          do {
            flooder.SendRaw(burst);
          } while (variant % 2 == 0 && !stop);
        } catch (const std::exception&) {
        }
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::vector<double> flooded = TimeServerTime(other);
    stop = true;
    server.Stop();
    if (flood.joinable())
      flood.join();
    drain.join();

    state.counters["p99_alone_us"] = Percentile(alone, 0.99);
    state.counters["p99_flooded_us"] = Percentile(flooded, 0.99);
    state.counters["p99_ratio"] = Percentile(flooded, 0.99) / Percentile(alone, 0.99);
    state.counters["max_flooded_us"] = *std::max_element(flooded.begin(), flooded.end());
    state.counters["answers_flooded"] = static_cast<double>(flooded.size());
  }
}
BENCHMARK(BM_AnotherCouplesAnswerUnderAFlood)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
