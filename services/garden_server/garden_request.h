#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "garden_wire/garden_opcodes.h"
#include "net/message_reader.h"
#include "services/garden_server/garden_session.h"
#include "services/tcp/connection.h"

namespace bloomlet::services {

class GardenServer;

// One received garden request as a handler gets it: the payload after the
// opcode, the connection's session, and the server for the store, the clock
// and pushes. Valid during the handler call only.
struct GardenRequest {
  GardenServer& server;
  Connection& connection;
  GardenSession& session;
  std::uint8_t opcode;
  net::MessageReader& payload;

  // True when the payload was read to its end exactly; otherwise logs the
  // fault, closes the connection and returns false. Handlers call it after
  // their last read and before they act.
  bool PayloadDone();
  // Reads the request's layout from the payload; PayloadDone's answer.
  template <typename Msg>
  bool ReadPayload(Msg& message) {
    Read(payload, message);
    return PayloadDone();
  }
  // Sends the answer `message`; one that cannot be written (a text or a list
  // too long for its field) is logged as an internal fault and answered with
  // GardenResult::NotWritten instead.
  template <typename Msg>
  void Answer(const Msg& message) {
    std::string error;
    const Bytes bytes = Encode(message, &error);
    ReplyOrRefuse(bytes, error);
  }
  // Answers with this message's opcode and `result`, no further fields.
  void Refuse(std::uint8_t result);
  // The same, with a log line giving the reason.
  void Refuse(std::uint8_t result, const std::string& why);
  void Reply(const Bytes& message);
  // Replies with `message`, or, when it is empty, logs `error` and refuses.
  void ReplyOrRefuse(const Bytes& message, const std::string& error);
};

// A garden request handler. One entry in the route table of
// garden_routes.cpp serves an opcode.
using GardenHandler = void (*)(GardenRequest& request);

struct GardenRoute {
  wire::GardenOpcode opcode;
  // The stage a connection must have reached; earlier, the request is a
  // protocol fault and closes the connection.
  GardenStage stage;
  GardenHandler handler;
  const char* name;  // for log lines
};

}  // namespace bloomlet::services
