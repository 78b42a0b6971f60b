/*
 * Connects a component to its scene: delayed calls and routines go to the scene's timers with the
 * component as owner, which is how they can be cancelled, stopped or queried together. It also
 * switches the component on and off, keeping OnEnable and OnDisable in strict alternation. Most
 * calls reach the scene through the node, so they need an attached component.
 */
#include "engine/component.h"

#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_impl.h"
#include "engine/timers.h"

namespace bloomlet::engine {

Scene& Component::scene() const {
  return node_->scene();
}

bloomlet::Dispatcher& Component::dispatcher() const {
  return scene().dispatcher();
}

std::weak_ptr<void> Component::lifeToken() const {
  // An empty pointer counts as expired, so a token asked for after destruction is already dead.
  if (destroyed_) {
    return {};
  }
  if (!life_) {
    // Made on first request; the char has no meaning, only its lifetime is watched.
    life_ = std::make_shared<char>();
  }
  return life_;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ != nullptr && node_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Stored before the checks below, so the setting is kept even when no callback can run yet.
  enabled_ = enabled;
  if (!awoken_ || destroyed_ || !node_->activeInHierarchy()) {
    return;
  }
  if (enabled && !enabledCalled_) {
    // Set before the callback, so a SetEnabled call made inside OnEnable sees the current state
    // and is paired correctly.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

TimerId Component::Invoke(std::function<void()> fn, double delaySeconds) {
  return scene().timers().After(delaySeconds, std::move(fn), this);
}

TimerId Component::Invoke(const std::string& name, std::function<void()> fn, double delaySeconds) {
  return scene().timers().After(delaySeconds, std::move(fn), this, name);
}

TimerId Component::InvokeRepeating(const std::string& name, std::function<void()> fn,
                                   double delaySeconds, double periodSeconds) {
  return scene().timers().Every(delaySeconds, periodSeconds, std::move(fn), this, name);
}

void Component::CancelInvoke() {
  scene().timers().CancelOwner(this);
}

void Component::CancelInvoke(TimerId id) {
  scene().timers().Cancel(id);
}

void Component::CancelInvoke(const std::string& name) {
  scene().timers().CancelNamed(this, name);
}

bool Component::IsInvoking() const {
  return scene().timers().HasPending(this);
}

bool Component::IsInvoking(const std::string& name) const {
  return scene().timers().HasPendingNamed(this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
  // Only the node's activity counts: a disabled component on an active node can still start
  // routines.
  if (destroyed_ || !node_->activeInHierarchy()) {
    Log::Warning("[" + node_->name() + "] Routine not started: the object is inactive");
    return 0;
  }
  return scene().timers().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
  scene().timers().Stop(id);
}

void Component::StopAllRoutines() {
  scene().timers().StopOwner(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return scene().timers().IsRunning(id);
}

}  // namespace bloomlet::engine
