// One couple cannot slow another: a second couple times ServerTime round
// trips against the garden server while one partner of the first floods it
// with accepted changes (an accessory moved back and forth), against the same
// couple's times with no flood in the same run. p99_ratio is the figure
// (goal: at most 1.5). Variants: 0 no flood (the ratio of two quiet runs), 1
// one 64 KiB burst, 2 a sustained flood; 3 and 4 the same floods against a
// server without turns or a change budget (every message of a read served at
// once), as the server was before.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/garden_cipher.h"
#include "net/packet.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_server.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSampling = std::chrono::seconds(2);

Bytes Request(std::uint8_t opcode, const std::vector<std::uint8_t>& bytes = {},
              const std::vector<std::uint32_t>& dwords = {}, const std::string* text = nullptr) {
  net::Packet packet;
  packet.GardenWriteStart();
  packet.WriteByte(opcode);
  if (text != nullptr)
    packet.WriteSafeString(*text);
  for (const std::uint32_t value : dwords)
    packet.WriteDWord(value);
  for (const std::uint8_t value : bytes)
    packet.WriteByte(value);
  packet.PrepareSize();
  return packet.GetPacket();
}

// A blocking garden client.
class Client {
 public:
  explicit Client(std::uint16_t port)
      : cutter_(net::EncryptionType::GARDENCRYPT, net::CipherKeys::Default(), 64 * 1024) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("connect failed");
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~Client() { close(fd_); }

  void SendRaw(const Bytes& bytes) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t count = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0)
        throw std::runtime_error("send failed");
      sent += static_cast<std::size_t>(count);
    }
  }
  void Send(const Bytes& message) const { SendRaw(net::EncryptGardenMessage(message)); }
  // The next message with `opcode`; others (pushes) are skipped.
  Bytes Await(std::uint8_t opcode) {
    for (;;) {
      while (!messages_.empty()) {
        Bytes message = std::move(messages_.front());
        messages_.erase(messages_.begin());
        if (message.size() >= 4 && message[3] == opcode)
          return message;
      }
      Receive();
    }
  }
  // Reads and drops what comes, until `stop`.
  void Drain(const std::atomic<bool>& stop) {
    std::vector<Byte> chunk(64 * 1024);
    while (!stop) {
      pollfd entry{fd_, POLLIN, 0};
      if (poll(&entry, 1, 50) <= 0)
        continue;
      if (recv(fd_, chunk.data(), chunk.size(), 0) <= 0)
        return;
    }
  }

  void Enter(std::uint32_t userSN, std::uint32_t key, const std::string& name,
             std::uint32_t weddingSN) {
    Send(Request(GardenOpcode::Login, {0}, {userSN, key}));
    Await(GardenOpcode::Login);
    Send(Request(GardenOpcode::RequestCoupleInfo, {}, {}, &name));
    Await(GardenOpcode::RequestCoupleInfo);
    Send(Request(GardenOpcode::LoadGarden, {0}, {weddingSN, 0, 0}));
    Await(GardenOpcode::SpecialItem);
  }

 private:
  void Receive() {
    std::vector<Byte> chunk(16 * 1024);
    const ssize_t got = recv(fd_, chunk.data(), chunk.size(), 0);
    if (got <= 0)
      throw std::runtime_error("the server closed the connection");
    cutter_.Feed(std::span<const Byte>(chunk.data(), static_cast<std::size_t>(got)),
                 [this](std::span<const Byte> message) {
                   messages_.emplace_back(message.begin(), message.end());
                 });
  }

  int fd_ = -1;
  net::FrameCutter cutter_;
  std::vector<Bytes> messages_;
};

struct Couple {
  std::uint32_t male = 0;
  std::uint32_t maleKey = 0;
  std::uint32_t female = 0;
  std::uint32_t weddingSN = 0;
  std::string maleName;
};

class World {
 public:
  World() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-fair-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    options.hashIterations = 1000;
    store_ = std::make_unique<Store>(options);
  }
  ~World() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  Couple AddCouple(const std::string& name) {
    Couple couple;
    couple.male = Add(name + "m", Gender::Male);
    couple.female = Add(name + "f", Gender::Female);
    couple.maleKey = store_->Tokens().IssueCcuKey(couple.male);
    couple.maleName = name + "m";
    couple.weddingSN = store_->Accounts().CreateCouple(couple.male, couple.female, 1, 0);
    GardenState garden;
    garden.myAccessoriesData = {{1, 311, 0, 14, 5}};
    GardenStore(store_->Path()).Replace(couple.weddingSN, garden);
    return couple;
  }
  Store& store() { return *store_; }

 private:
  std::uint32_t Add(const std::string& name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = name;
    account.account.gender = gender;
    account.account.vipExpiry = store_->Now() + 86400;
    account.password = "bench";
    return store_->Accounts().Create(account);
  }

  std::filesystem::path directory_;
  std::unique_ptr<Store> store_;
};

double Percentile(std::vector<double> values, double fraction) {
  const std::size_t index = std::min(
      values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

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
