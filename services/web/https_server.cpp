#include "services/web/https_server.h"

#include <httplib.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "base/log.h"
#include "services/web/web_support.h"

namespace bloomlet::services {

struct HttpsServer::Listener {
  explicit Listener(const HttpsServerOptions& options)
      : guard(options.name, options.limits),
        server(options.tls.certificateFile.c_str(), options.tls.privateKeyFile.c_str()) {}

  // Outlives the server's connections.
  TlsConnectionGuard guard;
  httplib::SSLServer server;
  std::thread thread;
  // Set by the listener thread once listen_after_bind returns, so Start can tell a loop that ended
  // from one that has not begun.
  std::atomic<bool> finished{false};
};

HttpsServer::HttpsServer(HttpsServerOptions options)
    : options_(std::move(options)), listener_(std::make_unique<Listener>(options_)) {
  if (!listener_->server.is_valid()) {
    throw std::runtime_error(options_.name + ": cannot load the TLS certificate " +
                             options_.tls.certificateFile.string());
  }
  auto& server = listener_->server;
  listener_->guard.Attach(server.ssl_context());
  const std::size_t threads = options_.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(options_.maxBodySize);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(20);
  // An idle kept connection holds a stop back for this long.
  server.set_keep_alive_timeout(1);
  const std::string name = options_.name;
  server.set_exception_handler([name](const httplib::Request& request, httplib::Response& response,
                                      std::exception_ptr error) {
    std::string reason = "unknown failure";
    try {
      if (error) {
        std::rethrow_exception(error);
      }
    } catch (const std::exception& failure) {
      reason = failure.what();
    } catch (...) {
    }
    Log::Error("[" + name + "] " + WebSupport::LogText(request.path) + " failed: " + reason);
    response.status = 500;
    response.set_content("Internal server error.", "text/plain");
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
      response.set_content("HTTP status " + std::to_string(response.status), "text/plain");
    }
  });
}

HttpsServer::~HttpsServer() {
  Stop();
}

httplib::Server& HttpsServer::Routes() {
  return listener_->server;
}

void HttpsServer::Bind() {
  auto& server = listener_->server;
  // A nonzero port_ means the socket is already bound, so Start after an explicit Bind does not
  // bind twice.
  if (port_ != 0) {
    return;
  }
  if (options_.port == 0) {
    const int port = server.bind_to_any_port(options_.bindAddress);
    if (port <= 0) {
      throw std::runtime_error(options_.name + ": cannot listen on " + options_.bindAddress);
    }
    port_ = static_cast<std::uint16_t>(port);
  } else {
    if (!server.bind_to_port(options_.bindAddress, options_.port)) {
      throw std::runtime_error(options_.name + ": cannot listen on " + options_.bindAddress + ":" +
                               std::to_string(options_.port));
    }
    port_ = options_.port;
  }
}

void HttpsServer::Start() {
  Bind();
  auto& server = listener_->server;
  Listener& listener = *listener_;
  listener.thread = std::thread([&listener] {
    listener.server.listen_after_bind();
    listener.finished = true;
  });
  // stop() is a no-op until the listen loop runs, so wait for it.
  while (!server.is_running() && !listener.finished) {
    std::this_thread::yield();
  }
  // Join before throwing: destroying a thread that is still joinable would terminate the process.
  if (listener.finished) {
    listener.thread.join();
    throw std::runtime_error(options_.name + ": the listener stopped at once");
  }
  Log::Info("[" + options_.name + "] listening on https://" + options_.bindAddress + ":" +
            std::to_string(port_));
}

void HttpsServer::Stop() {
  // After a join the thread is no longer joinable, so a repeated Stop, or the destructor after
  // Stop, does nothing.
  if (listener_ && listener_->thread.joinable()) {
    listener_->server.stop();
    listener_->thread.join();
  }
}

}  // namespace bloomlet::services
