// Many garden sessions at once against the garden server: every session
// logs in and enters its couple's garden, then sends requests one after the
// other (ServerTime and the slot machine counters). The same sessions against
// a plain echo over the same sockets, framing and loop are the baseline;
// compare requests_per_s and p99_us of the two, and the server's resident
// memory per idle session (idle_bytes_per_session). Each server runs in a
// child process of its own, so that both ends of 10,000 sessions fit the
// open-file limit.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/garden_cipher.h"
#include "net/packet.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/store/store.h"
#include "services/tcp/listen_options.h"
#include "services/tcp/tcp_server.h"

namespace bloomlet::services {
namespace {

using Clock = std::chrono::steady_clock;
// Also the number of session shares and of latency lists in RunRequests, where each thread takes
// one list.
constexpr int kDriverThreads = 4;
constexpr int kRequestsPerSession = 50;

// Builds a plain message; LoadSession::Send enciphers it. The body is always laid out as opcode,
// text, dwords, tail byte, whichever of them are present. The two flags are needed because an
// empty text and a zero tail byte are valid values that still have to be written.
Bytes GardenRequestBytes(std::uint8_t opcode, const std::vector<std::uint32_t>& dwords = {},
                         const std::string& text = {}, bool withText = false, std::uint8_t tail = 0,
                         bool withTail = false) {
  net::Packet packet;
  packet.GardenWriteStart();
  packet.WriteByte(opcode);
  if (withText)
    packet.WriteSafeString(text);
  for (const std::uint32_t value : dwords)
    packet.WriteDWord(value);
  if (withTail)
    packet.WriteByte(tail);
  packet.PrepareSize();
  return packet.GetPacket();
}

// The services' store with `couples` married couples, each partner with a
// live session key.
class BenchWorld {
 public:
  // What a session needs to log in and enter. LoadSession keeps a pointer to one of these, so the
  // vector that holds them must neither change nor go away while sessions live.
  struct User {
    std::uint32_t userSN;
    std::uint32_t key;
    std::string gameName;
    std::uint32_t weddingSN;
  };

  explicit BenchWorld(int couples) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    options.hashIterations = 1000;
    store_ = std::make_unique<Store>(options);
    for (int i = 0; i < couples; ++i) {
      const std::uint32_t male = Add("m" + std::to_string(i), Gender::Male);
      const std::uint32_t female = Add("f" + std::to_string(i), Gender::Female);
      const std::uint32_t wedding = store_->Accounts().CreateCouple(male, female, 1, 0);
      // The name repeats what Add stores as the game name: couple 3 has the users m3 and f3 with
      // the game names M3 and F3. EnterAll sends it to ask for the couple's information, so the
      // two spellings must stay in step.
      users_.push_back(
          {male, store_->Tokens().IssueCcuKey(male), "M" + std::to_string(i), wedding});
      users_.push_back(
          {female, store_->Tokens().IssueCcuKey(female), "F" + std::to_string(i), wedding});
    }
  }
  ~BenchWorld() {
    // The store closes its file before the directory is removed. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    store_.reset();
    if (directory_.empty())
      return;
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Closes the store, for a server process to open the file on its own.
  std::string Release() {
    // The users stay readable afterwards, but the store is gone, so no account can be added. The
    // directory lasts as long as this object, which must therefore outlive the server process that
    // opens the file.
    store_.reset();
    return (directory_ / "services.db").string();
  }
  const std::vector<User>& users() const { return users_; }

 private:
  std::uint32_t Add(const std::string& name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = name;
    account.account.gameName[0] = static_cast<char>(std::toupper(name[0]));
    account.account.gender = gender;
    account.account.vipExpiry = store_->Now() + 86400;
    account.password = "bench";
    return store_->Accounts().Create(account);
  }

  std::filesystem::path directory_;
  std::unique_ptr<Store> store_;
  std::vector<User> users_;
};

class Echo final : public ConnectionHandler {
 public:
  // The message goes back with its opcode in place, which is how RunRequests recognises the
  // answer, so the same driver code serves both servers.
  void OnMessage(Connection& connection, const Bytes& message) override {
    connection.Send(message);
  }
};

// Sessions come from many loopback addresses, as from many phones.
int ConnectTo(std::uint16_t port, std::size_t index) {
  // Returns a connected blocking socket that the caller owns; on failure it is closed before the
  // throw. The source address is bound before connecting and its port left to the kernel. With 200
  // addresses, 10,000 sessions make 50 on each.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  source.sin_addr.s_addr = htonl(0x7f000002u + static_cast<std::uint32_t>(index % 200));
  if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("connect failed");
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

void SendAll(int fd, const Bytes& bytes) {
  std::size_t sent = 0;
  // send may take just part of the bytes, so the rest is offered again. The sockets are blocking,
  // so a full send buffer makes the driver thread wait here.
  while (sent < bytes.size()) {
    const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0)
      throw std::runtime_error("send failed");
    sent += static_cast<std::size_t>(count);
  }
}

// One simulated client: a socket, its frame cutter, and where it is.
struct LoadSession {
  // Takes ownership of the socket and closes it in the destructor. Each session has a cutter of
  // its own because a frame may be split over two reads, and the first part has to wait for its
  // own session's next bytes.
  LoadSession(int socketFd, const BenchWorld::User* owner)
      : fd(socketFd),
        user(owner),
        cutter(net::EncryptionType::GARDENCRYPT, net::CipherKeys::Default(), 16 * 1024) {}
  ~LoadSession() { close(fd); }

