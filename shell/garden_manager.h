#pragma once

// The controller of the garden screen: login screen or garden, couple or
// secret garden, page 0 or 1 of the couple garden; the field objects of the
// page on screen; counters, bags, points; app focus. Main thread only: the
// garden protocol and the access clients reach it through the dispatcher.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/i_couple_point_view.h"
#include "access/i_login_restorer.h"
#include "access/i_menu_manager.h"
#include "base/event.h"
#include "economy/i_garden_page.h"
#include "economy/market_types.h"
#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/i_garden_view.h"
#include "field/request_throttle.h"
#include "garden_protocol/i_bag_counters.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_garden_screen.h"
#include "shell/digit_pool.h"
#include "shell/garden_mode.h"
#include "ui/i_garden_switch.h"

namespace bloomlet::engine {
class HttpClient;
class Image;
class Node;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::shell {

class GardenManager final : public engine::Singleton<GardenManager>,
                            public garden::IGardenScreen,
                            public access::ICouplePointView,
                            public access::ILoginRestorer,
                            public access::IMenuManager,
                            public field::IGardenView,
                            public garden::IGardenCounters,
                            public garden::IBagCounters,
                            public field::IRequestThrottle,
                            public field::ICouponCounts,
                            public economy::IGardenPage,
                            public ui::IGardenSwitch {
 public:
  static constexpr float kCoupleGardenCameraX = 0.0F;
  static constexpr float kSecretGardenCameraX = 10.3F;
  static constexpr double kLoadingSeconds = 1.5;
  static constexpr std::int64_t kRequestThrottleSeconds = 3;

  // Screen parts (each may be missing: logged at start, skipped after).
  engine::Ref<engine::Node> camera;
  engine::Ref<engine::Node> loginScreen;
  engine::Ref<engine::Node> gardenLoadingScreen;
  engine::Ref<engine::Node> secretGardenLoadingScreen;
  std::vector<engine::Ref<engine::Node>> gardenUI;
  engine::Ref<engine::Text> txtDenBag;
  engine::Ref<engine::Text> txtHeartBag;
  engine::Ref<engine::Text> txtItemBag;
  engine::Ref<engine::Text> txtHerbBag;
  engine::Ref<engine::Text> txtGardenPoint;
  engine::Ref<engine::Text> txtCouplePoint;
  engine::Ref<engine::Node> gardenRating;
  engine::Ref<engine::Node> coupleRating;
  engine::Ref<engine::Image> gardenRatingImage;
  engine::Ref<engine::Image> coupleRatingImage;
  DigitPool digits;
  engine::Ref<engine::Node> holderNutrient;
  std::vector<engine::Ref<engine::Node>> holderWater;
  std::vector<engine::Ref<engine::Node>> holderFertilizer;
  std::vector<engine::Ref<engine::Node>> holderRevival;
  std::vector<engine::Ref<engine::Node>> objRefresh;
  engine::Ref<engine::Node> btnCG;
  engine::Ref<engine::Node> btnSG;
  engine::Ref<engine::Node> cgInfo;
  engine::Ref<engine::Node> sgInfo;
  engine::Ref<engine::Node> cgCouponInfo;
  engine::Ref<engine::Node> sgCouponInfo;
  engine::Ref<engine::Text> txtGardenPage;
  engine::Ref<engine::Node> GardenPage;
  engine::Ref<engine::Node> btnPrevPage;
  engine::Ref<engine::Node> btnNextPage;
  engine::Ref<engine::Node> Page2Lock;
  engine::Ref<engine::Node> btnPage2Expand;
  engine::Ref<engine::Node> cgActionBar;
  engine::Ref<engine::Node> sgActionBar;
  // Shown on a secret tile when it opens: the open tile and its effect.
  engine::Prefab sgExpandTile;
  engine::Prefab sgExpandEffect;
  // The couple garden's field: the garden view (the camera's node) leaves it
  // out while the secret garden is on screen, as it lies within its sight.
  std::vector<engine::Ref<engine::Node>> coupleField;

  // Seconds between swaps of the points and the ratings.
  float period = 1.0F;

  GardenManager();
  ~GardenManager() override;

  GardenMode gardenMode() const override { return gardenMode_; }
  std::int32_t iGardenPage() const override { return iGardenPage_; }
  bool isGardenLoaded() const { return isGardenLoaded_; }
  bool isChangingGarden() const { return isChangingGarden_; }
  std::int32_t denCount() const override { return denCount_; }
  std::int32_t heartCount() const override { return heartCount_; }
  std::int32_t itemCount() const override { return itemCount_; }
  bool showRating() const { return showRating_; }
  std::int64_t unixNow() const override { return unixNow_; }
  void SetUnixNow(std::int64_t seconds) override { unixNow_ = seconds; }
  bool IsSecretGarden() const override { return gardenMode_ == GardenMode::SecretGarden; }

  // A garden window is open; the field ignores the pointer meanwhile.
  bool IsGardenUI() const override;
  bool IsGardenSamePage(std::int32_t page) const override { return page == iGardenPage_; }
  // The request throttle of coupons, collections and purchases: true (and the
  // time stamped) when 3 seconds have passed since the last stamp.
  bool TryStampRequest() override;

  // Each call of the protocol and the access clients, as "Name" or
  // "Name(arguments)".
  bloomlet::Event<const std::string&> OnCall;

  // garden::IGardenScreen
  void LoadGarden() override;
  void UpdateGardenRewardCount() override;
  void UpdateGardenPoint() override;
  void CheckPage2Garden() override;
  void LoadSecretGarden() override;
  void ReturnGarden() override;
  void UpdateSecretGardenRewardCount() override;
  void SecretGardenSwitchRefused() override;
  void SecretGardenExpansion(std::uint8_t xPos, std::uint8_t yPos) override;
  // access::ILoginRestorer
  void RestoreLogin() override;
  // access::ICouplePointView
  void UpdateCouplePoint() override;
  void LoadCoupleLevelSprite() override;
  // access::IMenuManager
  void CloseMenu() override;

  void UnlockPage2Garden() override;
  // garden::IBagCounters
  void AmendDenBagCount(int value, int page) override;
  void AmendHeartBagCount(int value, int page) override;
  void AmendItemBagCount(int value, int page) override;
  // garden::IGardenCounters
  void UpdateWaterCount() override;
  void UpdateFertilizerCount() override;
  void UpdateNutrientCount() override;
  void UpdateRevivalCount() override;

  // Screen buttons.
  void LoadGardenPage(int page);
  void EnterSecretGarden();
  void EnterCoupleGarden() override;
  void PurchaseGardenPage2();
  // The market of the garden on screen, in shop or own items mode, on its
  // Seed tab.
  void ShowShop();
  void ShowMyItems();
  void ShowMaintenance();
  void ShowVIPExpiry();
  void CloseAllGardenUI(bool logout);

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void Trace(const std::string& call);
  void LogMissingParts() const;
  void ResetGarden();
  void RestoreGarden();
  void MinimizeApp();
  void DisconnectGardenServer();
  void ToggleUIGardenChanges();
  void ShowGardenLoadingScreen();
  void RemoveGardenLoading();
  void ScheduleLoadingHide();
  void LoadPageObjects();
  void ShowCounts();
  void SetPageText();
  void WriteBag(engine::Ref<engine::Text>& text, std::int32_t count);
  void MoveCamera(float x);
  // Sets the mode and turns the garden view to that garden.
  void ShowGardenOf(GardenMode mode);
  void ResetAction(bool tellServer);
  // Sends the secret garden entry or exit; false when it did not go out.
  bool SendGardenSwitch(bool enter);
  void OpenMarket(economy::MarketShopItem mode);
  void VerifyVIP();
  void SendAnalytics();
  engine::HttpClient& Http();

  GardenMode gardenMode_ = GardenMode::Garden;
  std::int32_t iGardenPage_ = 0;
  bool isGardenLoaded_ = false;
  bool isChangingGarden_ = false;
  std::int32_t denCount_ = 0;
  std::int32_t heartCount_ = 0;
  std::int32_t itemCount_ = 0;
  std::int64_t unixNow_ = 0;
  double nextActionTime_ = 0;
  bool showRating_ = false;
  std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace bloomlet::shell
