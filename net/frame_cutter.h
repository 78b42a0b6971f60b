#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "net/crypto_context.h"
#include "net/encryption_type.h"
#include "net/garden_cipher.h"
#include "net/garden_key_tables.h"
#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"
#include "net/packet_encryption.h"
#include "net/payload_unmask.h"

namespace bloomlet::net {

// Cuts a received byte stream into frames and deciphers them by one receive
// kind. No socket: a session or a server reads into FreeSpace(), calls
// Commit(n) and Cut(sink); or hands over bytes with Feed(bytes, sink).
//
//   NULL_        frame = message, length = its size word
//   Q7KCRYPT     length = size word; message = PacketEncryption payload
//   GARDENCRYPT  length = deciphered size word + 2; message = size word + body
//   MERSENNE     length from the receive CryptoContext; message = its payload
//
// A frame that a decipher step rejects is logged and skipped. A frame length
// below the kind's header, or a frame that cannot fit the buffer, is logged
// and leaves the cutter failed: the stream has lost its framing and the owner
// closes the connection.
class FrameCutter {
 public:
  static constexpr std::size_t kReceiveBufferSize = 102400;

  enum class Result { kOk, kOverflow, kBadLength };
  // The sink of Cut and Feed is any callable taking the message; a lambda
  // handed over directly is inlined into the garden loop. The message points
  // into the cutter's memory (or, from Feed, into the bytes handed over) and is
  // valid during the call only. A sink that throws ends the call; after Cut,
  // its frame and those before it are consumed and the rest stays buffered for
  // the next Cut.
  using MessageSink = std::function<void(std::span<const Byte> message)>;

  FrameCutter(EncryptionType kind, const CipherKeys& keys,
              std::size_t capacity = kReceiveBufferSize);

  // Empties the buffer, clears a failure and starts over with `kind` and a fresh
  // receive context.
  void Reset(EncryptionType kind);

  std::span<Byte> FreeSpace();
  void Commit(std::size_t count);
  // Raises every complete frame in the buffer, then moves the rest to the front.
  template <typename Sink>
  Result Cut(Sink&& sink);
  // Cuts `bytes` as if they had been read into the buffer: whole frames are
  // deciphered straight from them, the unfinished rest is kept.
  template <typename Sink>
  Result Feed(std::span<const Byte> bytes, Sink&& sink);

  EncryptionType kind() const { return kind_; }
  std::size_t capacity() const { return buffer_.size(); }
  // Valid bytes not yet cut into frames.
  std::size_t receiveSize() const { return end_ - begin_; }
  Result failure() const { return failure_; }
  // Failures are logged as errors unless the owner reports them itself.
  void SetLogFailures(bool log) { logFailures_ = log; }
  // Made on first use (a MERSENNE cutter has it from the start).
  CryptoContext& cryptoRecvContext();

