#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "services/tcp/log_throttle.h"

struct crypto_ex_data_st;
struct ssl_st;
struct ssl_ctx_st;

namespace bloomlet::services {

// Bounds what one HTTPS connection may take of a server, in front of the
// HTTP library: the TLS handshake and each request (from its first byte
// until the answer goes out) must finish within their deadlines however the
// bytes trickle in, and a request may not grow past a size (its headers
// included). A connection past a bound is shut down, which ends its worker's
// reads at once. It watches the TLS records of every connection of one
// SSL_CTX through OpenSSL's callbacks.
class TlsConnectionGuard {
 public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    Clock::duration handshakeDeadline = std::chrono::seconds(3);
    Clock::duration requestDeadline = std::chrono::seconds(10);
    std::size_t maxRequestBytes = 64 * 1024;
  };

  TlsConnectionGuard(std::string name, Limits limits);
  ~TlsConnectionGuard();
  TlsConnectionGuard(const TlsConnectionGuard&) = delete;
  TlsConnectionGuard& operator=(const TlsConnectionGuard&) = delete;

  // Watches the connections of `context` from now on; the guard must outlive
  // them.
  void Attach(ssl_ctx_st* context);

 private:
  struct Watched {
    int fd = -1;
    Clock::time_point openedAt;
    bool handshakeDone = false;
    bool inRequest = false;
    Clock::time_point requestStartedAt;
    std::size_t requestBytes = 0;
    bool shut = false;
  };

  static void OnInfo(const ssl_st* ssl, int where, int ret);
  static void OnRecord(int writing, int version, int contentType, const void* data,
                       std::size_t length, ssl_st* ssl, void* self);
  static void OnFree(void* parent, void* pointer, crypto_ex_data_st* data, int index, long argl,
                     void* argp);
  static int ContextSlot();
  static int ConnectionSlot();

  void Opened(const ssl_st* ssl);
  void HandshakeDone(const ssl_st* ssl);
  void Received(const ssl_st* ssl, std::size_t bytes);
  void Answered(const ssl_st* ssl);
  void Forget(const ssl_st* ssl);
  // Under mutex_: shuts the connection down once, with a log line.
  void Shut(Watched& watched, const char* why);
  void Watch();

  const std::string name_;
  const Limits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_map<const ssl_st*, Watched> watched_;
  std::unordered_map<std::string, LogThrottle> throttles_;  // by reason
  std::thread watcher_;
};

}  // namespace bloomlet::services
