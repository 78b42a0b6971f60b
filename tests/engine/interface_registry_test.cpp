/*
 * Tests how a scene lets objects find each other by interface type. Provide registers an object
 * under an interface, Find returns it or null, Use runs a function on it if it is there, and
 * Withdraw removes it. A scene holds one provider for each type: a later one takes over with a
 * warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {
namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual void Greet() = 0;
};

class IOther {
 public:
  virtual ~IOther() = default;
  virtual int Value() const = 0;
};

// Implements two interfaces, so the second one sits at an offset.
class Both final : public IOther, public IGreeter {
 public:
  int Value() const override { return 7; }
  void Greet() override { ++greetings; }
  int greetings = 0;
};

// Provides while it lives, as components do.
class GreeterComponent final : public Component, public IGreeter {
 public:
  void Awake() override { scene().Provide<IGreeter>(this); }
  void OnDestroy() override { scene().Withdraw<IGreeter>(this); }
  void Greet() override {}
};

// Counts matching lines, not matches, so a line that holds the fragment twice adds one.
std::size_t LinesWith(const LogCapture& log, const std::string& fragment) {
  std::size_t count = 0;
  for (const auto& line : log.Lines()) {
    count += line.text.find(fragment) != std::string::npos ? 1 : 0;
  }
  return count;
}

TEST(InterfaceRegistry, FindsEachInterfaceOfAProviderByItsType) {
  Scene scene;
  Both both;
  EXPECT_EQ(scene.Find<IGreeter>(), nullptr);
  scene.Provide<IGreeter>(&both);
  scene.Provide<IOther>(&both);
  // The IGreeter part of Both does not start where the object does. The registry must keep the
  // converted pointer, or Greet would be called through the wrong part.
  EXPECT_EQ(scene.Find<IGreeter>(), static_cast<IGreeter*>(&both));
  EXPECT_EQ(scene.Find<IOther>()->Value(), 7);
  scene.Find<IGreeter>()->Greet();
  EXPECT_EQ(both.greetings, 1);
}

TEST(InterfaceRegistry, OnlyTheCurrentProviderWithdraws) {
  const LogCapture log;
  Scene scene;
  Both first;
  Both second;
  scene.Provide<IGreeter>(&first);
  scene.Provide<IGreeter>(&second);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "second provider"));
  // The first object has already been replaced, so its withdrawal must change nothing; otherwise a
  // provider that goes away late would remove its successor.
  scene.Withdraw<IGreeter>(&first);
  EXPECT_EQ(scene.Find<IGreeter>(), &second);
  scene.Withdraw<IGreeter>(&second);
  EXPECT_EQ(scene.Find<IGreeter>(), nullptr);
}

TEST(InterfaceRegistry, UseSkipsAnAbsentInterfaceAndLogsItOnce) {
  const LogCapture log;
  Scene scene;
  int called = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(scene.Use<IGreeter>([&](IGreeter&) { ++called; }));
  }
  EXPECT_EQ(called, 0);
  // The message spells out the full type name, so renaming the interface or its namespace changes
  // this text.
  EXPECT_EQ(LinesWith(log, "Nothing provides bloomlet::engine::(anonymous namespace)::IGreeter"),
            1u);

  Both both;
  scene.Provide<IGreeter>(&both);
  EXPECT_TRUE(scene.Use<IGreeter>([](IGreeter& greeter) { greeter.Greet(); }));
  EXPECT_EQ(both.greetings, 1);
}

TEST(InterfaceRegistry, AComponentProvidesFromWakeUntilDestroyed) {
  Scene scene;
  Node& node = scene.CreateNode("Greeter");
  auto& greeter = node.AddComponent<GreeterComponent>();
  // Found without running a frame, so Awake has run by the time AddComponent returns.
  EXPECT_EQ(scene.Find<IGreeter>(), &greeter);
  scene.Destroy(node);
  // Destroying the node reaches OnDestroy at once, which leaves no pointer to the dead component
  // behind.
  EXPECT_EQ(scene.Find<IGreeter>(), nullptr);
}

// The registrations belong to each scene, not to the program, so scenes can run side by side with
// their own providers.
TEST(InterfaceRegistry, ScenesDoNotShareInterfaces) {
  Scene a;
  Scene b;
  Both both;
  a.Provide<IGreeter>(&both);
  EXPECT_EQ(b.Find<IGreeter>(), nullptr);
}

}  // namespace
}  // namespace bloomlet::engine
