#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bloomlet {
class IDispatcher;
}

namespace bloomlet::engine {

class HttpCookieJar;

enum class HttpMethod { Get, Post };

struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  // Sent with POST, with `contentType`.
  std::string body;
  std::string contentType = "application/x-www-form-urlencoded";
  std::vector<std::pair<std::string, std::string>> headers;
  // Cookies the responses set are kept here and sent with later requests that
  // name the same jar. None: no cookies at all.
  std::shared_ptr<HttpCookieJar> cookies;
  // Open a new connection instead of reusing a kept one.
  bool freshConnection = false;
};

enum class HttpResult {
  Success,          // a 2xx answer after any redirects
  ConnectionError,  // no usable answer: address, refused, TLS, timeout, too large
  ProtocolError,    // the server answered with a status of 400 or more (or 1xx/3xx left over)
};

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  // Status of the last answer; 0 when none arrived.
  int statusCode = 0;
  std::string body;
  // Empty on success; otherwise a readable reason ("HTTP/1.1 404 Not Found",
  // "SSL certificate problem: self-signed certificate", ...).
  std::string error;
  // The libcurl result code of a connection error; 0 otherwise.
  int errorCode = 0;
  // Address of the last answer, after redirects.
  std::string finalUrl;

  bool ok() const { return result == HttpResult::Success; }
};

struct HttpClientSettings {
  // Certificates (PEM) trusted in addition to the system's: a file, or the
  // text itself. Peer and host name checks are always on.
  std::string extraCaFile;
  std::string extraCaPem;
  std::chrono::milliseconds connectTimeout{10000};
  // Whole request, redirects included.
  std::chrono::milliseconds timeout{30000};
  int maxRedirects = 10;
  // A larger body fails the request instead of filling memory.
  std::size_t maxBodyBytes = 16 * 1024 * 1024;
  std::string userAgent = "Bloomlet/1.0";
};

// HTTP and HTTPS requests run on one worker thread; each completion runs
// through `dispatcher` (the main thread's queue), in the order the requests
// finish. Create, use and destroy the client on the thread that drains the
// dispatcher; the dispatcher must outlive it. Destroying the client (also
// from inside a completion) aborts what is in flight and no completion runs
// afterwards.
class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpClient(IDispatcher& dispatcher, HttpClientSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId Get(std::string url, Completion done);
  RequestId Send(HttpRequest request, Completion done);
  // `done` of that request will not run. Unknown or finished ids are ignored.
  void Cancel(RequestId id);
  // Requests whose completion has not run yet.
  std::size_t Pending() const;

  const HttpClientSettings& settings() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bloomlet::engine
