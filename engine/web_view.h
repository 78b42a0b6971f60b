#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/html_document.h"
#include "engine/http_client.h"

namespace bloomlet::engine {

class HttpCookieJar;

// An in-app browser without drawing: it loads pages over HTTP(S), follows
// redirects, keeps its own cookies in memory, and lets a front end or a script
// read a page and fill in and submit its forms. Main thread only: the events
// and the show/hide completions run there. Destroying the view (also from one
// of its own event handlers) abandons the page being loaded.
class WebView {
 public:
  explicit WebView(IDispatcher& dispatcher, HttpClientSettings settings = {});
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Raised when a page arrived, whatever its status: status code, address
  // after redirects. The page's text and forms are in place by then.
  Event<int, const std::string&> OnPageFinished;
  // Raised when no page arrived (bad address, refused, certificate, timeout):
  // the libcurl code and a readable message. The previous page stays.
  Event<int, const std::string&> OnPageError;

  // Starts loading `url`; a load in progress is abandoned.
  void Load(std::string url);
  // Submits `form` of the current page the way a browser does: the action is
  // resolved against the page's address, the fields are encoded, and the
  // form's method is used. `submitter` names the button pressed, if any.
  void Submit(const HtmlForm& form, std::string_view submitter = {});
  // Abandons the load in progress; no event follows for it.
  void Stop();
  // Loads the page before the current one again; false when there is none.
  bool GoBack();
  bool CanGoBack() const { return history_.size() > 1; }
  bool IsLoading() const { return current_.has_value(); }

  // The current page.
  const std::string& url() const { return url_; }
  int statusCode() const { return statusCode_; }
  // The page's HTML text as the server sent it.
  const std::string& html() const { return html_; }
  const HtmlDocument& document() const;
  const std::vector<HtmlForm>& forms() const { return document().forms(); }
  const HtmlForm* FindForm(std::string_view idOrName) const;
  const std::string& visibleText() const { return document().visibleText(); }

  void ClearCookies();
  // Forgets kept connections, TLS sessions and name lookups; the next load
  // starts afresh. Cookies stay (see ClearCookies).
  void ClearCache();
  HttpCookieJar& cookies() const { return *cookies_; }

  // Fades in or out over `durationSeconds`, advanced by Tick with the current
  // time; `done` runs when it ends. A new Show or Hide replaces a running one
  // (whose `done` then never runs); zero or less is at once.
  void Show(double nowSeconds, double durationSeconds, std::function<void()> done = {});
  void Hide(double nowSeconds, double durationSeconds, std::function<void()> done = {});
  void Tick(double nowSeconds);
  // Shown from the start of Show to the end of Hide.
  bool visible() const { return visible_; }
  // 0 fully hidden, 1 fully shown.
  double alpha() const { return alpha_; }
  bool IsFading() const { return fade_.running; }

  // How a front end presents the view.
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  bool fullScreen() const { return fullScreen_; }
  void SetShowSpinnerWhileLoading(bool show) { showSpinnerWhileLoading_ = show; }
  bool spinnerVisible() const { return showSpinnerWhileLoading_ && visible_ && IsLoading(); }
  void SetBackButtonEnabled(bool enabled) { backButtonEnabled_ = enabled; }
  bool backButtonEnabled() const { return backButtonEnabled_; }

 private:
  struct Fade {
    bool running = false;
    double from = 0;
    double to = 0;
    double start = 0;
    double duration = 0;
    std::function<void()> done;
  };

  void Navigate(HttpRequest request, bool back);
  void Finished(const HttpResponse& response, bool back);
  void StartFade(double nowSeconds, double target, double durationSeconds,
                 std::function<void()> done);

  IDispatcher& dispatcher_;
  const HttpClientSettings settings_;
  const std::shared_ptr<HttpCookieJar> cookies_;
  bool cacheCleared_ = false;

  std::string url_;
  int statusCode_ = 0;
  std::string html_;
  mutable std::optional<HtmlDocument> document_;
  std::vector<std::string> history_;

  bool visible_ = false;
  double alpha_ = 0;
  Fade fade_;
  bool fullScreen_ = false;
  bool showSpinnerWhileLoading_ = false;
  bool backButtonEnabled_ = false;

  // Last, so that it goes first: no completion runs into a half-destroyed view.
  std::optional<HttpClient::RequestId> current_;
  std::unique_ptr<HttpClient> client_;
};

}  // namespace bloomlet::engine
