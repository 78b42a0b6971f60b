#include "access/vip_manager.h"

#include <cstdio>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_menu_manager.h"
#include "access/relay_web_manager.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/text.h"
#include "net/helper.h"

namespace bloomlet::access {
namespace {

constexpr std::size_t kLoginIdPrefix = 5;

}  // namespace

std::string VIPManager::UserNameOf(const std::string& loginId) {
  return loginId.size() >= kLoginIdPrefix ? loginId.substr(kLoginIdPrefix) : std::string();
}

std::string VIPManager::NormalizeRedemptionCode(const std::string& code) {
  std::string normalized;
  normalized.reserve(code.size());
  for (const char c : code) {
    if (c == ' ') {
      continue;
    }
    normalized.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return normalized;
}

std::string VIPManager::FormatExpiry(double unixSeconds) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::tm local = net::Helper::UnixTimeStampToDateTime(unixSeconds);
  const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02d %s %04d - %02d:%02d:%02d", local.tm_mday, kMonths[month],
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void VIPManager::Start() {
  const auto check = [](bool present, const char* thing) {
    if (!present) {
      Log::Error(std::string("[VIP Manager] ") + thing + " is not setup!");
    }
  };
  check(vipObject != nullptr, "VIP Object");
  check(txtRedemptionCode != nullptr, "Redemption Code Input Field");
  check(txtConfirmUsername != nullptr, "Confirm Username Input Field");
  check(txtVIPExpiry != nullptr, "VIP Expiry Text");
  check(txtVIPUsername != nullptr, "VIP Username Text");
}

void VIPManager::ShowVIP(bool isShow) {
  if (vipObject != nullptr) {
    vipObject->SetActive(isShow);
    if (isShow) {
      scene().Use<IActionManager>([](IActionManager& actions) { actions.ResetActionState(); });
      return;
    }
  }
  if (txtRedemptionCode != nullptr) {
    txtRedemptionCode->SetText({});
  }
  if (txtConfirmUsername != nullptr) {
    txtConfirmUsername->SetText({});
  }
  bVIPMode = false;
}

void VIPManager::SubmitRedemption() {
  if (txtRedemptionCode == nullptr || txtConfirmUsername == nullptr ||
      txtRedemptionCode->text().empty()) {
    return;
  }
  if (txtConfirmUsername->text() != UserNameOf(szUserNameVIP)) {
    ShowErrorMessage(
        "There is a mismatch in your username. Please check the details again before redeeming "
        "Bloomlet VIP.",
        true);
    return;
  }
  szRedemptionCode = NormalizeRedemptionCode(txtRedemptionCode->text());
  if (auto* relay = RelayWebManager::Instance(scene())) {
    relay->RelayRedeemVIP(szUserNameVIP, szRedemptionCode);
  }
}

void VIPManager::ReceiveNoVIPData(const std::string& username) {
  ShowVIP(true);
  szUserNameVIP = username;
  if (txtVIPExpiry != nullptr) {
    txtVIPExpiry->SetText("No VIP Membership");
  }
  if (txtVIPUsername != nullptr) {
    txtVIPUsername->SetText(UserNameOf(username));
  }
}

void VIPManager::LoadVIPData() {
  scene().Use<IMenuManager>([](IMenuManager& menu) { menu.CloseMenu(); });
  ShowVIP(true);
  double expiry = 0;
  if (auto* info = DZServerInfo::Instance(scene())) {
    const auto lock = info->Lock();
    szUserNameVIP = info->userInfo.szLoginID;
    expiry = info->userInfo.vipExp;
  }
  if (txtVIPExpiry != nullptr) {
    txtVIPExpiry->SetText(FormatExpiry(expiry));
  }
  if (txtVIPUsername != nullptr) {
    txtVIPUsername->SetText(UserNameOf(szUserNameVIP));
  }
}

}  // namespace bloomlet::access