 private:
  // A sink seen through one pointer, for the kinds cut out of line.
  class SinkRef {
   public:
    template <typename Sink>
    explicit SinkRef(Sink& sink)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(sink)))),
          call_([](void* object, std::span<const Byte> message) {
            (*static_cast<Sink*>(object))(message);
          }) {}
    void operator()(std::span<const Byte> message) const { call_(object_, message); }

   private:
    void* object_;
    void (*call_)(void*, std::span<const Byte>);
  };

  // Marks a Cut of the buffer for its whole run, also when the sink throws.
  class BufferCut {
   public:
    explicit BufferCut(FrameCutter& cutter) : cutter_(cutter) {
      cutter_.cuttingBuffer_ = true;
      cutter_.cutFrom_ = cutter_.begin_;
    }
    ~BufferCut() { cutter_.cuttingBuffer_ = false; }
    BufferCut(const BufferCut&) = delete;
    BufferCut& operator=(const BufferCut&) = delete;

   private:
    FrameCutter& cutter_;
  };

  // Largest message a cut can produce (a GARDENCRYPT size word).
  static constexpr std::size_t kLargestMessage = 65536;
  // Room around the messages in the scratch for ScratchBase, ScratchOffset and
  // whole deciphered blocks.
  static constexpr std::size_t kScratchSlack = 3 * 4096;
  static constexpr std::size_t kGardenHeader = OpenKeyLengthCrypt::kEncryptedSize + 1;
  static constexpr std::size_t kSizeWord = 2;

  // Cuts the frames of data[0, size); `writable` is the same bytes when they
  // are the buffer's, else null. Returns the bytes consumed.
  template <typename Sink>
  std::size_t CutFrames(const Byte* data, std::size_t size, Byte* writable, Sink& sink) {
    if (failure_ != Result::kOk) {
      return 0;
    }
    if (kind_ == EncryptionType::NULL_) {
      return CutNull(data, size, sink);
    }
    if (kind_ == EncryptionType::Q7KCRYPT) {
      return CutQ7k(data, size, sink);
    }
    if (kind_ == EncryptionType::MERSENNE) {
      return CutMersenne(data, size, SinkRef(sink));
    }
    return writable != nullptr ? CutGarden<true>(data, size, sink)
                               : CutGarden<false>(data, size, sink);
  }
  template <bool kBuffer, typename Sink>
  std::size_t CutGarden(const Byte* data, std::size_t size, Sink& sink);
  template <typename Sink>
  std::size_t CutNull(const Byte* data, std::size_t size, Sink& sink);
  template <typename Sink>
  std::size_t CutQ7k(const Byte* data, std::size_t size, Sink& sink);
  std::size_t CutMersenne(const Byte* data, std::size_t size, SinkRef sink);
  // After a Cut: moves the rest to the front, fails on a full buffer.
  Result FinishCut();
  // Copies what fits of `bytes` into the buffer; returns the bytes taken.
  std::size_t Buffer(std::span<const Byte> bytes);
  // The thread's scratch, large enough for this cutter's messages. One
  // scratch serves every cutter of a thread, as a cut hands its messages to
  // the sink before the next cut starts.
  Byte* EnsureScratch();
  // A page boundary in `scratch`, past room for a size word.
  static Byte* ScratchBase(Byte* scratch);
  // Where in the scratch (from ScratchBase) the body of the frame at `frame` is
  // deciphered to, its size word just before: 16-byte aligned and half a page
  // away from the frame modulo 4 KiB, so reading the frame and writing its
  // message never look like one address to the processor's store-to-load check.
  static std::size_t ScratchOffset(std::uintptr_t frame) {
    return (frame + kGardenHeader + 2048) & 4080;
  }
  // Records progress through the buffer before a message is raised, so a sink
  // that throws leaves the cutter consistent.
  void Consumed(std::size_t count) {
    if (cuttingBuffer_) {
      begin_ = cutFrom_ + count;
    }
  }
  // Checks a frame length; false (and the cutter failed) when it is unusable.
  bool Usable(std::size_t length, std::size_t header) {
    if (length < header || length > buffer_.size()) [[unlikely]] {
      RejectLength(length, header);
      return false;
    }
    return true;
  }
  void RejectLength(std::size_t length, std::size_t header);
  void Fail(Result result, const std::string& what);

  // Shared by every cutter of the same keys.
  std::shared_ptr<const GardenKeyTables> tables_;
  EncryptionType kind_;
  Bytes buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool cuttingBuffer_ = false;
  std::size_t cutFrom_ = 0;
  Result failure_ = Result::kOk;
  bool logFailures_ = true;
  std::unique_ptr<CryptoContext> context_;
};

template <typename Sink>
FrameCutter::Result FrameCutter::Cut(Sink&& sink) {
  {
    const BufferCut cut(*this);
    Byte* data = buffer_.data() + begin_;
    CutFrames(data, end_ - begin_, data, sink);
  }
  return FinishCut();
}

template <typename Sink>
FrameCutter::Result FrameCutter::Feed(std::span<const Byte> bytes, Sink&& sink) {
  while (failure_ == Result::kOk && !bytes.empty()) {
    if (receiveSize() == 0) {
      // Whole frames are deciphered straight from the caller's bytes.
      bytes = bytes.subspan(CutFrames(bytes.data(), bytes.size(), nullptr, sink));
      if (failure_ != Result::kOk || bytes.empty()) {
        break;
      }
    }
    bytes = bytes.subspan(Buffer(bytes));
    Cut(sink);
  }
  return failure_;
}

template <typename Sink>
std::size_t FrameCutter::CutNull(const Byte* data, std::size_t size, Sink& sink) {
  std::size_t at = 0;
  while (size - at >= kSizeWord) {
    const Byte* frame = data + at;
    const std::size_t length = static_cast<std::size_t>(frame[0] | (frame[1] << 8));
    if (!Usable(length, kSizeWord) || size - at < length) [[unlikely]] {
      break;
    }
    at += length;
    Consumed(at);
    sink(std::span<const Byte>(frame, length));
  }
  return at;
}

