#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "net/crypto_context.h"
#include "net/encryption_type.h"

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
  // The message points into the cutter's memory (or, from Feed, into the bytes
  // handed over) and is valid during the call only. A sink that throws ends
  // the call; after Cut, its frame and those before it are consumed and the
  // rest stays buffered for the next Cut.
  using MessageSink = std::function<void(std::span<const Byte> message)>;

  FrameCutter(EncryptionType kind, const CipherKeys& keys,
              std::size_t capacity = kReceiveBufferSize);

  // Empties the buffer, clears a failure and starts over with `kind` and a fresh
  // receive context.
  void Reset(EncryptionType kind);

  std::span<Byte> FreeSpace();
  void Commit(std::size_t count);
  // Raises every complete frame in the buffer, then moves the rest to the front.
  Result Cut(const MessageSink& sink);
  // Cuts `bytes` as if they had been read into the buffer: whole frames are
  // deciphered straight from them, the unfinished rest is kept.
  Result Feed(std::span<const Byte> bytes, const MessageSink& sink);

  EncryptionType kind() const { return kind_; }
  std::size_t capacity() const { return buffer_.size(); }
  // Valid bytes not yet cut into frames.
  std::size_t receiveSize() const { return end_ - begin_; }
  Result failure() const { return failure_; }
  CryptoContext& cryptoRecvContext() { return *context_; }

 private:
  // Largest message a direct cut can produce (a GARDENCRYPT size word).
  static constexpr std::size_t kLargestMessage = 65536;
  static constexpr std::size_t kScratchSlack = 3 * 4096;

  // Cuts the frames of data[0, size); deciphers in place when `writable` (the
  // same bytes) is given, else into scratch_. Returns the bytes consumed.
  std::size_t CutFrames(const Byte* data, std::size_t size, Byte* writable,
                        const MessageSink& sink);
  std::size_t CutNull(const Byte* data, std::size_t size, Byte* writable, const MessageSink& sink);
  std::size_t CutQ7k(const Byte* data, std::size_t size, Byte* writable, const MessageSink& sink);
  std::size_t CutGarden(const Byte* data, std::size_t size, Byte* writable,
                        const MessageSink& sink);
  template <bool kInPlace>
  std::size_t CutGardenFrames(const Byte* data, std::size_t size, Byte* writable,
                              const MessageSink& sink);
  std::size_t CutMersenne(const Byte* data, std::size_t size, Byte* writable,
                          const MessageSink& sink);
  // Where messages deciphered from `data` go in scratch_.
  Byte* ScratchBase(const Byte* data);
  // Records progress through the buffer before a message is raised, so a sink
  // that throws leaves the cutter consistent.
  void Consumed(std::size_t count);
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

  const CipherKeys keys_;
  // The garden body keys, each byte spread over a word.
  std::array<std::uint64_t, 256> dataKeyWords_{};
  EncryptionType kind_;
  Bytes buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool cuttingBuffer_ = false;
  std::size_t cutFrom_ = 0;
  Result failure_ = Result::kOk;
  std::unique_ptr<CryptoContext> context_;
  Bytes scratch_;
};

}  // namespace bloomlet::net
