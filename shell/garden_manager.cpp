#include "shell/garden_manager.h"

#include <algorithm>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/login_server_manager.h"
#include "access/relay_web_manager.h"
#include "base/log.h"
#include "data/components/item_data.h"
#include "economy/market_manager.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/format.h"
#include "engine/http_client.h"
#include "engine/http_url.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"
#include "garden_protocol/i_item_collection.h"
#include "garden_protocol/i_reward_display.h"
#include "garden_protocol/i_secret_auto_mix.h"
#include "garden_protocol/i_secret_item_collection.h"
#include "garden_protocol/i_secret_mix_screen.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "net/secure_encryption.h"
#include "shell/garden_field.h"
#include "shell/menu_manager.h"
#include "shell/rating_sprites.h"
#include "shell/screen_message.h"
#include "ui/help_manager.h"
#include "ui/settings_manager.h"

namespace bloomlet::shell {
namespace {

constexpr const char* kTag = "[Garden Manager] ";
constexpr const char* kLoadingHide = "RemoveGardenLoading";
constexpr std::uint32_t kRevivalItemSN = 15;
constexpr std::uint8_t kExpandLevelForPage2 = 3;

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) {
    node->SetActive(active);
  }
}

std::string Quantity(std::int32_t count) {
  return "x" + std::to_string(count);
}

}  // namespace

GardenManager::GardenManager() = default;
GardenManager::~GardenManager() = default;

void GardenManager::OnAwake() {
  scene().Provide<garden::IGardenScreen>(this);
  scene().Provide<access::ICouplePointView>(this);
  scene().Provide<access::ILoginRestorer>(this);
  scene().Provide<access::IMenuManager>(this);
  scene().Provide<field::IGardenView>(this);
  scene().Provide<garden::IGardenCounters>(this);
  scene().Provide<garden::IBagCounters>(this);
  scene().Provide<field::IRequestThrottle>(this);
  scene().Provide<field::ICouponCounts>(this);
  scene().Provide<ui::IGardenSwitch>(this);
  scene().Provide<economy::IGardenPage>(this);
}

void GardenManager::OnDestroyed() {
  scene().Withdraw<garden::IGardenScreen>(this);
  scene().Withdraw<access::ICouplePointView>(this);
  scene().Withdraw<access::ILoginRestorer>(this);
  scene().Withdraw<access::IMenuManager>(this);
  scene().Withdraw<field::IGardenView>(this);
  scene().Withdraw<garden::IGardenCounters>(this);
  scene().Withdraw<garden::IBagCounters>(this);
  scene().Withdraw<field::IRequestThrottle>(this);
  scene().Withdraw<field::ICouponCounts>(this);
  scene().Withdraw<ui::IGardenSwitch>(this);
  scene().Withdraw<economy::IGardenPage>(this);
  http_.reset();
}

void GardenManager::Trace(const std::string& call) {
  OnCall(call);
}

void GardenManager::Start() {
  LogMissingParts();
  engine::Application& app = scene().application();
  app.SetTargetFrameRate(60);
  app.SetKeepScreenOn(true);
  for (const engine::Ref<engine::Node>& object : objRefresh) {
    if (object) {
      object->SetActive(true);
      object->SetActive(false);
    }
  }
  unixNow_ = scene().clock().UnixSeconds();
}

