#pragma once

#include <cstdint>

#include "garden_wire/garden_opcodes.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/user_action.h"

namespace bloomlet::services {

using wire::GardenOpcode;
using wire::OpcodeByte;

// Result bytes this server gives: those both sides know, and our own, which
// the client reports by number.
namespace GardenResult {
using namespace wire::GardenResult;
// Answer to an opcode this server does not serve.
inline constexpr std::uint8_t NotServed = 255;
inline constexpr std::uint8_t NoSuchObject = 2;  // no such plant or accessory in this garden
inline constexpr std::uint8_t OffTheField = 3;   // a tile missing or not usable at this level
inline constexpr std::uint8_t Covered = 4;       // a tile taken by another object
inline constexpr std::uint8_t NotSaved = 5;      // the store failed; nothing changed
inline constexpr std::uint8_t WrongGood = 6;     // not a seed, accessory or good of this use
inline constexpr std::uint8_t WrongPlace = 7;    // the page or tile is not the object's
inline constexpr std::uint8_t CarriedByPartner = 8;
inline constexpr std::uint8_t FieldFull = 9;    // all 255 ids of the kind in use
inline constexpr std::uint8_t PageClosed = 10;  // page 1 without the second page, or above
inline constexpr std::uint8_t Dead = 11;        // care that a dead plant cannot take
inline constexpr std::uint8_t NotYours = 12;    // UserAction with another partner's gender
inline constexpr std::uint8_t BadAction = 13;   // UserAction of no known kind or show byte
inline constexpr std::uint8_t NoRoomForDrops =
    14;  // the king worm's coupons would overfill the field
// An answer that could not be written (a text or a list too long for its
// field): an internal fault, answered with this instead of a cut message.
inline constexpr std::uint8_t NotWritten = 15;
// The shop (7), besides NotEnoughDens and NotEnoughCash:
inline constexpr std::uint8_t NotSold = 60;  // unknown, hidden or not purchasable
inline constexpr std::uint8_t NotAnOrder =
    61;  // a quantity, period or payment the panel cannot send
inline constexpr std::uint8_t NotOffered = 62;   // not offered to this garden now
inline constexpr std::uint8_t TooMuch = 63;      // a total or a count past 32 bits
inline constexpr std::uint8_t HeldForGood = 65;  // a good without time limit the couple holds
// The bank book, the love check and the slot machine (and paying a purchase
// from a bank book the couple does not hold):
inline constexpr std::uint8_t NoBankBook = 16;      // the couple holds no running bank book
inline constexpr std::uint8_t OutOfRange = 17;      // an amount outside 10,000–10,000,000
inline constexpr std::uint8_t NotCleared = 18;      // a bank reward before all three missions
inline constexpr std::uint8_t NoSuchReward = 19;    // no reward of that SN, count and days
inline constexpr std::uint8_t GradeTooLow = 22;     // the reward needs a higher grade
inline constexpr std::uint8_t NoLoveCheck = 25;     // the couple holds no love check
inline constexpr std::uint8_t AlreadyMarked = 27;   // this partner marked today
inline constexpr std::uint8_t NoRechargeLeft = 28;  // the machine's recharges are spent
// The secret garden:
inline constexpr std::uint8_t NotInSecretGarden = 30;
inline constexpr std::uint8_t TermsNotAccepted = 32;
inline constexpr std::uint8_t NotBesideOpenTile = 33;  // an expansion with no open tile beside it
// Mixing (60), besides NotEnough and TooMuch:
inline constexpr std::uint8_t NoSuchRecipe = 35;  // a target the mixing table does not make
inline constexpr std::uint8_t NotTheRecipe = 36;  // a mode or ingredients other than the recipe's
inline constexpr std::uint8_t BadQuantity = 37;   // a quantity outside 1–99
}  // namespace GardenResult

// What a UserAction (29) is about, and its show byte.
namespace UserActionKind {
inline constexpr std::uint8_t Plant = wire::USERACTION_PLANT;
inline constexpr std::uint8_t Action = wire::USERACTION_ACTION;
inline constexpr std::uint8_t Accessory = wire::USERACTION_ACCESSORY;
inline constexpr std::uint8_t kShow = wire::kUserActionShow;
inline constexpr std::uint8_t kHide = wire::kUserActionHide;
}  // namespace UserActionKind

}  // namespace bloomlet::services
