// The request operations of GardenServerManager.

#include "access/dz_server_info.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_requests.h"
#include "garden_protocol/garden_server_manager.h"
#include "net/helper.h"

namespace bloomlet::garden {

namespace {

// The defaults are what a request carries when there is no profile: an empty name and zeros.
struct ProfileValues {
  std::string szUserName;
  std::uint32_t dwWeddingSN = 0;
  std::uint8_t byUserGender = 0;
};

// Copies the three fields under one hold of the profile's lock, so they belong to the same moment,
// and returns them by value. A null profile gives the defaults instead of an error, so the calling
// method still goes on to Send.
ProfileValues ReadProfile(const access::DZServerInfo* profile) {
  ProfileValues values;
  if (profile != nullptr) {
    // The guard lives to the end of this block, so the lock is not kept while the caller builds
    // and sends its request.
    const auto lock = profile->Lock();
    values.szUserName = profile->userInfo.szUserName;
    values.dwWeddingSN = profile->userInfo.dwWeddingSN;
    values.byUserGender = profile->userInfo.byUserGender;
  }
  return values;
}

}  // namespace

// Shows the pattern the other methods follow: a function in requests builds the message from the
// arguments, and Send takes it with a text label. Labels often differ from method names, so look
// up the label itself when tracing a request.
void GardenServerManager::SendGardenLogin(std::uint32_t dwUserSN, std::uint32_t dwCCUKey,
                                          std::uint8_t byHomePremium) {
  Send(requests::GardenLogin(dwUserSN, dwCCUKey, byHomePremium), "Login");
}

// The name comes from the profile at the time of the call and is empty without one. The temporary
// ProfileValues lives until the whole statement ends, so its string stays valid while the request
// is built.
void GardenServerManager::SendRequestCoupleInfo() {
  Send(requests::RequestCoupleInfo(ReadProfile(Profile()).szUserName), "RequestCoupleInfo");
}

// Combines a profile value with the caller's field index. Without a profile dwWeddingSN is 0 and
// the request is still handed to Send, here under the label LoadGarden.
void GardenServerManager::SendRequestGardenEnter(std::uint8_t byFieldIndex) {
  Send(requests::RequestGardenEnter(ReadProfile(Profile()).dwWeddingSN, byFieldIndex),
       "LoadGarden");
}

void GardenServerManager::SendRequestServerTime() {
  Send(requests::RequestServerTime(), "ServerTime");
}

// The three numbers share one type, so swapping count and period would compile without complaint.
// Zero is not filtered out here either.
void GardenServerManager::SendBuyCountableItem(std::uint32_t itemSN, std::uint32_t count,
                                               std::uint32_t period, bool isCoupleBank) {
  Send(requests::BuyCountableItem(itemSN, count, period, isCoupleBank), "BuyCountableItem");
}

// Positions are single bytes, so a wider value is cut before it gets here: 256 would arrive as 0.
void GardenServerManager::SendPlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos,
                                        std::uint8_t page) {
  Send(requests::PlantSeed(seedSN, xPos, yPos, page), "PlantSeed");
}

void GardenServerManager::SendMovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos,
                                        std::uint8_t byYPos, std::uint8_t page) {
  Send(requests::MovePlant(byFlowerID, byXPos, byYPos, page), "MovePlant");
}

// Positions are 32 bits wide here, unlike those of SendPlantSeed: 300 arrives whole, where
// SendPlantSeed would receive 44.
void GardenServerManager::SendHarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos,
                                           std::uint32_t iYPos, std::uint8_t byHomePremium,
                                           std::uint8_t page) {
  Send(requests::HarvestPlant(byIndex, iXPos, iYPos, byHomePremium, page), "HarvestPlant");
}

void GardenServerManager::SendWaterFlower(std::uint8_t byIndex, std::uint32_t iXPos,
                                          std::uint32_t iYPos, std::uint8_t page) {
  Send(requests::WaterFlower(byIndex, iXPos, iYPos, page), "Water");
}

void GardenServerManager::SendFertilizer(std::uint8_t byIndex, std::uint32_t iXPos,
                                         std::uint32_t iYPos, std::uint8_t page) {
  Send(requests::Fertilizer(byIndex, iXPos, iYPos, page), "Fertilize");
}

void GardenServerManager::SendDust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                                   std::uint8_t page) {
  Send(requests::Dust(byIndex, iXPos, iYPos, page), "Dust");
}

// The index alone picks the target; SendSecretRevival needs the position as well.
void GardenServerManager::SendRevival(std::uint8_t byIndex) {
  Send(requests::Revival(byIndex), "Revival");
}

