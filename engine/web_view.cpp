/*
 * Loads pages through one HTTP client and keeps the last one that arrived. Load, Submit and GoBack
 * build a request and pass it to Navigate, which drops the load in progress, attaches the shared
 * cookie jar and sends; Finished then stores the page, updates the history and raises the event.
 * Parsing waits until document() is first asked for. Fades are separate: they depend only on the
 * times given to Show, Hide and Tick.
 */
#include "engine/web_view.h"

#include <algorithm>

#include "engine/http_cookie_jar.h"
#include "engine/http_url.h"

namespace bloomlet::engine {

namespace {

// Includes the current page, so at most 49 steps back.
constexpr std::size_t kHistoryLimit = 50;

}  // namespace

WebView::WebView(IDispatcher& dispatcher, HttpClientSettings settings)
    : dispatcher_(dispatcher),
      settings_(std::move(settings)),
      cookies_(std::make_shared<HttpCookieJar>()) {}

WebView::~WebView() = default;

void WebView::Load(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  Navigate(std::move(request), false);
}

void WebView::Submit(const HtmlForm& form, std::string_view submitter) {
  std::string base = url_;
  if (!document().baseHref().empty()) {
    // A page at /shop/list with base href /help/ and action "send" submits to /help/send.
    base = ResolveUrl(url_, document().baseHref()).value_or(url_);
  }
  const std::optional<std::string> target = ResolveUrl(base, form.action);
  const std::string fields = UrlEncodeFields(form.Submission(submitter));
  HttpRequest request;
  if (!target) {
    // Not an address we can load; the client reports it as a page error.
    request.url = form.action;
  } else if (form.method == "post") {
    request.url = *target;
    request.method = HttpMethod::Post;
    request.body = fields;
  } else {
    // Methods other than "post" are sent as GET, with the fields replacing any query in the
    // action.
    request.url = ReplaceUrlQuery(*target, fields).value_or(*target);
  }
  Navigate(std::move(request), false);
}

void WebView::Stop() {
  if (current_ && client_) {
    client_->Cancel(*current_);
  }
  current_.reset();
}

bool WebView::GoBack() {
  if (!CanGoBack()) {
    return false;
  }
  // Drops the current page so that the one before it is last: [A, B, C] becomes [A, B] and B is
  // loaded. Finished then overwrites that last entry instead of adding one.
  history_.pop_back();
  HttpRequest request;
  request.url = history_.back();
  Navigate(std::move(request), true);
  return true;
}

// The reference, and forms taken from it, last only until the next page arrives and resets
// document_.
const HtmlDocument& WebView::document() const {
  if (!document_) {
    document_ = HtmlDocument::Parse(html_);
  }
  return *document_;
}

const HtmlForm* WebView::FindForm(std::string_view idOrName) const {
  return document().FindForm(idOrName);
}

void WebView::ClearCookies() {
  cookies_->Clear();
}

void WebView::ClearCache() {
  if (IsLoading()) {
    // Dropping the client now would lose the load in progress, so the next Navigate does it.
    cacheCleared_ = true;
    return;
  }
  client_.reset();
}

void WebView::Navigate(HttpRequest request, bool back) {
  Stop();
  if (cacheCleared_) {
    client_.reset();
    cacheCleared_ = false;
  }
  if (client_ == nullptr) {
    client_ = std::make_unique<HttpClient>(dispatcher_, settings_);
  }
  request.cookies = cookies_;
  current_ = client_->Send(
      std::move(request), [this, back](const HttpResponse& response) { Finished(response, back); });
}

void WebView::Finished(const HttpResponse& response, bool back) {
  // Reset before the events, so that IsLoading is false in a handler and a load started there
  // keeps its id.
  current_.reset();
  if (response.result == HttpResult::ConnectionError) {
    const int code = response.errorCode;
    const std::string message = response.error;
    OnPageError(code, message);
    return;
  }
  url_ = response.finalUrl;
  statusCode_ = response.statusCode;
  html_ = response.body;
  document_.reset();
  if (back && !history_.empty()) {
    history_.back() = url_;
  } else {
    history_.push_back(url_);
    if (history_.size() > kHistoryLimit) {
      history_.erase(history_.begin());
    }
  }
  // Copies: a handler may destroy the view.
  const int status = statusCode_;
  const std::string address = url_;
  OnPageFinished(status, address);
}

void WebView::Show(double nowSeconds, double durationSeconds, std::function<void()> done) {
  visible_ = true;
  StartFade(nowSeconds, 1.0, durationSeconds, std::move(done));
}

void WebView::Hide(double nowSeconds, double durationSeconds, std::function<void()> done) {
  StartFade(nowSeconds, 0.0, durationSeconds, std::move(done));
}

void WebView::StartFade(double nowSeconds, double target, double durationSeconds,
                        std::function<void()> done) {
  // Starts from the present alpha, so a Hide issued at 0.4 fades from 0.4 without a jump. The Tick
  // below completes a zero-length fade, `done` included, before Show or Hide returns.
  fade_ = Fade{true, alpha_, target, nowSeconds, durationSeconds, std::move(done)};
  Tick(nowSeconds);
}

void WebView::Tick(double nowSeconds) {
  if (!fade_.running) {
    return;
  }
  const double elapsed = nowSeconds - fade_.start;
  // With start 10, duration 2 and now 10.5, t is 0.25. Times before the start count as 0.
  const double t = fade_.duration <= 0 ? 1.0 : std::clamp(elapsed / fade_.duration, 0.0, 1.0);
  alpha_ = fade_.from + (fade_.to - fade_.from) * t;
  if (t < 1.0) {
    return;
  }
  fade_.running = false;
  if (fade_.to <= 0) {
    visible_ = false;
  }
  // Taken out of fade_ first, since `done` may start another fade or destroy the view; no member
  // is touched after the call.
  const std::function<void()> done = std::move(fade_.done);
  fade_.done = nullptr;
  if (done) {
    done();
  }
}

}  // namespace bloomlet::engine
