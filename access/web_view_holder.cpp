/*
 * Keeps at most one login page open and moves closed ones to a list where they go on ticking until
 * invisible, so a new page can open while the previous one still fades.
 */
#include "access/web_view_holder.h"

#include <utility>

#include "engine/web_view.h"

namespace bloomlet::access {

WebViewHolder::WebViewHolder() = default;
WebViewHolder::~WebViewHolder() = default;

engine::WebView& WebViewHolder::Open(IDispatcher& dispatcher,
                                     const engine::HttpClientSettings& settings) {
  if (!view_) {
    view_ = std::make_unique<engine::WebView>(dispatcher, settings);
  }
  return *view_;
}

void WebViewHolder::Close(double nowSeconds) {
  if (!view_) {
    return;
  }
  view_->ClearCache();
  // The handlers go before Stop, so that nothing it raises can reach them.
  view_->OnPageError.Clear();
  view_->OnPageFinished.Clear();
  view_->Stop();
  view_->Hide(nowSeconds, kFadeSeconds);
  closing_.push_back(std::move(view_));
}

void WebViewHolder::Tick(double nowSeconds) {
  if (view_) {
    view_->Tick(nowSeconds);
  }
  for (const auto& view : closing_) {
    view->Tick(nowSeconds);
  }
  std::erase_if(closing_, [](const auto& view) { return !view->visible(); });
}

void WebViewHolder::Reset() {
  view_.reset();
  closing_.clear();
}

}  // namespace bloomlet::access
