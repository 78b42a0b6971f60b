/*
 * Gives the reading and writing archives the same set of methods, so that one Fields template can
 * be compiled against either. The macro at the end joins them: Read walks a fresh message and
 * hands it over only if the reader is still ok, which leaves the caller's message untouched on
 * failure. Write walks a copy, because Fields takes its message by non-const reference. Failures
 * are kept in the reader or writer, not returned by the single calls, so the result counts only
 * once the walk is over.
 */
#pragma once

// The archives that walk a message's `Fields` function: ReadArchive reads the
// fields from a MessageReader (and tells an optional FieldSink), WriteArchive
// writes them to a MessageWriter. Included only by the layouts' sources.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "garden_wire/field_sink.h"
#include "garden_wire/garden_opcodes.h"
#include "net/message_reader.h"
#include "net/message_writer.h"

namespace bloomlet::wire {

// Holds no position or error of its own; both are in the reader, which must outlive the archive.
class ReadArchive {
 public:
  // Lets a shared Fields template tell the direction at compile time.
  static constexpr bool kReading = true;

  ReadArchive(net::MessageReader& reader, FieldSink* sink) : reader_(reader), sink_(sink) {}

  bool ok() const { return reader_.ok(); }

  // The assignment inside the call stores the value first and then passes it on, so the message is
  // filled with or without a sink. One Tell serves the three widths because they all widen to a
  // dword.
  void Byte(const char* name, std::uint8_t& value) { Tell(name, value = reader_.ReadByte()); }
  void Word(const char* name, std::uint16_t& value) { Tell(name, value = reader_.ReadWord()); }
  void DWord(const char* name, std::uint32_t& value) { Tell(name, value = reader_.ReadDWord()); }
  void Text(const char* name, std::string& text) {
    text = reader_.ReadSafeString();
    if (sink_ != nullptr && reader_.ok()) {
      sink_->Text(name, text);
    }
  }
  // A safe string of another encoding, kept as its bytes.
  void TextBytes(const char* name, Bytes& data) {
    data = reader_.ReadSafeStringGetBytes();
    TellData(name, data);
  }
  // The size comes from the caller, not from the wire, and data is replaced whatever size it had.
  void Block(const char* name, Bytes& data, std::size_t size) {
    data = reader_.ReadBytes(size);
    TellData(name, data);
  }

  // A count of type `Count`, then that many entries walked by `fields`.
  // `countName` names the count for a sink, when the message names it.
  template <typename Count, typename Entry, typename EntryFields>
  void List(const char* name, std::vector<Entry>& list, EntryFields&& fields,
            const char* countName = nullptr) {
    // Count picks the Read overload below, and with it the number of bytes taken: one for
    // std::uint8_t, four for std::uint32_t.
    Count count = 0;
    Read(count);
    // Without a count there is nothing to walk; the sink has not yet been told of a list, so none
    // is left open.
    if (!reader_.ok()) {
      return;
    }
    if (countName != nullptr) {
      Tell(countName, count);
    }
    list.clear();
    if (sink_ != nullptr) {
      sink_->BeginList(name);
    }
    // The callback reads one entry per call. The archive passes itself to fields, so nested fields
    // reach the same reader and sink.
    reader_.ReadEntries(count, name, [&] {
      Entry entry{};
      if (sink_ != nullptr) {
        sink_->BeginEntry();
      }
      fields(*this, entry);
      if (sink_ != nullptr) {
        // Called even after a failed read, so that each BeginEntry has its EndEntry; the flag says
        // whether the entry is whole.
        sink_->EndEntry(reader_.ok());
      }
      // An entry cut short by the end of the data is not added to the list.
      if (reader_.ok()) {
        list.push_back(std::move(entry));
      }
    });
    if (sink_ != nullptr) {
      sink_->EndList();
    }
  }

 private:
  void Read(std::uint8_t& count) { count = reader_.ReadByte(); }
  void Read(std::uint16_t& count) { count = reader_.ReadWord(); }
  void Read(std::uint32_t& count) { count = reader_.ReadDWord(); }

