/*
 * Checks the scene's component lifecycle, its node tree and the one-per-scene singleton rule.
 * Lifecycle tests attach probes that write each call to a journal, then compare the whole journal,
 * so a missing, extra or misplaced call fails. Waking happens while a component is added or its
 * node activated, unless a batch defers it, whereas Start and Update need a call to Frame.
 * Destroying takes effect at once for lookups and references, even in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
namespace {

// Writes every lifecycle call into a shared journal.
class Probe : public Component {
 public:
  // The journal has to outlive the scene, because teardown can still call OnDisable and OnDestroy.
  // The tests declare it ahead of the scene for that reason, as locals are destroyed in reverse
  // order.
  Probe(std::vector<std::string>& journal, std::string id)
      : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }

 private:
  void Note(const std::string& what) { journal_.push_back(id_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string id_;
};

TEST(SceneLifecycle, CallsComeInOrderAcrossFrames) {
  std::vector<std::string> j;
  Scene scene;
  Node& node = scene.CreateNode("A");
  node.AddComponent<Probe>(j, "a");
  // Awake and OnEnable have run by the time AddComponent returns. Start waits for the first frame,
  // where it comes directly before the first Update.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  scene.Frame(0.1);
  scene.Frame(0.1);
  EXPECT_EQ(j,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
  j.clear();
  scene.SetApplicationFocus(false);
  scene.Destroy(node);
  EXPECT_EQ(j, (std::vector<std::string>{"a.Blur", "a.OnDisable", "a.OnDestroy"}));
  // The destroyed probe must get no further calls, so the journal stays at three entries.
  scene.Frame(0.1);
  EXPECT_EQ(j.size(), 3u);
}

TEST(SceneLifecycle, InactiveNodeWakesWhenFirstActivated) {
  std::vector<std::string> j;
  Scene scene;
  Node& parent = scene.CreateNode("P");
  Node& child = scene.CreateNode("C", &parent);
  parent.SetActive(false);
  // The child is active itself but its parent is not, so even Awake is held back until the whole
  // chain is active.
  child.AddComponent<Probe>(j, "c");
  scene.Frame(0.1);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  scene.Frame(0.1);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  j.clear();
  // Switching off and on again repeats only OnDisable and OnEnable. Awake and Start happen once in
  // a component's life, and no Update shows because no frame follows the last switch.
  parent.SetActive(false);
  scene.Frame(0.1);
  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST(SceneLifecycle, DisabledComponentWakesButDoesNotStartOrUpdate) {
  std::vector<std::string> j;
  Scene scene;
  Node& node = scene.CreateNode("A");
  {
    // The batch keeps the probe asleep until SetEnabled(false) has run. Without it, AddComponent
    // would call OnEnable before the probe could be disabled.
    const auto batch = scene.DeferAwake();
    node.AddComponent<Probe>(j, "a").SetEnabled(false);
  }
  scene.Frame(0.1);
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake"}));
  node.GetComponent<Probe>()->SetEnabled(true);
  scene.Frame(0.1);
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(SceneLifecycle, DeferAwakeWaitsForTheBatchAndWakesInAddOrder) {
  std::vector<std::string> j;
  Scene scene;
  {
    const auto batch = scene.DeferAwake();
    Node& a = scene.CreateNode("A");
    a.AddComponent<Probe>(j, "a");
    scene.CreateNode("B", &a).AddComponent<Probe>(j, "b");
    EXPECT_TRUE(j.empty());
  }
  // The batch ends with the block above and wakes the probes there. Each gets both of its calls
  // before the next one's turn, so the order is not all Awake calls followed by all OnEnable
  // calls.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  std::vector<std::string> j;
  struct Spawner : Component {
    std::vector<std::string>* j;
    // Without this flag each frame would add another probe.
    bool done = false;
    void Update() override {
      if (!done) {
        done = true;
        node().AddComponent<Probe>(*j, "late");
      }
    }
  };
  Scene scene;
  // The pointer may be set after AddComponent because Update, its only reader, waits for the first
  // frame.
  scene.CreateNode("S").AddComponent<Spawner>().j = &j;
  scene.Frame(0.1);
  // A component added in the middle of a frame wakes at once but is left out of that frame's
  // remaining Start and Update calls.
  EXPECT_EQ(j, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  scene.Frame(0.1);
  EXPECT_EQ(j,
            (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST(SceneLifecycle, DestroyingOwnNodeDuringUpdateIsSafeAndFinal) {
  std::vector<std::string> j;
  struct SelfDestruct : Component {
    void Update() override { scene().Destroy(node()); }
  };
  Scene scene;
  Node& n = scene.CreateNode("X");
  // Added before the probe, so it updates first. By then the probe has had its Start, but the node
  // is destroyed before its Update, which is why the journal holds no x.Update.
  n.AddComponent<SelfDestruct>();
  n.AddComponent<Probe>(j, "x");
  // A Ref turns empty when its node is destroyed, so it can be tested afterwards where a plain
  // reference could not.
  const Ref<Node> ref(n);
  scene.Frame(0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.Find("X"), nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.OnDisable",
                                         "x.OnDestroy"}));
  // A further frame has to cope with the components that were removed while the last one was
  // running.
  scene.Frame(0.1);
}

TEST(SceneLifecycle, ThrowingComponentIsLoggedAndOthersRun) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> j;
  LogCapture log;
  Scene scene;
  // Created first, so its exception comes before the probe's turn. The scene has to catch it for
  // each component separately, or p.Update would be missing.
  scene.CreateNode("T").AddComponent<Thrower>();
  scene.CreateNode("P").AddComponent<Probe>(j, "p");
  scene.Frame(0.1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[T] Update failed: boom"));
  EXPECT_EQ(j.back(), "p.Update");
}

TEST(SceneTree, FindByPathNameAndTag) {
  Scene scene;
  Node& canvas = scene.CreateNode("Canvas");
  Node& login = scene.CreateNode("Login", &canvas);
  Node& button = scene.CreateNode("Button", &login);
  button.SetTag("Plant");
  login.SetActive(false);
  EXPECT_EQ(scene.Find("Canvas/Login/Button"), &button);
  EXPECT_EQ(scene.Find("/Canvas/Login/Button"), &button);
  EXPECT_EQ(scene.Find("Button"), &button);  // inactive nodes are found too
  // A path has to name every level. Button is a grandchild of Canvas, so skipping Login finds
  // nothing, while a bare name is found at any depth.
  EXPECT_EQ(scene.Find("Canvas/Button"), nullptr);
  EXPECT_EQ(scene.Find("Nope"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Plant"), &button);
  EXPECT_EQ(button.Path(), "Canvas/Login/Button");
  EXPECT_EQ(canvas.Find("Login/Button"), &button);
}

TEST(SceneTree, ReparentKeepsOrderAndRefusesCycles) {
  Scene scene;
  Node& a = scene.CreateNode("A");
  Node& b = scene.CreateNode("B", &a);
  Node& c = scene.CreateNode("C");
  // B is already a child of A, so the move would close a loop. It is refused with false and the
  // tree stays as it was.
  EXPECT_FALSE(a.SetParent(b));
  EXPECT_TRUE(c.SetParent(a));
  EXPECT_EQ(a.childCount(), 2u);
  EXPECT_EQ(&a.GetChild(1), &c);
  // C moves from index 1 to 0 and pushes B from 0 to 1.
  c.SetAsFirstSibling();
  EXPECT_EQ(&a.GetChild(0), &c);
  EXPECT_EQ(b.GetSiblingIndex(), 1u);
}

TEST(SceneTree, WorldPositionFollowsParentsScaleAndPosition) {
  Scene scene;
  Node& parent = scene.CreateNode("P");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  Node& child = scene.CreateNode("C", &parent);
  child.SetLocalPosition({1, -1, 0});
  // The parent's scale applies before its position: x = 10 + 2 * 1 = 12 and y = 0 + 2 * -1 = -2.
  EXPECT_EQ(child.position(), (Vec3{12, -2, 0}));
  child.SetPosition({0, 0, 0});
  // The way back is (0 - 10) / 2 = -5.
  EXPECT_EQ(child.localPosition(), (Vec3{-5, 0, 0}));
  Node& other = scene.CreateNode("O");
  // With true, world position and scale are kept and the local values are recomputed. The new
  // parent has no scaling, so the child itself takes over the factor 2.
  child.SetParent(other, true);
  EXPECT_EQ(child.position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 1}));
}

TEST(SceneTree, ComponentLookups) {
  struct A : Component {};
  // Deriving B from A shows that a lookup by base type also finds derived components.
  struct B : A {};
  Scene scene;
  Node& root = scene.CreateNode("R");
  Node& hidden = scene.CreateNode("H", &root);
  Node& shown = scene.CreateNode("S", &root);
  hidden.AddComponent<B>();
  B& visible = shown.AddComponent<B>();
  hidden.SetActive(false);
  EXPECT_EQ(root.GetComponent<A>(), nullptr);
  // The hidden node comes first but is inactive and is skipped. Passing true in the next call
  // includes it, which gives 2.
  EXPECT_EQ(root.GetComponentInChildren<A>(), &visible);
  EXPECT_EQ(root.GetComponentsInChildren<A>(true).size(), 2u);
  // The search upwards begins at the node itself, not at its parent.
  EXPECT_EQ(shown.GetComponentInParent<B>(), &visible);
  // Destroy also takes a single component and leaves its node in place.
  scene.Destroy(visible);
  EXPECT_EQ(shown.GetComponent<A>(), nullptr);
}

// The singleton rule.

class Manager : public Singleton<Manager> {
 public:
  int awakened = 0;
  int destroyed = 0;

 protected:
  // These two hooks run only for the component that holds the scene's slot, so the counters tell a
  // real instance from a rejected duplicate.
  void OnAwake() override { ++awakened; }
  void OnDestroyed() override { ++destroyed; }
};

TEST(SingletonRule, FirstWinsSecondDestroysItsNodeDestroyClears) {
  Scene scene;
  Manager& first = scene.CreateNode("First").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(scene), &first);
  Node& second = scene.CreateNode("Second");
  const Ref<Node> secondRef(second);
  // The second node is destroyed while AddComponent is still running. The scene has to keep
  // destroyed components in memory for a while, because dup, and later first, are read after their
  // destruction with no frame in between.
  Manager& dup = second.AddComponent<Manager>();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(dup.awakened, 0);
  EXPECT_EQ(dup.destroyed, 0);  // the duplicate's hooks never run
  EXPECT_EQ(Manager::Instance(scene), &first);
  EXPECT_EQ(scene.Find("Second"), nullptr);
  scene.Destroy(first.node());
  EXPECT_EQ(first.destroyed, 1);
  EXPECT_EQ(Manager::Instance(scene), nullptr);
  // Once the slot is cleared, the next Manager can take it.
  Manager& third = scene.CreateNode("Third").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(scene), &third);
}

TEST(SingletonRule, TwoScenesHaveTheirOwnInstances) {
  Scene a;
  Scene b;
  Manager& ma = a.CreateNode("M").AddComponent<Manager>();
  // Instances are kept per scene, not per process, so the second scene's Manager is no duplicate.
  Manager& mb = b.CreateNode("M").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(a), &ma);
  EXPECT_EQ(Manager::Instance(b), &mb);
}

TEST(SingletonRule, SceneEndDestroysInstanceAndSharedState) {
  struct Counter {
    int* ended = nullptr;
    ~Counter() {
      if (ended != nullptr) {
        ++*ended;
      }
    }
  };
  // Declared outside the block because the Counter's destructor writes to it while the scene is
  // being torn down.
  int ended = 0;
  {
    Scene scene;
    scene.CreateNode("M").AddComponent<Manager>();
    scene.Shared<Counter>().ended = &ended;
    // Shared makes the object on first use and returns the same one from then on.
    EXPECT_EQ(&scene.Shared<Counter>(), &scene.Shared<Counter>());
  }
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace bloomlet::engine
