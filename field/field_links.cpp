/*
 * Remembers per scene which missing interfaces were already logged.
 */
#include "field/field_links.h"

#include <set>
#include <string>

#include "base/log.h"

namespace bloomlet::field::detail {

namespace {
struct ReportedAbsent {
  std::set<std::type_index> types;
};
}  // namespace

void ReportAbsent(engine::Scene& scene, std::type_index type, std::string_view what) {
  // The second member is true only for a newly inserted type, so repeats stay quiet.
  if (scene.Shared<ReportedAbsent>().types.insert(type).second) {
    Log::Warning("[Field] " + std::string(what) + " is not available; skipped");
  }
}

}  // namespace bloomlet::field::detail
