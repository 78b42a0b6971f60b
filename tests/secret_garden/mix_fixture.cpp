/*
 * Builds the scene behind the mixing tests, without a server or loaded assets, and gives the tests
 * ways to step time and read results. The constructor works in order: recorders, catalogues and
 * recipes, the garden records, then the two mixing screens wired part by part, and at last one
 * frame. Tests set the owned goods on the garden manager and drive the screens directly. What the
 * screens send lands in the recorders, stamped with scene time, and what they draw is read back
 * from the nodes. Time moves only through Frame, so delays are exact to one frame.
 */
#include "mix_fixture.h"

#include <memory>

#include "access/dz_server_info.h"
#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/management_data.h"
#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "secret_garden/secret_digit_row.h"
#include "secret_garden/secret_mix_anim_event.h"
#include "ui/number.h"

namespace bloomlet::secret_garden::testing {

namespace {

data::AccessoriesCSVData Material(std::uint32_t sn, const std::string& name,
                                  const std::string& file) {
  data::AccessoriesCSVData entry;
  // The catalogue records hold signed SNs while the fixture's constants are unsigned, hence the
  // casts here and in Recipe.
  entry.SN = static_cast<std::int32_t>(sn);
  entry.name = name;
  entry.fileName = file;
  return entry;
}

// The fields are filled by position as three SN and count pairs followed by the mode. The third
// pair is zero because these recipes have two ingredients: Recipe(kRosemary, 2, kDew, 1, 1) gives
// {80, 2, 83, 1, 0, 0, 1}.
data::MixItemRequirement Recipe(std::uint32_t a, std::int32_t ca, std::uint32_t b, std::int32_t cb,
                                std::int32_t mode) {
  return {static_cast<std::int32_t>(a), ca, static_cast<std::int32_t>(b), cb, 0, 0, mode};
}

// Creates the node in the parent's own scene, so callers need only the parent. `active` sets the
// node's own flag; a child made active under a hidden panel keeps that flag, which is what the
// activeSelf checks in the tests read.
engine::Node& Child(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.SetActive(active);
  return node;
}

template <typename T>
T& Widget(engine::Node& parent, const std::string& name) {
  return Child(parent, name).AddComponent<T>();
}

// A holder whose first child is its icon.
engine::Node& Holder(engine::Node& parent, const std::string& name) {
  // The icon is created together with the holder so that it is the first child before any digit
  // can be added.
  engine::Node& holder = Child(parent, name);
  Child(holder, name + " Icon");
  return holder;
}

// The number component points at the image on its own root, so a digit made from this prefab draws
// through its own picture.
engine::Prefab DigitTemplate() {
  return engine::Prefab("Digit", [](engine::Node& root) {
    auto& image = root.AddComponent<engine::Image>();
    root.AddComponent<ui::Number>().image = &image;
  });
}

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, {1, 1}, ""});
}

}  // namespace

std::vector<std::string> RecordingMessageBox::Texts() const {
  std::vector<std::string> texts;
  for (const ShownMessage& m : shown) {
    texts.push_back(m.text);
  }
  return texts;
}

void RecordingRewards::GainReward(bool isMe, std::uint8_t id, std::uint32_t sn, std::uint32_t dens,
                                  bool mixing) {
  // The flags and the 8-bit id are promoted to int by std::to_string, so they print as numbers. A
  // gain of two boosters from mixing reads "GainReward(1, 0, 92, 2, 1)", the form the tests
  // compare with.
  queued.push_back("GainReward(" + std::to_string(isMe) + ", " + std::to_string(id) + ", " +
                   std::to_string(sn) + ", " + std::to_string(dens) + ", " +
                   std::to_string(mixing) + ")");
}