void GardenManager::LogMissingParts() const {
  const auto missing = [](const char* name) {
    Log::Warning(std::string(kTag) + name + " is not setup!");
  };
  const auto check = [&](bool present, const char* name) {
    if (!present) {
      missing(name);
    }
  };
  const auto anyOf = [](const std::vector<engine::Ref<engine::Node>>& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& n) { return bool(n); });
  };
  check(bool(camera), "Camera");
  check(bool(loginScreen), "Login Screen");
  check(bool(gardenLoadingScreen), "Garden Loading Screen");
  check(bool(secretGardenLoadingScreen), "Secret Garden Loading Screen");
  check(!gardenUI.empty(), "Garden UI");
  check(bool(txtDenBag), "Den Bag Text");
  check(bool(txtHeartBag), "Heart Bag Text");
  check(bool(txtItemBag), "Item Bag Text");
  check(bool(txtHerbBag), "Herb Bag Text");
  check(bool(txtGardenPoint), "Garden Point Text");
  check(bool(txtCouplePoint), "Couple Point Text");
  check(bool(gardenRating), "Garden Rating");
  check(bool(coupleRating), "Couple Rating");
  check(bool(digits.itemNumber), "Item Number");
  check(bool(digits.holderPool), "Holder Pool");
  check(bool(holderNutrient), "Nutrient Number Holder");
  check(anyOf(holderWater), "Water Number Holder");
  check(anyOf(holderFertilizer), "Fertilizer Number Holder");
  check(anyOf(holderRevival), "Revival Number Holder");
  check(bool(btnCG), "Couple Garden Button");
  check(bool(btnSG), "Secret Garden Button");
  check(bool(cgInfo), "Couple Garden Info");
  check(bool(sgInfo), "Secret Garden Info");
  check(bool(cgCouponInfo), "Couple Garden Coupon Info");
  check(bool(sgCouponInfo), "Secret Garden Coupon Info");
  check(bool(txtGardenPage), "Garden Page Text");
  check(bool(GardenPage), "Garden Page");
  check(bool(btnPrevPage), "Garden Page (Previous)");
  check(bool(btnNextPage), "Garden Page (Next)");
  check(bool(Page2Lock), "Garden Page 2 (Lock)");
  check(bool(btnPage2Expand), "Garden Page 2 (Expand)");
  check(bool(cgActionBar), "Couple Garden Action Bar");
  check(bool(sgActionBar), "Secret Garden Action Bar");
}

bool GardenManager::IsGardenUI() const {
  return std::any_of(gardenUI.begin(), gardenUI.end(),
                     [](const engine::Ref<engine::Node>& ui) { return ui && ui->activeSelf(); });
}

bool GardenManager::TryStampRequest() {
  const std::int64_t now = scene().clock().UnixSeconds();
  if (now - kRequestThrottleSeconds < unixNow_) {
    return false;
  }
  unixNow_ = now;
  return true;
}

void GardenManager::Update() {
  const double now = scene().clock().time();
  if (now <= nextActionTime_) {
    return;
  }
  nextActionTime_ = now + period;
  showRating_ = !showRating_;
  if (txtGardenPoint) {
    txtGardenPoint->node().SetActive(!showRating_);
  }
  if (txtCouplePoint) {
    txtCouplePoint->node().SetActive(!showRating_);
  }
  SetActive(gardenRating, showRating_);
  SetActive(coupleRating, showRating_);
}

// ---- garden load and the way back to login

void GardenManager::LoadGarden() {
  Trace("LoadGarden");
  VerifyVIP();
  ResetGarden();
  LoadCoupleLevelSprite();
  SendAnalytics();
  SetActive(loginScreen, false);
  if (auto* login = access::LoginServerManager::Instance(scene())) {
    login->DisconnectFromLoginServer();
  }
  if (gardenMode_ == GardenMode::SecretGarden) {
    isGardenLoaded_ = true;
    EnterSecretGarden();
    return;
  }
  // Hidden by the secret garden, which a logout may have left on screen.
  SetActive(GardenPage, true);
  ToggleUIGardenChanges();
  ShowGardenLoadingScreen();
  LoadPageObjects();
  ShowCounts();
  CloseScreenMessage(scene());
  ScheduleLoadingHide();
  isGardenLoaded_ = true;
}

void GardenManager::RestoreLogin() {
  Trace("RestoreLogin");
  isGardenLoaded_ = false;
  SetActive(loginScreen, true);
  ShowGardenOf(GardenMode::Garden);
  if (btnPrevPage) {
    btnPrevPage->SetActive(false);
  }
  if (btnNextPage) {
    btnNextPage->SetActive(true);
  }
  iGardenPage_ = 0;
  SetPageText();
  SetActive(Page2Lock, false);
  SetActive(btnPage2Expand, false);
  CloseAllGardenUI(false);
}

void GardenManager::ResetGarden() {
  if (IGardenField* field = scene().Find<IGardenField>()) {
    field->ResetGrid();
  }
  isChangingGarden_ = false;
}

void GardenManager::RestoreGarden() {
  ResetGarden();
  ShowGardenOf(GardenMode::Garden);
  SetActive(GardenPage, true);
}

void GardenManager::VerifyVIP() {
  std::string loginId;
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    loginId = profile->userInfo.szLoginID;
  }
  if (auto* relay = access::RelayWebManager::Instance(scene())) {
    relay->RelayVerifyVIP(loginId);
  } else {
    Log::Warning(std::string(kTag) + "No relay web service; VIP membership not checked");
  }
}

