/*
 * Checks the pop-up list that shows a drop-down's options as rows in window pixels, with y growing
 * downwards. Open ties the list to a drop-down, Place lays out the rows around its box, and
 * OptionAt and Pick then work on those rows, so Place has to come before them. Pick sets the value
 * and closes the list.
 */
#include "engine/sdl/dropdown_list.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine::sdl {
namespace {

class DropdownListTest : public ::testing::Test {
 protected:
  DropdownListTest() { dropdown.AddOptions({"one", "two", "three"}); }
  // Declared first, as dropdown is created from it and lives in it.
  Scene scene;
  Dropdown& dropdown = scene.CreateNode("Choice").AddComponent<Dropdown>();
  DropdownList list;
  const PixelRect viewport{0, 0, 400, 300};
};

TEST_F(DropdownListTest, RowsOpenBelowElseAboveElseFromTheTop) {
  struct Case {
    const char* where;
    float anchorY;
    float rowHeight;
    float firstRowY;
  };
  const Case cases[] = {
      {"room below", 50, 20, 70},
      {"room only above", 240, 20, 180},
      {"room on neither side", 100, 90, 0},
  };
  list.Open(dropdown);
  for (const Case& c : cases) {
    list.Place({10, c.anchorY, 200, c.rowHeight}, viewport);
    ASSERT_EQ(list.rows().size(), 3u) << c.where;
    EXPECT_FLOAT_EQ(list.rows()[0].y, c.firstRowY) << c.where;
    EXPECT_FLOAT_EQ(list.rows()[2].y, c.firstRowY + 2 * c.rowHeight) << c.where;
  }
}

TEST_F(DropdownListTest, APickSetsTheOptionUnderThePointerAndCloses) {
  list.Open(dropdown);
  list.Place({10, 50, 200, 20}, viewport);
  // The rows start at 70, 90 and 110, so y 95 is in the second; x 300 is right of the box, which
  // ends at 210.
  EXPECT_EQ(list.OptionAt({100, 95}), 1);
  EXPECT_EQ(list.OptionAt({300, 95}), -1);
  list.Pick({100, 115});
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(list.open(), nullptr);
  EXPECT_TRUE(list.rows().empty());

  // A drop-down that can no longer be used keeps its value.
  list.Open(dropdown);
  list.Place({10, 50, 200, 20}, viewport);
  dropdown.SetInteractable(false);
  // This point is on the first row, which would have set 0.
  list.Pick({100, 75});
  EXPECT_EQ(dropdown.value(), 2);
}

TEST_F(DropdownListTest, ADestroyedDropDownLeavesTheListClosed) {
  list.Open(dropdown);
  scene.Destroy(dropdown.node());
  scene.Frame(0);
  EXPECT_EQ(list.open(), nullptr);
  list.Place({10, 50, 200, 20}, viewport);
  EXPECT_TRUE(list.rows().empty());
  // Nothing is compared afterwards: the call must simply do no harm without a drop-down.
  list.Pick({100, 75});
}

}  // namespace
}  // namespace bloomlet::engine::sdl
