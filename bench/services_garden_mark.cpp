// The longest wait for an answer while the care cycle marks: ten thousand
// gardens of 30 plants are held, a thousand of them with one partner in the
// garden and the rest by a server that holds every stored garden, and a probe
// couple times ServerTime round trips without pause. The marks fall once a
// second. The plants' states start falling once everything is set up and
// then fall at each of the marks probed (five, unless the start of the
// server spans a mark), so every plant changes at every mark (the worst
// case: its rows and pushes). The longest round trip within
// 300 ms of a mark is against the longest one away from the marks, and the
// marks in slices against the whole mark at once, in the same run (goal: at
// most 20 ms).

#include <benchmark/benchmark.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/log.h"
#include "garden_bench_support.h"
#include "services/garden_server/garden_care.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::Request;
using bench::World;
using Clock = std::chrono::steady_clock;

constexpr auto kAroundMark = std::chrono::milliseconds(300);
constexpr auto kMarkPeriod = std::chrono::seconds(1);
constexpr double kClockSpeed = 600;  // a mark every second
// Real time the set-up may take before the plants' states start falling.
constexpr auto kSetUp = std::chrono::seconds(8);
constexpr std::uint32_t kFirstSeededGarden = 1000000;

GardenState ThirtyPlants() {
  GardenState garden;
  for (std::uint8_t i = 0; i < 30; ++i) {
    GardenFlower plant;
    plant.byFlowerID = static_cast<std::uint8_t>(i + 1);
    plant.dwSeedSN = 401;
    plant.byXPos = static_cast<std::uint8_t>(2 + i % 10 * 2);
    plant.byYPos = static_cast<std::uint8_t>(3 + i / 10 * 3);
    plant.byWaterState = plant.byCleanState = plant.byFertilizerState = 5;
    plant.byGrowthLevel = 1;
    garden.myFlowerData.push_back(plant);
  }
  return garden;
}

// Reads and drops what the held gardens' sessions are pushed.
void Drain(const std::vector<std::unique_ptr<Client>>& clients, const std::atomic<bool>& stop) {
  const int epollFd = epoll_create1(EPOLL_CLOEXEC);
  for (const auto& client : clients) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = client->Fd();
    epoll_ctl(epollFd, EPOLL_CTL_ADD, client->Fd(), &event);
  }
  std::vector<epoll_event> events(256);
  std::vector<Byte> chunk(64 * 1024);
  while (!stop) {
    const int count = epoll_wait(epollFd, events.data(), 256, 50);
    for (int e = 0; e < count; ++e) {
      [[maybe_unused]] const auto got =
          recv(events[e].data.fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
    }
  }
  close(epollFd);
}

void BM_LongestAnswerDuringAMark(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  const auto gardens = static_cast<std::uint32_t>(state.range(0));
  const auto sessions = static_cast<std::uint32_t>(state.range(1));
  for (auto _ : state) {
    World world;
    std::vector<Couple> couples;
    for (std::uint32_t i = 0; i < sessions; ++i) {
      couples.push_back(world.AddCouple("g" + std::to_string(i), ThirtyPlants()));
    }
    world.SeedGardens(kFirstSeededGarden, gardens - sessions, ThirtyPlants());
    const Couple probeCouple = world.AddCouple("probe");
    GardenServerOptions options;
    options.maxConnections = 40000;
    options.maxConnectionsPerAddress = 40000;
    options.holdAllGardens = true;
    options.rules.clockSpeed = kClockSpeed;
    options.rules.bugSpawnPercent = 0;
    // Plants are scheduled as the server holds them, at its start.
    const auto setUp =
        static_cast<GardenSeconds>(std::chrono::duration<double>(kSetUp).count() * kClockSpeed);
    options.rules.waterFirstDrop = options.rules.cleanFirstDrop = setUp;
    options.rules.fertilizerFirstDrop = setUp;
    options.rules.waterDropCycles = options.rules.cleanDropCycles = 1;
    options.rules.fertilizerDropCycles = 1;
    options.rules.neglectCyclesToDeath = 1000;
    options.markSliceGardens = static_cast<std::size_t>(state.range(2));
    const Clock::time_point built = Clock::now();
    GardenServer server(options, world.store());
    const GardenRules& rules = server.Rules();
    // The marks at which every plant changes: from the first fall of the
    // garden held last until the last fall of the one held first.
    const auto firstFall = [&](std::uint32_t weddingSN) {
      return GardenStore(world.store().Path())
          .Load(weddingSN)
          .value()
          .myFlowerData.at(0)
          .nextWaterDrop;
    };
    const std::int64_t firstMark = firstFall(kFirstSeededGarden + gardens - sessions - 1);
    const std::int64_t lastMark = firstFall(couples.front().weddingSN) + kFullState - 1;
    const Clock::time_point firstMarkAt =
        Clock::now() + server.Clock().RealDelayUntil(firstMark * rules.cycleSeconds);
    server.Start();
    std::vector<std::unique_ptr<Client>> clients;
    for (std::size_t i = 0; i < couples.size(); ++i) {
      clients.push_back(std::make_unique<Client>(server.Port(), 0x7f000002u + i % 200));
      clients.back()->Enter(couples[i].male, couples[i].maleKey, couples[i].maleName,
                            couples[i].weddingSN);
    }
    Client probe(server.Port());
    probe.Enter(probeCouple.male, probeCouple.maleKey, probeCouple.maleName, probeCouple.weddingSN);
    state.counters["set_up_s"] = std::chrono::duration<double>(Clock::now() - built).count();
    if (Clock::now() > firstMarkAt - kAroundMark) {
      state.SkipWithError("the set-up outran the first mark probed");
      break;
    }
    std::atomic<bool> stop = false;
    std::thread drain([&] { Drain(clients, stop); });
    std::this_thread::sleep_until(firstMarkAt - kAroundMark);

    double nearMark = 0;
    double awayFromMark = 0;
    const Bytes request = Request(GardenOpcode::ServerTime);
    const auto end = firstMarkAt + (lastMark - firstMark) * kMarkPeriod + kAroundMark;
    while (Clock::now() < end) {
      const auto sent = Clock::now();
      probe.Send(request);
      probe.Await(GardenOpcode::ServerTime);
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
      const auto sinceFirst = sent - firstMarkAt;
      const bool near = (sinceFirst + kAroundMark) % kMarkPeriod < 2 * kAroundMark;
      double& longest = near ? nearMark : awayFromMark;
      longest = std::max(longest, micros);
    }
    stop = true;
    drain.join();
    server.Stop();
    state.counters["longest_near_mark_us"] = nearMark;
    state.counters["longest_away_us"] = awayFromMark;
    state.counters["ratio"] = nearMark / awayFromMark;
    state.counters["marks"] = static_cast<double>(lastMark - firstMark + 1);
  }
}
// Gardens held, sessions, gardens a slice (a slice as big as all: the mark
// at once).
BENCHMARK(BM_LongestAnswerDuringAMark)
    ->Args({10000, 1000, 50})
    ->Args({10000, 1000, 1 << 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
