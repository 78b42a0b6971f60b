/*
 * Declares the plain structs for the love check, the couple bank and the slot machine, one per
 * message and direction. A request and its answer carry the same kOpcode, so the opcode alone does
 * not tell which struct fits; the direction must be known too. Members start at zero or empty, and
 * those after result have meaning only when the result lets them follow. The wire layout itself is
 * set by the Fields overloads in the .cpp file, so a member added here does not travel until it is
 * added there.
 */
#pragma once

// The love check, the couple bank book and the slot machine:
// ReceiveMarkInfo (73), MarkAddHeart (74), MarkReward (75),
// EditDailyMarkMessage (76), CoupleBankInfo (102), CoupleBankDeposit (103),
// CoupleBankWithdraw (104), CoupleBankReward (105), GachaKingWormInfo (106),
// GachaReward (107), GachaGoldenReward (116) and RefilGacha (117). The
// love-check texts travel as code page 874 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

// The requests that carry nothing after the opcode.
template <GardenOpcode Opcode>
struct EmptyRequest {
  // Static, so it takes no room in the object and is not among the fields that travel; it ties the
  // type to its message.
  static constexpr GardenOpcode kOpcode = Opcode;
};
using ReceiveMarkInfoRequest = EmptyRequest<GardenOpcode::ReceiveMarkInfo>;
using MarkAddHeartRequest = EmptyRequest<GardenOpcode::MarkAddHeart>;
using GachaKingWormInfoRequest = EmptyRequest<GardenOpcode::GachaKingWormInfo>;
using GachaRewardRequest = EmptyRequest<GardenOpcode::GachaReward>;
using GachaGoldenRewardRequest = EmptyRequest<GardenOpcode::GachaGoldenReward>;

// Both partners' states come in one answer, the male one first, followed by the day and the daily
// message.
struct ReceiveMarkInfoAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ReceiveMarkInfo;
  std::uint8_t result = 0;
  std::uint8_t byMaleState = 0;
  std::uint8_t byFemaleState = 0;
  std::uint8_t byDay = 0;
  // Raw code page 874 bytes, not UTF-8; convert before showing them or mixing them with
  // std::string texts.
  Bytes szDailyMarkMsg{};
};

// Gender 1 (male) and 2 (female) are followed by the day counter; any other
// gender by nothing.
struct MarkAddHeartAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MarkAddHeart;
  std::uint8_t result = 0;
  std::uint8_t byGender = 0;
  std::uint8_t byDay = 0;
};

// A push: the opcode table lists MarkReward as sent by the server, so there is no request struct
// to go with it.
struct MarkRewardPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MarkReward;
  std::uint8_t result = 0;
  std::uint16_t wItemID = 0;
  std::uint16_t wItemQty = 0;
};

// Consists of the text alone. The answer brings a text of its own, szDailyMarkMsg, next to the
// result.
struct EditDailyMarkMessageRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::EditDailyMarkMessage;
  Bytes szMsg{};
};

struct EditDailyMarkMessageAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::EditDailyMarkMessage;
  std::uint8_t result = 0;
  Bytes szDailyMarkMsg{};
};

struct CoupleBankInfoRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::CoupleBankInfo;
  // Sixteen bits wide in spite of the "by" prefix, and sent as a word.
  std::uint16_t byPages = 0;
};

// A bank history line; the client skips them.
struct BankHistoryEntry {
  std::string szText1{};
  std::string szText2{};
  std::uint32_t dwValue1 = 0;
  std::string szText3{};
  std::uint32_t dwValue2 = 0;
  // Compares member by member; std::vector needs it before two histories can be compared with ==.
  bool operator==(const BankHistoryEntry&) const = default;
};

// The three quest groups each pair a one-byte Req with a 32-bit State. The history has a variable
// length and stands before the balance, so a reader must get through all its entries, even if it
// ignores them, to reach dwCoupleBankDen.
struct CoupleBankInfoAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::CoupleBankInfo;
  std::uint8_t result = 0;
  std::uint32_t dwCoupleBankSN = 0;
  std::uint8_t byBankRank = 0;
  std::uint8_t by1stQReq = 0;
  std::uint32_t dw1stQState = 0;
  std::uint8_t by2ndQReq = 0;
  std::uint32_t dw2ndQState = 0;
  std::uint8_t by3rdQReq = 0;
  std::uint32_t dw3rdQState = 0;
  std::vector<BankHistoryEntry> history{};  // byte count
  std::uint32_t dwCoupleBankDen = 0;
};

// The opcode parameter makes deposit and withdrawal distinct types with one layout, so the
// compiler will not accept one in place of the other.
template <GardenOpcode Opcode>
struct BankDensRequest {
  static constexpr GardenOpcode kOpcode = Opcode;
  std::uint32_t dwDen = 0;
};
using CoupleBankDepositRequest = BankDensRequest<GardenOpcode::CoupleBankDeposit>;
using CoupleBankWithdrawRequest = BankDensRequest<GardenOpcode::CoupleBankWithdraw>;

// The new balance, and 1 for the partner who moved the Dens.
template <GardenOpcode Opcode>
struct BankDensAnswer {
  static constexpr GardenOpcode kOpcode = Opcode;
  std::uint8_t result = 0;
  std::uint32_t dwCoupleBankDen = 0;
  // Depends on who receives the answer, so the two partners cannot be sent identical bytes.
  std::uint8_t byMe = 0;
};
using CoupleBankDepositAnswer = BankDensAnswer<GardenOpcode::CoupleBankDeposit>;
using CoupleBankWithdrawAnswer = BankDensAnswer<GardenOpcode::CoupleBankWithdraw>;

