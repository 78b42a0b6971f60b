/*
 * Plays the client's side of a TCP exchange with a server on the loopback address, and builds the
 * throwaway store such a server runs on. Exchange connects, sends through WriteAll, closes its
 * sending side and drains the replies through ReadUntilClosed, so the server sees the end of the
 * stream while it can still answer. CutMessages stands apart from that path and works on a buffer
 * alone. A FuzzWorld must outlive whatever uses its store, because its destructor closes the store
 * and deletes the folder.
 */
#include "server_stream.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/log.h"

namespace bloomlet::fuzzing {
namespace {

using namespace services;

// The limit holds for one poll, so a server that keeps sending prolongs the exchange.
constexpr int kReadMilliseconds = 3000;

void WriteAll(int fd, const Bytes& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    // A server may hang up in mid-stream, so a failed send just ends the writing; MSG_NOSIGNAL
    // keeps it from raising SIGPIPE.
    if (n <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(n);
  }
}

void ReadUntilClosed(int fd) {
  Byte buffer[4096];
  pollfd ready{fd, POLLIN, 0};
  while (::poll(&ready, 1, kReadMilliseconds) > 0) {
    if (::recv(fd, buffer, sizeof buffer, 0) <= 0) {
      return;
    }
  }
}

}  // namespace

std::vector<Bytes> CutMessages(const std::uint8_t* data, std::size_t size, Bytes& rest) {
  std::vector<Bytes> messages;
  std::size_t at = 0;
  while (size - at >= 2) {
    const std::size_t length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
    // The little-endian length counts its own two bytes: 05 00 01 02 03 07 gives one five-byte
    // message and leaves 07. A length of 0 would never advance.
    if (length < 2 || length > size - at) {
      break;
    }
    messages.emplace_back(data + at, data + at + length);
    at += length;
  }
  rest.assign(data + at, data + size);
  return messages;
}

void Exchange(std::uint16_t port, const Bytes& stream) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    std::abort();
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::abort();  // the server is gone
  }
  WriteAll(fd, stream);
  ::shutdown(fd, SHUT_WR);
  ReadUntilClosed(fd);
  ::close(fd);
}

FuzzWorld::FuzzWorld() {
  Log::SetSink([](LogLevel, std::string_view) {});
  std::string pattern = (std::filesystem::temp_directory_path() / "bloomlet-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  folder_ = pattern;
  StoreOptions options;
  options.path = (folder_ / "services.db").string();
  options.hashIterations = 1000;
  store_ = std::make_unique<Store>(options);
  const auto add = [this](const char* name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = std::string(name) + "_ign";
    account.account.gender = gender;
    account.account.level = 7;
    account.account.wallet = Wallet{1000, 200, 30};
    account.account.vipExpiry = store_->Now() + 30 * 86400;
    account.password = kPassword;
    return store_->Accounts().Create(account);
  };
  alice_ = add("alice", Gender::Male);
  bob_ = add("bob", Gender::Female);
  store_->Accounts().CreateCouple(alice_, bob_, 3, 1234);
}

FuzzWorld::~FuzzWorld() {
  // Closes the store before its folder is deleted.
  store_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bloomlet::fuzzing