// Q7KCRYPT frames deciphered into the scratch, away from the frame as in the
// garden cut: in whole blocks while the bytes after the frame allow it.
template <typename Sink>
std::size_t FrameCutter::CutQ7k(const Byte* data, std::size_t size, Sink& sink) {
  Byte* const scratch = ScratchBase(EnsureScratch());
  std::size_t at = 0;
  while (size - at >= kSizeWord) {
    const Byte* frame = data + at;
    const std::size_t length = static_cast<std::size_t>(frame[0] | (frame[1] << 8));
    if (!Usable(length, kSizeWord) || size - at < length) [[unlikely]] {
      break;
    }
    at += length;
    Consumed(at);
    Byte* const out = scratch + ScratchOffset(reinterpret_cast<std::uintptr_t>(frame));
    const unsigned k = PacketEncryption::AcceptedKeyLength(frame, length);
    std::size_t plain = length - PacketEncryption::kHeaderSize - k;
    if (k != 0 && size - at >= PayloadUnmask::kOverrun) [[likely]] {
      PayloadUnmask::Blocks(frame + PacketEncryption::kHeaderSize, k, static_cast<unsigned>(plain),
                            out);
    } else {
      plain = PacketEncryption::DecryptTo(std::span<const Byte>(frame, length), out);
      if (plain == PacketEncryption::kRejected) {
        continue;
      }
    }
    sink(std::span<const Byte>(out, plain));
  }
  return at;
}

// The hot path of the garden session: deciphers into the scratch, from the buffer
// (kBuffer, progress kept in begin_) or from the caller's bytes. The next
// frame's place hangs on the length just deciphered, so that chain is kept to
// two loads, an XOR and an add.
template <bool kBuffer, typename Sink>
std::size_t FrameCutter::CutGarden(const Byte* data, std::size_t size, Sink& sink) {
  constexpr std::size_t kLengthBytes = OpenKeyLengthCrypt::kEncryptedSize;
  if (size < kLengthBytes) {
    return 0;
  }
  const std::size_t capacity = buffer_.size();
  if (capacity < kGardenHeader) [[unlikely]] {
    // No length fits.
    RejectLength(OpenKeyLengthCrypt::DecryptUnchecked(data, tables_->keys) + kGardenFrameOverhead,
                 kGardenHeader);
    return 0;
  }
  // A length is usable when length - kGardenHeader is at most `room`.
  const std::size_t room = capacity - kGardenHeader;
  const std::size_t cutFrom = cutFrom_;
  const std::uint32_t* const lengthKeys = tables_->lengthKeyWords.data();
  const OpenKeyDataCrypt::Block* const dataKeys = tables_->dataKeyBlocks.data();
  Byte* const scratch = ScratchBase(EnsureScratch());
  // Addresses, as numbers: frames ending by blocksEnd are deciphered in whole
  // blocks, the others must end by `end`.
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t end = start + size;
  const std::uintptr_t blocksEnd =
      size > OpenKeyDataCrypt::kBlockOverrun ? end - OpenKeyDataCrypt::kBlockOverrun : start;
  const Byte* frame = data;
  const auto raise = [&](Byte* message, std::size_t plain) {
    const auto word = static_cast<std::uint16_t>(plain);
    std::memcpy(message, &word, 2);
    frame += kGardenFrameOverhead + plain;
    if constexpr (kBuffer) {
      begin_ = cutFrom + static_cast<std::size_t>(frame - data);
    }
    sink(std::span<const Byte>(message, plain));
  };
  while (true) {
    const std::size_t plain = OpenKeyLengthCrypt::DecryptWord(frame, lengthKeys);
    const std::size_t body = plain + kGardenFrameOverhead - kGardenHeader;
    if (body > room) [[unlikely]] {
      RejectLength(plain + kGardenFrameOverhead, kGardenHeader);
      break;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(frame);
    const std::uintptr_t next = at + kGardenFrameOverhead + plain;
    Byte* const message = scratch + ScratchOffset(at) - 2;
    if (next <= blocksEnd) [[likely]] {
      OpenKeyDataCrypt::XorBlocks(message + 2, frame + kGardenHeader, body, dataKeys[frame[3]]);
      raise(message, plain);
      continue;
    }
    if (next > end) {
      break;
    }
    OpenKeyDataCrypt::XorCopy(message + 2, frame + kGardenHeader, body, dataKeys[frame[3]]);
    raise(message, plain);
    if (end - next < kLengthBytes) {
      break;
    }
  }
  return static_cast<std::size_t>(frame - data);
}

}  // namespace bloomlet::net
