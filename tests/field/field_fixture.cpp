/*
 * Builds the world the field tests run in and moves it forward one frame at a time. The
 * constructor registers the fakes with the scene, fills the two catalogues, swaps the request
 * sender for a recorder and only then builds the field. The pointer helpers queue an input event
 * and run a frame so the field can react to it, while AddPlant and AddAccessory call the managers
 * directly. What reaches the fakes is kept as text in call order, and tests compare those strings.
 */
#include "field_fixture.h"

#include <sstream>

#include "data/components/accessories_data.h"
#include "data/components/plant_data.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "field/accessories_manager.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"

namespace bloomlet::field::testing {

namespace {

// Arguments are widened to 64-bit integers because a std::uint8_t would otherwise print as a
// character. A bool comes out as 0 or 1, so Call("X", true, 5) gives "X(1, 5)".
template <typename... Args>
std::string Call(const char* name, Args... args) {
  std::ostringstream out;
  out << name << "(";
  // Empty before the first argument and ", " after it, so there is no leading comma and an empty
  // pack gives "Name()".
  const char* sep = "";
  ((out << sep << static_cast<std::int64_t>(args), sep = ", "), ...);
  out << ")";
  return out.str();
}

// The two seeds share one picture name and one animation set and differ only in number and
// footprint, so a test that treats them differently is testing the size.
data::PlantCSVData Seed(std::uint32_t sn, int w, int h, engine::Resources& resources) {
  data::PlantCSVData entry;
  entry.SN = static_cast<std::int32_t>(sn);
  entry.fileName = "cg_sunbell";
  entry.width = w;
  entry.height = h;
  for (int i = 1; i <= 5; ++i) {
    entry.flowerDead.push_back(std::make_shared<engine::Sprite>(
        engine::Sprite{"dead_" + std::to_string(i), {0.64F, 0.64F}, ""}));
  }
  entry.animator = resources.LoadAnimationSet("Animator/Plants/cg_sunbell");
  return entry;
}

// The animator stays unset here; the constructor adds it to the one entry that has frames.
data::AccessoriesCSVData Accessory(std::uint32_t sn, int w, int h, int frame) {
  data::AccessoriesCSVData entry;
  entry.SN = static_cast<std::int32_t>(sn);
  entry.width = w;
  entry.height = h;
  entry.frame = frame;
  return entry;
}

}  // namespace

void RecordingScreens::PlaySound(garden::SoundEffect effect) {
  calls.push_back("PlaySound(" + std::to_string(static_cast<int>(effect)) + ")");
}
// The player name is dropped from the record, so user 7 on page 2 is stored as
// "AddWaterNotification(7, 2)".
void RecordingScreens::AddWaterNotification(std::uint32_t userSN, const std::string& /*ign*/,
                                            std::uint8_t page) {
  calls.push_back(Call("AddWaterNotification", userSN, page));
}
void RecordingScreens::AddDustNotification(std::uint32_t userSN, const std::string& /*ign*/,
                                           std::uint8_t page) {
  calls.push_back(Call("AddDustNotification", userSN, page));
}
void RecordingScreens::RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) {
  calls.push_back(Call("RemoveWaterNotification", userSN, page));
}
void RecordingScreens::RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) {
  calls.push_back(Call("RemoveDustNotification", userSN, page));
}
// Recorded with "Secret" in the name, unlike the method, so a lookup through Calls must use
// "SetSecretCouponCollection".
void RecordingScreens::SetCouponCollection(bool on) {
  calls.push_back(Call("SetSecretCouponCollection", on));
}
void RecordingScreens::SetHarvestCondition(bool active) {
  calls.push_back(Call("SetSecretHarvestCondition", active));
}
std::vector<std::string> RecordingScreens::Calls(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. An empty prefix returns every call.
    if (call.rfind(prefix, 0) == 0) {
      found.push_back(call);
    }
  }
  return found;
}

