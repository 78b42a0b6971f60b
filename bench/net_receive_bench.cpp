// The receive path of a garden or login session without the socket: one read's
// worth of frames cut and deciphered into messages (FrameCutter::Feed), against
// a memcpy of the same bytes in the same run. Compare bytes_per_second of
// Cut/kind:K/size:S with Memcpy/kind:K/size:S (kind 0 GARDENCRYPT, 1 Q7KCRYPT;
// S = plain message size). CutFunction hands the sink over as a
// FrameCutter::MessageSink. LengthWalk only steps from frame to frame: no cut
// of that stream can be faster.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/garden_cipher.h"
#include "net/garden_key_tables.h"
#include "net/open_key_length_crypt.h"
#include "net/packet_encryption.h"

namespace {

using bloomlet::Byte;
using bloomlet::Bytes;
using namespace bloomlet::net;

// About one full socket read of frames.
constexpr std::size_t kStreamBytes = 64 * 1024;

Bytes Message(std::size_t size, std::size_t seed) {
  Bytes message(size);
  message[0] = static_cast<Byte>(size);
  message[1] = static_cast<Byte>(size >> 8);
  for (std::size_t i = 2; i < size; ++i)
    message[i] = static_cast<Byte>(seed + i * 13);
  return message;
}

Bytes Stream(EncryptionType kind, std::size_t messageSize, std::size_t* frames) {
  Bytes stream;
  *frames = 0;
  while (true) {
    const Bytes message = Message(messageSize, *frames);
    const Bytes frame = kind == EncryptionType::GARDENCRYPT
                            ? EncryptGardenMessage(message, CipherKeys::Default())
                            : PacketEncryption::Encrypt(message, Bytes{0x21, 0x43, 0x65, 0x87});
    if (stream.size() + frame.size() > kStreamBytes)
      break;
    stream.insert(stream.end(), frame.begin(), frame.end());
    ++*frames;
  }
  return Bytes(stream.begin(), stream.end());
}

EncryptionType KindOf(const benchmark::State& state) {
  return state.range(0) == 0 ? EncryptionType::GARDENCRYPT : EncryptionType::Q7KCRYPT;
}

void Label(benchmark::State& state, std::size_t bytes, std::size_t frames) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["msgs/s"] = benchmark::Counter(static_cast<double>(state.iterations() * frames),
                                                benchmark::Counter::kIsRate);
  state.SetLabel(KindOf(state) == EncryptionType::GARDENCRYPT ? "GARDENCRYPT" : "Q7KCRYPT");
}

// A destination for copying `source` that the copy runs at full speed into:
// 64-byte aligned and half a page away from the source modulo 4 KiB.
Byte* CopyTarget(Bytes& buffer, const Byte* source) {
  const auto base = reinterpret_cast<std::uintptr_t>(buffer.data());
  const std::uintptr_t page = (base + 4095) & ~std::uintptr_t{4095};
  const std::uintptr_t offset =
      ((reinterpret_cast<std::uintptr_t>(source) + 2048) & 4095) & ~std::uintptr_t{63};
  return buffer.data() + (page + offset - base);
}

void Memcpy(benchmark::State& state) {
  std::size_t frames = 0;
  const Bytes stream = Stream(KindOf(state), static_cast<std::size_t>(state.range(1)), &frames);
  Bytes buffer(FrameCutter::kReceiveBufferSize + 2 * 4096);
  Byte* target = CopyTarget(buffer, stream.data());
  for (auto _ : state) {
    std::memcpy(target, stream.data(), stream.size());
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
  }
  Label(state, stream.size(), frames);
}

// The floor of any cut: only the frames' lengths read (and, for GARDENCRYPT,
// deciphered), one after the other, as each frame's place hangs on the length
// before it. Nothing is deciphered or raised.
void LengthWalk(benchmark::State& state) {
  std::size_t frames = 0;
  const EncryptionType kind = KindOf(state);
  const Bytes stream = Stream(kind, static_cast<std::size_t>(state.range(1)), &frames);
  const auto tables = GardenKeyTables::For(CipherKeys::Default());
  const std::uint32_t* const rows = tables->lengthKeyWords.data();
  const Byte* const end = stream.data() + stream.size();
  for (auto _ : state) {
    const Byte* frame = stream.data();
    while (frame < end) {
      const std::size_t length =
          kind == EncryptionType::GARDENCRYPT
              ? OpenKeyLengthCrypt::DecryptWord(frame, rows) + kGardenFrameOverhead
              : static_cast<std::size_t>(frame[0] | (frame[1] << 8));
      frame += length;
    }
    benchmark::DoNotOptimize(frame);
  }
  Label(state, stream.size(), frames);
}

// Counts the bytes raised.
auto Counter(std::size_t& seen) {
  return [&seen](std::span<const Byte> message) { seen += message.size(); };
}

// `Sink` is how the caller hands its sink over: a lambda (as the servers do) or
// a FrameCutter::MessageSink kept in a member (as Session does).
template <typename Sink>
void CutWith(benchmark::State& state) {
  std::size_t frames = 0;
  const EncryptionType kind = KindOf(state);
  const Bytes stream = Stream(kind, static_cast<std::size_t>(state.range(1)), &frames);
  FrameCutter cutter(kind, CipherKeys::Default());
  std::size_t seen = 0;
  const Sink sink = Counter(seen);
  for (auto _ : state) {
    cutter.Feed(stream, sink);
    benchmark::DoNotOptimize(seen);
  }
  if (cutter.failure() != FrameCutter::Result::kOk)
    state.SkipWithError("stream failed");
  Label(state, stream.size(), frames);
}

void Cut(benchmark::State& state) {
  std::size_t unused = 0;
  CutWith<decltype(Counter(unused))>(state);
}

void CutFunction(benchmark::State& state) {
  CutWith<FrameCutter::MessageSink>(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int kind : {0, 1}) {
    for (const int size : {16, 64, 512})
      b->Args({kind, size});
  }
  b->ArgNames({"kind", "size"});
}

BENCHMARK(Memcpy)->Apply(Sizes);
BENCHMARK(LengthWalk)->Apply(Sizes);
BENCHMARK(Cut)->Apply(Sizes);
BENCHMARK(CutFunction)->Apply(Sizes);

}  // namespace