void GardenServerManager::SendNutrients(std::uint8_t byFlowerID) {
  Send(requests::Nutrients(byFlowerID), "Nutrients");
}

void GardenServerManager::SendBoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) {
  Send(requests::BoostFlower(byFlowerID, itemSN), "UseBoosterGrowth");
}

// itemID has 16 bits, while the itemSN values elsewhere have 32. Passing a larger number loses its
// upper half: 65,541 would arrive as 5.
void GardenServerManager::SendUseSpecialItem(std::uint16_t itemID, std::uint8_t page) {
  Send(requests::UseSpecialItem(itemID, page), "UseSpecialBooster");
}

void GardenServerManager::SendHitBug(std::uint8_t byIndex, std::uint8_t page) {
  Send(requests::HitBug(byIndex, page), "HitBug");
}

// Adding names the accessory by its 32-bit itemSN. Moving and deleting take the one-byte byFieldID
// instead, so the two numbers must not be exchanged.
void GardenServerManager::SendAddAccessory(std::uint32_t itemSN, std::uint8_t xPos,
                                           std::uint8_t yPos, std::uint8_t page) {
  Send(requests::AddAccessory(itemSN, xPos, yPos, page), "AddAccessory");
}

void GardenServerManager::SendMoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos,
                                            std::uint8_t yPos, std::uint8_t page) {
  Send(requests::MoveAccessory(byFieldID, xPos, yPos, page), "MoveAccessory");
}

void GardenServerManager::SendDeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) {
  Send(requests::DeleteAccessory(byFieldID, page), "DeleteAccessory");
}

void GardenServerManager::SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) {
  Send(requests::OpenCoupon(byCouponID, page), "OpenCoupon");
}

// Remembers id for SendCancelIcon before sending, whether show is true or false. The action value
// is not kept, and the gender is read from the profile, 0 without one.
void GardenServerManager::SendUserAction(bool show, std::uint8_t action, std::uint8_t id) {
  bCurrentAction = id;
  Send(requests::UserAction(show, action, ReadProfile(Profile()).byUserGender, id), "UserAction");
}

// Repeats the last id given to SendUserAction with show set to false. After SendUserAction(true,
// action, 3) this sends id 3; a stored id of 0 means nothing to cancel, so nothing is sent.
void GardenServerManager::SendCancelIcon() {
  if (bCurrentAction != 0) {
    SendUserAction(false, USERACTION_ACTION, bCurrentAction);
  }
}

void GardenServerManager::SendUpgradeCollector(std::uint32_t dwItemSN) {
  Send(requests::UpgradeCollector(dwItemSN), "UpgradeCollector");
}

void GardenServerManager::SendChangeGardenBackground(std::uint32_t dwItemSN) {
  Send(requests::ChangeGardenBackground(dwItemSN), "BackgroundChange");
}

// There is no index argument: the target is given by position and page alone.
void GardenServerManager::SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos,
                                           std::uint8_t page) {
  Send(requests::KillKingWorm(xPos, yPos, page), "KingWorm");
}

bool GardenServerManager::SendRequestSecretGardenEnter() {
  return !isSecretGardenLoaded &&
         Send(requests::RequestSecretGardenEnter(ReadProfile(Profile()).dwWeddingSN),
              "LoadSecretGarden");
}

bool GardenServerManager::SendExitSecretGarden() {
  return isSecretGardenLoaded && Send(requests::ExitSecretGarden(), "ExitSecretGarden");
}

// The gender is the caller's choice here, unlike in SendSecretUserAction, which takes it from the
// profile.
void GardenServerManager::SendAcceptUseSecretGarden(std::uint8_t gender) {
  if (isSecretGardenLoaded) {
    Send(requests::AcceptUseSecretGarden(gender), "AcceptUseSecretGarden");
  }
}

void GardenServerManager::SendExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::ExpandSecretGarden(byXPos, byYPos), "SecretGardenExpansion");
  }
}

// Secret garden requests carry no page, so a caller switching from SendPlantSeed has to drop that
// argument.
void GardenServerManager::SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos,
                                              std::uint8_t byYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretPlantSeed(seedSN, byXPos, byYPos), "SecretPlantSeed");
  }
}

void GardenServerManager::SendSecretWater(std::uint8_t byIndex, std::uint32_t dwXPos,
                                          std::uint32_t dwYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretWater(byIndex, dwXPos, dwYPos), "SecretWater");
  }
}

void GardenServerManager::SendSecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos,
                                               std::uint32_t dwYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretFertilizer(byIndex, dwXPos, dwYPos), "SecretFertilizer");
  }
}