MixTest::MixTest() {
  // The clock is read at the moment a request is recorded, not copied here. CombineTimes relies on
  // this to measure the waits between requests.
  requests.SetClock([this] { return scene.clock().time(); });
  scene.Provide<access::IMessageBox>(&messageBox);
  scene.Provide<garden::ISecretRewardDisplay>(&rewards);

  engine::Node& data = scene.CreateNode("GameData");
  auto& accessories = data.AddComponent<data::AccessoriesData>();
  accessories.sgAccessoriesCSVData = {Material(kRosemary, "Rosemary Sprig", "sg_rosemary_sprig"),
                                      Material(kDew, "Morning Dew", "sg_morning_dew"),
                                      Material(kPollen, "Glow Pollen", "sg_glow_pollen"),
                                      Material(kEssence, "Verdant Essence", "sg_verdant_essence"),
                                      Material(kSachet, "Herbal Sachet", "sg_herbal_sachet")};
  // The booster lives in a different catalogue from its ingredients and from the other two
  // products, so name and picture lookups have to cover both.
  auto& managements = data.AddComponent<data::ManagementData>();
  data::ManagementCSVData booster;
  booster.SN = kBooster;
  booster.name = "Sprout Booster";
  booster.fileName = "pr_sprout_booster";
  managements.managementCSVData = {booster};
  auto& table = data.AddComponent<data::SecretMixData>();
  table.dictSecretMixReq.Clear();
  table.dictSecretMixRecipes.clear();
  // The order of this list matters: the recipe rows are expected in table order, essence, booster,
  // sachet, although their SNs are 87, 92 and 76. The booster uses essence, so one product is also
  // an ingredient of another.
  for (const auto& [target, recipe] : {std::pair{kEssence, Recipe(kRosemary, 2, kDew, 1, 1)},
                                       std::pair{kBooster, Recipe(kEssence, 1, kDew, 2, 2)},
                                       std::pair{kSachet, Recipe(kRosemary, 2, kPollen, 3, 1)}}) {
    table.dictSecretMixReq.Add(static_cast<std::int32_t>(target), recipe);
    // The same recipe goes into both tables and they must agree. This one keeps just the SN and
    // count pairs in use: essence becomes {80, 2}, {83, 1}, without the empty third pair or the
    // mode.
    table.dictSecretMixRecipes[static_cast<std::int32_t>(target)] = {
        {recipe.itemSN1, recipe.itemCount1}, {recipe.itemSN2, recipe.itemCount2}};
  }

  engine::Node& gardenNode = scene.CreateNode("Garden Server");
  gardenNode.AddComponent<access::DZServerInfo>();
  garden = &gardenNode.AddComponent<garden::GardenServerManager>();
  // The manager is still needed for its record of owned goods, which Own replaces, but requests
  // must reach the recorder. The swap is made before the mixing screens are created.
  scene.Withdraw<garden::IGardenRequests>(garden);
  scene.Provide<garden::IGardenRequests>(&requests);

  engine::Node& mixNode = scene.CreateNode("Secret Mix Manager");
  mix = &mixNode.AddComponent<SecretMixManager>();
  // The panel starts hidden, as do the pools, popup and mix screen below. A test opens it with
  // LoadMixUI.
  engine::Node& panel = Child(mixNode, "Mix Panel", false);
  mix->mixPanel = &panel;
  mix->rowList = &Child(panel, "Rows");
  mix->poolParent = &Child(mixNode, "Row Pool", false);
  // The builder captures nothing and finds its parts through the root it is given, so rows built
  // from it do not share widgets or depend on the fixture.
  mix->rowTemplate = engine::Prefab("Mix Item", [](engine::Node& root) {
    auto& row = root.AddComponent<SecretMixItem>();
    row.txtName = &Widget<engine::Text>(root, "Name");
    row.txtCount = &Widget<engine::Text>(root, "Count");
    row.itemImage = &Widget<engine::Image>(root, "Picture");
    row.uiBox = &Widget<engine::Image>(root, "Box");
    row.btnSelect = &Widget<engine::Button>(root, "Select");
  });
  mix->btnMix = &Child(panel, "Mix Button");
  mix->canMix = &Child(panel, "Can Mix");
  // The panel has three ingredient slots, although these recipes fill two. The third slot lets
  // tests see what an unused one shows. The index in the three lists is the `slot` taken by Amount
  // and ShortageShown.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    mix->selectionImage.emplace_back(&Widget<engine::Image>(panel, "Ingredient " + n));
    mix->holderMixCount.emplace_back(&Holder(panel, "Amount " + n));
    mix->holderShortageCount.emplace_back(&Holder(panel, "Shortage " + n));
  }
  mix->poolItemNumber.digitTemplate = DigitTemplate();
  mix->poolItemNumber.poolParent = &Child(mixNode, "Digit Pool", false);
  // Shortage digits get a template and a pool of their own, apart from the amount digits.
  mix->poolItemShortageNumber.digitTemplate = DigitTemplate();
  mix->poolItemShortageNumber.poolParent = &Child(mixNode, "Shortage Digit Pool", false);
  mix->slider = &Widget<engine::Slider>(panel, "Slider");
  mix->btnIncrease = &Widget<engine::Button>(panel, "Plus");
  mix->btnDecrease = &Widget<engine::Button>(panel, "Minus");
  mix->targetImage = &Widget<engine::Image>(panel, "Target Picture");
  mix->targetName = &Widget<engine::Text>(panel, "Target Name");
  mix->targetQuantity = &Widget<engine::Text>(panel, "Target Quantity");
  mix->optimizedOff = &Child(panel, "Optimized Off", false);
  // The popup is assigned before its text because the next line uses it as the parent. The
  // auto-mix pages below follow the same order.
  mix->confirmPopup = &Child(panel, "Popup", false);
  mix->confirmText = &Widget<engine::Text>(*mix->confirmPopup, "Popup Text");
  engine::Node& screen = Child(mixNode, "Mix Screen", false);
  mix->mixScreen = &screen;
  engine::Node& animation = Child(screen, "Mix Animation");
  auto& animator = animation.AddComponent<engine::Animator>();
  // SGMix takes its length from kAnimationSeconds, so MixAndAnimate and the animation cannot drift
  // apart. It is not marked as looping, unlike Idle, so it comes to an end. The Parse result is
  // dereferenced unchecked, so this text must stay valid.
  animator.SetController(std::make_shared<engine::AnimationSet>(*engine::AnimationSet::Parse(
      "state Idle 1.0 loop\nstate SGMix " + std::to_string(kAnimationSeconds) + "\ndefault Idle\n",
      "Mix")));
  // The event component sits on the animator's own node, beneath the mix screen.
  animation.AddComponent<SecretMixAnimEvent>();

  engine::Node& autoNode = scene.CreateNode("Secret Auto Mix Manager");
  autoMix = &autoNode.AddComponent<SecretAutoMixManager>();
  engine::Node& autoPanel = Child(autoNode, "Auto Mix Panel", false);
  autoMix->autoMixPanel = &autoPanel;
  autoMix->selectionPage = &Child(autoPanel, "Selection Page");
  autoMix->quantityPage = &Child(autoPanel, "Quantity Page", false);
  autoMix->confirmPopup = &Child(autoPanel, "Auto Popup", false);
  autoMix->confirmText = &Widget<engine::Text>(*autoMix->confirmPopup, "Auto Popup Text");
  autoMix->selectionList = &Child(*autoMix->selectionPage, "Selections");
  autoMix->spriteFrame = Picture("frame");
  autoMix->spriteSelected = Picture("frame_selected");
  autoMix->spriteDisabled = Picture("frame_disabled");
  for (const std::uint32_t sn : {kEssence, kBooster, kSachet}) {
    // The SN in the node names keeps them distinct between rows, such as "Selection Name 87" and
    // "Selection Name 92".
    engine::Node& rowNode = Child(*autoMix->selectionList, "Selection " + std::to_string(sn));
    auto& row = rowNode.AddComponent<SecretMixSelection>();
    row.ItemSN = sn;
    row.txtName = &Widget<engine::Text>(rowNode, "Selection Name " + std::to_string(sn));
    row.itemImage = &Widget<engine::Image>(rowNode, "Selection Picture " + std::to_string(sn));
    row.frame = &Widget<engine::Image>(rowNode, "Selection Frame " + std::to_string(sn));
    row.button = &Widget<engine::Button>(rowNode, "Selection Button " + std::to_string(sn));
    autoMix->selections.emplace_back(&row);
  }
  engine::Node& page = *autoMix->quantityPage;
  autoMix->productImage = &Widget<engine::Image>(page, "Product Picture");
  autoMix->productName = &Widget<engine::Text>(page, "Product Name");
  autoMix->requirementList = &Child(page, "Requirements");
  autoMix->requirementPool = &Child(autoNode, "Requirement Pool", false);
  autoMix->requirementTemplate = engine::Prefab("Requirement", [](engine::Node& root) {
    auto& row = root.AddComponent<SecretAutoMixRequirement>();
    row.txtCount = &Widget<engine::Text>(root, "Requirement Count");
    row.itemImage = &Widget<engine::Image>(root, "Requirement Picture");
  });
  autoMix->slider = &Widget<engine::Slider>(page, "Auto Slider");
  autoMix->txtCount = &Widget<engine::Text>(page, "Auto Count");
  autoMix->modeBoxes = &Child(page, "Mode Boxes");
  autoMix->spriteChecked = Picture("checked");
  autoMix->spriteUnchecked = Picture("unchecked");
  autoMix->potionCheck = &Widget<engine::Image>(*autoMix->modeBoxes, "Potion Check");
  autoMix->seedCheck = &Widget<engine::Image>(*autoMix->modeBoxes, "Seed Check");
  // Runs the first frame once the parts are connected, so a test body starts with a scene that has
  // already been stepped.
  Frame();
}

