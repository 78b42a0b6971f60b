#include "engine/interface_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/log.h"

namespace bloomlet::engine {

namespace {

std::string ReadableName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  // The demangler allocates its result with malloc; freeing null after a failure does nothing.
  std::free(demangled);
  return name;
}

}  // namespace

struct InterfaceRegistry::State {
  mutable std::mutex mutex;
  std::unordered_map<std::type_index, void*> provided;
  mutable std::unordered_set<std::type_index> reported;
};

InterfaceRegistry::InterfaceRegistry() : state_(std::make_unique<State>()) {}

InterfaceRegistry::~InterfaceRegistry() = default;

void InterfaceRegistry::Set(const std::type_info& type, void* provider) {
  if (provider == nullptr) {
    return;
  }
  const std::lock_guard lock(state_->mutex);
  void*& slot = state_->provided[std::type_index(type)];
  // Providing the same pointer again is silent.
  if (slot != nullptr && slot != provider) {
    Log::Warning("[Scene] A second provider of " + ReadableName(type) + " replaces the first");
  }
  slot = provider;
  state_->reported.erase(std::type_index(type));
}

void InterfaceRegistry::Clear(const std::type_info& type, const void* provider) {
  const std::lock_guard lock(state_->mutex);
  const auto it = state_->provided.find(std::type_index(type));
  // If A was replaced by B, A's late withdrawal must leave B in place.
  if (it != state_->provided.end() && it->second == provider) {
    state_->provided.erase(it);
  }
}

void* InterfaceRegistry::Get(const std::type_info& type) const {
  const std::lock_guard lock(state_->mutex);
  const auto it = state_->provided.find(std::type_index(type));
  return it == state_->provided.end() ? nullptr : it->second;
}

void InterfaceRegistry::ReportAbsent(const std::type_info& type) const {
  {
    // The lock ends before the logging, so other lookups need not wait for it.
    const std::lock_guard lock(state_->mutex);
    if (!state_->reported.insert(std::type_index(type)).second) {
      return;
    }
  }
  Log::Warning("[Scene] Nothing provides " + ReadableName(type) + "; its calls are skipped");
}

}  // namespace bloomlet::engine