engine::HttpClient& GardenManager::Http() {
  if (!http_) {
    http_ = std::make_unique<engine::HttpClient>(dispatcher(),
                                                 access::BuildSettings::HttpSettingsOf(scene()));
  }
  return *http_;
}

void GardenManager::SendAnalytics() {
  std::string userSN;
  std::string userName;
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    userSN = std::to_string(profile->userInfo.dwUserSN);
    userName = profile->userInfo.szUserName;
  }
  const std::string url = access::BuildSettings::Of(scene()).GardenWebPage(
      "analytics.php?data1=" + engine::UrlEncode(net::SecureEncryption::EncryptPacket(userSN)) +
      "&data2=" + engine::UrlEncode(net::SecureEncryption::EncryptPacket(userName)));
  Http().Get(url, [](const engine::HttpResponse& response) {
    if (!response.ok()) {
      Log::Warning("Web Error. " + response.error);
    }
  });
}

// ---- app focus

void GardenManager::OnApplicationFocus(bool hasFocus) {
  if (!scene().application().isMobile() || !isGardenLoaded_) {
    return;
  }
  if (!hasFocus) {
    MinimizeApp();
    return;
  }
  Trace("FocusRegained");
  CloseAllGardenUI(false);
  RestoreGarden();
  ShowGardenLoadingScreen();
  if (auto* garden = garden::GardenServerManager::Instance(scene())) {
    garden->ConnectToGardenServer();
  }
}

void GardenManager::MinimizeApp() {
  Trace("MinimizeApp");
  CancelInvoke();
  ResetAction(false);
  DisconnectGardenServer();
}

// ---- switching gardens

void GardenManager::EnterSecretGarden() {
  if (isChangingGarden_) {
    return;
  }
  isChangingGarden_ = true;
  CloseMenu();
  ResetAction(true);
  SetActive(btnPage2Expand, false);
  if (!SendGardenSwitch(true)) {
    SecretGardenSwitchRefused();
  }
}

void GardenManager::LoadSecretGarden() {
  Trace("LoadSecretGarden");
  if (ISecretField* secret = scene().Find<ISecretField>()) {
    secret->ResetSecretField();
  }
  isChangingGarden_ = false;
  ShowGardenOf(GardenMode::SecretGarden);
  SetActive(GardenPage, false);
  ToggleUIGardenChanges();
  if (ISecretField* secret = scene().Find<ISecretField>()) {
    secret->LoadSecretField();
  }
  scene().Use<garden::ISecretMixScreen>([](garden::ISecretMixScreen& mix) { mix.SecretMixDone(); });
  CloseScreenMessage(scene());
  ShowGardenLoadingScreen();
  ScheduleLoadingHide();
}

void GardenManager::EnterCoupleGarden() {
  if (isChangingGarden_) {
    return;
  }
  isChangingGarden_ = true;
  CloseMenu();
  ResetAction(true);
  if (!SendGardenSwitch(false)) {
    SecretGardenSwitchRefused();
  }
}

void GardenManager::SecretGardenExpansion(std::uint8_t xPos, std::uint8_t yPos) {
  ISecretField* secret = scene().Find<ISecretField>();
  engine::Node* tile = secret != nullptr ? secret->SecretTile(xPos, yPos + 1) : nullptr;
  if (tile == nullptr) {
    return;
  }
  engine::Node& tileNode = *tile;
  if (sgExpandTile) {
    sgExpandTile.Instantiate(tileNode).SetLocalPosition({0, 0, 0});
  }
  if (sgExpandEffect) {
    sgExpandEffect.Instantiate(tileNode).SetLocalPosition({0.23F, 0.27F, 0});
  }
}

bool GardenManager::SendGardenSwitch(bool enter) {
  garden::IGardenRequests* requests = scene().Find<garden::IGardenRequests>();
  const bool sent = requests != nullptr && (enter ? requests->SendRequestSecretGardenEnter()
                                                  : requests->SendExitSecretGarden());
  if (!sent) {
    Log::Warning(std::string(kTag) + (enter ? "Secret garden entry" : "Secret garden exit") +
                 " not sent");
  }
  return sent;
}

