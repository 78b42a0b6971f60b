#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "garden_wire/entry_messages.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// The garden server's messages that more than one handler sends.

// Presence of the two partners in the garden, for the LoadGarden answer.
struct GardenPresence {
  bool male = false;
  bool female = false;
};

// Lists longer than their count fields are cut (and logged); empty, with the
// reason in `error`, when the answer cannot be written.
Bytes LoadGardenMessage(const GardenState& garden, GardenPresence presence,
                        std::string* error = nullptr);
// A refusal of `opcode`: the result byte alone.
Bytes RefusalMessage(std::uint8_t opcode, std::uint8_t result);
// `answer`, or, when it could not be written (empty), the refusal NotWritten
// of `opcode` with `error` logged: the client never gets a cut answer.
Bytes AnswerOrRefusal(std::uint8_t opcode, const Bytes& answer, const std::string& error);

Bytes LoadObserverMessage(std::uint8_t observerCount);
Bytes UpdateGardenPointMessage(std::uint32_t gardenPoint);
// Timed items still running at `now` (garden seconds), and those without a
// time limit; expired ones are left out.
Bytes ServerItemListMessage(const GardenState& garden, GardenSeconds now);
Bytes SpecialItemMessage(const GardenState& garden);
Bytes GachaKingWormInfoMessage(const GardenState& garden);
// FlowerStateUpdate (26): the plant's states and nutrients.
Bytes FlowerStateUpdateMessage(const GardenFlower& flower);
// SecretFlowerStateChange (53): the herb's states and growth level.
Bytes SecretFlowerStateChangeMessage(const GardenSecretFlower& herb);
// A coupon as the wire carries it.
wire::CouponEntry WireCoupon(const GardenCoupon& coupon);
// ItemDrop (20): a coupon put on the field.
Bytes ItemDropMessage(const GardenCoupon& coupon);
// ItemFull (35): a coupon found the couple's field full.
Bytes ItemFullMessage();
// BugSpawn (22): a new bug on its page and lane.
Bytes BugSpawnMessage(const GardenBug& bug);

struct TimeOfDay {
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
};

// The machine's local time of day at garden time `at`, as ServerTime tells it.
TimeOfDay LocalTimeOfDay(GardenSeconds at);

// How an expiry reads in ServerItemList: local garden time "yyyy-mm-dd HH:MM";
// empty for 0 (no time limit).
std::string ExpiryText(GardenSeconds expiresAt);

}  // namespace bloomlet::services
