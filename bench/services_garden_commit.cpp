// Accepted changes per second from many couples at once: every session moves
// its plant back and forth, or waters its plants, one request after the
// other. With the changes of
// a turn committed together against each committed alone, and against an
// echo on a plain epoll loop that answers each request with as many bytes as
// the garden's answer, all in the same run: compare requests_per_s and
// p99_us (goal: group commit at least 0.3 times the echo).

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
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::DriveOneAfterAnother;
using bench::Percentile;
using bench::Request;
using bench::ThirstyGarden;
using bench::World;
using Clock = std::chrono::steady_clock;

// Twenty requests match the twenty plant ids of ActionRequest: numbers 0 to 19 water ids 1 to 20
// once each. With more requests the ids would start again at 1, on plants this run has already
// watered.
constexpr int kRequestsPerSession = 20;
constexpr int kDriverThreads = 4;

// What each session does: 0 moves its first plant back and forth, 1
// waters its plants one after the other.
int action = 0;

// Builds request number i, enciphered and framed for the wire. For one action the length must not
// depend on i, because PlainEcho finds request boundaries by counting bytes; the fixed-width
// fields see to that.
Bytes ActionRequest(int i) {
  net::Packet packet;
  packet.GardenWriteStart();
  if (action == 0) {
    packet.WriteByte(GardenOpcode::MovePlant);
    // The third value is 3 for even i and 2 for odd i, so two requests in a row never ask for the
    // same place.
    for (const int value : {1, 0, 3 - i % 2, 3}) {
      packet.WriteByte(static_cast<std::uint8_t>(value));
    }
  } else {
    // The position follows from the id on a grid of ten columns and two rows. For i = 13 the plant
    // id is 14, x is (2 + 3 * 2) * 32 + 119 = 375 and y is (3 + 1 * 3) * 32 + 34 = 226.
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

// The garden's answer to the action, as framed on the wire.
std::size_t AnswerBytes() {
  // Just the length of these frames is used, so the values stand for their number and width. The
  // result depends on `action`, which must be set before the call.
  return net::EncryptGardenMessage(action == 0 ? Request(GardenOpcode::MovePlant, {0, 1, 0, 3, 3})
                                               : Request(GardenOpcode::Water, {0, 1, 5, 1}))
      .size();
}

// Answers every `requestBytes` bytes it reads with `answerBytes` bytes, on
// one thread with a plain epoll loop.
class PlainEcho {
 public:
  PlainEcho(std::size_t requestBytes, std::size_t answerBytes)
      : requestBytes_(requestBytes), answer_(answerBytes, 0x5a) {
    // The port is left at zero for the kernel to choose, and getsockname reads the choice back.
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns: the backlog holds it until Run accepts.
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(listenFd_, SOMAXCONN);
    socklen_t length = sizeof address;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~PlainEcho() {
    // The loop sees the flag after at most one 50 ms wait plus the events in hand. The join comes
    // before the close because Run still uses the listening socket until it returns.
    stop_ = true;
    thread_.join();
    close(listenFd_);
  }
  std::uint16_t Port() const { return port_; }

 private:
  void Run() {
    const int epollFd = epoll_create1(EPOLL_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listenFd_;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd_, &event);
    // Bytes read but not yet answered, indexed by the descriptor itself.
    std::vector<std::size_t> received(65536);
    std::vector<epoll_event> events(64);
    std::vector<Byte> chunk(16 * 1024);
    while (!stop_) {
      const int count = epoll_wait(epollFd, events.data(), 64, 50);
      for (int e = 0; e < count; ++e) {
        const int fd = events[e].data.fd;
        if (fd == listenFd_) {
          // One event may stand for several waiting connections, so this accepts until the
          // non-blocking socket has none left.
          for (int accepted; (accepted = accept4(listenFd_, nullptr, nullptr,
                                                 SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            const int one = 1;
            setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            epoll_event watch{};
            watch.events = EPOLLIN;
            watch.data.fd = accepted;
            epoll_ctl(epollFd, EPOLL_CTL_ADD, accepted, &watch);
          }
          continue;
        }
        const ssize_t got = recv(fd, chunk.data(), chunk.size(), 0);
        if (got <= 0) {
          close(fd);
          continue;
        }
        received[static_cast<std::size_t>(fd)] += static_cast<std::size_t>(got);
        // TCP keeps no message boundaries, so one read may hold part of a request or several. With
        // 40-byte requests, 100 bytes give two answers and leave 20 counted towards the next.
        while (received[static_cast<std::size_t>(fd)] >= requestBytes_) {
          received[static_cast<std::size_t>(fd)] -= requestBytes_;
          [[maybe_unused]] const auto sent = send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        }
      }
    }
    close(epollFd);
  }

  const std::size_t requestBytes_;
  const Bytes answer_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& times,
            double seconds) {
  // The rate is finished requests over wall time: 2000 times in 0.5 s give 4000 per second.
  // Counters are assigned, not summed, so a second iteration would replace the first one's
  // figures.
  state.counters[prefix + "_requests_per_s"] = static_cast<double>(times.size()) / seconds;
  state.counters[prefix + "_p99_us"] = Percentile(times, 0.99);
}

// Runs one load against a fresh server on the world's store, with one session per couple, the male
// partner's. It returns the request times and sets `seconds` to the length of the load alone,
// since starting, entering and stopping lie outside the clock.
std::vector<double> RunGarden(World& world, const std::vector<Couple>& couples, bool group,
                              double& seconds) {
  GardenServerOptions options;
  options.maxConnections = 20000;
  options.maxConnectionsPerAddress = 20000;
  options.groupCommit = group;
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
  std::vector<double> times =
      DriveOneAfterAnother(raw, kRequestsPerSession, AnswerBytes(), ActionRequest, kDriverThreads);
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  clients.clear();
  server.Stop();
  return times;
}

void BM_AcceptedChangesFromManyCouples(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // Clients and servers share this process, so each connection takes two descriptors: 1000 couples
  // need over 2000. The soft limit is raised to the hard one, which needs no privilege.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  const auto couplesWanted = static_cast<int>(state.range(0));
  action = static_cast<int>(state.range(1));
  for (auto _ : state) {
    World world;
    std::vector<Couple> couples;
    for (int i = 0; i < couplesWanted; ++i) {
      couples.push_back(world.AddCouple("c" + std::to_string(i), ThirstyGarden()));
    }
    double grouped = 0;
    double alone = 0;
    const std::vector<double> groupTimes = RunGarden(world, couples, true, grouped);
    // The same garden again for the second run: the plants thirsty again.
    for (const Couple& couple : couples) {
      // The first server is stopped and gone by now, so no garden held in its memory can conflict
      // with the rows replaced here.
      GardenStore(world.store().Path()).Replace(couple.weddingSN, ThirstyGarden());
    }
    const std::vector<double> aloneTimes = RunGarden(world, couples, false, alone);

    // The echo speaks no garden protocol, so its clients connect without Enter. It is declared
    // before them and therefore outlives them.
    PlainEcho echo(ActionRequest(0).size(), AnswerBytes());
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<Client*> raw;
    for (int i = 0; i < couplesWanted; ++i) {
      clients.push_back(std::make_unique<Client>(echo.Port(), 0x7f000002u + i % 200));
      raw.push_back(clients.back().get());
    }
    const auto start = Clock::now();
    const std::vector<double> echoTimes = DriveOneAfterAnother(
        raw, kRequestsPerSession, AnswerBytes(), ActionRequest, kDriverThreads);
    const double echoSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    Report(state, "group", groupTimes, grouped);
    Report(state, "alone", aloneTimes, alone);
    Report(state, "echo", echoTimes, echoSeconds);
    const double echoRate = static_cast<double>(echoTimes.size()) / echoSeconds;
    // A ratio of two rates: 2000 requests in 0.5 s against an echo at 10,000 per second give 0.4.
    state.counters["group_vs_echo"] = static_cast<double>(groupTimes.size()) / grouped / echoRate;
    state.counters["alone_vs_echo"] = static_cast<double>(aloneTimes.size()) / alone / echoRate;
  }
}
// Couples, then the action: 0 moving a plant, 1 watering.
BENCHMARK(BM_AcceptedChangesFromManyCouples)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
