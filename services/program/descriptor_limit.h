#pragma once

#include <cstddef>

namespace bloomlet::services {

// Raises the process's open-file limit (the soft one, up to the hard one) so
// that `needed` descriptors fit. Returns the limit in force afterwards.
std::size_t RaiseDescriptorLimit(std::size_t needed);

}  // namespace bloomlet::services
