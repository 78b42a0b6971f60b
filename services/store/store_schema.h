#pragma once

#include "services/store/database.h"

namespace bloomlet::services {

// Creates the services' tables in `db`, or brings an older schema up to
// date, in one transaction. Throws StoreError for a schema newer than this
// build knows.
void ApplySchema(Database& db);

}  // namespace bloomlet::services