void GardenManager::SecretGardenSwitchRefused() {
  Trace("SecretGardenSwitchRefused");
  isChangingGarden_ = false;
  if (gardenMode_ == GardenMode::Garden) {
    CheckPage2Garden();
  }
}

void GardenManager::ReturnGarden() {
  Trace("ReturnGarden");
  ResetGarden();
  if (ISecretField* secret = scene().Find<ISecretField>()) {
    secret->ResetSecretField();
  }
  ShowGardenOf(GardenMode::Garden);
  SetActive(GardenPage, true);
  ToggleUIGardenChanges();
  CheckPage2Garden();
  LoadPageObjects();
  ShowCounts();
  ShowGardenLoadingScreen();
  ScheduleLoadingHide();
}

void GardenManager::ToggleUIGardenChanges() {
  const bool couple = gardenMode_ == GardenMode::Garden;
  SetActive(cgActionBar, couple);
  SetActive(btnSG, couple);
  SetActive(cgCouponInfo, couple);
  SetActive(cgInfo, couple);
  SetActive(sgActionBar, !couple);
  SetActive(btnCG, !couple);
  SetActive(sgCouponInfo, !couple);
  SetActive(sgInfo, !couple);
}

void GardenManager::ShowGardenLoadingScreen() {
  CancelInvoke(kLoadingHide);
  const bool couple = gardenMode_ == GardenMode::Garden;
  SetActive(gardenLoadingScreen, couple);
  SetActive(secretGardenLoadingScreen, !couple);
}

void GardenManager::RemoveGardenLoading() {
  SetActive(gardenLoadingScreen, false);
  SetActive(secretGardenLoadingScreen, false);
}

void GardenManager::ScheduleLoadingHide() {
  CancelInvoke(kLoadingHide);
  Invoke(
      kLoadingHide, [this] { RemoveGardenLoading(); }, kLoadingSeconds);
}

void GardenManager::ShowGardenOf(GardenMode mode) {
  gardenMode_ = mode;
  const bool secret = mode == GardenMode::SecretGarden;
  MoveCamera(secret ? kSecretGardenCameraX : kCoupleGardenCameraX);
  auto* view = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  if (view == nullptr) {
    return;
  }
  for (const engine::Ref<engine::Node>& part : coupleField) {
    if (part) {
      view->SetHidden(*part, secret);
    }
  }
}

void GardenManager::MoveCamera(float x) {
  if (camera) {
    engine::Vec3 position = camera->localPosition();
    position.x = x;
    camera->SetLocalPosition(position);
  }
}

// ---- pages

void GardenManager::LoadGardenPage(int page) {
  if (page < 0 || page > 1) {
    Log::Warning(std::string(kTag) + "No garden page " + std::to_string(page));
    return;
  }
  ResetAction(true);
  iGardenPage_ = page;
  CheckPage2Garden();
  ResetGarden();
  LoadPageObjects();
  SetPageText();
  if (btnPrevPage) {
    btnPrevPage->SetActive(page > 0);
  }
  if (btnNextPage) {
    btnNextPage->SetActive(page < 1);
  }
  UpdateGardenRewardCount();
}

void GardenManager::LoadPageObjects() {
  if (IGardenField* field = scene().Find<IGardenField>()) {
    field->LoadPage(iGardenPage_);
  }
}

void GardenManager::SetPageText() {
  if (txtGardenPage) {
    txtGardenPage->SetText("Garden Page " + std::to_string(iGardenPage_ + 1));
  }
}

void GardenManager::CheckPage2Garden() {
  Trace("CheckPage2Garden");
  const auto* garden = garden::GardenServerManager::Instance(scene());
  const bool bought = garden != nullptr && garden->gardenInfo.bySecondPage != 0;
  const bool locked = !bought && iGardenPage_ == 1;
  SetActive(Page2Lock, locked);
  SetActive(btnPage2Expand, locked);
}

void GardenManager::UnlockPage2Garden() {
  Trace("UnlockPage2Garden");
  if (iGardenPage_ == 1) {
    SetActive(Page2Lock, false);
    SetActive(btnPage2Expand, false);
  }
}

