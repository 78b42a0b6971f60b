// Sealing and opening web envelopes of a typical request value (64 hexadecimal
// digits) and a typical reply (a short JSON record).
#include <benchmark/benchmark.h>

#include <string>

#include "net/secure_encryption.h"

namespace {

using bloomlet::net::SecureEncryption;

const std::string kRequest(64, 'a');
const std::string kReply =
    R"({"result":0,"username":"rosegarden","vip":1,"expire":1767225600,"servers":[1,2,3]})";

void Seal(benchmark::State& state) {
  const std::string& text = state.range(0) == 0 ? kRequest : kReply;
  for (auto _ : state)
    benchmark::DoNotOptimize(SecureEncryption::EncryptPacket(text));
  state.SetItemsProcessed(state.iterations());
}

void Open(benchmark::State& state) {
  const std::string sealed =
      SecureEncryption::EncryptPacket(state.range(0) == 0 ? kRequest : kReply);
  for (auto _ : state)
    benchmark::DoNotOptimize(SecureEncryption::DecryptPacket(sealed));
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Seal)->Arg(0)->Arg(1);
BENCHMARK(Open)->Arg(0)->Arg(1);

}  // namespace
