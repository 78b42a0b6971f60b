#include "base/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace bloomlet {
namespace {

TEST(EventRaiser, SeesHandlersAddedAndRemovedSinceTheLastRaise) {
  Event<int> event;
  EventRaiser<int> raise(event);
  std::vector<int> seen;
  const auto first = event.Add([&](int v) { seen.push_back(v); });
  raise(1);
  event.Add([&](int v) { seen.push_back(v * 10); });
  raise(2);
  event.Remove(first);
  raise(3);
  event.Clear();
  raise(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 30}));
}

TEST(EventRaiser, AHandlerThatRemovesItselfFinishesThisRaiseAndMissesTheNext) {
  Event<int> event;
  EventRaiser<int> raise(event);
  std::vector<int> seen;
  Event<int>::Token self = 0;
  self = event.Add([&](int v) {
    seen.push_back(v);
    event.Remove(self);
  });
  event.Add([&](int v) { seen.push_back(v * 10); });
  raise(1);
  raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

// The outer raise keeps running the list it started with while a handler
// changes the list and raises again through the same raiser.
TEST(EventRaiser, ANestedRaiseAfterAChangeLeavesTheOuterListIntact) {
  Event<int> event;
  EventRaiser<int> raise(event);
  std::vector<int> seen;
  event.Add([&](int v) {
    seen.push_back(v);
    if (v == 1) {
      event.Add([&](int w) { seen.push_back(w * 100); });
      raise(2);
    }
  });
  event.Add([&](int v) { seen.push_back(v * 10); });
  raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 200, 10}));
}

TEST(EventRaiser, HandlersChangeOnAnotherThreadWhileItRaises) {
  Event<int> event;
  std::atomic<int> calls{0};
  event.Add([&](int) { ++calls; });
  std::atomic<bool> done{false};
  std::thread changer([&] {
    for (int i = 0; i < 2000; ++i) {
      event.Remove(event.Add([&](int) { ++calls; }));
    }
    done = true;
  });
  EventRaiser<int> raise(event);
  int raised = 0;
  while (!done.load()) {
    raise(0);
    ++raised;
  }
  changer.join();
  EXPECT_GE(calls.load(), raised);
}

}  // namespace
}  // namespace bloomlet