void GardenManager::PurchaseGardenPage2() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || garden->gardenInfo.byExpandLevel != kExpandLevelForPage2) {
    ShowScreenMessage(scene(),
                      "Unlocking Garden Page 2 is only available after 3rd extension of Couple "
                      "Garden.",
                      true);
    return;
  }
  auto* market = economy::CoupleMarketManager::Instance(scene());
  if (market == nullptr) {
    Log::Warning(std::string(kTag) + "Couple Market is not setup!");
    return;
  }
  market->SetShopMode();
  market->ShowMarket(true);
  market->SetTab(economy::MarketTab::Item);
  const auto* items = data::ItemData::Instance(scene());
  const data::ItemCSVData* page2 =
      items != nullptr ? items->GetItemCSVData(static_cast<int>(garden::goods::SECOND_PAGE))
                       : nullptr;
  auto picture = page2 != nullptr
                     ? scene().resources().LoadSprite("Sprites/Items/" + page2->fileName)
                     : nullptr;
  if (picture == nullptr) {
    ShowErrorScreenMessage(scene(), "Error Loading Garden Page 2 Purchase.", true);
    return;
  }
  market->LoadPurchaseItem(garden::goods::SECOND_PAGE, static_cast<std::uint32_t>(page2->cash),
                           page2->name, page2->fileName, page2->logo, std::move(picture),
                           page2->salesType, economy::ItemType::Item);
}

void GardenManager::ShowShop() {
  OpenMarket(economy::MarketShopItem::Shop);
}

void GardenManager::ShowMyItems() {
  OpenMarket(economy::MarketShopItem::Item);
}

void GardenManager::OpenMarket(economy::MarketShopItem mode) {
  economy::MarketManager* market = economy::CurrentMarket(scene());
  if (market == nullptr) {
    Log::Warning(std::string(kTag) + "Market is not setup!");
    return;
  }
  market->marketShopItem = mode;
  market->ShowMarket(true);
  market->SetDefaultTab();
}

// ---- counters, bags and points

void GardenManager::ShowCounts() {
  UpdateWaterCount();
  UpdateFertilizerCount();
  UpdateNutrientCount();
  UpdateRevivalCount();
  UpdateGardenPoint();
  UpdateCouplePoint();
}

void GardenManager::UpdateWaterCount() {
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    digits.Show(holderWater, std::to_string(garden->gardenInfo.dwWaterCount));
  }
}

void GardenManager::UpdateFertilizerCount() {
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    digits.Show(holderFertilizer, std::to_string(garden->gardenInfo.dwFertilizerCount));
  }
}

void GardenManager::UpdateNutrientCount() {
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    digits.Show({holderNutrient}, std::to_string(garden->gardenInfo.dwVitaminCount));
  }
}

void GardenManager::UpdateRevivalCount() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  std::uint32_t count = 0;
  for (const garden::GardenItemInfo& item : garden->myManagement) {
    if (item.dwItemSN == kRevivalItemSN) {
      count = item.dwItemCount;
      break;
    }
  }
  digits.Show(holderRevival, std::to_string(count));
}

void GardenManager::WriteBag(engine::Ref<engine::Text>& text, std::int32_t count) {
  if (text) {
    text->SetText(Quantity(count));
  }
}

void GardenManager::UpdateGardenRewardCount() {
  Trace("UpdateGardenRewardCount");
  denCount_ = 0;
  heartCount_ = 0;
  itemCount_ = 0;
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    for (const garden::GardenCouponInfo& coupon : garden->myCouponData) {
      if (coupon.dwGardenPage != static_cast<std::uint32_t>(iGardenPage_)) {
        continue;
      }
      switch (static_cast<garden::CouponType>(coupon.byCouponType)) {
        case garden::CouponType::Dens:
          ++denCount_;
          break;
        case garden::CouponType::Hearts:
          ++heartCount_;
          break;
        case garden::CouponType::GiftBox:
        case garden::CouponType::Seed:
          ++itemCount_;
          break;
      }
    }
  }
  WriteBag(txtDenBag, denCount_);
  WriteBag(txtHeartBag, heartCount_);
  WriteBag(txtItemBag, itemCount_);
}

void GardenManager::UpdateSecretGardenRewardCount() {
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    WriteBag(txtHerbBag, static_cast<std::int32_t>(garden->mySecretCouponData.size()));
  }
}

void GardenManager::AmendDenBagCount(int value, int page) {
  if (IsGardenSamePage(page)) {
    denCount_ += value;
  }
  WriteBag(txtDenBag, denCount_);
}

void GardenManager::AmendHeartBagCount(int value, int page) {
  if (IsGardenSamePage(page)) {
    heartCount_ += value;
  }
  WriteBag(txtHeartBag, heartCount_);
}

