#pragma once

#include <cstdint>

namespace bloomlet::services {

// The garden protocol's vocabulary, by the message names of the client.
namespace GardenOpcode {
inline constexpr std::uint8_t Login = 0;
// The numbers do not follow the order of the entry chain: RequestCoupleInfo is 6 and LoadGarden 2,
// yet the session has no weddingSN until RequestCoupleInfo has set it.
inline constexpr std::uint8_t LoadGarden = 2;
inline constexpr std::uint8_t LoadObserver = 3;
inline constexpr std::uint8_t RequestCoupleInfo = 6;
inline constexpr std::uint8_t BuyCountableItem = 7;
inline constexpr std::uint8_t PlantSeed = 8;
inline constexpr std::uint8_t MovePlant = 9;
inline constexpr std::uint8_t HarvestPlant = 10;
inline constexpr std::uint8_t Water = 11;
inline constexpr std::uint8_t Fertilize = 13;
inline constexpr std::uint8_t HitBug = 14;
inline constexpr std::uint8_t Dust = 15;
inline constexpr std::uint8_t Revival = 16;
inline constexpr std::uint8_t AddAccessory = 17;
inline constexpr std::uint8_t MoveAccessory = 18;
inline constexpr std::uint8_t DeleteAccessory = 19;
inline constexpr std::uint8_t ItemDrop = 20;
inline constexpr std::uint8_t OpenCoupon = 21;
inline constexpr std::uint8_t BugSpawn = 22;
inline constexpr std::uint8_t BroadcastCoupleAvatar = 25;
inline constexpr std::uint8_t FlowerStateUpdate = 26;
inline constexpr std::uint8_t UserAction = 29;
inline constexpr std::uint8_t Nutrients = 30;
inline constexpr std::uint8_t ItemFull = 35;
inline constexpr std::uint8_t UpdateGardenPoint = 36;
inline constexpr std::uint8_t ServerItemList = 42;
inline constexpr std::uint8_t SpecialItem = 43;
inline constexpr std::uint8_t LoadSecretGarden = 44;
inline constexpr std::uint8_t ExitSecretGarden = 46;
inline constexpr std::uint8_t AcceptUseSecretGarden = 47;
inline constexpr std::uint8_t SecretGardenExpansion = 48;
inline constexpr std::uint8_t SecretPlantSeed = 50;
inline constexpr std::uint8_t SecretWater = 51;
inline constexpr std::uint8_t SecretFlowerStateChange = 53;
inline constexpr std::uint8_t SecretFertilizer = 54;
inline constexpr std::uint8_t SecretRevival = 55;
inline constexpr std::uint8_t SecretHarvest = 56;
inline constexpr std::uint8_t SecretUserAction = 57;
inline constexpr std::uint8_t SecretItemDrop = 58;
inline constexpr std::uint8_t SecretOpenCoupon = 59;
inline constexpr std::uint8_t SecretCombine = 60;
inline constexpr std::uint8_t UseBoosterGrowth = 61;
// Served from kLoggedIn on, so a client can ask for it before it has entered a garden.
inline constexpr std::uint8_t ServerTime = 69;
inline constexpr std::uint8_t ReceiveMarkInfo = 73;
inline constexpr std::uint8_t MarkAddHeart = 74;
inline constexpr std::uint8_t MarkReward = 75;
inline constexpr std::uint8_t EditDailyMarkMessage = 76;
inline constexpr std::uint8_t UpgradeCollector = 94;
inline constexpr std::uint8_t BackgroundChange = 100;
inline constexpr std::uint8_t CoupleBankInfo = 102;
inline constexpr std::uint8_t CoupleBankDeposit = 103;
inline constexpr std::uint8_t CoupleBankWithdraw = 104;
inline constexpr std::uint8_t CoupleBankReward = 105;
// The route table takes this one only at kInGarden; sent earlier, it closes the connection.
inline constexpr std::uint8_t GachaKingWormInfo = 106;
inline constexpr std::uint8_t GachaReward = 107;
inline constexpr std::uint8_t KingWorm = 109;
inline constexpr std::uint8_t UseSpecialBooster = 111;
inline constexpr std::uint8_t GachaGoldenReward = 116;
inline constexpr std::uint8_t RefilGacha = 117;
}  // namespace GardenOpcode

// Result bytes this server gives in more than one message.
namespace GardenResult {
inline constexpr std::uint8_t Success = 0;
// A repeated or out-of-place request the client ignores.
inline constexpr std::uint8_t Ignored = 1;
// Answer to an opcode this server does not serve.
inline constexpr std::uint8_t NotServed = 255;

// Refusals of the field messages. The client knows these by their numbers:
inline constexpr std::uint8_t NotEnough = 24;       // seed, item or accessory
inline constexpr std::uint8_t NotReady = 26;        // harvest of a growing plant (ignored)
inline constexpr std::uint8_t MoveRefused = 29;     // the carried object goes back
inline constexpr std::uint8_t NotDead = 31;         // revival
inline constexpr std::uint8_t HasNutrients = 42;    // or, page-wide, no plant left to take them
inline constexpr std::uint8_t NothingToDo = 48;     // the care is not needed (ignored)
inline constexpr std::uint8_t FullyGrown = 56;      // single-plant booster
inline constexpr std::uint8_t NothingToBoost = 97;  // page-wide booster
// ... and these are our own:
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
}  // namespace GardenResult

// What a UserAction (29) is about, and its show byte.
namespace UserActionKind {
inline constexpr std::uint8_t Plant = 0;
inline constexpr std::uint8_t Action = 1;
inline constexpr std::uint8_t Accessory = 2;
inline constexpr std::uint8_t kShow = 1;
inline constexpr std::uint8_t kHide = 2;
}  // namespace UserActionKind

}  // namespace bloomlet::services
