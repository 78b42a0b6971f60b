#include "services/web/tls_connection_guard.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

namespace bloomlet::services {
namespace {

constexpr auto kWatchInterval = std::chrono::milliseconds(100);
constexpr int kApplicationData = 23;
constexpr std::size_t kRecordHeaderSize = 5;

TlsConnectionGuard* GuardOf(const SSL* ssl, int slot) {
  return static_cast<TlsConnectionGuard*>(SSL_get_ex_data(ssl, slot));
}

}  // namespace

TlsConnectionGuard::TlsConnectionGuard(std::string name, Limits limits)
    : name_(std::move(name)), limits_(limits), watcher_([this] { Watch(); }) {}

TlsConnectionGuard::~TlsConnectionGuard() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

int TlsConnectionGuard::ContextSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

// SSL_free tells the guard through this slot that a connection is gone,
// before the library closes its socket.
int TlsConnectionGuard::ConnectionSlot() {
  static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &OnFree);
  return slot;
}

void TlsConnectionGuard::Attach(SSL_CTX* context) {
  SSL_CTX_set_ex_data(context, ContextSlot(), this);
  SSL_CTX_set_info_callback(context, &OnInfo);
  SSL_CTX_set_msg_callback(context, &OnRecord);
  SSL_CTX_set_msg_callback_arg(context, this);
}

void TlsConnectionGuard::OnInfo(const SSL* ssl, int where, int ret) {
  (void)ret;
  auto* guard =
      static_cast<TlsConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot()));
  if (guard == nullptr) {
    return;
  }
  if ((where & SSL_CB_HANDSHAKE_START) != 0) {
    guard->Opened(ssl);
  } else if ((where & SSL_CB_HANDSHAKE_DONE) != 0) {
    guard->HandshakeDone(ssl);
  }
}

void TlsConnectionGuard::OnRecord(int writing, int version, int contentType, const void* data,
                                  std::size_t length, SSL* ssl, void* self) {
  (void)version;
  if (contentType != SSL3_RT_HEADER || length != kRecordHeaderSize ||
      GuardOf(ssl, ConnectionSlot()) == nullptr) {
    return;
  }
  const auto* header = static_cast<const unsigned char*>(data);
  if (header[0] != kApplicationData) {
    return;
  }
  auto* guard = static_cast<TlsConnectionGuard*>(self);
  if (writing != 0) {
    guard->Answered(ssl);
  } else {
    guard->Received(ssl, static_cast<std::size_t>(header[3] << 8 | header[4]));
  }
}

void TlsConnectionGuard::OnFree(void* parent, void* pointer, CRYPTO_EX_DATA* data, int index,
                                long argl, void* argp) {
  (void)data, (void)index, (void)argl, (void)argp;
  if (pointer != nullptr) {
    static_cast<TlsConnectionGuard*>(pointer)->Forget(static_cast<const SSL*>(parent));
  }
}

void TlsConnectionGuard::Opened(const SSL* ssl) {
  const std::lock_guard lock(mutex_);
  if (watched_.count(ssl) != 0) {
    return;  // a renegotiation
  }
  SSL_set_ex_data(const_cast<SSL*>(ssl), ConnectionSlot(), this);
  Watched& watched = watched_[ssl];
  watched.fd = SSL_get_fd(ssl);
  watched.openedAt = Clock::now();
}

void TlsConnectionGuard::HandshakeDone(const SSL* ssl) {
  const std::lock_guard lock(mutex_);
  if (const auto found = watched_.find(ssl); found != watched_.end()) {
    found->second.handshakeDone = true;
  }
}

void TlsConnectionGuard::Received(const SSL* ssl, std::size_t bytes) {
  const std::lock_guard lock(mutex_);
  const auto found = watched_.find(ssl);
  if (found == watched_.end() || !found->second.handshakeDone) {
    return;
  }
  Watched& watched = found->second;
  if (!watched.inRequest) {
    watched.inRequest = true;
    watched.requestStartedAt = Clock::now();
    watched.requestBytes = 0;
  }
  watched.requestBytes += bytes;
  if (watched.requestBytes > limits_.maxRequestBytes) {
    Shut(watched, "sent a request over the size limit");
  }
}

void TlsConnectionGuard::Answered(const SSL* ssl) {
  const std::lock_guard lock(mutex_);
  if (const auto found = watched_.find(ssl); found != watched_.end()) {
    found->second.inRequest = false;
  }
}

void TlsConnectionGuard::Forget(const SSL* ssl) {
  const std::lock_guard lock(mutex_);
  watched_.erase(ssl);
}

void TlsConnectionGuard::Shut(Watched& watched, const char* why) {
  if (watched.shut) {
    return;
  }
  watched.shut = true;
  // The socket is still open: SSL_free (and Forget) comes before its close.
  ::shutdown(watched.fd, SHUT_RDWR);
  throttles_[why].Warn("[" + name_ + "] a connection " + why + "; closed");
}

void TlsConnectionGuard::Watch() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kWatchInterval, [this] { return stopping_; })) {
    const Clock::time_point now = Clock::now();
    for (auto& [ssl, watched] : watched_) {
      if (!watched.handshakeDone && now - watched.openedAt > limits_.handshakeDeadline) {
        Shut(watched, "did not finish its TLS handshake in time");
      } else if (watched.inRequest && now - watched.requestStartedAt > limits_.requestDeadline) {
        Shut(watched, "did not complete its request in time");
      }
    }
  }
}

}  // namespace bloomlet::services
