#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/client_component.h"
#include "engine/prefab.h"

namespace bloomlet::engine {
class Button;
class HttpClient;
struct HttpResponse;
class Image;
class Node;
}  // namespace bloomlet::engine

namespace bloomlet::access {

// The second-PIN panel of the web login: a shuffled keypad of ten keys (nine
// in a grid, one below it), the PIN check and the account data fetch through
// the publisher's web API, then the garden connection. Main thread only.
class PinManager : public ClientComponent<PinManager> {
 public:
  static constexpr std::size_t kPinLength = 6;
  static constexpr std::size_t kKeyCount = 10;
  static constexpr std::size_t kTryPictures = 6;

  PinManager();
  ~PinManager() override;

  // Scene references.
  engine::Node* secondPin = nullptr;
  std::vector<engine::Node*> pinButtons;  // the keys 0 to 9, each with a PinButton
  engine::Button* btnConfirm = nullptr;
  engine::Button* btnClear = nullptr;
  engine::Node* pinGroup = nullptr;
  engine::Node* pinPool = nullptr;
  engine::Node* pinParent = nullptr;
  engine::Prefab imgPin;  // one dot per digit entered
  engine::Node* imgPinGroup = nullptr;
  std::vector<engine::Image*> imageTries;

  std::vector<engine::Node*> btnPool;
  std::int32_t pinTries = 0;
  std::string sessionKey;
  std::string pin;

  void LoadSecondPin(const std::string& key);
  void GenerateLayout();
  void RegisterSecondPin(int value);
  void ClearSecondPin();
  void SubmitSecondPin();
  void CancelSecondPin();

  // True while a PIN check or account fetch is on its way.
  bool isChecking() const { return checking_; }

  void Start() override;

 protected:
  void OnDestroyed() override;

 private:
  void OnPinReply(const engine::HttpResponse& response);
  void FetchAccountData();
  void OnAccountReply(const engine::HttpResponse& response);
  void LoadError(const std::string& code, const std::string& message);
  void WebError(const std::string& text);
  engine::HttpClient& Http();

  // Drops the check on its way, if any: its reply is not handled.
  void AbandonCheck();

  bool checking_ = false;
  std::uint64_t request_ = 0;
  std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace bloomlet::access
