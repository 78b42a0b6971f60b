#include "net/frame_cutter.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "net/garden_cipher.h"
#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"
#include "net/packet_encryption.h"

namespace bloomlet::net {
namespace {

constexpr std::size_t kSizeWord = 2;
constexpr std::size_t kGardenHeader = OpenKeyLengthCrypt::kEncryptedSize + 1;

std::size_t WordAt(const Byte* p) {
  return static_cast<std::size_t>(p[0] | (p[1] << 8));
}

}  // namespace

FrameCutter::FrameCutter(EncryptionType kind, const CipherKeys& keys, std::size_t capacity)
    : keys_(keys), kind_(kind), buffer_(capacity), context_(std::make_unique<CryptoContext>(keys)) {
  for (std::size_t r = 0; r < dataKeyWords_.size(); ++r) {
    dataKeyWords_[r] = OpenKeyDataCrypt::Spread(keys.dataKey[r]);
  }
}

void FrameCutter::Reset(EncryptionType kind) {
  kind_ = kind;
  begin_ = 0;
  end_ = 0;
  failure_ = Result::kOk;
  context_ = std::make_unique<CryptoContext>(keys_);
}

std::span<Byte> FrameCutter::FreeSpace() {
  return std::span<Byte>(buffer_).subspan(end_);
}

void FrameCutter::Commit(std::size_t count) {
  end_ += std::min(count, buffer_.size() - end_);
}

std::size_t FrameCutter::CutFrames(const Byte* data, std::size_t size, Byte* writable,
                                   const MessageSink& sink) {
  if (failure_ != Result::kOk) {
    return 0;
  }
  switch (kind_) {
    case EncryptionType::NULL_:
      return CutNull(data, size, writable, sink);
    case EncryptionType::Q7KCRYPT:
      return CutQ7k(data, size, writable, sink);
    case EncryptionType::GARDENCRYPT:
      return CutGarden(data, size, writable, sink);
    case EncryptionType::MERSENNE:
      return CutMersenne(data, size, writable, sink);
  }
  return 0;
}

Byte* FrameCutter::ScratchBase(const Byte* data) {
  // Messages cut from data + at go to ScratchBase + (at mod 4 KiB), rounded so
  // that each body starts on a 16-byte boundary. The base sits half a page away
  // from `data` modulo 4 KiB, so reading a frame and writing its message never
  // look like one address to the processor's store-to-load check.
  const auto base = reinterpret_cast<std::uintptr_t>(scratch_.data());
  const auto source = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t page = (base + 4095) & ~std::uintptr_t{4095};
  const std::uintptr_t offset = ((source + 2048) & 4095) & ~std::uintptr_t{15};
  return scratch_.data() + (page + offset - base);
}

void FrameCutter::Consumed(std::size_t count) {
  if (cuttingBuffer_) {
    begin_ = cutFrom_ + count;
  }
}

FrameCutter::Result FrameCutter::Cut(const MessageSink& sink) {
  cuttingBuffer_ = true;
  cutFrom_ = begin_;
  Byte* data = buffer_.data() + begin_;
  try {
    CutFrames(data, end_ - begin_, data, sink);
  } catch (...) {
    cuttingBuffer_ = false;
    throw;
  }
  cuttingBuffer_ = false;
  if (failure_ != Result::kOk) {
    return failure_;
  }
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    Fail(Result::kOverflow, "Receive buffer overflow: " + std::to_string(end_) +
                                " bytes buffered and no complete frame");
  }
  return failure_;
}

FrameCutter::Result FrameCutter::Feed(std::span<const Byte> bytes, const MessageSink& sink) {
  while (failure_ == Result::kOk && !bytes.empty()) {
    if (receiveSize() == 0) {
      // Whole frames are deciphered straight from the caller's bytes.
      if (scratch_.empty()) {
        scratch_.resize(kLargestMessage + kScratchSlack);
      }
      bytes = bytes.subspan(CutFrames(bytes.data(), bytes.size(), nullptr, sink));
      if (failure_ != Result::kOk || bytes.empty()) {
        break;
      }
    }
    const std::span<Byte> space = FreeSpace();
    const std::size_t count = std::min(space.size(), bytes.size());
    std::memcpy(space.data(), bytes.data(), count);
    Commit(count);
    bytes = bytes.subspan(count);
    Cut(sink);
  }
  return failure_;
}

void FrameCutter::RejectLength(std::size_t length, std::size_t header) {
  if (length < header) {
    Fail(Result::kBadLength, "Frame length " + std::to_string(length) +
                                 " is shorter than its header of " + std::to_string(header) +
                                 " bytes (" + EncryptionTypeName(kind_) + ")");
  } else {
    Fail(Result::kOverflow, "Receive buffer overflow: frame of " + std::to_string(length) +
                                " bytes exceeds the " + std::to_string(buffer_.size()) +
                                "-byte buffer");
  }
}

