#include <gmock/gmock.h>

#include "base/bytes.h"
#include "field/accessories_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "field_fixture.h"
#include "net/session.h"

namespace bloomlet::field {
namespace {

using testing::FieldTest;
using testing::kAccessory1x2;
using testing::kSeed2x2;

// The garden server's answers reach the field through the garden client.
class ProtocolPathTest : public FieldTest {
 protected:
  // A server message: size word, marker, opcode, payload bytes.
  void Receive(std::uint8_t opcode, std::vector<std::uint8_t> payload) {
    Bytes message{0, 0, 200, opcode};
    message.insert(message.end(), payload.begin(), payload.end());
    message[0] = static_cast<std::uint8_t>(message.size());
    garden->OnPacketReceived(net::ReceiveArgs(message));
    Frame();
  }
};

TEST_F(ProtocolPathTest, SowAndWaterAnswersChangeThePlantOnScreen) {
  garden->mySeed.push_back({kSeed2x2, 1});
  // PlantSeed: result, id, seed SN, page, x, y.
  Receive(8, {0, 7, 501 & 0xFF, 501 >> 8, 0, 0, 0, 5, 6});
  Plant* plant = field.plants->FindPlant(7);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(TileAt(6, 7).LinkTile(), &TileAt(5, 6));
  EXPECT_EQ(plant->GrowthLevel(), 1);
  EXPECT_EQ(screens.Calls("Re"),
            (std::vector<std::string>{"RemoveWaterNotification(0, 0)",
                                      "RemoveDustNotification(0, 0)", "RefreshMarketPage"}));
  EXPECT_EQ(screens.Calls("Add"),
            (std::vector<std::string>{"AddWaterNotification(0, 0)", "AddDustNotification(0, 0)"}));
  screens.calls.clear();
  // Water: result, id, water state, growth level.
  Receive(11, {0, 7, 4, 2});
  EXPECT_EQ(plant->WaterState(), 4);
  EXPECT_EQ(plant->GrowthLevel(), 2);
  EXPECT_EQ(screens.Calls("Update"), std::vector<std::string>{"UpdateWaterCount"});
  EXPECT_TRUE(screens.Calls("AddWater").empty()) << "the plant still needs water";
  // Harvest: result, id.
  Receive(10, {0, 7});
  EXPECT_EQ(field.plants->FindPlant(7), nullptr);
  EXPECT_EQ(TileAt(6, 7).LinkTile(), nullptr);
}

TEST_F(ProtocolPathTest, AccessoryPlacedOnAnotherPageStaysOffTheField) {
  garden->myAccessories.push_back({kAccessory1x2, 2});
  // AddAccessory: result, field item id, item SN, page, x, y.
  Receive(17, {0, 3, 311 & 0xFF, 311 >> 8, 0, 0, 1, 4, 6});
  EXPECT_TRUE(field.accessories->accessoriesList.empty());
  ASSERT_EQ(garden->myAccessoriesData.size(), 1u);
  Receive(17, {0, 4, 311 & 0xFF, 311 >> 8, 0, 0, 0, 4, 6});
  ASSERT_EQ(field.accessories->accessoriesList.size(), 1u);
  EXPECT_EQ(TileAt(4, 7).LinkTile(), &TileAt(4, 6));
}

}  // namespace
}  // namespace bloomlet::field
