/*
 * Takes a web login from the button press to the second-PIN panel. WebLogin either reuses a stored
 * user name and session key or opens the login page. Finished pages arrive at OnPageFinished,
 * which waits for the end page and gives its HTML to ReadLoginResult, where the text is stripped,
 * decrypted and parsed. A session key gained either way goes to PinManager::LoadSecondPin.
 */
#include "access/login_web_manager.h"

#include "access/build_settings.h"
#include "access/pin_manager.h"
#include "access/web_records.h"
#include "engine/clock.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "net/helper.h"
#include "net/secure_encryption.h"

namespace bloomlet::access {
namespace {

// Used both for a page that reports an error and for one that finishes with a status other than
// 200.
constexpr const char* kPageFailedMessage =
    "Please check internet connection or contact Administrator if issue persists.";

}  // namespace

LoginWebManager::LoginWebManager() = default;
LoginWebManager::~LoginWebManager() = default;

void LoginWebManager::OnDestroyed() {
  // The page handlers capture this, so the holder is reset while the component still exists.
  webView_.Reset();
}

void LoginWebManager::Update() {
  webView_.Tick(scene().clock().time());
}

void LoginWebManager::WebLogin() {
  engine::StoredSettings& settings = scene().settings();
  const std::string username = settings.GetString("username");
  const std::string sessionKey = settings.GetString("session_key");
  // Both values are needed: a name without a key, or the reverse, leads to the login page, and the
  // leftover is deleted. On the quick path LoadSecondPin deletes the pair, and PinManager saves it
  // again only after the account data is accepted.
  if (!username.empty() && !sessionKey.empty()) {
    ShowMessage("Retrieved previous login details [" + username +
                    "].\nProceeding to quick login.\nYou can disable this feature in Garden "
                    "Settings.",
                true);
    if (auto* pin = PinManager::Instance(scene())) {
      pin->LoadSecondPin(sessionKey);
    }
    return;
  }
  engine::WebView& view = webView_.Open(dispatcher(), BuildSettings::HttpSettingsOf(scene()));
  settings.DeleteKey("username");
  settings.DeleteKey("session_key");
  view.ClearCookies();
  view.SetFullScreen(true);
  view.ClearCache();
  view.SetShowSpinnerWhileLoading(true);
  view.SetBackButtonEnabled(true);
  // Clearing first keeps one handler per event, so a view that already had handlers would not
  // report a page twice.
  view.OnPageFinished.Clear();
  view.OnPageError.Clear();
  // A page that never arrives ends the login like a failed one, instead of
  // leaving the user in front of an empty view.
  view.OnPageError.Add([this](int code, const std::string& message) {
    Log::Warning("[Login Web] Login page error " + std::to_string(code) + ": " + message);
    ShowMessage(kPageFailedMessage, true);
    RemoveWebView();
  });
  view.Load(BuildSettings::Of(scene()).PublisherApiPage("envstart.php?appver=1002"));
  view.Show(scene().clock().time(), WebViewHolder::kFadeSeconds);
  view.OnPageFinished.Add(
      [this](int status, const std::string& url) { OnPageFinished(status, url); });
}

void LoginWebManager::OnPageFinished(int status, const std::string& url) {
  if (status != 200) {
    ShowMessage(kPageFailedMessage, true);
    RemoveWebView();
    return;
  }
  const std::string endPage = BuildSettings::Of(scene()).PublisherApiPage("request.php?action=0");
  // Matches by substring, so further parameters after action=0 still count. Other pages that load
  // with status 200 leave the view open.
  if (url.find(endPage) == std::string::npos) {
    return;
  }
  // The HTML is read before the view is closed, and the page then closes whatever the result was.
  ReadLoginResult(webView_.view()->html());
  RemoveWebView();
}

void LoginWebManager::ReadLoginResult(const std::string& html) {
  if (html.empty()) {
    ShowMessage("Unknown Error. Please contact Administrator.", true);
    return;
  }
  std::string sealed = net::Helper::StripHTML(html);
  // Backslashes have to go before decryption: a\/b becomes a/b.
  std::erase(sealed, '\\');
  const std::string text = net::SecureEncryption::DecryptPacket(sealed);
  if (text == net::SecureEncryption::ErrorHandler) {
    ShowMessage("Login Exception Error. Secure Failure.", true);
    // The page may still carry a session key: its size only.
    Log::Error("[Login Web] Unreadable login result (" + std::to_string(sealed.size()) +
               " characters)");
    return;
  }
  std::string error;
  const auto login = LoginInfo::CreateFromJSON(text, &error);
  if (!login) {
    ShowMessage("Login Exception Error. " + error, true);
    return;
  }
  // Codes are compared as text, and only "0" goes on to the PIN panel.
  if (login->error_code == "0") {
    if (auto* pin = PinManager::Instance(scene())) {
      pin->LoadSecondPin(login->session_key);
    }
  } else if (login->error_code == "8") {
    ShowMessage("Server Maintenance. " + login->message, true);
  } else {
    ShowMessage("Login Error. Please contact Administrator.\nError Code: " + login->error_code +
                    "\nMessage: " + login->message,
                true);
  }
}

void LoginWebManager::RemoveWebView() {
  webView_.Close(scene().clock().time());
}

}  // namespace bloomlet::access