  void Send(const Bytes& message) { SendAll(fd, net::EncryptGardenMessage(message)); }

  int fd;
  const BenchWorld::User* user;  // none for the echo
  net::FrameCutter cutter;
  int entryAnswers = 0;
  bool entered = false;
  // These three describe the single request under way: how many are left with it included, the
  // opcode its answer must carry, and when it was sent. One set is enough because a session sends
  // its next request after the answer to the last.
  int requestsLeft = 0;
  std::uint8_t awaited = 0;
  Clock::time_point sentAt;
};

// Drives a share of the sessions on one thread with epoll until `done`
// says every session has finished. `onMessage` returns false on a fault.
template <typename OnMessage, typename Done>
void Drive(std::vector<LoadSession*>& sessions, OnMessage onMessage, Done done) {
  const int epollFd = epoll_create1(EPOLL_CLOEXEC);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    epoll_event event{};
    event.events = EPOLLIN;
    // The event carries the index into `sessions`, so the vector must keep its order while the
    // loop runs.
    event.data.u64 = i;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, sessions[i]->fd, &event);
  }
  std::vector<epoll_event> events(64);
  std::vector<Byte> chunk(16 * 1024);
  // Bounds a run in which an answer never comes. It is checked between waits of at most 100 ms, so
  // the throw follows soon after the five minutes are over.
  const auto deadline = Clock::now() + std::chrono::seconds(300);
  while (!done()) {
    if (Clock::now() > deadline)
      throw std::runtime_error("load driver timed out");
    const int count = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), 100);
    for (int e = 0; e < count; ++e) {
      LoadSession& session = *sessions[events[e].data.u64];
      // One read per event is enough: epoll is level-triggered here, so bytes beyond the 16 KiB
      // are reported again by the next wait. Reading once also keeps a busy session from holding
      // up the others.
      const ssize_t got = recv(session.fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (got <= 0)
        throw std::runtime_error("the server closed a session");
      session.cutter.Feed(std::span<const Byte>(chunk.data(), static_cast<std::size_t>(got)),
                          [&](std::span<const Byte> message) {
                            // The opcode is at index 3 and both callbacks read it, so a shorter
                            // message is refused first. The callback runs once per complete
                            // message, which may be none or several times for one read.
                            if (message.size() < 4 || !onMessage(session, message)) {
                              throw std::runtime_error("unexpected answer");
                            }
                          });
    }
  }
  close(epollFd);
}