FieldTest::FieldTest() {
  // The clock is read at each call, so recorded requests follow scene time and not real time. The
  // scene member is constructed before this body runs, so the captured pointer is ready to use.
  requests.SetClock([this] { return scene.clock().time(); });
  // A fixed seed gives each test the same random sequence.
  scene.random().Seed(7);
  scene.Provide<IGardenView>(&view);
  scene.Provide<access::IMenuManager>(&view);
  scene.Provide<access::IMessageBox>(&messageBox);
  scene.Provide<garden::ISoundService>(&screens);
  scene.Provide<garden::IGardenCounters>(&screens);
  scene.Provide<garden::INotificationManager>(&screens);
  scene.Provide<garden::ICoupleMarket>(&screens);
  scene.Provide<ui::ISecretCouponCollection>(&screens);
  scene.Provide<ui::ISecretPlants>(&screens);
  engine::Node& data = scene.CreateNode("GameData");
  auto& plants = data.AddComponent<data::PlantData>();
  plants.plantCSVData = {Seed(kSeed1x1, 1, 1, scene.resources()),
                         Seed(kSeed2x2, 2, 2, scene.resources())};
  auto& accessories = data.AddComponent<data::AccessoriesData>();
  accessories.accessoriesCSVData = {
      Accessory(kAccessory1x1, 1, 1, 0), Accessory(kAccessory2x1, 2, 1, 0),
      Accessory(kAccessory1x2, 1, 2, 0), Accessory(kAccessoryAnimated, 1, 2, 8)};
  // Index 3 is kAccessoryAnimated, so this line depends on the order of the list above.
  accessories.accessoriesCSVData[3].animator =
      scene.resources().LoadAnimationSet("Animations/Example/Pulse");
  engine::Node& gardenNode = scene.CreateNode("Garden Server");
  gardenNode.AddComponent<access::DZServerInfo>();
  garden = &gardenNode.AddComponent<garden::GardenServerManager>();
  // The recorder replaces the manager as the request sender. This must come after AddComponent,
  // which creates the manager being withdrawn.
  scene.Withdraw<garden::IGardenRequests>(garden);
  scene.Provide<garden::IGardenRequests>(&requests);
  field = BuildField(scene.CreateNode("Field"));
  Frame();
}

// The body runs before any member is destroyed, so the scene can still take the withdrawals. Each
// Provide of a fake in the constructor needs its counterpart here.
FieldTest::~FieldTest() {
  scene.Withdraw<IGardenView>(&view);
  scene.Withdraw<access::IMenuManager>(&view);
  scene.Withdraw<garden::IGardenRequests>(&requests);
  scene.Withdraw<access::IMessageBox>(&messageBox);
  scene.Withdraw<garden::ISoundService>(&screens);
  scene.Withdraw<garden::IGardenCounters>(&screens);
  scene.Withdraw<garden::INotificationManager>(&screens);
  scene.Withdraw<garden::ICoupleMarket>(&screens);
  scene.Withdraw<ui::ISecretCouponCollection>(&screens);
  scene.Withdraw<ui::ISecretPlants>(&screens);
}

void FieldTest::Frame(double seconds) {
  scene.Frame(seconds);
}

void FieldTest::Run(double seconds) {
  // The small allowance stops rounding in the summed steps from adding a frame. Run(0.45) takes
  // nine frames of 0.05, Run(0.12) rounds up to three, and zero runs none.
  const double end = scene.clock().time() + seconds - 1e-9;
  while (scene.clock().time() < end) {
    Frame();
  }
}

// The grid is chosen from view.mode at each call, so a test must set the mode before looking up
// secret tiles. The tile must exist in that grid.
Tile& FieldTest::TileAt(int x, int y) const {
  GardenGridManager* grid = view.mode == GardenMode::Garden
                                ? static_cast<GardenGridManager*>(field.coupleGrid)
                                : static_cast<GardenGridManager*>(field.secretGrid);
  Tile* tile = grid->GetTile({x, y});
  EXPECT_NE(tile, nullptr) << "no tile " << x << ", " << y;
  return *tile;
}

engine::Vec2 FieldTest::TileWorld(int x, int y) const {
  const engine::Vec3 p = TileAt(x, y).node().position();
  return {p.x, p.y};
}

void FieldTest::Hover(int x, int y) {
  scene.input().MouseMoveWorld(TileWorld(x, y));
  Frame();
}

void FieldTest::Press() {
  scene.input().MouseDown(0);
  Frame();
}

void FieldTest::Release() {
  scene.input().MouseUp(0);
  Frame();
}

// The pointer enters the tile a frame before the press, and the whole click takes three frames,
// 0.15 seconds of scene time.
void FieldTest::Click(int x, int y) {
  Hover(x, y);
  Press();
  Release();
}

Plant& FieldTest::AddPlant(std::uint8_t id, std::uint32_t seed, std::uint8_t x, std::uint8_t y,
                           std::uint8_t water, std::uint8_t clean, std::uint8_t fertilizer,
                           std::uint8_t growth, std::uint8_t vitamin) {
  // PlantSeed takes growth first and water after clean and fertilizer, so the values are reordered
  // here; a swap would compile unnoticed because they are all plain numbers.
  field.plants->PlantSeed(false, id, seed, x, y, 0, growth, 0, clean, fertilizer, water, vitamin, 0,
                          0);
  Plant* plant = field.plants->FindPlant(id);
  EXPECT_NE(plant, nullptr);
  return *plant;
}

// storedY is the stored row, not always the tile row: a one-high accessory stored at 4 stands on
// row 5, a two-high one on rows 4 and 5.
Accessories& FieldTest::AddAccessory(std::uint8_t id, std::uint32_t sn, std::uint8_t x,
                                     std::uint8_t storedY) {
  field.accessories->AddAccessory(id, sn, x, storedY, 0, 0, 0);
  Accessories* accessory = field.accessories->FindAccessory(id);
  EXPECT_NE(accessory, nullptr);
  return *accessory;
}

}  // namespace bloomlet::field::testing