  // Stays silent for unnamed fields and once the reader has failed, so a sink does not hear values
  // that were never in the message.
  void Tell(const char* name, std::uint32_t value) {
    if (sink_ != nullptr && name != nullptr && reader_.ok()) {
      sink_->Number(name, value);
    }
  }
  void TellData(const char* name, const Bytes& data) {
    if (sink_ != nullptr && name != nullptr && reader_.ok()) {
      sink_->Data(name, data);
    }
  }

  net::MessageReader& reader_;
  // May be null, when nobody wants to follow the fields.
  FieldSink* sink_;
};

// Mirrors ReadArchive call for call. The values come by non-const reference only to fit the same
// Fields functions; they are not changed.
class WriteArchive {
 public:
  static constexpr bool kReading = false;

  explicit WriteArchive(net::MessageWriter& writer) : writer_(writer) {}

  bool ok() const { return writer_.ok(); }

  void Byte(const char*, std::uint8_t& value) { writer_.Byte(value); }
  void Word(const char*, std::uint16_t& value) { writer_.Word(value); }
  void DWord(const char*, std::uint32_t& value) { writer_.DWord(value); }
  void Text(const char* name, std::string& text) { writer_.SafeString(text, name); }
  void TextBytes(const char* name, Bytes& data) { writer_.SafeString(data, name); }
  void Block(const char* name, Bytes& data, std::size_t size) {
    // A block has no length on the wire, so a wrong size would shift every later field. With 79
    // tile bytes instead of 80 the writer fails and none of them are written.
    if (data.size() != size) {
      writer_.Fail(std::string(name) + " holds " + std::to_string(data.size()) +
                   " bytes where the message has " + std::to_string(size));
      return;
    }
    writer_.Raw(data);
  }

  template <typename Count, typename Entry, typename EntryFields>
  void List(const char* name, std::vector<Entry>& list, EntryFields&& fields,
            const char* = nullptr) {
    // Checked before the cast below, which would otherwise wrap: 256 entries with a byte count
    // would announce 0.
    if (list.size() > std::numeric_limits<Count>::max()) {
      writer_.Fail(std::string("a list of ") + std::to_string(list.size()) + " " + name +
                   " does not fit its count field (at most " +
                   std::to_string(std::numeric_limits<Count>::max()) + ")");
      return;
    }
    Write(static_cast<Count>(list.size()));
    for (Entry& entry : list) {
      fields(*this, entry);
    }
  }

 private:
  // Overloads chosen by the exact type of the count, hence the cast in List.
  void Write(std::uint8_t count) { writer_.Byte(count); }
  void Write(std::uint16_t count) { writer_.Word(count); }
  void Write(std::uint32_t count) { writer_.DWord(count); }
  net::MessageWriter& writer_;
};

// Takes the message as const void* with a plain function pointer, so one ordinary function can
// serve every message type. The lambda in the macro captures nothing, which lets it convert to
// that pointer, and casts back to the right type.
Bytes EncodeGardenMessage(GardenOpcode opcode, void (*write)(net::MessageWriter&, const void*),
                          const void* message, std::string* error);

}  // namespace bloomlet::wire

// Defines Read, Write and Encode of `Msg` from its `Fields(Archive&, Msg&)`.
#define BLOOMLET_GARDEN_MESSAGE_FIELDS(Msg)                              \
  bool Read(net::MessageReader& reader, Msg& message, FieldSink* sink) { \
    ReadArchive archive(reader, sink);                                   \
    Msg read{};                                                          \
    Fields(archive, read);                                               \
    if (!reader.ok()) {                                                  \
      return false;                                                      \
    }                                                                    \
    message = std::move(read);                                           \
    return true;                                                         \
  }                                                                      \
  void Write(net::MessageWriter& writer, const Msg& message) {           \
    WriteArchive archive(writer);                                        \
    Msg copy = message;                                                  \
    Fields(archive, copy);                                               \
  }                                                                      \
  Bytes Encode(const Msg& message, std::string* error) {                 \
    return EncodeGardenMessage(                                          \
        Msg::kOpcode,                                                    \
        [](net::MessageWriter& writer, const void* m) {                  \
          Write(writer, *static_cast<const Msg*>(m));                    \
        },                                                               \
        &message, error);                                                \
  }
