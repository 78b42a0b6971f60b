/*
 * Sends messages with opcodes 17, 18, 19 and 29 through the fixture's Handle and checks two
 * results: the manager's lists and the ordered log of calls made on the receivers. A test first
 * fills the lists or receiver state it depends on, then builds a message whose body starts with a
 * zero byte. The parameterised cases vary who carries an object and whether it is lifted or
 * dropped; the last two tests cover the stored carrying state and an absent action object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "garden_handler_fixture.h"
#include "garden_protocol/garden_actions.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using testing::GardenHandlerTest;
using ::testing::IsEmpty;
using testing::ServerMessage;

class FieldObjects : public GardenHandlerTest {};

TEST_F(FieldObjects, PlacingAnAccessoryRecordsItAndTakesItFromTheBag) {
  manager.myAccessories = {{3001, 1}, {3002, 2}};
  // After the zero come id 9, SN 3001, page 1 and position 4, 6. The record holds the page second
  // and the id third, while AddAccessory takes the page last.
  Handle(ServerMessage(17).Byte(0).Byte(9).DWord(3001).Byte(1).Byte(4).Byte(6).Build());
  EXPECT_EQ(manager.myAccessoriesData,
            (std::vector<GardenAccessoryInfo>{{3001, 1, 9, 4, 6, 0, 0}}));
  // The single 3001 is used up, so its entry disappears instead of staying with a count of 0.
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{3002, 2}}));
  EXPECT_THAT(calls, ElementsAre("AddAccessory(9, 3001, 4, 6, 0, 0, 1)"));
}

TEST_F(FieldObjects, MovingAnAccessoryKeepsItsPage) {
  manager.myAccessoriesData = {{3001, 0, 9, 4, 6, 0, 0}};
  // The 1 after id 9 shows up only as the last argument of MoveAccessory; the record takes
  // position 2, 3 and stays on page 0.
  Handle(ServerMessage(18).Byte(0).Byte(9).Byte(1).Byte(2).Byte(3).Build());
  EXPECT_EQ(manager.myAccessoriesData,
            (std::vector<GardenAccessoryInfo>{{3001, 0, 9, 2, 3, 0, 0}}));
  EXPECT_THAT(calls, ElementsAre("MoveAccessory(9, 2, 3, 1)"));
}

TEST_F(FieldObjects, DeletingAnAccessoryDoesNotGiveItBack) {
  manager.myAccessories = {{3002, 2}};
  manager.myAccessoriesData = {{3001, 0, 9, 4, 6, 0, 0}, {3002, 0, 10, 1, 1, 0, 0}};
  Handle(ServerMessage(19).Byte(0).Byte(9).Build());
  EXPECT_EQ(manager.myAccessoriesData,
            (std::vector<GardenAccessoryInfo>{{3002, 0, 10, 1, 1, 0, 0}}));
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{3002, 2}}));
  EXPECT_THAT(calls, ElementsAre("RemoveAccessory(9)"));
}

struct UserActionCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  std::uint8_t action;
  std::uint8_t gender;
  std::uint8_t show;
  std::uint8_t actionState;
  std::vector<std::string> effects;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the struct's
// namespace; without it, failures print raw bytes.
void PrintTo(const UserActionCase& c, std::ostream* os) {
  *os << c.name;
}

// FieldObjects already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class UserActions : public FieldObjects, public ::testing::WithParamInterface<UserActionCase> {};

TEST_P(UserActions, ReachTheCarrierOrThePartnersView) {
  const UserActionCase& c = GetParam();
  garden.receivers.actionState = c.actionState;
  Handle(ServerMessage(29).Byte(0).Byte(c.action).Byte(c.gender).Byte(c.show).Byte(5).Build());
  // Compares the whole log in order, so an empty effects list demands that no call was made.
  EXPECT_EQ(calls, c.effects);
}

constexpr std::uint8_t kMine = 1;
constexpr std::uint8_t kPartners = 2;
constexpr std::uint8_t kTransplant = ACTION_TRANSPLANT;
constexpr std::uint8_t kWater = ACTION_WATER;
const std::vector<std::string> kDropConfirmed{"ClearTransplantObj", "SetDefaultTileActive(true)",
                                              "SetObjectBlueTile"};

// A show of 1 lifts and 2 drops; 3 has no effect. An own drop is confirmed under kTransplant but
// not under kWater, whereas the partner's cases work with state 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserActions,
    ::testing::Values(
        UserActionCase{
            "MyPlantPickedUp", USERACTION_PLANT, kMine, 1, kTransplant, {"AddHoldingPlant(5)"}},
        UserActionCase{"MyPlantDropped", USERACTION_PLANT, kMine, 2, kTransplant, kDropConfirmed},
        UserActionCase{"MyPlantDroppedOutsideTransplant", USERACTION_PLANT, kMine, 2, kWater, {}},
        UserActionCase{"MyPlantOddShow", USERACTION_PLANT, kMine, 3, kTransplant, {}},
        UserActionCase{"PartnersPlantPickedUp",
                       USERACTION_PLANT,
                       kPartners,
                       1,
                       0,
                       {"ToggleMovePlant(true, 5)"}},
        UserActionCase{"PartnersPlantDropped",
                       USERACTION_PLANT,
                       kPartners,
                       2,
                       0,
                       {"ToggleMovePlant(false, 5)"}},
        UserActionCase{"MyAccessoryPickedUp",
                       USERACTION_ACCESSORY,
                       kMine,
                       1,
                       kTransplant,
                       {"AddHoldingAccessory(5)"}},
        UserActionCase{"MyAccessoryDropped", USERACTION_ACCESSORY, kMine, 2, kTransplant,
                       kDropConfirmed},
        UserActionCase{"PartnersAccessoryPickedUp",
                       USERACTION_ACCESSORY,
                       kPartners,
                       1,
                       0,
                       {"ToggleMoveAccessory(true, 5)"}},
        UserActionCase{"PartnersAccessoryDropped",
                       USERACTION_ACCESSORY,
                       kPartners,
                       2,
                       0,
                       {"ToggleMoveAccessory(false, 5)"}},
        UserActionCase{"PartnersTool", USERACTION_ACTION, kPartners, 1, 0, {}},
        UserActionCase{"UnknownKind", 7, kPartners, 1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldObjects, ThePartnersCarryingIsKeptInTheRecords) {
  GardenFlowerInfo plant = Flower(5, 0, 1, 1);
  manager.myFlowerData = {plant};
  // Shares id 5 with the plant on purpose, to prove that the action byte selects which list is
  // searched.
  manager.myAccessoriesData = {{3001, 0, 5, 4, 6, 0, 0}};

  Handle(ServerMessage(29).Byte(0).Byte(USERACTION_PLANT).Byte(2).Byte(1).Byte(5).Build());
  EXPECT_EQ(manager.myFlowerData[0].byMoving, 1);
  EXPECT_EQ(manager.myFlowerData[0].byMovingGender, 2);
  EXPECT_EQ(manager.myAccessoriesData[0].byMoving, 0) << "same id, other kind";

  Handle(ServerMessage(29).Byte(0).Byte(USERACTION_PLANT).Byte(2).Byte(2).Byte(5).Build());
  // The drop must reset both the moving flag and the gender, leaving the record equal to the copy
  // taken before.
  EXPECT_EQ(manager.myFlowerData[0], plant);
}

TEST_F(FieldObjects, ADropWithoutTheActionManagerIsSkipped) {
  garden.scene.SetInstance<ITransplantAction>(nullptr);
  Handle(ServerMessage(29).Byte(0).Byte(USERACTION_PLANT).Byte(1).Byte(2).Byte(5).Build());
  EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace bloomlet::garden
