/*
 * Drives a web view's fades with made-up clock times passed to Show, Hide and Tick, so no test
 * sleeps. Between calls the tests read back alpha and visibility, and count the callbacks given
 * for the end of a fade.
 */
#include <gtest/gtest.h>

#include "base/dispatcher.h"
#include "engine/web_view.h"

namespace bloomlet::engine {
namespace {

TEST(WebViewFade, ShowAndHideRunOverTheirDuration) {
  Dispatcher dispatcher;
  WebView view(dispatcher);
  EXPECT_FALSE(view.visible());
  int shown = 0;
  int hidden = 0;

  view.Show(10.0, 0.5, [&] { ++shown; });
  EXPECT_TRUE(view.visible());
  EXPECT_DOUBLE_EQ(view.alpha(), 0.0);
  // Halfway through the fade: (10.25 - 10.0) / 0.5 = 0.5.
  view.Tick(10.25);
  EXPECT_DOUBLE_EQ(view.alpha(), 0.5);
  EXPECT_EQ(shown, 0);
  view.Tick(10.5);
  EXPECT_DOUBLE_EQ(view.alpha(), 1.0);
  EXPECT_FALSE(view.IsFading());
  view.Tick(11.0);
  EXPECT_EQ(shown, 1);

  view.Hide(20.0, 0.5, [&] { ++hidden; });
  view.Tick(20.25);
  EXPECT_TRUE(view.visible());
  EXPECT_DOUBLE_EQ(view.alpha(), 0.5);
  view.Tick(20.5);
  EXPECT_FALSE(view.visible());
  EXPECT_DOUBLE_EQ(view.alpha(), 0.0);
  EXPECT_EQ(hidden, 1);
}

TEST(WebViewFade, HideDuringShowTurnsBackFromWhereItIs) {
  Dispatcher dispatcher;
  WebView view(dispatcher);
  int shown = 0;
  view.Show(0.0, 0.5, [&] { ++shown; });
  view.Tick(0.25);
  // The fade out starts from alpha 0.5. Half of its 0.5 seconds later, at time 0.5, alpha is 0.25.
  view.Hide(0.25, 0.5);
  view.Tick(0.5);
  EXPECT_DOUBLE_EQ(view.alpha(), 0.25);
  view.Tick(0.75);
  EXPECT_FALSE(view.visible());
  EXPECT_EQ(shown, 0);  // replaced before it ended
}

TEST(WebViewFade, ZeroDurationIsAtOnceAndDoneMayDestroyTheView) {
  Dispatcher dispatcher;
  auto view = std::make_unique<WebView>(dispatcher);
  view->Show(1.0, 0.0);
  EXPECT_DOUBLE_EQ(view->alpha(), 1.0);
  // A negative duration acts like zero, so the callback runs inside Hide and destroys the view;
  // Hide must not touch its members afterwards.
  view->Hide(1.0, -1.0, [&] { view.reset(); });
  EXPECT_EQ(view, nullptr);
}

TEST(WebViewFade, SpinnerShowsOnlyWhileLoadingAndVisible) {
  Dispatcher dispatcher;
  WebView view(dispatcher);
  view.SetShowSpinnerWhileLoading(true);
  view.Show(0.0, 0.0);
  EXPECT_FALSE(view.spinnerVisible());
  // No queued action is run here, so Stop is what turns the spinner off.
  view.Load("https://127.0.0.1:1/");
  EXPECT_TRUE(view.spinnerVisible());
  view.Stop();
  EXPECT_FALSE(view.spinnerVisible());
}

}  // namespace
}  // namespace bloomlet::engine
