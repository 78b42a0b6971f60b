#pragma once

#include <memory>
#include <vector>

namespace bloomlet {
class IDispatcher;
}

namespace bloomlet::engine {
class WebView;
struct HttpClientSettings;
}  // namespace bloomlet::engine

namespace bloomlet::access {

// The web view of a login page while it is open, and the closed ones kept
// until they have faded out. Main thread only.
class WebViewHolder {
 public:
  // How long a view takes to fade in or out.
  static constexpr double kFadeSeconds = 0.4;

  WebViewHolder();
  ~WebViewHolder();
  WebViewHolder(const WebViewHolder&) = delete;
  WebViewHolder& operator=(const WebViewHolder&) = delete;

  // The open view; made with `settings` when none is open.
  engine::WebView& Open(IDispatcher& dispatcher, const engine::HttpClientSettings& settings);
  // The open view, or null.
  engine::WebView* view() const { return view_.get(); }

  // Closes the open view, if any: clears its cache, drops its handlers, stops
  // its load and fades it out; it is kept until it has faded.
  void Close(double nowSeconds);
  // Advances the fades and lets go of the views that have faded out.
  void Tick(double nowSeconds);
  // Lets go of every view at once.
  void Reset();

 private:
  std::unique_ptr<engine::WebView> view_;
  std::vector<std::unique_ptr<engine::WebView>> closing_;
};

}  // namespace bloomlet::access
