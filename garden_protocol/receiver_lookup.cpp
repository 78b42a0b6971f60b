/*
 * Reports missing receivers and ends the care action in hand. UseReceiver calls
 * ReportAbsentReceiver when its lookup gives null, and the names already reported are kept with
 * the scene, so a warning appears once per interface and scene.
 */
#include "garden_protocol/receiver_lookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "base/log.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/receivers.h"

namespace bloomlet::garden {

namespace {

// The interfaces of one scene already reported absent.
struct AbsentReceivers {
  std::set<std::string> reported;
};

std::string ReadableName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; on failure
  // the raw type name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void ReportAbsentReceiver(engine::Scene& scene, const std::type_info& type) {
  const std::string name = ReadableName(type);
  // insert gives false in second for a name already in the set, so a repeat returns before
  // logging.
  if (!scene.Shared<AbsentReceivers>().reported.insert(name).second) {
    return;
  }
  Log::Warning("[Garden Server] No " + name + " in the scene; its calls are skipped");
}

void ResetActionState(const GardenServerManager& garden) {
  if (IActionManager* actions = garden.receivers().actionManager) {
    actions->ResetActionState();
  }
}

}  // namespace bloomlet::garden