// Splits the sessions over the driver threads and runs `work` on each share.
template <typename Work>
void OnDriverThreads(std::vector<std::unique_ptr<LoadSession>>& sessions, Work work) {
  std::vector<std::vector<LoadSession*>> shares(kDriverThreads);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    // Sessions are dealt out in turn: with four threads the first takes 0, 4, 8 and so on, and
    // 1000 sessions make 250 each. No session is in two shares, so its fields need no lock.
    shares[i % kDriverThreads].push_back(sessions[i].get());
  }
  std::vector<std::thread> threads;
  std::atomic<bool> failed = false;
  for (auto& share : shares) {
    threads.emplace_back([&share, &work, &failed] {
      // An exception that left the thread function would end the whole process. It is logged and
      // noted here instead, and the caller throws once every thread is joined, when nothing refers
      // to `shares` or `work` any more.
      try {
        work(share);
      } catch (const std::exception& error) {
        Log::Error(std::string("[Bench] ") + error.what());
        failed = true;
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  if (failed)
    throw std::runtime_error("a driver thread failed");
}

// Login, couple information, server time, garden, slot machine counters.
void EnterAll(std::vector<std::unique_ptr<LoadSession>>& sessions) {
  OnDriverThreads(sessions, [](std::vector<LoadSession*>& share) {
    // All logins of the share go out before any answer is read. From there each answer triggers
    // its session's next step, so the sessions enter side by side, each at its own pace.
    for (LoadSession* session : share) {
      session->Send(GardenRequestBytes(
          GardenOpcode::Login, {session->user->userSN, session->user->key}, {}, false, 0, true));
    }
    std::size_t entered = 0;
    Drive(
        share,
        [&entered](LoadSession& session, std::span<const Byte> message) {
          const std::uint8_t opcode = message[3];
          if (message[4] != 0)
            return false;
          switch (opcode) {
            case GardenOpcode::Login:
              session.Send(GardenRequestBytes(GardenOpcode::RequestCoupleInfo, {},
                                              session.user->gameName, true));
              session.Send(GardenRequestBytes(GardenOpcode::ServerTime));
              return true;
            case GardenOpcode::RequestCoupleInfo:
              session.Send(GardenRequestBytes(GardenOpcode::LoadGarden,
                                              {session.user->weddingSN, 0, 0}, {}, false, 0, true));
              return true;
            // This message is not asked for by its opcode; its arrival after LoadGarden is the cue
            // to send the last request of the entry, whose answer marks the session as entered.
            case GardenOpcode::SpecialItem:
              session.Send(GardenRequestBytes(GardenOpcode::GachaKingWormInfo));
              return true;
            case GardenOpcode::GachaKingWormInfo:
              session.entered = true;
              ++entered;
              return true;
            default:
              return true;  // the other answers and pushes of the entry
          }
        },
        [&entered, &share] { return entered == share.size(); });
  });
}

// Every session sends `perSession` requests, one after the other; returns
// each answer's latency in microseconds.
std::vector<double> RunRequests(std::vector<std::unique_ptr<LoadSession>>& sessions,
                                int perSession) {
  // The index is the remaining count modulo 2. From 50 down, a session starts with ServerTime and
  // alternates, 25 of each; with a single request it sends GachaKingWormInfo, because 1 % 2 is 1.
  const Bytes requests[] = {GardenRequestBytes(GardenOpcode::ServerTime),
                            GardenRequestBytes(GardenOpcode::GachaKingWormInfo)};
  std::vector<std::vector<double>> perThread(kDriverThreads);
  std::atomic<int> next = 0;
  OnDriverThreads(sessions, [&](std::vector<LoadSession*>& share) {
    // The atomic counter gives each thread a list of its own, so latencies are added without a
    // lock. OnDriverThreads starts exactly kDriverThreads threads, which keeps the index in range.
    std::vector<double>& latencies = perThread[static_cast<std::size_t>(next++)];
    // Reserved up front so that no growth of the list falls into the measured time: 250 sessions
    // with 50 requests need 12,500 entries.
    latencies.reserve(share.size() * static_cast<std::size_t>(perSession));
    const auto sendNext = [&requests](LoadSession& session) {
      const Bytes& request = requests[session.requestsLeft % 2];
      session.awaited = request[3];
      // Taken before the send, so the latency includes enciphering and writing the request.
      session.sentAt = Clock::now();
      session.Send(request);
    };
    std::size_t finished = 0;
    for (LoadSession* session : share) {
      session->requestsLeft = perSession;
      sendNext(*session);
    }
    Drive(
        share,
        [&](LoadSession& session, std::span<const Byte> message) {
          if (message[3] != session.awaited)
            return true;  // a push
          // The time also covers any wait while this thread handles other sessions' answers, so it
          // is what the driver sees and not the server's share alone.
          latencies.push_back(
              std::chrono::duration<double, std::micro>(Clock::now() - session.sentAt).count());
          if (--session.requestsLeft > 0) {
            sendNext(session);
          } else {
            ++finished;
          }
          return true;
        },
        [&finished, &share] { return finished == share.size(); });
  });
  std::vector<double> all;
  for (const auto& latencies : perThread)
    all.insert(all.end(), latencies.begin(), latencies.end());
  return all;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty())
    return 0;
  // The index is rounded down and held to the last element: 150 values at 0.99 give 148, the 149th
  // smallest, and a fraction of 1 gives the largest. `values` is a copy because nth_element
  // reorders it.
  const std::size_t index = std::min(
      values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

void RaiseDescriptorLimit() {
  // A child inherits the limit at fork, so this has to run before a ServerProcess is made for the
  // server to profit too.
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

void Report(benchmark::State& state, std::size_t sessions, const std::vector<double>& latencies,
            double seconds) {
  state.counters["sessions"] = static_cast<double>(sessions);
  state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
  state.counters["p50_us"] = Percentile(latencies, 0.50);
  state.counters["p99_us"] = Percentile(latencies, 0.99);
}

ListenOptions BenchListen() {
  ListenOptions listen;
  // Both limits lie above the 10,000 sessions of the largest run, so neither server turns a
  // session away for its count.
  listen.maxConnections = 20000;
  listen.maxConnectionsPerAddress = 20000;
  return listen;
}

// A server in a child process: it listens, tells its port, and runs until
// its parent goes (the pipe closes).
class ServerProcess {
 public:
  // `run` starts the server in the child and returns its port; the server
  // must live until the child ends.
  explicit ServerProcess(const std::function<std::uint16_t()>& run) {
    // One pipe carries the port to the parent; the other carries no data and just shows the child
    // when the parent has closed its end.
    int toParent[2];
    int toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0)
      throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      close(toParent[0]);
      // Without this the child would hold a write end of the pipe it waits on, and its read would
      // never see the end of the file.
      close(toChild[1]);
      std::uint16_t port = 0;
      try {
        // The server has to start in here, after the fork, because a child gets a copy of the
        // calling thread alone. If it throws, the port stays 0, which the parent takes as a failed
        // start.
        port = run();
      } catch (const std::exception& error) {
        Log::Error(std::string("[Bench] server: ") + error.what());
      }
      [[maybe_unused]] const auto written = write(toParent[1], &port, sizeof port);
      char byte = 0;
      [[maybe_unused]] const auto read = ::read(toChild[0], &byte, 1);
      // Leaves without running destructors or exit handlers, which the child has copied from the
      // benchmark process. The server's statics thus live to the very end.
      _exit(0);
    }
    // With its own write end closed, the parent's read returns short if the child dies before it
    // has told its port, instead of waiting for ever.
    close(toParent[1]);
    close(toChild[0]);
    toChild_ = toChild[1];
    if (::read(toParent[0], &port_, sizeof port_) != sizeof port_ || port_ == 0)
      throw std::runtime_error("the server process did not start");
    close(toParent[0]);
  }
  ~ServerProcess() {
    // Closing the pipe is what ends the child, so it must come before the wait, which would
    // otherwise never return.
    close(toChild_);
    waitpid(pid_, nullptr, 0);
  }

  std::uint16_t Port() const { return port_; }
  // Resident memory in bytes.
  std::size_t Resident() const {
    // The second figure of statm is the resident size in pages: 5000 pages of 4096 bytes are
    // 20,480,000 bytes.
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::uint16_t port_ = 0;
};

std::unique_ptr<ServerProcess> GardenProcess(BenchWorld& world) {
  // The store is closed before the fork because an open SQLite connection must not be carried into
  // a child process.
  const std::string path = world.Release();
  return std::make_unique<ServerProcess>([path] {
    Log::SetMinimumLevel(LogLevel::Warning);
    StoreOptions storeOptions;
    storeOptions.path = path;
    storeOptions.hashIterations = 1000;
    // Static, because the lambda returns once the port is known while the server goes on working
    // with the store.
    static Store store(storeOptions);
    GardenServerOptions options;
    // Assigns just the ListenOptions part of the garden's options and leaves the others at their
    // defaults.
    static_cast<ListenOptions&>(options) = BenchListen();
    static GardenServer server(options, store);
    server.Start();
    return server.Port();
  });
}

std::unique_ptr<ServerProcess> EchoProcess() {
  return std::make_unique<ServerProcess>([] {
    Log::SetMinimumLevel(LogLevel::Warning);
    static Echo echo;
    TcpServerOptions options;
    options.name = "Echo";
    options.listen = BenchListen();
    // The same cipher kind both ways as the sessions use, so the baseline pays for framing and
    // enciphering as well.
    options.receiveKind = net::EncryptionType::GARDENCRYPT;
    options.sendKind = net::EncryptionType::GARDENCRYPT;
    static TcpServer server(options, echo);
    server.Start();
    return server.Port();
  });
}

// Every session sends one request and takes its answer: each has been used.
void Touch(std::vector<std::unique_ptr<LoadSession>>& sessions) {
  RunRequests(sessions, 1);
}

void Measure(benchmark::State& state, std::vector<std::unique_ptr<LoadSession>>& sessions) {
  std::vector<double> latencies;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::vector<double> round = RunRequests(sessions, kRequestsPerSession);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The benchmarks are registered with UseManualTime, so this value is the reported time.
    // Latencies of all rounds are pooled before the percentiles are taken: 1000 sessions with 50
    // requests in three rounds make 150,000.
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    latencies.insert(latencies.end(), round.begin(), round.end());
  }
  Report(state, sessions.size(), latencies, seconds);
}

void BM_GardenSessions(benchmark::State& state) {
  RaiseDescriptorLimit();
  Log::SetMinimumLevel(LogLevel::Warning);
  // Both partners of a couple play, so half as many couples as sessions are made. The order of the
  // locals matters: sessions close first, then the server process ends, and last the world removes
  // the directory and the users that the sessions point to.
  BenchWorld world(static_cast<int>(state.range(0)) / 2);
  const auto server = GardenProcess(world);
  // Read before the first connection, so the later difference leaves out what the server takes for
  // itself.
  const std::size_t idle = server->Resident();
  std::vector<std::unique_ptr<LoadSession>> sessions;
  for (const BenchWorld::User& user : world.users()) {
    sessions.push_back(
        std::make_unique<LoadSession>(ConnectTo(server->Port(), sessions.size()), &user));
  }
  const auto entryStart = Clock::now();
  EnterAll(sessions);
  state.counters["entry_s"] = std::chrono::duration<double>(Clock::now() - entryStart).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  state.counters["idle_bytes_per_session"] =
      static_cast<double>(server->Resident() - idle) / static_cast<double>(sessions.size());
  Measure(state, sessions);
}

void BM_EchoSessions(benchmark::State& state) {
  RaiseDescriptorLimit();
  Log::SetMinimumLevel(LogLevel::Warning);
  const auto server = EchoProcess();
  const std::size_t idle = server->Resident();
  std::vector<std::unique_ptr<LoadSession>> sessions;
  for (int i = 0; i < state.range(0); ++i) {
    // These sessions have no user, so EnterAll must not be run on them.
    sessions.push_back(
        std::make_unique<LoadSession>(ConnectTo(server->Port(), sessions.size()), nullptr));
  }
  // Garden sessions have already exchanged messages when their memory is read. One round trip each
  // puts the echo's connections in a comparable state, and its latencies are dropped.
  Touch(sessions);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  state.counters["idle_bytes_per_session"] =
      static_cast<double>(server->Resident() - idle) / static_cast<double>(sessions.size());
  Measure(state, sessions);
}

// With the iterations fixed at three, all rounds run over one set of open sessions, and connecting
// them stays out of the reported time.
BENCHMARK(BM_EchoSessions)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GardenSessions)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bloomlet::services
