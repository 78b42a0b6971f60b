/*
 * Exercises the widgets and the driver functions that act on them by node name or path, as a user
 * would: press, toggle, select, slide and type. The fixture puts each widget under one canvas, so
 * hiding the canvas hides them all. Tests attach listeners that record events, then act through
 * the driver or the widget and compare the record, which shows both the new values and that
 * refused or unchanged actions raise no event. Spinning is driven by the seconds given to Frame,
 * so nothing waits for real time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/slider.h"
#include "engine/spin.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/widget_driver.h"

namespace bloomlet::engine {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() { canvas_ = &scene_.CreateNode("Canvas"); }
  template <typename W>
  W& Add(const std::string& name) {
    // The node is owned by the scene, so the returned reference is good only while scene_ keeps
    // it.
    return scene_.CreateNode(name, canvas_).AddComponent<W>();
  }
  Scene scene_;
  Node* canvas_ = nullptr;
};

TEST_F(WidgetsTest, ButtonPressesOnlyWhenShownAndInteractable) {
  Button& button = Add<Button>("Login");
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(PressButton(scene_, "Canvas/Login"));
  button.SetInteractable(false);
  EXPECT_EQ(PressButton(scene_, "Canvas/Login").error, "\"Canvas/Login\" is not interactable");
  // Made usable again so that the hidden canvas is the only reason left for the next refusal.
  button.SetInteractable(true);
  canvas_->SetActive(false);
  // A hidden node is still found, here by its bare name, and the error differs from that for a
  // missing one.
  EXPECT_EQ(PressButton(scene_, "Login").error, "\"Login\" is not shown");
  EXPECT_EQ(PressButton(scene_, "Missing").error, "no node \"Missing\"");
  canvas_->SetActive(true);
  Add<Text>("Label");
  EXPECT_EQ(PressButton(scene_, "Label").error, "\"Label\" has no button");
  // Only the first press went through; the four refused ones did not reach the listener.
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsGraphic) {
  Toggle& toggle = Add<Toggle>("Remember");
  toggle.graphic = &scene_.CreateNode("Check", &toggle.node());
  // Starts from off before the listener is attached, so the first recorded event is the switch to
  // on.
  toggle.SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(SetToggle(scene_, "Remember", true));
  EXPECT_TRUE(SetToggle(scene_, "Remember", true));  // already on: no event
  EXPECT_TRUE(toggle.graphic->activeSelf());
  EXPECT_TRUE(Tap(scene_, "Remember"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle.graphic->activeSelf());
}

TEST_F(WidgetsTest, DropdownSelectsByIndexOrTextAndShowsCaption) {
  Dropdown& list = Add<Dropdown>("Quantity");
  list.captionText = &Add<Text>("Caption");
  // Filling the list also fills the caption, with no selection made: the value starts at 0.
  list.AddOptions({"1 Qty", "5 Qty", "10 Qty"});
  EXPECT_EQ(ReadText(scene_, "Caption"), "1 Qty");
  std::vector<int> seen;
  list.onValueChanged.Add([&](int v) { seen.push_back(v); });
  EXPECT_TRUE(SelectOption(scene_, "Quantity", "10 Qty"));
  EXPECT_TRUE(SelectOption(scene_, "Quantity", 1));
  // Indices run from 0 to 2, so 3 is one past the end. A refused choice changes neither value nor
  // caption.
  EXPECT_FALSE(SelectOption(scene_, "Quantity", 3));
  EXPECT_FALSE(SelectOption(scene_, "Quantity", "50 Qty"));
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(ReadText(scene_, "Caption"), "5 Qty");
  list.ClearOptions();
  // With no options left the value goes back to 0, and the selected text is empty instead of a
  // lookup in an empty list.
  EXPECT_EQ(list.value(), 0);
  EXPECT_EQ(list.selectedText(), "");
}

TEST_F(WidgetsTest, SliderClampsAndRoundsWholeNumbers) {
  Slider& slider = Add<Slider>("Count");
  slider.SetRange(1, 99);
  slider.SetWholeNumbers(true);
  std::vector<float> seen;
  slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
  EXPECT_TRUE(SetSlider(scene_, "Count", 12.6f));
  slider.SetValue(500);
  slider.SetValue(99);  // unchanged: no event
  // 12.6 rounds to 13 and 500 is clamped to 99, after which setting 99 changes nothing. At 99 the
  // normalized value is (99 - 1) / (99 - 1) = 1.
  EXPECT_EQ(seen, (std::vector<float>{13, 99}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
}

TEST_F(WidgetsTest, InputFieldKeepsToTypeAndLimit) {
  InputField& pin = Add<InputField>("Pin");
  pin.SetContentType(InputField::ContentType::Pin);
  pin.SetCharacterLimit(4);
  std::vector<std::string> ended;
  pin.onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
  EXPECT_TRUE(TypeText(scene_, "Pin", "12a345"));
  // The letter is dropped without using up a place, so 1, 2, 3 and 4 fit and the 5 is cut by the
  // limit.
  EXPECT_EQ(ReadText(scene_, "Pin"), "1234");
  EXPECT_EQ(ended, (std::vector<std::string>{"1234"}));

  InputField& amount = Add<InputField>("Amount");
  amount.SetContentType(InputField::ContentType::IntegerNumber);
  amount.Type("-12-3");
  // A minus is accepted only at the start; the second one is dropped and the digits after it are
  // kept.
  EXPECT_EQ(amount.text(), "-123");
  amount.SetInteractable(false);
  EXPECT_FALSE(amount.Type("4"));
  EXPECT_FALSE(TypeText(scene_, "Amount", "5"));
}

// Thai letters are three bytes each in UTF-8: ก U+0E01, ข U+0E02, ค U+0E04.
TEST_F(WidgetsTest, InputFieldLimitCountsCharactersNotBytes) {
  struct Case {
    // Serves as the node's name and as the label of a failed check.
    const char* what;
    // Counted in characters; 0 stands for no limit.
    std::size_t limit;
    std::string before;
    std::string typed;
    std::string after;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows, so a b or
  // an a right after it would become part of the escape.
  const Case cases[] = {
      {"Thai up to the limit", 2, "", "\u0E01\u0E02\u0E04", "\u0E01\u0E02"},
      {"Latin after Thai", 3, "\u0E01\u0E02", "ab", "\u0E01\u0E02a"},
      {"full field", 2, "\u0E01\u0E02", "\u0E04", "\u0E01\u0E02"},
      {"no limit", 0, "", "\u0E01\u0E02\u0E04", "\u0E01\u0E02\u0E04"},
      {"cut sequence dropped", 4, "",
       "a\xE0\xB8"
       "b",
       "ab"},
      {"stray continuation dropped", 4, "",
       "\x81"
       "a",
       "a"},
  };
  for (const Case& c : cases) {
    InputField& field = Add<InputField>(c.what);
    field.SetCharacterLimit(c.limit);
    // The limit is already set here, so each starting text has to fit it.
    field.SetTextWithoutNotify(c.before);
    field.Type(c.typed);
    EXPECT_EQ(field.text(), c.after) << c.what;
  }
}

TEST_F(WidgetsTest, InputFieldFitsSetTextAndEditsToWholeCharacters) {
  InputField& field = Add<InputField>("Name");
  field.SetText("\u0E01\u0E02\u0E04");
  // Lowering the limit trims the text already in the field, and later calls to SetText are cut the
  // same way.
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.text(), "\u0E01\u0E02");
  field.SetText("\u0E04\u0E04\u0E04");
  EXPECT_EQ(field.text(), "\u0E04\u0E04");
  // An edit that starts inside a character takes the whole character.
  EXPECT_EQ(field.Replace(4, 1, "x"), std::optional<std::size_t>(4));
  // Each letter takes 3 bytes, so byte 4 lies inside the second one, which starts at 3. All of it
  // is replaced, and the returned 4 is the offset just after the new x.
  EXPECT_EQ(field.text(), "\u0E04x");

  InputField& pin = Add<InputField>("Pin");
  pin.SetContentType(InputField::ContentType::Pin);
  pin.Type(
      "1\u0E01"
      "2");
  EXPECT_EQ(pin.text(), "12");
}

TEST_F(WidgetsTest, SpinTurnsTheImageWithSceneTime) {
  Image& image = Add<Image>("Spinner");
  Spin& spin = image.node().AddComponent<Spin>();
  scene_.Frame(0.25);
  EXPECT_FLOAT_EQ(image.rotation(), -90);
  spin.degreesPerSecond = 900;
  scene_.Frame(0.5);
  EXPECT_FLOAT_EQ(image.rotation(), 0) << "kept within one turn";
  // A disabled component no longer turns the image, though the scene goes on running frames.
  spin.SetEnabled(false);
  scene_.Frame(1);
  EXPECT_FLOAT_EQ(image.rotation(), 0);
}

TEST_F(WidgetsTest, ScrollViewHoldsContentAndClampsPosition) {
  ScrollView& view = Add<ScrollView>("Shop Scroll");
  view.content = &scene_.CreateNode("Content", &view.node());
  view.SetVerticalNormalizedPosition(1.5f);
  // Positions run up to 1, so 1.5 is held there.
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
  EXPECT_EQ(scene_.Find("Canvas/Shop Scroll/Content"), view.content);
}

}  // namespace
}  // namespace bloomlet::engine
