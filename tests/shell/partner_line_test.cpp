/*
 * Checks the line of text about the partner by calling the view interface that garden events
 * arrive through, then reading the text components. A bare scene with one component and three text
 * nodes is enough, so no client or connection is needed. The main test is a table: each case
 * replays a list of calls on the same component, which is reset in between, and compares the two
 * resulting texts.
 */
#include "shell/partner_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_actions.h"

namespace bloomlet::shell {
namespace {

using garden::IPartnerView;

// Wires the three texts by hand, as children of the line's own node. The scene owns the nodes and
// components, so line_ is a plain pointer that is valid as long as scene_.
class PartnerLineTest : public ::testing::Test {
 protected:
  PartnerLineTest() {
    engine::Node& root = scene_.CreateNode("PartnerLine");
    line_ = &root.AddComponent<PartnerLine>();
    line_->txtName = &scene_.CreateNode("Name", &root).AddComponent<engine::Text>();
    line_->txtPresence = &scene_.CreateNode("Presence", &root).AddComponent<engine::Text>();
    line_->txtHolding = &scene_.CreateNode("Holding", &root).AddComponent<engine::Text>();
  }

  // What the line says: presence, then holding.
  std::pair<std::string, std::string> Says() const {
    return {line_->txtPresence->text(), line_->txtHolding->text()};
  }

  engine::Scene scene_;
  PartnerLine* line_ = nullptr;
};

TEST_F(PartnerLineTest, SaysWhetherThePartnerIsThereAndWhatTheyHold) {
  using Step = std::function<void(IPartnerView&)>;
  // The steps run in order, and only the texts after the last one are compared. `what` names the
  // case in a failure.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string presence;
    std::string holding;
  };
  // These helpers return the call instead of making it, so a case can list its calls as data. The
  // values are captured by copy because the lambdas run long after the helper has returned.
  const auto count = [](std::uint8_t n) { return [n](IPartnerView& v) { v.ObserverCount(n); }; };
  const auto tool = [](bool show, std::uint8_t id) {
    return
        [show, id](IPartnerView& v) { v.PartnerUserAction(garden::USERACTION_ACTION, show, id); };
  };
  const auto plant = [](bool show) {
    return [show](IPartnerView& v) { v.PartnerUserAction(garden::USERACTION_PLANT, show, 3); };
  };
  // The cases fix what is remembered: tool and plant are kept apart, so dropping the plant brings
  // the tool's name back; a second tool replaces the first without it being put down; and a count
  // of 1 forgets what was held, so a partner who returns is empty-handed. An action heard before
  // any count implies presence.
  const Case cases[] = {
      {"nothing heard yet", {}, "", ""},
      {"alone", {count(1)}, "is away", ""},
      {"both in", {count(2)}, "is in the garden", "Empty-handed"},
      {"a tool",
       {count(2), tool(true, garden::ACTION_WATER)},
       "is in the garden",
       "Holding: Water"},
      {"the tool put down",
       {count(2), tool(true, garden::ACTION_HAMMER), tool(false, garden::ACTION_HAMMER)},
       "is in the garden",
       "Empty-handed"},
      {"another tool",
       {count(2), tool(true, garden::ACTION_WATER), tool(true, garden::ACTION_DUST)},
       "is in the garden",
       "Holding: Duster"},
      {"a plant carried",
       {count(2), tool(true, garden::ACTION_TRANSPLANT), plant(true)},
       "is in the garden",
       "Carrying a plant"},
      {"the plant dropped, the tool still in hand",
       {count(2), tool(true, garden::ACTION_TRANSPLANT), plant(true), plant(false)},
       "is in the garden",
       "Holding: Move"},
      {"left holding a tool",
       {count(2), tool(true, garden::ACTION_WATER), count(1)},
       "is away",
       ""},
      {"back after leaving",
       {count(2), tool(true, garden::ACTION_WATER), count(1), count(2)},
       "is in the garden",
       "Empty-handed"},
      {"an action before any count",
       {tool(true, garden::ACTION_HARVEST)},
       "is in the garden",
       "Holding: Harvest"},
  };
  for (const Case& c : cases) {
    // The component is shared by all cases, and without this reset a tool left in hand by one case
    // would show up in the next.
    line_->Forget();
    for (const Step& step : c.steps) {
      step(*line_);
    }
    EXPECT_EQ(Says(), std::make_pair(c.presence, c.holding)) << c.what;
  }
  // No step gives a name, so this is the text used without one.
  EXPECT_EQ(line_->txtName->text(), "Your partner");
}

TEST_F(PartnerLineTest, IsWhatTheGardenProtocolReaches) {
  // Starts as null, so the test also fails when nothing provides the view and the callback is
  // never run. The fixture provides nothing itself; the component has to do it.
  IPartnerView* provided = nullptr;
  scene_.Use<IPartnerView>([&](IPartnerView& view) { provided = &view; });
  EXPECT_EQ(provided, line_);
}

}  // namespace
}  // namespace bloomlet::shell
