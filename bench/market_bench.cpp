// The market's list against the row pool it stands on, in the same run:
// LoadShopTab of a seed tab of 1,000 goods (the shipped plant table scaled
// up) against taking 1,000 plain rows from the pool and putting them back;
// RefreshMarketPage of 200 My Items rows, against a frame of 1/60 s.

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "base/log.h"
#include "data/catalogues.h"
#include "data/components/plant_data.h"
#include "data/components/scene_resource_catalog.h"
#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"

namespace {

using namespace bloomlet;

constexpr int kGoods = 1000;
constexpr int kOwnGoods = 200;

engine::Text& AddText(engine::Node& parent, const std::string& name) {
  return parent.scene().CreateNode(name, &parent).AddComponent<engine::Text>();
}

// A row as the screen's: picture, name, cost, five badges, three buttons.
engine::Prefab RowTemplate() {
  return engine::Prefab("Row", [](engine::Node& row) {
    engine::Scene& scene = row.scene();
    row.AddComponent<engine::Button>();
    auto& item = row.AddComponent<economy::MarketItem>();
    item.imgItem = &scene.CreateNode("Image", &row).AddComponent<engine::Image>();
    item.txtName = &AddText(row, "Name");
    item.txtCost = &AddText(row, "Cost");
    for (auto& badge : item.badges) {
      badge = &scene.CreateNode("Badge", &row);
    }
    item.btnPurchase = &scene.CreateNode("Buy", &row).AddComponent<engine::Button>();
    item.btnUse = &scene.CreateNode("Use", &row).AddComponent<engine::Button>();
    item.btnUnuse = &scene.CreateNode("Unuse", &row).AddComponent<engine::Button>();
  });
}

class MarketScene {
 public:
  MarketScene() {
    Log::SetMinimumLevel(LogLevel::Error);
    const data::SceneResourceCatalog catalog(scene_.resources());
    const data::CatalogueSet set =
        data::LoadCatalogues(data::ShippedCataloguePaths(), catalog.Text(), &catalog);
    auto& plants = scene_.CreateNode("GameData").AddComponent<data::PlantData>();
    const data::PlantCSVData& sample = set.plants.plantCSVData.front();
    for (int i = 0; i < kGoods; ++i) {
      data::PlantCSVData plant = sample;
      plant.SN = 10000 + i;
      plant.name = "Seed " + std::to_string(i);
      plant.logo = i % 7 == 0 ? 1 : 0;
      plants.plantCSVData.push_back(plant);
    }
    engine::Node& gardenNode = scene_.CreateNode("Garden Server");
    gardenNode.AddComponent<access::DZServerInfo>();
    garden_ = &gardenNode.AddComponent<garden::GardenServerManager>();
    engine::Node& panel = scene_.CreateNode("Market");
    engine::Node& node = scene_.CreateNode("Market Manager", &panel);
    market_ = &node.AddComponent<economy::CoupleMarketManager>();
    engine::Node& scroll = scene_.CreateNode("Scroll", &node);
    market_->shopScroll = &scroll.AddComponent<engine::ScrollView>();
    market_->shopScroll->content = &scene_.CreateNode("Content", &scroll);
    market_->poolParent = &scene_.CreateNode("Pool", &node);
    market_->poolParent->SetActive(false);
    market_->rowTemplate = RowTemplate();
    scene_.Frame(1.0 / 60);  // every Start done; the records start empty
    for (int i = 0; i < kOwnGoods; ++i) {
      garden_->mySeed.push_back({static_cast<std::uint32_t>(10000 + i), 3});
    }
  }

  economy::MarketManager& market() { return *market_; }
  garden::GardenServerManager& garden() { return *garden_; }
  engine::Scene& scene() { return scene_; }

 private:
  engine::Scene scene_;
  garden::GardenServerManager* garden_ = nullptr;
  economy::CoupleMarketManager* market_ = nullptr;
};

void BM_LoadShopTab1000(benchmark::State& state) {
  MarketScene s;
  economy::MarketManager& market = s.market();
  market.SetShopMode();
  market.ShowMarket(true);  // the rows made once; later loads take them from the pool
  for (auto _ : state) {
    market.LoadShopTab();
    benchmark::DoNotOptimize(market.shopScroll->content->childCount());
  }
  state.counters["rows"] = static_cast<double>(market.Rows().size());
}
BENCHMARK(BM_LoadShopTab1000)->Unit(benchmark::kMicrosecond);

// The floor: 1,000 rows moved from the pool to the list and back, shown and
// hidden, without a word written on them.
void BM_PoolRows1000(benchmark::State& state) {
  MarketScene s;
  engine::Scene& scene = s.scene();
  economy::MarketManager& market = s.market();
  std::deque<engine::Node*> pool;
  for (int i = 0; i < kGoods; ++i) {
    engine::Node& row = market.rowTemplate.Instantiate(*market.poolParent);
    row.SetActive(false);
    pool.push_back(&row);
  }
  scene.Frame(1.0 / 60);
  engine::Node& content = *market.shopScroll->content;
  for (auto _ : state) {
    const std::vector<engine::Node*> shown = content.children();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      pool.push_back(*it);
      (*it)->SetParent(*market.poolParent);
      (*it)->SetActive(false);
    }
    for (int i = 0; i < kGoods; ++i) {
      engine::Node* row = pool.front();
      pool.pop_front();
      row->SetActive(true);
      row->SetParent(content);
      row->SetLocalScale({1, 1, 1});
    }
    benchmark::DoNotOptimize(content.childCount());
  }
}
BENCHMARK(BM_PoolRows1000)->Unit(benchmark::kMicrosecond);

// 200 own seeds listed, then each refresh after one seed was sown.
void BM_RefreshMarketPage200(benchmark::State& state) {
  MarketScene s;
  economy::MarketManager& market = s.market();
  market.SetItemMode();
  market.ShowMarket(true);
  std::uint32_t& count = s.garden().mySeed[kOwnGoods / 2].dwItemCount;
  for (auto _ : state) {
    count = count == 3 ? 2 : 3;
    market.RefreshMarketPage();
    benchmark::DoNotOptimize(market.shopScroll->content->childCount());
  }
  state.counters["rows"] = static_cast<double>(market.Rows().size());
  state.counters["frame_us"] = 1e6 / 60;
}
BENCHMARK(BM_RefreshMarketPage200)->Unit(benchmark::kMicrosecond);

}  // namespace
