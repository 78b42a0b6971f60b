/*
 * Lays out the love-check, couple bank and slot machine messages field by field. Each message type
 * has a Fields overload that hands its members to an archive, and the order of those calls is the
 * order of the fields in the message. Answers and the push begin with ResultFields, whose return
 * value decides whether the remaining fields take part. HistoryFields and WinFields hold layouts
 * used from within other messages. The macro lines at the end tie the overloads, which are local
 * to this file, to the messages declared in the header.
 */
#include "garden_wire/mark_bank_gacha_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

// The two genders after which MarkAddHeartAnswer carries a day.
constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 2;

// The opcode is deduced from the argument, so this one empty overload serves all the requests that
// are aliases of EmptyRequest.
template <typename Archive, GardenOpcode Opcode>
void Fields(Archive&, EmptyRequest<Opcode>&) {}

template <typename Archive>
void Fields(Archive& ar, ReceiveMarkInfoAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byMaleState", m.byMaleState);
    ar.Byte("byFemaleState", m.byFemaleState);
    ar.Byte("byDay", m.byDay);
    // Uses TextBytes, not Text, because the member is a Bytes holding code page 874 text rather
    // than a std::string.
    ar.TextBytes("szDailyMarkMsg", m.szDailyMarkMsg);
  }
}

template <typename Archive>
void Fields(Archive& ar, MarkAddHeartAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGender", m.byGender);
    // The test must come after byGender has gone through the archive, so that it sees the value of
    // this very message. Gender 2 is followed by byDay; gender 0 or 3 ends the message here and
    // leaves byDay untouched.
    if (m.byGender == kMale || m.byGender == kFemale) {
      ar.Byte("byDay", m.byDay);
    }
  }
}

template <typename Archive>
void Fields(Archive& ar, MarkRewardPush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Word("wItemID", m.wItemID);
    ar.Word("wItemQty", m.wItemQty);
  }
}

template <typename Archive>
void Fields(Archive& ar, EditDailyMarkMessageRequest& m) {
  ar.TextBytes("szMsg", m.szMsg);
}

template <typename Archive>
void Fields(Archive& ar, EditDailyMarkMessageAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.TextBytes("szDailyMarkMsg", m.szDailyMarkMsg);
  }
}

template <typename Archive>
void Fields(Archive& ar, CoupleBankInfoRequest& m) {
  // Goes out as a 16-bit word although its name starts with "by"; changing this to Byte would
  // shorten the request.
  ar.Word("byPages", m.byPages);
}

// Has its own name, unlike the Fields overloads, so that it can be passed to List as the layout of
// one entry. It has to stand above the function that names it.
template <typename Archive>
void HistoryFields(Archive& ar, BankHistoryEntry& e) {
  ar.Text("szText1", e.szText1);
  ar.Text("szText2", e.szText2);
  ar.DWord("dwValue1", e.dwValue1);
  ar.Text("szText3", e.szText3);
  ar.DWord("dwValue2", e.dwValue2);
}

template <typename Archive>
void Fields(Archive& ar, CoupleBankInfoAnswer& m) {
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.DWord("dwCoupleBankSN", m.dwCoupleBankSN);
  ar.Byte("byBankRank", m.byBankRank);
  ar.Byte("by1stQReq", m.by1stQReq);
  ar.DWord("dw1stQState", m.dw1stQState);
  ar.Byte("by2ndQReq", m.by2ndQReq);
  ar.DWord("dw2ndQState", m.dw2ndQState);
  ar.Byte("by3rdQReq", m.by3rdQReq);
  ar.DWord("dw3rdQState", m.dw3rdQState);
  // The number of entries is typed as one byte, which can express at most 255. The word "template"
  // is required because ar has a dependent type, and without it the "<" would be parsed as a
  // comparison.
  ar.template List<std::uint8_t>("history", m.history, HistoryFields<Archive>);
  ar.DWord("dwCoupleBankDen", m.dwCoupleBankDen);
}

// Serves deposit and withdrawal alike, since the two requests differ only in their opcode.
template <typename Archive, GardenOpcode Opcode>
void Fields(Archive& ar, BankDensRequest<Opcode>& m) {
  ar.DWord("dwDen", m.dwDen);
}

