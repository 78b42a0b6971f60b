// The HTTPS listener against slow, silent and oversized clients, over real
// sockets and TLS.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/log_capture.h"
#include "services/web/https_server.h"
#include "store_test_support.h"
#include "web_test_client.h"

namespace bloomlet::services {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int ConnectTcp(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// True once the server ends the connection (or `wait` runs out: false).
bool ClosedByServer(int fd, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, 50) > 0) {
      char byte = 0;
      if (recv(fd, &byte, 1, 0) <= 0) {
        return true;
      }
    }
  }
  return false;
}

// A TLS client that checks nothing: it only has to reach the server's
// request reading.
class RawTlsClient {
 public:
  explicit RawTlsClient(std::uint16_t port)
      : context_(SSL_CTX_new(TLS_client_method())), fd_(ConnectTcp(port)) {
    ssl_ = SSL_new(context_);
    SSL_set_fd(ssl_, fd_);
    connected_ = fd_ >= 0 && SSL_connect(ssl_) == 1;
  }
  ~RawTlsClient() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  RawTlsClient(const RawTlsClient&) = delete;
  RawTlsClient& operator=(const RawTlsClient&) = delete;

  bool Connected() const { return connected_; }
  bool Write(const std::string& bytes) {
    return SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) > 0;
  }
  // The first bytes of the answer; empty when the server closed instead.
  std::string Answer() {
    char buffer[64] = {};
    const int count = SSL_read(ssl_, buffer, sizeof buffer);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
  }

 private:
  SSL_CTX* context_;
  SSL* ssl_ = nullptr;
  int fd_;
  bool connected_ = false;
};

class HttpsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    HttpsServerOptions options;
    options.name = "Test Web";
    options.tls = TlsCertificate::Ensure(directory_.path(), {"127.0.0.1"});
    options.threads = 2;
    options.limits.handshakeDeadline = 500ms;
    options.limits.requestDeadline = 500ms;
    options.limits.maxRequestBytes = 32 * 1024;
    server_ = std::make_unique<HttpsServer>(options);
    server_->Routes().Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("fine", "text/plain");
    });
    server_->Start();
    ca_ = options.tls.certificateFile.string();
  }

  // A well-behaved client gets its answer.
  void ExpectServed() {
    testing::WebTestClient client({"127.0.0.1", server_->Port()}, ca_);
    const testing::WebReply reply = client.Get("/ok");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "fine");
  }

  const bloomlet::testing::TempFolder directory_{"bloomlet-https"};
  std::unique_ptr<HttpsServer> server_;
  std::string ca_;
};

TEST_F(HttpsServerTest, SlowClientsDoNotBlockAFastOne) {
  LogCapture log;
  // As many silent connections and drippers as there are workers, each.
  std::vector<int> silent{ConnectTcp(server_->Port()), ConnectTcp(server_->Port())};
  std::atomic<int> cutOff{0};
  std::vector<std::thread> drippers;
  for (int i = 0; i < 2; ++i) {
    drippers.emplace_back([this, &cutOff] {
      RawTlsClient client(server_->Port());
      if (!client.Connected()) {
        return;
      }
      // One byte every 100 ms would hold a worker for minutes.
      const std::string request =
          "GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 's') + "\r\n\r\n";
      for (const char byte : request) {
        if (!client.Write(std::string(1, byte))) {
          ++cutOff;
          return;
        }
        std::this_thread::sleep_for(100ms);
      }
    });
  }
  std::this_thread::sleep_for(100ms);
  ExpectServed();
  for (const int fd : silent) {
    EXPECT_TRUE(ClosedByServer(fd, 3s)) << "a silent connection was kept";
    close(fd);
  }
  for (std::thread& dripper : drippers) {
    dripper.join();
  }
  EXPECT_EQ(cutOff.load(), 2);
  EXPECT_TRUE(log.Contains("did not complete its request in time"));
}

TEST_F(HttpsServerTest, OversizedHeadersAreRefused) {
  {
    RawTlsClient client(server_->Port());
    ASSERT_TRUE(client.Connected());
    bool written = client.Write("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    // Lines each below the library's own limit, up to 64 MB of them: more
    // than the socket buffers hold, so the writes fail once the server cuts.
    const std::string line = "X-Pad: " + std::string(4000, 'p') + "\r\n";
    for (int i = 0; i < 16000 && written; ++i) {
      written = client.Write(line);
    }
    EXPECT_FALSE(written) << "the server took 64 MB of headers";
    EXPECT_EQ(client.Answer().rfind("HTTP/1.1 200", 0), std::string::npos);
  }
  ExpectServed();
}

TEST_F(HttpsServerTest, ABodyOfAllowedSizeIsStillServed) {
  RawTlsClient client(server_->Port());
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Write("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " +
                           std::string(6000, 'p') + "\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(client.Answer().rfind("HTTP/1.1 200", 0), 0u);
}

}  // namespace
}  // namespace bloomlet::services
