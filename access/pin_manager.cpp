#include "access/pin_manager.h"

#include <utility>

#include "access/account_data.h"
#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/i_garden_connector.h"
#include "access/web_records.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/http_client.h"
#include "engine/http_url.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/stored_settings.h"
#include "net/secure_encryption.h"

namespace bloomlet::access {
namespace {

constexpr float kDotScale = 1.27f;
constexpr engine::Vec3 kTenthKeyPosition{3.8f, -133.0f, 0.0f};
constexpr engine::Vec2 kTenthKeySize{50.0f, 50.0f};
constexpr const char* kUnreadable = "Error reading web data. Please try again!";

// Accepts null because a button may be left unset in the scene.
void SetInteractable(engine::Button* button, bool interactable) {
  if (button != nullptr) {
    button->SetInteractable(interactable);
  }
}

// What happens to the panel after the message: Close hides it and drops the session key, while
// Retry only empties the digits for another attempt.
enum class After { Close, Retry };

struct KnownError {
  const char* code;
  const char* text;
  After after;
};

// Codes of the PIN check and the account data, by their exact text.
constexpr KnownError kKnownErrors[] = {
    {"1", "Account suspended. Please contact Administrator for more information.", After::Close},
    {"2", "No couple detected. Bloomlet only works with accounts with married couples.",
     After::Close},
    {"3", "Please verify second password.", After::Retry},
    {"4", "Invalid request. Please try again.", After::Close},
    {"5", "Invalid Pin.", After::Retry},
    {"6", "Game Session Expired. Please login to Danzora on the PC to renew session and try again.",
     After::Close},
    {"7", "Session Expired. Please login again.", After::Close},
    {"9", "Pin not configured. Please create pin from Danzora Game before trying again.",
     After::Close},
    {"10", "Pin blocked. Please login from Danzora Game and verify second pin before trying again.",
     After::Close},
    {"11",
     "Game Session Expired. Please login to Danzora on the PC to renew session and try again.",
     After::Close},
    {"97", "[97] Pin Authentication Failed. Please try again or contact Administrator.",
     After::Close},
    {"98", "[98] Pin Authentication Failed. Please try again or contact Administrator.",
     After::Close},
    {"99", "[99] Pin Authentication Failed. Please try again or contact Administrator.",
     After::Close},
};

}  // namespace

PinManager::PinManager() = default;
PinManager::~PinManager() = default;

void PinManager::OnDestroyed() {
  // The reply handlers capture this, so the client is released while the component still exists.
  http_.reset();
}

engine::HttpClient& PinManager::Http() {
  if (!http_) {
    http_ =
        std::make_unique<engine::HttpClient>(dispatcher(), BuildSettings::HttpSettingsOf(scene()));
  }
  return *http_;
}

// Only logs what the scene left unset and stops nothing, so the methods below test the references
// they use again.
void PinManager::Start() {
  const auto check = [](bool present, const std::string& thing) {
    if (!present) {
      Log::Error("[Pin Manager] " + thing + " is not setup!");
    }
  };
  check(secondPin != nullptr, "Second Pin");
  check(pinButtons.size() == kKeyCount, "Pin Buttons");
  for (std::size_t i = 0; i < pinButtons.size(); ++i) {
    check(pinButtons[i] != nullptr, "Pin Button " + std::to_string(i));
  }
  check(btnConfirm != nullptr, "Confirm Button");
  check(btnClear != nullptr, "Clear Button");
  check(pinGroup != nullptr, "Pin Group");
  check(pinPool != nullptr, "Pin Pool");
  check(pinParent != nullptr, "Pin Parent");
  check(static_cast<bool>(imgPin), "Pin Image");
  check(imgPinGroup != nullptr, "Pin Image Group");
  check(imageTries.size() == kTryPictures, "Image Tries");
}

// Cancels the running request so that a late reply cannot act on a panel that was closed or
// reopened with another key. When idle it leaves the client alone.
void PinManager::AbandonCheck() {
  if (checking_ && http_) {
    http_->Cancel(request_);
  }
  checking_ = false;
}

// The stored pair is deleted at once and saved again in OnAccountReply, so a key that the server
// refuses is not offered for quick login again. A check still running for the old key is abandoned
// before the new key is stored.
void PinManager::LoadSecondPin(const std::string& key) {
  AbandonCheck();
  engine::StoredSettings& settings = scene().settings();
  settings.DeleteKey("username");
  settings.DeleteKey("session_key");
  sessionKey = key;
  if (secondPin != nullptr) {
    secondPin->SetActive(true);
    ClearSecondPin();
    GenerateLayout();
  }
}

// Deals the keys out afresh at each opening. They are gathered from both parents because an
// earlier shuffle may have left a different key in the single place under pinParent.
void PinManager::GenerateLayout() {
  btnPool.clear();
  if (pinGroup == nullptr || pinParent == nullptr) {
    Log::Error("[Pin Manager] Please check setup!");
    return;
  }
  const std::vector<engine::Node*> grid = pinGroup->children();
  btnPool.assign(grid.rbegin(), grid.rend());
  for (engine::Node* key : pinParent->children()) {
    btnPool.push_back(key);
  }

  engine::Random& random = scene().random();
  // Fisher-Yates shuffle from the back. With ten keys, the first round draws k from 0 to 9 and
  // swaps that key with slot 9, the next draws from 0 to 8, and the loop ends when one key is
  // left. This relies on Range leaving out its upper bound, since slot n lies outside the part
  // still to be shuffled.
  for (std::size_t n = btnPool.size(); n > 1;) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    --n;
    std::swap(btnPool[k], btnPool[n]);
  }

