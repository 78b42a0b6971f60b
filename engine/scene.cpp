/*
 * Runs a scene's component life cycle, owns its node tree and steps its services once per frame. A
 * component attached to an active node is woken at once or, inside an AwakeBatch, when the
 * outermost batch ends; waking queues it for Start, and only started components get Update.
 * Destroying runs the closing callbacks immediately but moves the objects to dead lists, which
 * CollectGarbage frees at the end of a frame or with the scene. Raw pointers therefore stay valid
 * while callbacks run, and the loops check destroyed_ instead.
 */
#include "engine/scene.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/node.h"
#include "engine/scene_impl.h"

namespace bloomlet::engine {

namespace {

// Logs an exception and swallows it, so one failing component cannot keep the others from their
// callbacks.
template <typename F>
void Guarded(Component& c, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error("[" + c.node().name() + "] " + what + " failed: " + e.what());
  } catch (...) {
    Log::Error("[" + c.node().name() + "] " + what + " failed");
  }
}

void Preorder(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    Preorder(node.GetChild(i), out);
  }
}

// Depth first, so a match deep under the first child wins over a direct second child. The starting
// node itself is not tested.
Node* FindByName(const Node& node, const std::string& name) {
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    Node& child = node.GetChild(i);
    if (child.name() == name) {
      return &child;
    }
    if (Node* found = FindByName(child, name)) {
      return found;
    }
  }
  return nullptr;
}

void CollectTagged(const Node& node, const std::string& tag, std::vector<Node*>& out) {
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    Node& child = node.GetChild(i);
    if (child.tag() == tag) {
      out.push_back(&child);
    }
    CollectTagged(child, tag, out);
  }
}

}  // namespace

Scene::Impl::Impl(Scene& s, std::filesystem::path resourceRoot)
    : scene(s), resources(std::move(resourceRoot)) {}

void Scene::Impl::Wake(Component& c) {
  // The flag and the queue entry come before Awake, so a component whose Awake throws still gets
  // its Start, and those it wakes in turn queue behind it.
  c.awoken_ = true;
  startQueue.push_back(&c);
  Guarded(c, "Awake", [&c] { c.Awake(); });
  // Awake may have destroyed or disabled the component or deactivated its node. enabledCalled_
  // keeps OnEnable and OnDisable strictly paired.
  if (!c.destroyed_ && c.enabled_ && c.node_->activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
  }
}

void Scene::Impl::Attached(Component& c) {
  all.push_back(&c);
  if (!c.node_->activeInHierarchy_) {
    return;
  }
  if (batchDepth > 0) {
    pendingAwake.push_back(&c);
  } else {
    Wake(c);
  }
}

void Scene::Impl::ActivationChanged(Node& node) {
  // Works on a copy because a callback may add or destroy components and so change the node's own
  // list.
  std::vector<Component*> components;
  for (const auto& c : node.components_) {
    components.push_back(c.get());
  }
  const bool active = node.activeInHierarchy_;
  for (Component* c : components) {
    // A callback may flip the node again; the rest of this pass would then act on an outdated
    // state.
    if (c->destroyed_ || node.activeInHierarchy_ != active) {
      continue;
    }
    if (active) {
      if (!c->awoken_) {
        if (batchDepth > 0) {
          pendingAwake.push_back(c);
        } else {
          Wake(*c);
        }
      } else if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Guarded(*c, "OnEnable", [c] { c->OnEnable(); });
      }
    } else if (c->awoken_) {
      // Applies to a disabled component too. CancelOwner is not called here, only on destruction.
      timers.StopOwner(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(*c, "OnDisable", [c] { c->OnDisable(); });
      }
    }
  }
}

void Scene::Impl::FlushAwake() {
  std::vector<Component*> pending;
  // Emptied first, because an Awake may open and close a batch of its own, which flushes this list
  // again. A component can be queued twice, so awoken_ is checked as well.
  pending.swap(pendingAwake);
  for (Component* c : pending) {
    if (!c->destroyed_ && !c->awoken_ && c->node_->activeInHierarchy_) {
      Wake(*c);
    }
  }
}

void Scene::Impl::RunStarts() {
  if (startQueue.empty()) {
    return;
  }
  std::vector<Component*> waiting;
  // Goes by index because a Start may wake components, which grows the queue and can move its
  // storage. Those newcomers are started in this same pass; disabled or inactive ones wait for a
  // later frame.
  for (std::size_t i = 0; i < startQueue.size(); ++i) {
    Component* c = startQueue[i];
    if (c->destroyed_ || c->started_) {
      continue;
    }
    if (!c->enabled_ || !c->node_->activeInHierarchy_) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    Guarded(*c, "Start", [c] { c->Start(); });
  }
  startQueue.swap(waiting);
}

