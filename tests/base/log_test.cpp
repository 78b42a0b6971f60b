/*
 * Checks that log captures nest, with lines going to the innermost one until its scope ends, and
 * that event handlers run in the order they were added until removed by their handle.
 */
#include <gtest/gtest.h>

#include "base/event.h"
#include "base/log_capture.h"

namespace bloomlet {
namespace {

TEST(Log, CaptureSeesEveryLevelAndRestoresAfter) {
  {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "two"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "two"));
  }
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("inner only");
  }
  Log::Info("outer");
  EXPECT_FALSE(outer.Contains("inner only"));
  EXPECT_TRUE(outer.Contains("outer"));
}

TEST(Event, HandlersRunInOrderAndRemoveStopsOne) {
  Event<int> event;
  std::vector<int> seen;
  const auto first = event.Add([&](int v) { seen.push_back(v); });
  event.Add([&](int v) { seen.push_back(v * 10); });
  event(2);
  event.Remove(first);
  event(3);
  // 2 reaches both handlers and gives 2 and 20; with the first one removed, 3 gives just 30.
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

}  // namespace
}  // namespace bloomlet
