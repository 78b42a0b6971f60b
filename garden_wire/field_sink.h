#pragma once

// Receives a garden message's fields by name while it is read, in wire
// order: what a decoder or a log needs to describe a message.

#include <cstdint>
#include <span>
#include <string_view>

namespace bloomlet::wire {

class FieldSink {
 public:
  virtual ~FieldSink() = default;

  virtual void Number(std::string_view name, std::uint32_t value) = 0;
  // Text that travels as UTF-8.
  virtual void Text(std::string_view name, std::string_view text) = 0;
  // Bytes of another encoding (code page 874 text) or a fixed block.
  virtual void Data(std::string_view name, std::span<const std::uint8_t> data) = 0;
  virtual void BeginList(std::string_view name) = 0;
  virtual void BeginEntry() = 0;
  // `complete` is false for an entry the message did not hold in full.
  virtual void EndEntry(bool complete) = 0;
  virtual void EndList() = 0;
};

}  // namespace bloomlet::wire
