#pragma once

#include "field/i_garden_view.h"

namespace bloomlet::shell {

using field::GardenMode;

}  // namespace bloomlet::shell