void Scene::Impl::RunUpdates() {
  // Components attached during the updates lie past this count and get their first Update next
  // frame at the earliest. Nothing leaves the list before CollectGarbage, so the indices hold.
  const std::size_t count = all.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = all[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->node_->activeInHierarchy_) {
      try {
        c->Update();
      } catch (const std::exception& e) {
        Log::Error("[" + c->node().name() + "] Update failed: " + e.what());
      } catch (...) {
        Log::Error("[" + c->node().name() + "] Update failed");
      }
    }
  }
}

void Scene::Impl::EndCallbacks(Component& c) {
  if (c.destroyed_) {
    return;
  }
  // Set before the callbacks, so a callback that destroys the component again returns at once.
  // Refs to it already read as null inside OnDisable and OnDestroy.
  c.destroyed_ = true;
  c.life_.reset();
  dirty = true;
  timers.CancelOwner(&c);
  timers.StopOwner(&c);
  if (c.awoken_) {
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  // Repeated because OnDisable or OnDestroy may have started new calls or routines for this owner.
  timers.CancelOwner(&c);
  timers.StopOwner(&c);
}

void Scene::Impl::CollectGarbage() {
  if (!dirty) {
    return;
  }
  dirty = false;
  const auto dead = [](const Component* c) { return c->destroyed_; };
  // The lists are purged before the owners are cleared, since the test reads each component's flag
  // and must not touch freed memory.
  std::erase_if(all, dead);
  std::erase_if(startQueue, dead);
  std::erase_if(pendingAwake, dead);
  deadComponents.clear();
  deadNodes.clear();
}

// Scene.

Scene::Scene(std::filesystem::path resourceRoot)
    : impl_(std::make_unique<Impl>(*this, std::move(resourceRoot))) {
  impl_->root.reset(new Node(*this, "Root"));
}

Scene::~Scene() {
  Node& root = *impl_->root;
  while (root.childCount() > 0) {
    // Top-level nodes go last to first. The root itself is refused by Destroy, so its components
    // are ended separately below.
    Destroy(root.GetChild(root.childCount() - 1));
  }
  for (const auto& c : root.components_) {
    impl_->EndCallbacks(*c);
  }
  impl_->timers.Clear();
  impl_->dirty = true;
  impl_->CollectGarbage();
  // Cleared after every component has had its OnDestroy, so these are still there for those
  // callbacks.
  shared_.clear();
  instances_.clear();
}

Node& Scene::Root() {
  return *impl_->root;
}
const Node& Scene::Root() const {
  return *impl_->root;
}

Node& Scene::CreateNode(const std::string& name, Node* parent) {
  // A null or already destroyed parent falls back to the root.
  Node& host = (parent == nullptr || parent->destroyed_) ? *impl_->root : *parent;
  auto node = std::unique_ptr<Node>(new Node(*this, name));
  node->parent_ = &host;
  node->activeInHierarchy_ = host.activeInHierarchy_;
  Node& ref = *node;
  host.children_.push_back(std::move(node));
  return ref;
}

void Scene::Destroy(Node& node) {
  if (&node == impl_->root.get() || node.destroyed_) {
    return;
  }
  std::vector<Node*> subtree;
  Preorder(node, subtree);
  // The whole subtree is marked before any callback runs, so no callback sees a half-destroyed
  // subtree.
  for (Node* n : subtree) {
    n->destroyed_ = true;
    n->life_.reset();
    impl_->timers.CancelOwner(n);
  }
  Node* parent = node.parent_;
  auto& siblings = parent->children_;
  const auto it =
      std::find_if(siblings.begin(), siblings.end(),
                   [&node](const std::unique_ptr<Node>& n) { return n.get() == &node; });
  // Owning the top node keeps its descendants and their components alive too, for the callbacks
  // below and until the garbage is collected.
  impl_->deadNodes.push_back(std::move(*it));
  siblings.erase(it);
  node.parent_ = nullptr;
  impl_->dirty = true;
  for (Node* n : subtree) {
    std::vector<Component*> components;
    for (const auto& c : n->components_) {
      components.push_back(c.get());
    }
    for (Component* c : components) {
      impl_->EndCallbacks(*c);
    }
  }
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) {
    return;
  }
  impl_->EndCallbacks(component);
  auto& owned = component.node_->components_;
  // Searched after the callbacks, which may have changed the list and made an earlier iterator
  // invalid.
  const auto it = std::find_if(
      owned.begin(), owned.end(),
      [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it != owned.end()) {
    impl_->deadComponents.push_back(std::move(*it));
    owned.erase(it);
  }
}

void Scene::Destroy(Node& node, double delaySeconds) {
  if (node.destroyed_) {
    return;
  }
  Node* target = &node;
  // Owned by the node: cancelled if the node goes first.
  impl_->timers.After(
      delaySeconds, [this, target] { Destroy(*target); }, target);
}

Node* Scene::Find(const std::string& path) const {
  // "Button" matches at any depth, "Canvas/Button" only from the root's children down, and
  // "/Button" only a direct child of the root.
  if (path.find('/') == std::string::npos) {
    return FindByName(*impl_->root, path);
  }
  std::string_view p(path);
  while (!p.empty() && p.front() == '/') {
    p.remove_prefix(1);
  }
  return impl_->root->Find(p);
}

Node* Scene::FindWithTag(const std::string& tag) const {
  std::vector<Node*> found;
  CollectTagged(*impl_->root, tag, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Node*> found;
  CollectTagged(*impl_->root, tag, found);
  return found;
}

Scene::AwakeBatch::AwakeBatch(Scene& scene) : scene_(scene) {
  ++scene_.impl_->batchDepth;
}

Scene::AwakeBatch::~AwakeBatch() {
  // Batches nest: an inner one only lowers the depth.
  if (--scene_.impl_->batchDepth == 0) {
    scene_.impl_->FlushAwake();
  }
}

Clock& Scene::clock() {
  return impl_->clock;
}
const Clock& Scene::clock() const {
  return impl_->clock;
}
Timers& Scene::timers() {
  return impl_->timers;
}
Graphics& Scene::graphics() {
  return impl_->graphics;
}
Resources& Scene::resources() {
  return impl_->resources;
}
Audio& Scene::audio() {
  return impl_->audio;
}
Random& Scene::random() {
  return impl_->random;
}
Application& Scene::application() {
  return impl_->application;
}
const Application& Scene::application() const {
  return impl_->application;
}
Notifications& Scene::notifications() {
  return impl_->notifications;
}

Input& Scene::input() {
  if (!impl_->input) {
    impl_->input = std::make_unique<Input>(*this);
  }
  return *impl_->input;
}

StoredSettings& Scene::settings() {
  // Keeps two threads from both creating the settings on first use.
  const std::lock_guard lock(impl_->settingsMutex);
  if (!impl_->settings) {
    impl_->settings = std::make_unique<StoredSettings>(
        impl_->settingsFile.empty() ? StoredSettings::DefaultPath() : impl_->settingsFile);
  }
  return *impl_->settings;
}

void Scene::UseSettingsFile(const std::filesystem::path& file) {
  const std::lock_guard lock(impl_->settingsMutex);
  impl_->settingsFile = file;
  // A reference obtained earlier from settings() does not survive this call.
  impl_->settings = std::make_unique<StoredSettings>(file);
}

SceneLoader& Scene::loader() {
  if (!impl_->loader) {
    impl_->loader = std::make_unique<SceneLoader>(impl_->resources.root());
  }
  return *impl_->loader;
}

Backend& Scene::backend() {
  if (!impl_->backend) {
    impl_->backend = std::make_unique<Backend>();
  }
  return *impl_->backend;
}

void Scene::SetBackend(std::unique_ptr<Backend> backend) {
  impl_->backend = std::move(backend);
}

void Scene::Frame(double deltaSeconds) {
  Impl& s = *impl_;
  if (s.inFrame) {
    Log::Error("Scene::Frame called during a frame; ignored");
    return;
  }
  s.inFrame = true;
  // The clock moves first, so input, updates and timers all see the new time. Starts precede
  // updates, which lets a component get both in one frame, and drawing is collected after
  // everything that may still change the scene.
  s.clock.Advance(deltaSeconds);
  if (s.backend) {
    s.backend->PollInput(*this);
  }
  if (s.input) {
    s.input->Process();
  }
  s.RunStarts();
  s.RunUpdates();
  dispatcher_.InvokePending();
  s.timers.RunDueCalls();
  s.timers.ResumeRoutines();
  s.notifications.Fire();
  if (s.loader) {
    s.loader->Step();
  }
  s.graphics.Collect();
  if (s.backend) {
    s.backend->Present(*this);
  }
  s.inFrame = false;
  s.CollectGarbage();
}

void Scene::SetApplicationFocus(bool hasFocus) {
  impl_->application.hasFocus_ = hasFocus;
  // Copied because a handler may attach components and grow the full list. A target destroyed by
  // an earlier handler is skipped below.
  std::vector<Component*> targets;
  for (Component* c : impl_->all) {
    if (!c->destroyed_ && c->awoken_ && c->enabled_ && c->node_->activeInHierarchy_) {
      targets.push_back(c);
    }
  }
  for (Component* c : targets) {
    if (!c->destroyed_) {
      Guarded(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
  }
}

}  // namespace bloomlet::engine
