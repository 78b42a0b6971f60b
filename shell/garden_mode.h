#pragma once

#include "field/garden_view.h"

namespace bloomlet::shell {

using field::GardenMode;

}  // namespace bloomlet::shell
