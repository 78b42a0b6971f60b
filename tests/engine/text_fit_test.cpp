/*
 * Checks that TextFit sizes a frame around a text and an optional footer button, and places both
 * inside it. The fixture builds a panel with those parts and a backend whose measurements follow
 * from the letter count alone, so positions can be worked out exactly. Tests set the text and
 * either call Fit directly or run scene frames, which fit by themselves. The last test uses the
 * plain Backend to check its own text estimate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/text_fit.h"

namespace bloomlet::engine {
namespace {

// Every text measures as lines of 100 x 20 at the wrap width, one line per
// 10 letters.
class FixedMetrics : public Backend {
 public:
  // Adding 9 before dividing rounds up: 2 letters make one line, 100 make ten, and an empty text
  // has no lines and no width.
  Vec2 MeasureText(const std::string& text, int /*fontSize*/, float /*wrapWidth*/) override {
    ++measured;
    const float lines = static_cast<float>((text.size() + 9) / 10);
    return {text.empty() ? 0.0f : 100.0f, 20.0f * lines};
  }
  // Counts every measurement, including those made by TextBottom, so tests compare two readings
  // rather than rely on a total.
  int measured = 0;
};

class TextFitTest : public ::testing::Test {
 protected:
  TextFitTest() {
    scene_.SetBackend(std::make_unique<FixedMetrics>());
    Node& panel = scene_.CreateNode("Panel");
    frame_ = &scene_.CreateNode("Frame", &panel).AddComponent<Image>();
    text_ = &scene_.CreateNode("Text", &panel).AddComponent<Text>();
    button_ = &scene_.CreateNode("Button", &panel);
    fit_ = &panel.AddComponent<TextFit>();
    fit_->text = text_;
    fit_->frame = frame_;
    fit_->footer = button_;
    fit_->footerSize = {80, 40};
    fit_->minSize = {200, 100};
    fit_->padding = {10, 10};
    fit_->gap = 20;
  }
  float TextBottom() {
    // A node's position is its centre and y grows upwards, so the bottom lies half the text height
    // below it.
    return text_->node().localPosition().y -
           scene_.backend().MeasureText(text_->text(), 0, 0).y / 2;
  }
  Scene scene_;
  Image* frame_ = nullptr;
  Text* text_ = nullptr;
  Node* button_ = nullptr;
  TextFit* fit_ = nullptr;
};

TEST_F(TextFitTest, ShortTextKeepsTheSmallestFrame) {
  text_->SetText("OK");
  // One line needs 20 + 20 + 40 + 2 * 10 = 100 in height, just the minimum, while the width of 200
  // comes from minSize, as the text is only 100 wide.
  fit_->Fit();
  EXPECT_EQ(frame_->size().x, 200);
  EXPECT_EQ(frame_->size().y, 100);
}

TEST_F(TextFitTest, LongTextGrowsTheFrameAndKeepsTheButtonBelowIt) {
  text_->SetText(std::string(100, 'a'));  // ten lines: 200 high
  fit_->Fit();
  // Text, gap and button, with the padding above and below.
  EXPECT_EQ(frame_->size().y, 200 + 20 + 40 + 2 * 10);
  // Half the button's height of 40. In a frame 280 high the text runs from 130 down to -70 and the
  // button from -90 to -130.
  const float buttonTop = button_->localPosition().y + 20;
  EXPECT_EQ(TextBottom() - buttonTop, 20);
  // Both inside the frame, which is centred on the panel.
  EXPECT_EQ(text_->node().localPosition().y + 100, frame_->size().y / 2 - 10);
  EXPECT_EQ(button_->localPosition().y - 20, -frame_->size().y / 2 + 10);
}

TEST_F(TextFitTest, WithoutTheButtonTheTextIsCentred) {
  // A hidden footer takes its gap with it, which leaves 220 and puts the text at 0.
  button_->SetActive(false);
  text_->SetText(std::string(100, 'a'));
  fit_->Fit();
  EXPECT_EQ(text_->node().localPosition().y, 0);
  EXPECT_EQ(frame_->size().y, 200 + 2 * 10);
}

TEST_F(TextFitTest, FollowsTheTextEveryFrame) {
  text_->SetText(std::string(100, 'a'));
  scene_.Frame(0.016);
  const float tall = frame_->size().y;
  text_->SetText("short");
  scene_.Frame(0.016);
  EXPECT_LT(frame_->size().y, tall);
}

TEST_F(TextFitTest, MeasuresAgainOnlyWhenTheTextOrTheButtonChanged) {
  // The cast holds because the fixture installed this backend.
  auto& metrics = static_cast<FixedMetrics&>(scene_.backend());
  text_->SetText(std::string(100, 'a'));
  scene_.Frame(0.016);
  // Taken after the first frame, so only later measurements count.
  const int once = metrics.measured;
  scene_.Frame(0.016);
  scene_.Frame(0.016);
  EXPECT_EQ(metrics.measured, once);
  button_->SetActive(false);
  scene_.Frame(0.016);
  EXPECT_EQ(metrics.measured, once + 1);
  EXPECT_EQ(frame_->size().y, 200 + 2 * 10);
}

TEST(EstimatedText, WrapsAtWordsWithinTheWidth) {
  Backend headless;
  const Vec2 oneLine = headless.MeasureText("four word long text", 20, 0);
  const Vec2 wrapped = headless.MeasureText("four word long text", 20, 60);
  // A wrap width of 0 means no wrapping; at 60 the same words need more than two lines.
  EXPECT_GT(wrapped.y, oneLine.y * 2);
  EXPECT_LE(wrapped.x, 60);
  EXPECT_EQ(headless.MeasureText("a\nb", 20, 0).y, 2 * oneLine.y);
  // Thai letters count once each, not once per byte.
  EXPECT_EQ(headless.MeasureText("\xe0\xb8\x81\xe0\xb8\x82", 20, 0).x,
            headless.MeasureText("ab", 20, 0).x);
}

}  // namespace
}  // namespace bloomlet::engine
