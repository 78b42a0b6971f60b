#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bloomlet::engine {

struct HttpCookie {
  std::string domain;
  std::string path;
  std::string name;
  std::string value;
  bool secure = false;
};

// An in-memory cookie store that requests share when they name it. Cookies a
// response sets are sent with the later requests to the same site. Nothing is
// written to disk. Any thread may use it, also while requests are running.
class HttpCookieJar {
 public:
  HttpCookieJar();
  ~HttpCookieJar();
  HttpCookieJar(const HttpCookieJar&) = delete;
  HttpCookieJar& operator=(const HttpCookieJar&) = delete;

  // Forgets every cookie, session cookies included.
  void Clear();
  std::vector<HttpCookie> List() const;
  // True when a cookie of that name is stored for any site.
  bool Contains(const std::string& name) const;

  // The underlying libcurl share handle; for the HTTP client only.
  void* NativeHandle() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bloomlet::engine