  for (std::size_t i = 0; i < btnPool.size(); ++i) {
    engine::Node& key = *btnPool[i];
    // The first kKeyCount - 1 keys fill the grid. The one after them gets its position and hit
    // area set here, because it may have come from the grid.
    if (i + 1 < kKeyCount) {
      key.SetParent(*pinGroup);
    } else {
      key.SetParent(*pinParent);
      key.SetLocalPosition(kTenthKeyPosition);
      if (auto* area = key.GetComponent<engine::BoxHitArea>()) {
        area->SetSize(kTenthKeySize);
      }
    }
    key.SetActive(true);
  }
}

// Presses beyond kPinLength are dropped. A value from 0 to 9 adds one character and one dot, so 4
// and then 0 give "40" and two dots.
void PinManager::RegisterSecondPin(int value) {
  if (pin.size() >= kPinLength) {
    return;
  }
  pin += std::to_string(value);
  SetInteractable(btnClear, !pin.empty());
  // Confirm unlocks only at full length; SubmitSecondPin sends pin as it stands.
  SetInteractable(btnConfirm, pin.size() >= kPinLength);
  if (imgPin && imgPinGroup != nullptr) {
    engine::Node& dot = imgPin.Instantiate(*imgPinGroup);
    dot.SetLocalScale({kDotScale, kDotScale, 1.0f});
    dot.SetActive(true);
  }
}

// Digits and dots are cleared together to keep the row of dots in step with pin.
void PinManager::ClearSecondPin() {
  pin.clear();
  SetInteractable(btnConfirm, false);
  SetInteractable(btnClear, false);
  if (imgPinGroup != nullptr) {
    for (engine::Node* dot : imgPinGroup->children()) {
      scene().Destroy(*dot);
    }
  }
}

// Forgets the key as well as hiding the panel, so a caller that still needs sessionKey must use it
// first. Typed digits remain until LoadSecondPin clears them.
void PinManager::CancelSecondPin() {
  AbandonCheck();
  sessionKey.clear();
  if (secondPin != nullptr) {
    secondPin->SetActive(false);
  }
}

void PinManager::SubmitSecondPin() {
  // A second press is ignored until the account data has been dealt with too, not just the PIN.
  if (checking_) {
    return;
  }
  checking_ = true;
  ShowMessage("Verifying Pin ...", false);
  // Key and PIN are escaped because a character such as & would otherwise split the query.
  const std::string url = BuildSettings::Of(scene()).PublisherApiPage(
      "request.php?appver=1002&action=1&sessionkey=" + engine::UrlEncode(sessionKey) +
      "&userpin=" + engine::UrlEncode(pin));
  request_ = Http().Get(url, [this](const engine::HttpResponse& r) { OnPinReply(r); });
}

// Leaves the panel, key and digits as they were, so the user can confirm again without retyping.
void PinManager::WebError(const std::string& text) {
  checking_ = false;
  ShowMessage("Web Error. " + text, true);
}

