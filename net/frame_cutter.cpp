#include "net/frame_cutter.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"

namespace bloomlet::net {
FrameCutter::FrameCutter(EncryptionType kind, const CipherKeys& keys, std::size_t capacity)
    : keys_(keys), kind_(kind), buffer_(capacity), context_(std::make_unique<CryptoContext>(keys)) {
  // The garden tables are derived once, because keys_ is const and Reset keeps them.
  for (std::size_t r = 0; r < lengthKeyWords_.size(); ++r) {
    lengthKeyWords_[r] = OpenKeyLengthCrypt::RowWord(keys.lengthKey[r]);
    dataKeyBlocks_[r] = OpenKeyDataCrypt::SpreadBlock(keys.dataKey[r]);
  }
}

// The context is rebuilt because decrypt moves its ring; buffer and scratch memory are kept.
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
  // The clamp keeps end_ inside the buffer even when count exceeds the free space.
  end_ += std::min(count, buffer_.size() - end_);
}

void FrameCutter::EnsureScratch() {
  if (scratch_.empty()) {
    // Allocated on first need and then reused. The default capacity of 102400 gives 65536 + 12288
    // = 77824 bytes.
    scratch_.resize(std::min(buffer_.size(), kLargestMessage) + kScratchSlack);
  }
}

Byte* FrameCutter::ScratchBase() {
  const auto start = reinterpret_cast<std::uintptr_t>(scratch_.data());
  // Adding 16 before rounding up leaves at least 16 bytes ahead of the boundary, where the size
  // word of a body at offset 0 goes. A start of 0x0FF0 gives 0x1000, and 0x1000 gives 0x2000.
  const std::uintptr_t page = (start + 16 + 4095) & ~std::uintptr_t{4095};
  return scratch_.data() + (page - start);
}

FrameCutter::Result FrameCutter::FinishCut() {
  if (failure_ != Result::kOk) {
    return failure_;
  }
  // The two ranges can overlap, hence memmove. Afterwards FreeSpace offers all the unused room in
  // one piece.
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

// A partial copy is normal: Feed advances by the returned count and offers the remainder after the
// next Cut.
std::size_t FrameCutter::Buffer(std::span<const Byte> bytes) {
  const std::span<Byte> space = FreeSpace();
  const std::size_t count = std::min(space.size(), bytes.size());
  std::memcpy(space.data(), bytes.data(), count);
  Commit(count);
  return count;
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

std::size_t FrameCutter::CutMersenne(const Byte* data, std::size_t size, SinkRef sink) {
  std::size_t at = 0;
  while (size - at >= static_cast<std::size_t>(CryptoContext::kLengthBytes)) {
    const Byte* frame = data + at;
    std::size_t length = 0;
    try {
      // Measuring leaves the ring where it is, so an incomplete frame can be measured again on the
      // next Cut.
      const std::int16_t announced =
          context_->getPacketLength(std::span<const Byte>(frame, CryptoContext::kLengthBytes));
      // A negative length becomes 0, which Usable rejects as shorter than the header; a direct
      // cast would make it a huge number.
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
      // Only this frame is lost: the position is already past it, so the framing still holds.
      Log::Error(std::string("Dropped MERSENNE frame: ") + error.what());
      continue;
    }
    sink(payload);
  }
  return at;
}

}  // namespace bloomlet::net
