#pragma once

#include <string>

#include "access/client_component.h"

namespace bloomlet::engine {
class InputField;
class Node;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::access {

// The VIP screen: the membership's expiry (or its absence) and the
// redemption of VIP codes. Main thread only.
class VIPManager : public ClientComponent<VIPManager> {
 public:
  // Scene references.
  engine::Node* vipObject = nullptr;
  engine::InputField* txtRedemptionCode = nullptr;
  engine::InputField* txtConfirmUsername = nullptr;
  engine::Text* txtVIPExpiry = nullptr;
  engine::Text* txtVIPUsername = nullptr;

  // The login id (with its five-character prefix) the panel is about.
  std::string szUserNameVIP;
  std::string szRedemptionCode;
  // The panel was opened for a redemption over the relay server.
  bool bVIPMode = false;

  void ShowVIP(bool isShow);
  // The redeem button.
  void SubmitRedemption();
  void ReceiveNoVIPData(const std::string& username);
  // The VIP menu entry.
  void LoadVIPData();
  // Does nothing.
  void SendVIPRedemption() {}

  void Start() override;

  // `loginId` without its five-character kind prefix; empty when shorter.
  static std::string UserNameOf(const std::string& loginId);
  // Upper case, without spaces.
  static std::string NormalizeRedemptionCode(const std::string& code);
  // "dd MMM yyyy - HH:mm:ss" in local time, English month names.
  static std::string FormatExpiry(double unixSeconds);
};

}  // namespace bloomlet::access
