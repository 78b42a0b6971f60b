#pragma once

// A scene with the shipped catalogues, the garden records, the profile, the
// couple and secret markets (rows, tabs, notice, labels, check box) and
// their purchase panels, a recording of the requests and of the actions
// started; the first frame has run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "economy/couple_bank_book_manager.h"
#include "economy/i_garden_page.h"
#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "economy/purchase.h"
#include "engine/animation_set.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "support/recording_garden_requests.h"
#include "ui/i_market_actions.h"
#include "ui/i_secret_action_start.h"

namespace bloomlet::economy::testing {

class FakeGardenPage final : public IGardenPage {
 public:
  bool IsGardenSamePage(std::int32_t page) const override { return page == shown; }
  std::int32_t iGardenPage() const override { return shown; }
  bool IsSecretGarden() const override { return secret; }
  std::int64_t unixNow() const override { return stamp; }
  void SetUnixNow(std::int64_t seconds) override { stamp = seconds; }

  std::int32_t shown = 0;
  bool secret = false;
  std::int64_t stamp = 0;
};

class RecordingActions final : public ui::IMarketActions, public ui::ISecretActionStart {
 public:
  void SetPlantSeedId(std::uint32_t sn) override {
    calls.push_back("plantSeedId " + std::to_string(sn));
  }
  void SetAccessoryId(std::uint32_t sn) override {
    calls.push_back("accessoryId " + std::to_string(sn));
  }
  void SetBoosterId(std::uint32_t sn) override {
    calls.push_back("boosterId " + std::to_string(sn));
  }
  void StartMarketAction(State state, const std::string& text,
                         std::shared_ptr<const engine::AnimationSet>) override {
    calls.push_back("state " + std::to_string(static_cast<int>(state)) + " " + text);
  }
  bool CanAction() override { return canAction; }
  // The secret tools, with the name of the animation handed over.
  void StartSecretSow(std::uint32_t seedSN,
                      std::shared_ptr<const engine::AnimationSet> animation) override {
    calls.push_back("secret sow " + std::to_string(seedSN) + " " + Named(animation));
  }
  void StartSecretExpansion(std::shared_ptr<const engine::AnimationSet> animation) override {
    calls.push_back("secret expansion " + Named(animation));
  }

  std::vector<std::string> calls;
  bool canAction = true;

 private:
  static std::string Named(const std::shared_ptr<const engine::AnimationSet>& animation) {
    return animation ? animation->name : "(none)";
  }
};

class MarketTest : public ::testing::Test {
 protected:
  MarketTest();
  ~MarketTest() override;

  // The current market's rows as "name | cost text | badge".
  std::vector<std::string> RowTexts(MarketManager& market) const;
  std::vector<std::string> RowTexts() const { return RowTexts(*couple); }
  MarketItem* Row(MarketManager& market, std::uint32_t sn) const;
  MarketItem* Row(std::uint32_t sn) const { return Row(*couple, sn); }
  std::string Notice(const MarketManager& market) const;
  // Opens `market` on `tab` in `mode` and shows it.
  void Open(MarketManager& market, MarketShopItem mode, MarketTab tab);
  void Frame() { scene.Frame(0.05); }
  std::vector<std::string> Requests() const { return requests.calls(); }
  garden::UserGardenInfo& info() { return records->gardenInfo; }
  access::GameUserInfo& user() { return profile->userInfo; }

  FakeGardenPage page;
  RecordingActions actions;
  bloomlet::testing::RecordingGardenRequests requests;
  engine::Scene scene;
  garden::GardenServerManager* records = nullptr;
  access::DZServerInfo* profile = nullptr;
  CoupleBankBookManager* bank = nullptr;
  CoupleMarketManager* couple = nullptr;
  SecretMarketManager* secret = nullptr;
};

}  // namespace bloomlet::economy::testing