void PinManager::OnPinReply(const engine::HttpResponse& response) {
  if (!response.ok()) {
    Log::Error("[Pin Manager] PIN check: " + response.error);
    WebError(response.error);
    return;
  }
  const std::string text = net::SecureEncryption::DecryptPacket(response.body);
  if (text == net::SecureEncryption::ErrorHandler) {
    Log::Error("[Pin Manager] Unreadable PIN check reply: " + response.body);
    checking_ = false;
    ShowMessage(kUnreadable, true);
    return;
  }
  std::string error;
  const auto reply = PinInfo::CreateFromJSON(text, &error);
  if (!reply) {
    Log::Error("[Pin Manager] PIN check reply: " + error + ": " + text);
    WebError(error);
    return;
  }
  if (reply->error_code != "0") {
    // Cleared before LoadError, which may close the panel: AbandonCheck would otherwise cancel the
    // very request whose reply is being handled.
    checking_ = false;
    LoadError(reply->error_code, reply->message);
    return;
  }
  ShowMessage("Fetching Account Data ...", false);
  FetchAccountData();
}

// Replaces request_ and leaves checking_ set, so closing the panel cancels this request just as it
// would the PIN check.
void PinManager::FetchAccountData() {
  const std::string url = BuildSettings::Of(scene()).PublisherApiPage(
      "request.php?appver=1002&action=2&sessionkey=" + engine::UrlEncode(sessionKey));
  request_ = Http().Get(url, [this](const engine::HttpResponse& r) { OnAccountReply(r); });
}

void PinManager::OnAccountReply(const engine::HttpResponse& response) {
  // The account data carries the session key of the game servers: its
  // replies are logged by size only.
  if (!response.ok()) {
    Log::Error("[Pin Manager] Account data: " + response.error);
    WebError(response.error);
    return;
  }
  const std::string text = net::SecureEncryption::DecryptPacket(response.body);
  if (text == net::SecureEncryption::ErrorHandler) {
    Log::Error("[Pin Manager] Unreadable account data (" + std::to_string(response.body.size()) +
               " characters)");
    checking_ = false;
    ShowMessage(kUnreadable, true);
    return;
  }
  std::string error;
  const auto account = AccountInfo::CreateFromJSON(text, &error);
  if (!account) {
    Log::Error("[Pin Manager] Account data (" + std::to_string(text.size()) +
               " characters): " + error);
    WebError(error);
    return;
  }
  if (account->error_code != "0") {
    checking_ = false;
    LoadError(account->error_code, account->message);
    return;
  }
  DZServerInfo* info = DZServerInfo::Instance(scene());
  if (info == nullptr) {
    error = "Server Info is not setup!";
  }
  if (info == nullptr || !StoreAccountInfo(*account, *info, &error)) {
    Log::Error("[Pin Manager] Account data (" + std::to_string(text.size()) +
               " characters): " + error);
    WebError(error);
    return;
  }
  checking_ = false;
  engine::StoredSettings& settings = scene().settings();
  settings.SetString("session_key", sessionKey);
  settings.SetString("username", account->username);
  // The garden server client says that it connects.
  CancelSecondPin();
  if (auto* garden = scene().Find<IGardenConnector>()) {
    garden->ConnectToGardenServer();
  } else {
    Log::Error("[Pin Manager] Garden Server Manager is not setup!");
  }
}

void PinManager::LoadError(const std::string& code, const std::string& message) {
  // Codes 8 and 96 stand apart from the table because their texts are put together at run time.
  if (code == "8") {
    ShowMessage("Server Maintenance. " + message, true);
    CancelSecondPin();
    return;
  }
  if (code == "96") {
    ShowMessage("Your account does not have an existing VIP. Please purchase VIP from " +
                    BuildSettings::Of(scene()).vipPurchasePage + ".",
                true);
    CancelSecondPin();
    return;
  }
  // The match is on exact text: "5" empties the digits for another try, while "05" would match no
  // entry.
  for (const KnownError& known : kKnownErrors) {
    if (code == known.code) {
      ShowMessage(known.text, true);
      if (known.after == After::Close) {
        CancelSecondPin();
      } else {
        ClearSecondPin();
      }
      return;
    }
  }
  // An unlisted code leaves the panel open with its digits. Code 42 with the message Busy shows
  // "42 - Busy".
  ShowMessage(code + " - " + message, true);
}

}  // namespace bloomlet::access