// Three 32-bit fields, 12 bytes in all. The answer repeats the SN and the count but replaces the
// duration with the remaining hours and an expiry text.
struct CoupleBankRewardRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::CoupleBankReward;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;
  std::uint32_t dwDuration = 0;
};

struct CoupleBankRewardAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::CoupleBankReward;
  std::uint8_t result = 0;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;
  std::uint32_t dwRemainHour = 0;
  std::string szExpiryDate{};
};

// Gives the normal and golden counters together, each with a recharge value. The small "k" in
// bykingWorm2 also appears in the field name given to the archive, so a rename has to cover both
// places.
struct GachaKingWormInfoAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::GachaKingWormInfo;
  std::uint8_t result = 0;
  std::uint8_t byGachaCount = 0;
  std::uint8_t byKingWorm = 0;
  std::uint8_t bykingWorm2 = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaRecharge = 0;
  std::uint8_t byGachaGoldRecharge = 0;
};

// The fields add up to 15 bytes, 3 single bytes and 3 times 4, but alignment usually makes the
// struct 16. It therefore has to be written field by field, not copied as a block.
struct GachaRewardAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::GachaReward;
  // May hold 107 (NoSpinsLeft), which is also the number of this opcode; the two are separate
  // bytes with separate meanings.
  std::uint8_t result = 0;
  std::uint8_t byGachaCount = 0;
  std::uint8_t byGachaRewardType = 0;
  std::uint32_t dwGachaItemSN = 0;
  std::uint32_t dwGachaDuration = 0;
  std::uint32_t dwGachaItemCount = 0;
};

// A golden win of the bank book (SN 367, reward type 0) carries three unused
// bytes, its hours and its expiry text after the common fields.
struct GachaGoldenRewardAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::GachaGoldenReward;
  // Compared with dwGachaItemSN in CarriesCoupleBank, and so decides how long the message is.
  static constexpr std::uint32_t kCoupleBankSN = 367;
  std::uint8_t result = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaRewardType = 0;
  std::uint32_t dwGachaItemSN = 0;
  std::uint32_t dwGachaDuration = 0;
  std::uint32_t dwGachaItemCount = 0;
  // Kept as members, so the three bytes have somewhere to go when a message passes through the
  // archive.
  std::uint8_t byUnused1 = 0;
  std::uint8_t byUnused2 = 0;
  std::uint8_t byUnused3 = 0;
  std::uint32_t dwRemainHour = 0;
  std::string szExpiryDate{};

  // Both conditions are needed, as SN 367 under another reward type has no extra fields. On a
  // fresh struct the SN is 0, so the answer is false. Whoever fills in a bank book win must set
  // the SN and the type as well as the expiry fields, or the latter are left out.
  bool CarriesCoupleBank() const {
    return dwGachaItemSN == kCoupleBankSN && byGachaRewardType == 0;
  }
};

// One byte picks the machine to refill; garden_results.h lists 20 (not enough Dens) and 21 (not
// enough Cash) among the results of this opcode.
struct RefilGachaRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::RefilGacha;
  std::uint8_t byGolden = 0;
};

// Carries three balances of the user after the refill result, with one unused byte ahead of them.
struct RefilGachaAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::RefilGacha;
  std::uint8_t result = 0;
  std::uint8_t byUnused = 0;
  std::uint32_t dwUserDen = 0;
  std::uint32_t dwUserCash = 0;
  std::uint32_t dwUserEventCash = 0;
};

// Declares each message to the codec by type name. The aliases are listed one by one, because
// every opcode of a template is a type of its own.
BLOOMLET_GARDEN_MESSAGE(ReceiveMarkInfoRequest);
BLOOMLET_GARDEN_MESSAGE(ReceiveMarkInfoAnswer);
BLOOMLET_GARDEN_MESSAGE(MarkAddHeartRequest);
BLOOMLET_GARDEN_MESSAGE(MarkAddHeartAnswer);
BLOOMLET_GARDEN_MESSAGE(MarkRewardPush);
BLOOMLET_GARDEN_MESSAGE(EditDailyMarkMessageRequest);
BLOOMLET_GARDEN_MESSAGE(EditDailyMarkMessageAnswer);
BLOOMLET_GARDEN_MESSAGE(CoupleBankInfoRequest);
BLOOMLET_GARDEN_MESSAGE(CoupleBankInfoAnswer);
BLOOMLET_GARDEN_MESSAGE(CoupleBankDepositRequest);
BLOOMLET_GARDEN_MESSAGE(CoupleBankWithdrawRequest);
BLOOMLET_GARDEN_MESSAGE(CoupleBankDepositAnswer);
BLOOMLET_GARDEN_MESSAGE(CoupleBankWithdrawAnswer);
BLOOMLET_GARDEN_MESSAGE(CoupleBankRewardRequest);
BLOOMLET_GARDEN_MESSAGE(CoupleBankRewardAnswer);
BLOOMLET_GARDEN_MESSAGE(GachaKingWormInfoRequest);
BLOOMLET_GARDEN_MESSAGE(GachaKingWormInfoAnswer);
BLOOMLET_GARDEN_MESSAGE(GachaRewardRequest);
BLOOMLET_GARDEN_MESSAGE(GachaRewardAnswer);
BLOOMLET_GARDEN_MESSAGE(GachaGoldenRewardRequest);
BLOOMLET_GARDEN_MESSAGE(GachaGoldenRewardAnswer);
BLOOMLET_GARDEN_MESSAGE(RefilGachaRequest);
BLOOMLET_GARDEN_MESSAGE(RefilGachaAnswer);

}  // namespace bloomlet::wire