template <typename Archive, GardenOpcode Opcode>
void Fields(Archive& ar, BankDensAnswer<Opcode>& m) {
  if (ResultFields(ar, m.result)) {
    ar.DWord("dwCoupleBankDen", m.dwCoupleBankDen);
    ar.Byte("byMe", m.byMe);
  }
}

template <typename Archive>
void Fields(Archive& ar, CoupleBankRewardRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
  ar.DWord("dwItemCount", m.dwItemCount);
  ar.DWord("dwDuration", m.dwDuration);
}

template <typename Archive>
void Fields(Archive& ar, CoupleBankRewardAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.DWord("dwItemSN", m.dwItemSN);
    ar.DWord("dwItemCount", m.dwItemCount);
    ar.DWord("dwRemainHour", m.dwRemainHour);
    ar.Text("szExpiryDate", m.szExpiryDate);
  }
}

template <typename Archive>
void Fields(Archive& ar, GachaKingWormInfoAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGachaCount", m.byGachaCount);
    ar.Byte("byKingWorm", m.byKingWorm);
    ar.Byte("bykingWorm2", m.bykingWorm2);
    ar.Byte("byGachaGoldCount", m.byGachaGoldCount);
    ar.Byte("byGachaRecharge", m.byGachaRecharge);
    ar.Byte("byGachaGoldRecharge", m.byGachaGoldRecharge);
  }
}

// The four fields shared by the normal and the golden win. Win may be any type with these members,
// so the two answers need no common base.
template <typename Archive, typename Win>
void WinFields(Archive& ar, Win& m) {
  ar.Byte("byGachaRewardType", m.byGachaRewardType);
  ar.DWord("dwGachaItemSN", m.dwGachaItemSN);
  ar.DWord("dwGachaDuration", m.dwGachaDuration);
  ar.DWord("dwGachaItemCount", m.dwGachaItemCount);
}

template <typename Archive>
void Fields(Archive& ar, GachaRewardAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGachaCount", m.byGachaCount);
    WinFields(ar, m);
  }
}

template <typename Archive>
void Fields(Archive& ar, GachaGoldenRewardAnswer& m) {
  if (!ResultFields(ar, m.result)) {
    return;
  }
  // The golden answer reports its own counter, byGachaGoldCount, where the normal one has
  // byGachaCount.
  ar.Byte("byGachaGoldCount", m.byGachaGoldCount);
  WinFields(ar, m);
  // May only be asked after WinFields, which handles the reward type and the SN it looks at. SN
  // 367 with type 0 goes on to the five fields below; SN 367 with type 1, or SN 366 with type 0,
  // ends the message here.
  if (m.CarriesCoupleBank()) {
    // These three bytes have no field name but still take up their places; dropping them would
    // shift dwRemainHour and the expiry text.
    ar.Byte(nullptr, m.byUnused1);
    ar.Byte(nullptr, m.byUnused2);
    ar.Byte(nullptr, m.byUnused3);
    ar.DWord("dwRemainHour", m.dwRemainHour);
    ar.Text("szExpiryDate", m.szExpiryDate);
  }
}

template <typename Archive>
void Fields(Archive& ar, RefilGachaRequest& m) {
  ar.Byte("byGolden", m.byGolden);
}

template <typename Archive>
void Fields(Archive& ar, RefilGachaAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // A nameless byte that keeps the three balances after it in position.
    ar.Byte(nullptr, m.byUnused);
    ar.DWord("dwUserDen", m.dwUserDen);
    ar.DWord("dwUserCash", m.dwUserCash);
    ar.DWord("dwUserEventCash", m.dwUserEventCash);
  }
}

}  // namespace

// Each message declared in the header has its line here, template aliases included, so a new
// message needs a Fields overload, a line here and a declaration there. The lines stand outside
// the unnamed namespace but below it, where the overloads are already visible.
BLOOMLET_GARDEN_MESSAGE_FIELDS(ReceiveMarkInfoRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ReceiveMarkInfoAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MarkAddHeartRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MarkAddHeartAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MarkRewardPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(EditDailyMarkMessageRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(EditDailyMarkMessageAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankInfoRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankInfoAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankDepositRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankWithdrawRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankDepositAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankWithdrawAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankRewardRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(CoupleBankRewardAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaKingWormInfoRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaKingWormInfoAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaRewardRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaRewardAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaGoldenRewardRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(GachaGoldenRewardAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RefilGachaRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RefilGachaAnswer)

}  // namespace bloomlet::wire
