#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/log_capture.h"
#include "services/tcp/tcp_server.h"

namespace bloomlet::services {
namespace {

using namespace std::chrono_literals;

class EchoHandler : public ConnectionHandler {
 public:
  void OnOpen(Connection&) override {}
  void OnMessage(Connection& connection, const Bytes& message) override {
    connection.Send(message);
  }
  void OnClose(Connection&) override {}
};

const Bytes kFrame{6, 0, 'h', 'e', 'l', 'd'};

int HighestOpenDescriptor() {
  int highest = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const std::string name = entry.path().filename().string();
    int fd = 0;
    std::from_chars(name.data(), name.data() + name.size(), fd);
    highest = std::max(highest, fd);
  }
  return highest;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool Connect(int fd, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The echo of kFrame within `wait`.
bool Echoed(int fd, std::chrono::seconds wait) {
  const timeval timeout{.tv_sec = static_cast<time_t>(wait.count()), .tv_usec = 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  Bytes received(kFrame.size());
  std::size_t done = 0;
  while (done < received.size()) {
    const ssize_t n = recv(fd, received.data() + done, received.size() - done, 0);
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return received == kFrame;
}

bool NothingArrived(int fd) {
  Byte byte = 0;
  return recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Runs in a child process of its own, whose sanitizer runtime is up before the
// limit is lowered and gets its descriptors back before it exits. Returns what
// went wrong; empty when nothing did.
std::string RunOutOfDescriptors() {
  const LogCapture log;
  EchoHandler handler;
  TcpServerOptions options;
  options.name = "Echo Server";
  options.receiveKind = net::EncryptionType::NULL_;
  options.sendKind = net::EncryptionType::NULL_;
  TcpServer server(options, handler);
  server.Start();

  std::vector<int> clients(3);
  std::generate(clients.begin(), clients.end(),
                [] { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); });
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(HighestOpenDescriptor() + 1);
  setrlimit(RLIMIT_NOFILE, &lowered);
  std::vector<int> fillers;
  for (int fd = dup(clients[0]); fd >= 0; fd = dup(clients[0])) {
    fillers.push_back(fd);
  }

  std::string failure;
  for (const int client : clients) {
    if (!Connect(client, server.Port()) || send(client, kFrame.data(), kFrame.size(), 0) < 0) {
      failure += "a client could not connect; ";
    }
  }
  const double cpuBefore = CpuSeconds();
  std::this_thread::sleep_for(1s);
  const double cpuUsed = CpuSeconds() - cpuBefore;
  if (cpuUsed > 0.3) {
    failure += "the process spent " + std::to_string(cpuUsed) + " s of CPU in 1 s at the limit; ";
  }
  if (!std::all_of(clients.begin(), clients.end(), NothingArrived)) {
    failure += "a connection was served with no descriptor free; ";
  }

  // Raising the limit frees descriptors all at once: closing the fillers one by
  // one would let the server accept while the sanitizer still has none to use.
  setrlimit(RLIMIT_NOFILE, &saved);
  for (const int fd : fillers) {
    close(fd);
  }
  if (!std::all_of(clients.begin(), clients.end(), [](int fd) { return Echoed(fd, 5s); })) {
    failure += "the waiting connections were not served once descriptors were free; ";
  }
  const auto lines = log.Lines();
  const auto warnings = std::count_if(lines.begin(), lines.end(), [](const LogCapture::Line& line) {
    return line.text.find("accept failed") != std::string::npos;
  });
  if (warnings != 1) {
    failure += std::to_string(warnings) + " accept warnings instead of one; ";
  }

  for (const int fd : clients) {
    close(fd);
  }
  server.Stop();
  return failure;
}

TEST(TcpServerDescriptorLimitTest, AcceptRestsAtTheLimitAndResumesWhenDescriptorsFree) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string failure = RunOutOfDescriptors();
        std::fprintf(stderr, "%s\n", failure.empty() ? "back-off held" : failure.c_str());
        std::fflush(stderr);
        _exit(failure.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "back-off held");
}

}  // namespace
}  // namespace bloomlet::services
