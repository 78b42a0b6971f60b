#pragma once

#include "net/message_writer.h"

namespace bloomlet::services {

// The servers build their messages with the one writer the client uses too.
using MessageWriter = net::MessageWriter;

}  // namespace bloomlet::services