void GardenManager::AmendItemBagCount(int value, int page) {
  if (IsGardenSamePage(page)) {
    itemCount_ += value;
  }
  WriteBag(txtItemBag, itemCount_);
}

void GardenManager::UpdateGardenPoint() {
  Trace("UpdateGardenPoint");
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  const std::uint32_t points = garden->gardenInfo.dwGardenPoint;
  if (txtGardenPoint) {
    txtGardenPoint->SetText(engine::FormatGrouped(std::int64_t{points}));
  }
  const IRatingSprites* ratings = scene().Find<IRatingSprites>();
  if (gardenRatingImage && ratings != nullptr) {
    gardenRatingImage->SetSprite(ratings->GetGardenRatingSprite(points));
  }
}

void GardenManager::UpdateCouplePoint() {
  Trace("UpdateCouplePoint");
  if (!txtCouplePoint) {
    return;
  }
  std::uint32_t exp = 0;
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    exp = profile->userInfo.dwCoupleExp;
  }
  txtCouplePoint->SetText(engine::FormatGrouped(std::int64_t{exp}));
}

void GardenManager::LoadCoupleLevelSprite() {
  Trace("LoadCoupleLevelSprite");
  const IRatingSprites* ratings = scene().Find<IRatingSprites>();
  if (!coupleRatingImage || ratings == nullptr) {
    return;
  }
  std::uint8_t level = 0;
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    level = profile->userInfo.byUserCoupleLevel;
  }
  coupleRatingImage->SetSprite(ratings->GetCoupleRatingSprite(level));
}

// ---- menus, windows, notices

void GardenManager::CloseMenu() {
  Trace("CloseMenu");
  if (auto* menu = MenuManager::Instance(scene())) {
    menu->CloseMenu();
  }
}

void GardenManager::ResetAction(bool tellServer) {
  if (IGardenField* field = scene().Find<IGardenField>()) {
    field->ResetAction(tellServer);
  }
}

void GardenManager::DisconnectGardenServer() {
  Trace("DisconnectGardenServer");
  if (auto* garden = garden::GardenServerManager::Instance(scene())) {
    garden->DisconnectFromGardenServer();
  }
}

void GardenManager::CloseAllGardenUI(bool /*logout*/) {
  engine::Scene& s = scene();
  for (economy::MarketManager* market :
       {static_cast<economy::MarketManager*>(economy::CoupleMarketManager::Instance(s)),
        static_cast<economy::MarketManager*>(economy::SecretMarketManager::Instance(s))}) {
    if (market != nullptr && market->IsShowing()) {
      market->ShowMarket(false);
    }
  }
  s.Use<garden::IItemCollection>([](garden::IItemCollection& items) { items.CloseItemCollect(); });
  s.Use<garden::ISecretItemCollection>(
      [](garden::ISecretItemCollection& items) { items.CloseItemCollect(); });
  s.Use<garden::IRewardDisplay>([](garden::IRewardDisplay& rewards) { rewards.CancelReward(); });
  s.Use<garden::ISecretRewardDisplay>(
      [](garden::ISecretRewardDisplay& rewards) { rewards.CancelReward(); });
  s.Use<garden::ISecretMixScreen>([](garden::ISecretMixScreen& mix) { mix.CloseMixUI(); });
  s.Use<garden::ISecretAutoMix>([](garden::ISecretAutoMix& mix) { mix.CloseAutoMix(); });
  if (auto* help = ui::HelpManager::Instance(s)) {
    help->OpenHelp(false);
  }
  if (auto* settings = ui::SettingsManager::Instance(s)) {
    settings->CloseSettings();
  }
  for (const engine::Ref<engine::Node>& window : gardenUI) {
    SetActive(window, false);
  }
}

void GardenManager::ShowMaintenance() {
  CloseMenu();
  ShowScreenMessage(scene(), "This function is being disabled by the Administrator.", true);
}

void GardenManager::ShowVIPExpiry() {
  CloseMenu();
  double vipExp = 0;
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    vipExp = profile->userInfo.vipExp;
  }
  ShowScreenMessage(
      scene(),
      "Your VIP will expire on " +
          engine::FormatLocalTime(static_cast<std::int64_t>(vipExp), "MM/dd/yyyy HH:mm:ss") + ".",
      true);
}

}  // namespace bloomlet::shell