MixTest::~MixTest() {
  // The recorders are withdrawn while the scene still exists. They are also declared before it in
  // the class, so they are destroyed after it.
  scene.Withdraw<garden::IGardenRequests>(&requests);
  scene.Withdraw<garden::ISecretRewardDisplay>(&rewards);
  scene.Withdraw<access::IMessageBox>(&messageBox);
}

void MixTest::Frame(double seconds) {
  scene.Frame(seconds);
}

void MixTest::Run(double seconds) {
  // The small margin absorbs rounding in the summed frame times; without it Run(0.1) could take a
  // third frame when two steps add up to just under 0.1. Lengths that are not whole frames round
  // up, so Run(0.12) takes three.
  const double end = scene.clock().time() + seconds - 1e-9;
  while (scene.clock().time() < end) {
    Frame();
  }
}

void MixTest::MixAndAnimate() {
  mix->ConfirmMix();
  // One frame more than the animation lets its end be handled before the caller looks at the
  // requests.
  Run(kAnimationSeconds + kFrame);
}

std::string MixTest::Amount(int slot) const {
  // Checks the holder's own flag, so an amount can be read even while a parent is hidden. "-"
  // therefore differs from a visible "0".
  const engine::Node& holder = *mix->holderMixCount[static_cast<std::size_t>(slot)];
  return holder.activeSelf() ? SecretDigitRow::Shown(holder) : "-";
}

std::string MixTest::ShortageShown(int slot) const {
  const engine::Node& holder = *mix->holderShortageCount[static_cast<std::size_t>(slot)];
  return holder.activeSelf() ? SecretDigitRow::Shown(holder) : "-";
}

std::vector<std::string> MixTest::CombinesSent() const {
  return requests.CallsOf("SendSecretCombine");
}

std::vector<double> MixTest::CombineTimes() const {
  std::vector<double> times;
  for (const auto& sent : requests.sent) {
    // rfind with position 0 matches at the start only, which makes this a prefix test on the
    // recorded call text.
    if (sent.call.rfind("SendSecretCombine", 0) == 0) {
      times.push_back(sent.time);
    }
  }
  return times;
}

}  // namespace bloomlet::secret_garden::testing
