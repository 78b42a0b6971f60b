/*
 * Gives the benchmarks a populated store, clients that log in to a garden server over loopback,
 * and a driver that times their requests. A benchmark makes couples in a `World`, passes their
 * numbers to `Client::Enter`, and then hands the clients to `DriveOneAfterAnother`, whose times
 * `Percentile` sums up. The clients have two ways of reading: `Await` cuts the stream into
 * messages, while `Drain` and the driver read the socket directly and see plain bytes. Use one way
 * at a time on a client, since bytes read directly never reach its message cutter.
 */
#pragma once

// A blocking garden client and a store of couples for the garden server's
// benchmarks.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "garden_wire/garden_opcodes.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/garden_cipher.h"
#include "net/packet.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
using wire::GardenOpcode;
}  // namespace bloomlet::services

namespace bloomlet::services::bench {

// Builds an unencrypted message. The body order is fixed as opcode, text, dwords, bytes, whatever
// the order of the arguments, so it suits requests laid out that way. The size is filled in last,
// when all is written.
inline Bytes Request(std::uint8_t opcode, const std::vector<std::uint8_t>& bytes = {},
                     const std::vector<std::uint32_t>& dwords = {},
                     const std::string* text = nullptr) {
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
  explicit Client(std::uint16_t port, std::uint32_t from = 0x7f000001u)
      : cutter_(net::EncryptionType::GARDENCRYPT, net::CipherKeys::Default(), 64 * 1024) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(from);
    bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("connect failed");
    // Small requests leave at once. Otherwise the system could hold one back until earlier data is
    // acknowledged, and that wait would count as server time.
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~Client() { close(fd_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  int Fd() const { return fd_; }

  // Takes bytes as they go on the wire, already encrypted; `Send` is the way for plain messages.
  // `send` may accept a part, so the loop carries on from `sent`. `MSG_NOSIGNAL` makes a closed
  // peer an exception here instead of a SIGPIPE that ends the process.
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
    // Skipped messages are gone for good, so await answers in the order in which they arrive. The
    // opcode is the byte at index 3, hence the test for at least 4 bytes. There is no time limit:
    // the call ends with a match or with the exception from `Receive`.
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
      // The wait ends after 50 ms even when nothing comes, so that `stop` is looked at again.
      if (poll(&entry, 1, 50) <= 0)
        continue;
      if (recv(fd_, chunk.data(), chunk.size(), 0) <= 0)
        return;
    }
  }

  // Logs in, asks for the couple by name and loads the garden, waiting for an answer at each step
  // before the next request. The last wait is for `SpecialItem`, not `LoadGarden`, so whatever the
  // server sends ahead of it is read and dropped here.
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
  // One `recv` may bring part of a message or several, so this can return with `messages_` still
  // empty, and `Await` calls it again. Both a close by the server (0) and an error (-1) throw.
  void Receive() {
    std::vector<Byte> chunk(16 * 1024);
    const ssize_t got = recv(fd_, chunk.data(), chunk.size(), 0);
    if (got <= 0)
      throw std::runtime_error("the server closed the connection");
    cutter_.Feed(std::span<const Byte>(chunk.data(), static_cast<std::size_t>(got)),
                 [this](std::span<const Byte> message) {
                   // Copied, because the queue keeps the message after this callback has returned.
                   messages_.emplace_back(message.begin(), message.end());
                 });
  }

  int fd_ = -1;
  net::FrameCutter cutter_;
  std::vector<Bytes> messages_;
};

// What `Client::Enter` needs to log in the male partner: `male`, `maleKey`, `maleName` and
// `weddingSN`. No key is issued for the female one.
struct Couple {
  std::uint32_t male = 0;
  std::uint32_t maleKey = 0;
  std::uint32_t female = 0;
  std::uint32_t weddingSN = 0;
  std::string maleName;
};

// Owns the store and a temporary directory for as long as it lives. The directory is made even
// when a database is named, and is then left empty by this class.
class World {
 public:
  // `database`: a PostgreSQL connection string; empty: a SQLite file in a
  // temporary directory.
  explicit World(const std::string& database = {}) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-fair-XXXXXX").string();
    // `mkdtemp` writes the final name into `pattern`, so `directory_` is set only after it.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary directory");
    directory_ = pattern;
    StoreOptions options;
    options.path = database.empty() ? (directory_ / "services.db").string() : database;
    options.hashIterations = 1000;
    store_ = std::make_unique<Store>(options);
  }
  ~World() {
    // The store goes first so that it no longer uses its file when the directory is removed. The
    // error code overload keeps a failed removal from throwing out of the destructor.
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  Couple AddCouple(const std::string& name) { return AddCouple(name, OneOfEach()); }
  // The accounts come first because the key and the couple are made from their numbers, and the
  // garden last because it is stored under the wedding SN.
  Couple AddCouple(const std::string& name, const GardenState& garden) {
    Couple couple;
    couple.male = Add(name + "m", Gender::Male);
    couple.female = Add(name + "f", Gender::Female);
    couple.maleKey = store_->Tokens().IssueCcuKey(couple.male);
    couple.maleName = name + "m";
    couple.weddingSN = store_->Accounts().CreateCouple(couple.male, couple.female, 1, 0);
    GardenStore(store_->Path()).Replace(couple.weddingSN, garden);
    return couple;
  }
  Store& store() { return *store_; }

  // Gardens of couples with no accounts, wedding SNs `first` on, written in
  // one transaction: what a server holding every stored garden holds without
  // a session.
  void SeedGardens(std::uint32_t first, std::uint32_t count, const GardenState& garden) {
    GardenStore gardens(store_->Path());
    gardens.BeginGroup();
    // The SNs run from `first` to `first + count - 1`: 1000 and 3 give 1000, 1001 and 1002. Keep
    // the range clear of couples made by `AddCouple`, whose gardens are stored by the same number.
    for (std::uint32_t i = 0; i < count; ++i)
      gardens.Replace(first + i, garden);
    gardens.CommitGroup();
  }

  // A plant on (4, 5) and an accessory on (14, 5).
  static GardenState OneOfEach() {
    GardenState garden;
    // The fields are set by position; the last two are x and y.
    garden.myAccessoriesData = {{1, 311, 0, 14, 5}};
    GardenFlower plant;
    plant.byFlowerID = 1;
    plant.dwSeedSN = 401;
    plant.byXPos = 4;
    plant.byYPos = 5;
    plant.byWaterState = plant.byCleanState = plant.byFertilizerState = 5;
    plant.byGrowthLevel = 1;
    garden.myFlowerData = {plant};
    return garden;
  }

 private:
  // One name serves as both user name and game name, so names must differ between accounts;
  // `AddCouple` adds "m" and "f" for that.
  std::uint32_t Add(const std::string& name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = name;
    account.account.gender = gender;
    account.account.vipExpiry = store_->Now() + 86400;
    account.account.wallet.den = 100000000;
    account.password = "bench";
    return store_->Accounts().Create(account);
  }

  std::filesystem::path directory_;
  std::unique_ptr<Store> store_;
};

// Twenty young plants that all want water, and water for them.
inline GardenState ThirstyGarden() {
  GardenState garden;
  garden.dwWaterCount = 1000;
  for (std::uint8_t i = 0; i < 20; ++i) {
    GardenFlower plant;
    plant.byFlowerID = static_cast<std::uint8_t>(i + 1);
    plant.dwSeedSN = 401;
    // Two rows of ten, with x from 2 to 20 in steps of 2 and y at 3 or 6. Plant i = 13 stands on
    // (8, 6).
    plant.byXPos = static_cast<std::uint8_t>(2 + i % 10 * 2);
    plant.byYPos = static_cast<std::uint8_t>(3 + i / 10 * 3);
    plant.byWaterState = 1;
    plant.byCleanState = plant.byFertilizerState = 5;
    plant.byGrowthLevel = 1;
    garden.myFlowerData.push_back(plant);
  }
  return garden;
}

// The `fraction` percentile of `values` (0 when there are none).
inline double Percentile(std::vector<double> values, double fraction) {
  // `values` is a copy because the selection below reorders it.
  if (values.empty())
    return 0;
  // `fraction` runs from 0 to 1. With ten values, 0.5 gives index 5, while 1.0 gives 10, which is
  // cut to the last index, 9.
  const std::size_t index = std::min(
      values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

// Every client sends `perClient` requests (`request(i)` the i-th), each once
// the answer to the one before (`answerBytes` long) has come whole; the
// clients are shared among `threads` driving threads. The round trips in
// microseconds.
inline std::vector<double> DriveOneAfterAnother(std::vector<Client*>& clients, int perClient,
                                                std::size_t answerBytes,
                                                const std::function<Bytes(int)>& request,
                                                int threads = 4) {
  using Clock = std::chrono::steady_clock;
  // `received` holds bytes not yet counted as an answer, `left` the answers still awaited, and
  // `sent` the index of the next request.
  struct Session {
    Client* client;
    std::size_t received = 0;
    int left = 0;
    int sent = 0;
    Clock::time_point sentAt;
  };
  // One list per thread, so the drivers need no lock; they are merged after the joins.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
  std::vector<std::thread> drivers;
  for (int t = 0; t < threads; ++t) {
    drivers.emplace_back([&, t] {
      std::vector<Session> sessions;
      // Deals the clients out in turn: with 4 threads and 10 clients, thread 1 drives clients 1, 5
      // and 9.
      for (std::size_t i = static_cast<std::size_t>(t); i < clients.size();
           i += static_cast<std::size_t>(threads))
        sessions.push_back(
            Session{.client = clients[i], .left = perClient, .sentAt = Clock::now()});
      const int epollFd = epoll_create1(EPOLL_CLOEXEC);
      for (std::size_t i = 0; i < sessions.size(); ++i) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = i;
        epoll_ctl(epollFd, EPOLL_CTL_ADD, sessions[i].client->Fd(), &event);
        sessions[i].sentAt = Clock::now();
        // `request` must return bytes ready for the wire, as nothing encrypts them here, and must
        // bear calls from several threads at once. This first request goes out whatever
        // `perClient` is, so that must be at least 1.
        sessions[i].client->SendRaw(request(sessions[i].sent++));
      }
      std::size_t finished = 0;
      std::vector<epoll_event> events(64);
      std::vector<Byte> chunk(4096);
      // Bounds the run when an answer never comes; the result then has fewer than `perClient`
      // times per client. The 100 ms limit on `epoll_wait` lets the loop get back to this check.
      const auto deadline = Clock::now() + std::chrono::seconds(120);
      while (finished < sessions.size() && Clock::now() < deadline) {
        const int count = epoll_wait(epollFd, events.data(), 64, 100);
        for (int e = 0; e < count; ++e) {
          Session& session = sessions[events[e].data.u64];
          const ssize_t got = recv(session.client->Fd(), chunk.data(), chunk.size(), 0);
          if (got <= 0)
            continue;
          session.received += static_cast<std::size_t>(got);
          // Answers are told apart by length alone. With 40-byte answers, a read of 24 bytes waits
          // and the next 16 complete one. So `answerBytes` must be exact and above 0, and a
          // message the server sends unasked would shift the count.
          while (session.received >= answerBytes && session.left > 0) {
            session.received -= answerBytes;
            latencies[static_cast<std::size_t>(t)].push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - session.sentAt).count());
            if (--session.left == 0) {
              ++finished;
            } else {
              // The clock restarts just before the send, so the time spent on the previous answer
              // isn't counted.
              session.sentAt = Clock::now();
              session.client->SendRaw(request(session.sent++));
            }
          }
        }
      }
      close(epollFd);
    });
  }
  for (std::thread& driver : drivers)
    driver.join();
  // Grouped by thread, not in order of time.
  std::vector<double> all;
  for (const auto& share : latencies)
    all.insert(all.end(), share.begin(), share.end());
  return all;
}

}  // namespace bloomlet::services::bench
