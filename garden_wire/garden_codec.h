#pragma once

// Each garden message's layout is written once, as a `Fields` function that a
// reading and a writing archive both walk (wire_archive.h). Every message
// struct gets, from that one function:
//
//   bool Read(net::MessageReader&, Msg&, FieldSink* = nullptr);
//     reads the payload after the opcode; a short or malformed message returns
//     false and leaves `Msg` as it was;
//   void Write(net::MessageWriter&, const Msg&);
//     writes the payload;
//   Bytes Encode(const Msg&, std::string* error = nullptr);
//     the whole message (size word, marker 200, opcode, payload); empty, with
//     the reason in `error`, when a text or a list does not fit its field.

#include <string>

#include "base/bytes.h"

namespace bloomlet::net {
class MessageReader;
class MessageWriter;
}  // namespace bloomlet::net

namespace bloomlet::wire {
class FieldSink;
}  // namespace bloomlet::wire

#define BLOOMLET_GARDEN_MESSAGE(Msg)                                              \
  bool Read(net::MessageReader& reader, Msg& message, FieldSink* sink = nullptr); \
  void Write(net::MessageWriter& writer, const Msg& message);                     \
  Bytes Encode(const Msg& message, std::string* error = nullptr)
