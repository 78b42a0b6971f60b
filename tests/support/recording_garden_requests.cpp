/*
 * Turns requests into readable text and keeps them in order instead of sending them. Every Send
 * method hands its own name and arguments to Add, which formats them through the Put overloads and
 * passes the finished text to Record. Record pairs the text with a clock reading and appends it to
 * `sent`, the list that calls and CallsOf read back. The text is the contract with the tests, so a
 * change to its spacing or quoting changes what they must expect.
 */
#include "support/recording_garden_requests.h"

#include <sstream>
#include <utility>

namespace bloomlet::testing {

namespace {

// A string argument matches this overload and the template below equally well, and the
// non-template one wins, so texts never reach the numeric cast. The text goes in as it is, without
// escaping.
void Put(std::ostringstream& out, const std::string& text) {
  out << '"' << text << '"';
}

// Takes the numeric arguments, flags included.
template <typename T>
void Put(std::ostringstream& out, T number) {
  // A std::uint8_t is a character type to a stream: without the cast, 65 would come out as the
  // letter A. The 64-bit type also holds every std::uint32_t value without turning it negative.
  out << static_cast<std::int64_t>(number);
}

}  // namespace

// An empty function is accepted and kept; Record tests for it before calling.
RecordingGardenRequests::RecordingGardenRequests(std::function<double()> now)
    : now_(std::move(now)) {}

// Builds a new vector at each call, so a result already taken does not change with later requests.
std::vector<std::string> RecordingGardenRequests::calls() const {
  std::vector<std::string> out;
  for (const Sent& s : sent) {
    out.push_back(s.call);
  }
  return out;
}

// Keeps the order in which the requests were made; the result is empty when none has this name.
std::vector<std::string> RecordingGardenRequests::CallsOf(const std::string& name) const {
  std::vector<std::string> out;
  for (const Sent& s : sent) {
    // The opening bracket is part of the comparison, so only a whole name matches: "SendWater"
    // does not find "SendWaterFlower(1, 2, 3, 0)". A call shorter than the name simply compares
    // unequal.
    if (s.call.compare(0, name.size() + 1, name + "(") == 0) {
      out.push_back(s.call);
    }
  }
  return out;
}

// The template's body is here and not in the header because its callers are the Send methods
// below. The arguments print in the order given: SendHitBug(3, 0) becomes "SendHitBug(3, 0)".
template <typename... Args>
void RecordingGardenRequests::Add(const char* name, Args... args) {
  std::ostringstream out;
  out << name << "(";
  // Empty before the first argument and ", " from then on, so no comma leads or trails. With no
  // arguments the fold expands to nothing and leaves this variable unused, hence the attribute;
  // SendCancelIcon gives "SendCancelIcon()".
  [[maybe_unused]] const char* separator = "";
  ((out << separator, Put(out, args), separator = ", "), ...);
  out << ")";
  Record(out.str());
}

// The clock is read here, once for each request, so the time is that of the Send call. Without a
// clock the entry gets 0.
void RecordingGardenRequests::Record(std::string call) {
  sent.push_back({std::move(call), now_ ? now_() : 0.0});
}

// clang-format off
void RecordingGardenRequests::SendBuyCountableItem(std::uint32_t a, std::uint32_t b, std::uint32_t c, bool d) { Add("SendBuyCountableItem", a, b, c, d); }
// From here down, the single letters stand for the header's parameters in the same order. Swapping
// two of them would still compile, as the integer types convert to each other, but would record a
// different request.
void RecordingGardenRequests::SendPlantSeed(std::uint32_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { Add("SendPlantSeed", a, b, c, d); }
void RecordingGardenRequests::SendMovePlant(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { Add("SendMovePlant", a, b, c, d); }
void RecordingGardenRequests::SendHarvestPlant(std::uint8_t a, std::uint32_t b, std::uint32_t c, std::uint8_t d, std::uint8_t e) { Add("SendHarvestPlant", a, b, c, d, e); }
void RecordingGardenRequests::SendWaterFlower(std::uint8_t a, std::uint32_t b, std::uint32_t c, std::uint8_t d) { Add("SendWaterFlower", a, b, c, d); }
void RecordingGardenRequests::SendFertilizer(std::uint8_t a, std::uint32_t b, std::uint32_t c, std::uint8_t d) { Add("SendFertilizer", a, b, c, d); }
void RecordingGardenRequests::SendDust(std::uint8_t a, std::uint32_t b, std::uint32_t c, std::uint8_t d) { Add("SendDust", a, b, c, d); }
void RecordingGardenRequests::SendRevival(std::uint8_t a) { Add("SendRevival", a); }
void RecordingGardenRequests::SendNutrients(std::uint8_t a) { Add("SendNutrients", a); }
void RecordingGardenRequests::SendBoostFlower(std::uint8_t a, std::uint32_t b) { Add("SendBoostFlower", a, b); }
void RecordingGardenRequests::SendUseSpecialItem(std::uint16_t a, std::uint8_t b) { Add("SendUseSpecialItem", a, b); }
void RecordingGardenRequests::SendHitBug(std::uint8_t a, std::uint8_t b) { Add("SendHitBug", a, b); }
void RecordingGardenRequests::SendKillKingWorm(std::uint32_t a, std::uint32_t b, std::uint8_t c) { Add("SendKillKingWorm", a, b, c); }
void RecordingGardenRequests::SendAddAccessory(std::uint32_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { Add("SendAddAccessory", a, b, c, d); }
void RecordingGardenRequests::SendMoveAccessory(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { Add("SendMoveAccessory", a, b, c, d); }
void RecordingGardenRequests::SendDeleteAccessory(std::uint8_t a, std::uint8_t b) { Add("SendDeleteAccessory", a, b); }
void RecordingGardenRequests::SendOpenCoupon(std::uint8_t a, std::uint8_t b) { Add("SendOpenCoupon", a, b); }
// The flag is written as a number: SendUserAction(true, 2, 5) is recorded as "SendUserAction(1, 2,
// 5)".
void RecordingGardenRequests::SendUserAction(bool a, std::uint8_t b, std::uint8_t c) { Add("SendUserAction", a, b, c); }
void RecordingGardenRequests::SendCancelIcon() { Add("SendCancelIcon"); }
void RecordingGardenRequests::SendUpgradeCollector(std::uint32_t a) { Add("SendUpgradeCollector", a); }
void RecordingGardenRequests::SendChangeGardenBackground(std::uint32_t a) { Add("SendChangeGardenBackground", a); }
// Answers true at once, whatever was recorded before, so the caller goes on as after a successful
// request.
bool RecordingGardenRequests::SendRequestSecretGardenEnter() {
  Add("SendRequestSecretGardenEnter");
  return true;
}
// Answers true like the enter request, and does not check that an enter came first.
bool RecordingGardenRequests::SendExitSecretGarden() {
  Add("SendExitSecretGarden");
  return true;
}
void RecordingGardenRequests::SendAcceptUseSecretGarden(std::uint8_t a) { Add("SendAcceptUseSecretGarden", a); }
void RecordingGardenRequests::SendExpandSecretGarden(std::uint8_t a, std::uint8_t b) { Add("SendExpandSecretGarden", a, b); }
void RecordingGardenRequests::SendSecretPlantSeed(std::uint32_t a, std::uint8_t b, std::uint8_t c) { Add("SendSecretPlantSeed", a, b, c); }
void RecordingGardenRequests::SendSecretWater(std::uint8_t a, std::uint32_t b, std::uint32_t c) { Add("SendSecretWater", a, b, c); }
void RecordingGardenRequests::SendSecretFertilizer(std::uint8_t a, std::uint32_t b, std::uint32_t c) { Add("SendSecretFertilizer", a, b, c); }
void RecordingGardenRequests::SendSecretRevival(std::uint8_t a, std::uint32_t b, std::uint32_t c) { Add("SendSecretRevival", a, b, c); }
void RecordingGardenRequests::SendSecretHarvest(std::uint8_t a, std::uint32_t b, std::uint32_t c) { Add("SendSecretHarvest", a, b, c); }
void RecordingGardenRequests::SendSecretUserAction(bool a, std::uint8_t b) { Add("SendSecretUserAction", a, b); }
void RecordingGardenRequests::SendSecretCancelIcon() { Add("SendSecretCancelIcon"); }
void RecordingGardenRequests::SendSecretOpenCoupon(std::uint8_t a, std::uint32_t b, std::uint32_t c) { Add("SendSecretOpenCoupon", a, b, c); }
// The letters b to i are four pairs of an item and its count, the target pair first; a is the
// type.
void RecordingGardenRequests::SendSecretCombine(std::uint8_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t e, std::uint32_t f, std::uint32_t g, std::uint32_t h, std::uint32_t i) { Add("SendSecretCombine", a, b, c, d, e, f, g, h, i); }
void RecordingGardenRequests::SendRequestDailyMarkInfo() { Add("SendRequestDailyMarkInfo"); }
void RecordingGardenRequests::SendAddHeartMark() { Add("SendAddHeartMark"); }
// The one request with a text argument: a message of hello is recorded as SendMarkText("hello").
void RecordingGardenRequests::SendMarkText(const std::string& a) { Add("SendMarkText", a); }
void RecordingGardenRequests::SendRequestCoupleBankInfo(std::uint16_t a) { Add("SendRequestCoupleBankInfo", a); }
void RecordingGardenRequests::SendRequestDepositDen(std::uint32_t a) { Add("SendRequestDepositDen", a); }
void RecordingGardenRequests::SendRequestWithdrawDen(std::uint32_t a) { Add("SendRequestWithdrawDen", a); }
void RecordingGardenRequests::SendRequestRewardCoupleBank(std::uint32_t a, std::uint32_t b, std::uint32_t c) { Add("SendRequestRewardCoupleBank", a, b, c); }
void RecordingGardenRequests::SendRequestNewGardenInfo() { Add("SendRequestNewGardenInfo"); }
void RecordingGardenRequests::SendGardenGacha() { Add("SendGardenGacha"); }
void RecordingGardenRequests::SendGachaGolden() { Add("SendGachaGolden"); }
void RecordingGardenRequests::SendRefilGacha(bool a) { Add("SendRefilGacha", a); }
// clang-format on

}  // namespace bloomlet::testing