void FrameCutter::Fail(Result result, const std::string& what) {
  failure_ = result;
  Log::Error(what);
}

std::size_t FrameCutter::CutNull(const Byte* data, std::size_t size, Byte*,
                                 const MessageSink& sink) {
  std::size_t at = 0;
  while (size - at >= kSizeWord) {
    const Byte* frame = data + at;
    const std::size_t length = WordAt(frame);
    if (!Usable(length, kSizeWord) || size - at < length)
      break;
    at += length;
    Consumed(at);
    sink(std::span<const Byte>(frame, length));
  }
  return at;
}

std::size_t FrameCutter::CutQ7k(const Byte* data, std::size_t size, Byte* writable,
                                const MessageSink& sink) {
  std::size_t at = 0;
  while (size - at >= kSizeWord) {
    const Byte* frame = data + at;
    const std::size_t length = WordAt(frame);
    if (!Usable(length, kSizeWord) || size - at < length)
      break;
    const std::size_t from = at;
    at += length;
    Consumed(at);
    if (writable != nullptr) {
      if (const auto payload =
              PacketEncryption::DecryptInPlace(std::span<Byte>(writable + from, length))) {
        sink(*payload);
      }
    } else if (const auto payload = PacketEncryption::DecryptTo(
                   std::span<const Byte>(frame, length), scratch_.data())) {
      sink(std::span<const Byte>(scratch_.data(), *payload));
    }
  }
  return at;
}

std::size_t FrameCutter::CutGarden(const Byte* data, std::size_t size, Byte* writable,
                                   const MessageSink& sink) {
  return writable != nullptr ? CutGardenFrames<true>(data, size, writable, sink)
                             : CutGardenFrames<false>(data, size, nullptr, sink);
}

// The hot path of the garden session; in place (the receive buffer) or from the
// caller's bytes into scratch_.
template <bool kInPlace>
std::size_t FrameCutter::CutGardenFrames(const Byte* data, std::size_t size, Byte* writable,
                                         const MessageSink& sink) {
  const std::size_t capacity = buffer_.size();
  Byte* const scratch = kInPlace ? nullptr : ScratchBase(data);
  std::size_t at = 0;
  while (size - at >= OpenKeyLengthCrypt::kEncryptedSize) {
    const Byte* frame = data + at;
    const std::uint16_t plain = OpenKeyLengthCrypt::DecryptUnchecked(frame, keys_);
    const std::size_t length = std::size_t{plain} + kGardenFrameOverhead;
    if (length < kGardenHeader || length > capacity) [[unlikely]] {
      RejectLength(length, kGardenHeader);
      break;
    }
    if (size - at < length)
      break;
    Byte* out = nullptr;
    if constexpr (kInPlace) {
      out = writable + at + 2;
      OpenKeyDataCrypt::XorInPlace(out + 2, length - kGardenHeader, keys_.dataKey[frame[3]]);
    } else {
      out = scratch + ((at + kGardenHeader) & 4080) - 2;
      OpenKeyDataCrypt::XorCopy(out + 2, frame + kGardenHeader, length - kGardenHeader,
                                dataKeyWords_[frame[3]]);
    }
    out[0] = static_cast<Byte>(plain);
    out[1] = static_cast<Byte>(plain >> 8);
    at += length;
    if constexpr (kInPlace) {
      Consumed(at);
    }
    sink(std::span<const Byte>(out, plain));
  }
  return at;
}

std::size_t FrameCutter::CutMersenne(const Byte* data, std::size_t size, Byte*,
                                     const MessageSink& sink) {
  std::size_t at = 0;
  while (size - at >= static_cast<std::size_t>(CryptoContext::kLengthBytes)) {
    const Byte* frame = data + at;
    std::size_t length = 0;
    try {
      const std::int16_t announced =
          context_->getPacketLength(std::span<const Byte>(frame, CryptoContext::kLengthBytes));
      length = announced < 0 ? 0 : static_cast<std::size_t>(announced);
    } catch (const CryptoError& error) {
      Fail(Result::kBadLength, error.what());
      break;
    }
    if (!Usable(length, CryptoContext::kReceivedHeaderSize) || size - at < length)
      break;
    at += length;
    Consumed(at);
    Bytes payload;
    try {
      payload = context_->decrypt(Bytes(frame, frame + length));
    } catch (const CryptoError& error) {
      Log::Error(std::string("Dropped MERSENNE frame: ") + error.what());
      continue;
    }
    sink(payload);
  }
  return at;
}

}  // namespace bloomlet::net