void GardenServerManager::SendSecretRevival(std::uint8_t byIndex, std::uint32_t xPos,
                                            std::uint32_t yPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretRevival(byIndex, xPos, yPos), "SecretRevival");
  }
}

// Unlike SendHarvestPlant, this takes no byHomePremium value.
void GardenServerManager::SendSecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos,
                                            std::uint32_t dwYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretHarvest(byIndex, dwXPos, dwYPos), "SecretHarvest");
  }
}

// The id is stored inside the check, so a call made while the secret garden is not loaded leaves
// the earlier id in place. It is kept apart from bCurrentAction, so the two gardens do not cancel
// each other's actions.
void GardenServerManager::SendSecretUserAction(bool show, std::uint8_t id) {
  if (isSecretGardenLoaded) {
    bSecretCurrentAction = id;
    Send(requests::SecretUserAction(show, ReadProfile(Profile()).byUserGender, id),
         "SecretUserAction");
  }
}

// Has no check of its own for a loaded secret garden, because SendSecretUserAction makes it. A
// nonzero id therefore still sends nothing while the garden is not loaded.
void GardenServerManager::SendSecretCancelIcon() {
  if (bSecretCurrentAction != 0) {
    SendSecretUserAction(false, bSecretCurrentAction);
  }
}

void GardenServerManager::SendSecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos,
                                               std::uint32_t dwYPos) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretOpenCoupon(byCouponID, dwXPos, dwYPos), "SecretOpenCoupon");
  }
}

// Takes up to three item and count pairs after the target pair. Eight neighbouring arguments have
// the same type, so the compiler cannot catch a wrong order; keep each count right behind its
// item.
void GardenServerManager::SendSecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN,
                                            std::uint32_t dwTargetCount, std::uint32_t dwItemA,
                                            std::uint32_t dwCountA, std::uint32_t dwItemB,
                                            std::uint32_t dwCountB, std::uint32_t dwItemC,
                                            std::uint32_t dwCountC) {
  if (isSecretGardenLoaded) {
    Send(requests::SecretCombine(byType, dwTargetSN, dwTargetCount, dwItemA, dwCountA, dwItemB,
                                 dwCountB, dwItemC, dwCountC),
         "SecretCombine");
  }
}

void GardenServerManager::SendRequestDailyMarkInfo() {
  Send(requests::RequestDailyMarkInfo(), "ReceiveMarkInfo");
}

void GardenServerManager::SendAddHeartMark() {
  Send(requests::AddHeartMark(), "MarkAddHeart");
}

// The message is converted before the request is built. The user name in SendRequestCoupleInfo
// goes out without this step.
void GardenServerManager::SendMarkText(const std::string& szMsg) {
  Send(requests::MarkText(net::Helper::ConvertToThaiString(szMsg)), "EditDailyMarkMessage");
}

// Despite its prefix, byPages is a 16-bit value, so page numbers above 255 fit.
void GardenServerManager::SendRequestCoupleBankInfo(std::uint16_t byPages) {
  Send(requests::RequestCoupleBankInfo(byPages), "CoupleBankInfo");
}

// The amount is passed on unchecked, zero included; the same holds for SendRequestWithdrawDen.
void GardenServerManager::SendRequestDepositDen(std::uint32_t dwDen) {
  Send(requests::RequestDepositDen(dwDen), "CoupleBankDeposit");
}

void GardenServerManager::SendRequestWithdrawDen(std::uint32_t dwDen) {
  Send(requests::RequestWithdrawDen(dwDen), "CoupleBankWithdraw");
}

void GardenServerManager::SendRequestRewardCoupleBank(std::uint32_t dwItemSN,
                                                      std::uint32_t dwItemCount,
                                                      std::uint32_t dwDuration) {
  Send(requests::RequestRewardCoupleBank(dwItemSN, dwItemCount, dwDuration), "CoupleBankReward");
}

void GardenServerManager::SendRequestNewGardenInfo() {
  Send(requests::RequestNewGardenInfo(), "GachaKingWormInfo");
}

void GardenServerManager::SendGardenGacha() {
  Send(requests::GardenGacha(), "GachaReward");
}

void GardenServerManager::SendGachaGolden() {
  Send(requests::GachaGolden(), "GachaGoldenReward");
}

// One request serves both gacha kinds, told apart by the flag, whereas drawing has separate
// methods, SendGardenGacha and SendGachaGolden.
void GardenServerManager::SendRefilGacha(bool isGoldenGacha) {
  Send(requests::RefilGacha(isGoldenGacha), "RefilGacha");
}

}  // namespace bloomlet::garden
