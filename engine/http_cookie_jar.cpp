/*
 * Keeps cookies in a libcurl share handle that several transfers can use at once, and reads or
 * clears them through short-lived easy handles attached to it. The cookies live only in the share;
 * List parses them afresh from libcurl's text form at each call. Access from different threads is
 * serialised by the lock callbacks in Impl.
 */
#include "engine/http_cookie_jar.h"

#include <curl/curl.h>

#include <array>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/http_global.h"

namespace bloomlet::engine {

namespace {

// libcurl puts this in front of the domain of a cookie marked HttpOnly; it is not part of the
// domain.
constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

// Netscape cookie line: domain, subdomains, path, secure, expiry, name, value.
bool ParseCookieLine(std::string_view line, HttpCookie& cookie) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits off six fields and leaves the rest as the value, which may thus contain tabs. The
  // fields "a", "FALSE", "/", "TRUE", "0", "sid" and "abc" give domain "a", path "/", secure, name
  // "sid" and value "abc". A line with fewer than six tabs is refused with `cookie` untouched.
  while (parts.size() < 6) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      return false;
    }
    parts.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  std::string domain = parts[0];
  if (domain.starts_with(kHttpOnlyPrefix)) {
    domain.erase(0, kHttpOnlyPrefix.size());
  }
  cookie.domain = std::move(domain);
  cookie.path = parts[2];
  cookie.secure = parts[3] == "TRUE";
  cookie.name = parts[5];
  cookie.value = std::string(line.substr(start));
  return true;
}

}  // namespace

struct HttpCookieJar::Impl {
  CURLSH* share = nullptr;
  // One mutex for each kind of data libcurl can share, indexed by the `data` argument of the
  // callbacks.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* userp) {
    static_cast<Impl*>(userp)->locks.at(data).lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* userp) {
    static_cast<Impl*>(userp)->locks.at(data).unlock();
  }

  // A short-lived handle on the share, for reading or changing the cookies.
  template <typename Fn>
  void WithHandle(Fn&& fn) const {
    CURL* const easy = curl_easy_init();
    // Without a handle `fn` does not run: List then returns nothing and Clear changes nothing.
    if (easy == nullptr) {
      return;
    }
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    fn(easy);
    curl_easy_cleanup(easy);
  }
};

HttpCookieJar::HttpCookieJar() : impl_(std::make_unique<Impl>()) {
  EnsureHttpLibraries();
  impl_->share = curl_share_init();
  if (impl_->share == nullptr) {
    throw std::runtime_error("HTTP cookie jar: cannot create the share handle");
  }
  // The callbacks and their data are set before a handle can attach, because libcurl refuses to
  // change a share in use. The Impl is on the heap, so the pointer given here stays valid.
  curl_share_setopt(impl_->share, CURLSHOPT_LOCKFUNC, &Impl::Lock);
  curl_share_setopt(impl_->share, CURLSHOPT_UNLOCKFUNC, &Impl::Unlock);
  curl_share_setopt(impl_->share, CURLSHOPT_USERDATA, impl_.get());
  curl_share_setopt(impl_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

HttpCookieJar::~HttpCookieJar() {
  // Runs while the mutexes in Impl still exist. No easy handle may be attached by now, or libcurl
  // refuses to free the share.
  curl_share_cleanup(impl_->share);
}

void HttpCookieJar::Clear() {
  impl_->WithHandle([](CURL* easy) { curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL"); });
}

std::vector<HttpCookie> HttpCookieJar::List() const {
  std::vector<HttpCookie> cookies;
  impl_->WithHandle([&cookies](CURL* easy) {
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &list) != CURLE_OK) {
      return;
    }
    for (const curl_slist* item = list; item != nullptr; item = item->next) {
      HttpCookie cookie;
      if (ParseCookieLine(item->data, cookie)) {
        cookies.push_back(std::move(cookie));
      }
    }
    // The list belongs to the caller, and the cookies hold their own copies of the text.
    curl_slist_free_all(list);
  });
  return cookies;
}

// Matches the exact name under whatever domain or path, and fetches the whole list for each call.
bool HttpCookieJar::Contains(const std::string& name) const {
  for (const HttpCookie& cookie : List()) {
    if (cookie.name == name) {
      return true;
    }
  }
  return false;
}

// The jar keeps ownership, so whoever attaches the share must keep the jar alive until the handle
// is cleaned up.
void* HttpCookieJar::NativeHandle() const {
  return impl_->share;
}

}  // namespace bloomlet::engine
