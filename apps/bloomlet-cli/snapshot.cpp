/*
 * Copies the client's state into JSON for printing, from two kinds of source. The profile and
 * garden functions read the stored records field by field, while the screen functions look up
 * named nodes and report what their texts and digits show. Comparing the two tells whether the
 * screen has caught up with the records. The mixing functions read panel managers that may be
 * absent from the scene, and the keys that depend on them are then left out. Nothing here changes
 * the records or the scene, and each call builds a fresh value.
 */
#include "apps/bloomlet-cli/snapshot.h"

#include <chrono>
#include <cstdio>
#include <span>
#include <string>

#include "access/dz_server_info.h"
#include "apps/bloomlet-cli/redactor.h"
#include "base/hex.h"
#include "economy/couple_bank_book_manager.h"
#include "engine/node.h"
#include "engine/notifications.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_auto_mix_manager.h"
#include "secret_garden/secret_mix_manager.h"
#include "secret_garden/secret_reward_manager.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"

namespace bloomlet::cli {
namespace {

// Works for a container with data() and size() over contiguous bytes. The span only views them, so
// no copy is made before encoding.
template <typename Container>
std::string Hex(const Container& bytes) {
  return HexEncode(std::span<const Byte>(bytes.data(), bytes.size()));
}

// dwUserCCU is the one field not copied as it stands: 0 is printed as 0 and another value as the
// redaction marker, so a reader can still tell whether a key is set. Both arms are wrapped in Json
// because the conditional needs one common type. A new field that holds a secret needs the same
// treatment here.
Json UserInfo(const access::GameUserInfo& u) {
  return Json{
      {"byEnterServerID", u.byEnterServerID},
      {"byEnterChannelID", u.byEnterChannelID},
      {"dwUserSN", u.dwUserSN},
      {"dwUserCCU", u.dwUserCCU == 0 ? Json(0) : Json(Redactor::kMarker)},
      {"byMainGSID", u.byMainGSID},
      {"byUserGender", u.byUserGender},
      {"byUserLevel", u.byUserLevel},
      {"byUserCoupleLevel", u.byUserCoupleLevel},
      {"byHaveIPBonus", u.byHaveIPBonus},
      {"szLoginServerPPID", u.szLoginServerPPID},
      {"szLoginID", u.szLoginID},
      {"szUserID", u.szUserID},
      {"szUserName", u.szUserName},
      {"szCoupleName", u.szCoupleName},
      {"dwCoupleLevel", u.dwCoupleLevel},
      {"dwCoupleExp", u.dwCoupleExp},
      {"dwUserExp", u.dwUserExp},
      {"dwUserDen", u.dwUserDen},
      {"dwUserCoupleExp", u.dwUserCoupleExp},
      {"dwUserCoupleDen", u.dwUserCoupleDen},
      {"dwUserCash", u.dwUserCash},
      {"dwUserEventCash", u.dwUserEventCash},
      {"dwUserPower", u.dwUserPower},
      {"dwWeddingSN", u.dwWeddingSN},
      {"byHomePremium", u.byHomePremium},
      {"byUserNameHex", Hex(u.byUserNameHex)},
      {"iUserNameHexSize", u.iUserNameHexSize},
      {"vipExp", u.vipExp},
  };
}

// Shared by the bags that hold just an item number and a count. Order and repeated item numbers
// are kept: two records for one item give two entries, not a sum.
Json Bag(const garden::GardenItemList& bag) {
  // Starting from an array makes an empty bag print as [] rather than null.
  Json list = Json::array();
  for (const garden::GardenItemInfo& item : bag) {
    list.push_back({{"dwItemSN", item.dwItemSN}, {"dwItemCount", item.dwItemCount}});
  }
  return list;
}

// Keys repeat the field names letter for letter, including the small k in "bykingWorm2". Renaming
// one changes the output for whoever reads it.
Json GardenInfo(const garden::UserGardenInfo& g) {
  return Json{
      {"dwGardenPoint", g.dwGardenPoint},
      {"dwWaterCount", g.dwWaterCount},
      {"dwFertilizerCount", g.dwFertilizerCount},
      {"dwVitaminCount", g.dwVitaminCount},
      {"dwGardenBgId", g.dwGardenBgId},
      {"byWaterTank", g.byWaterTank},
      {"byFieldIndex", g.byFieldIndex},
      {"byFieldType", g.byFieldType},
      {"byBugCount", g.byBugCount},
      {"byUser0Index", g.byUser0Index},
      {"byUser0State", g.byUser0State},
      {"byUser1Index", g.byUser1Index},
      {"byUser1State", g.byUser1State},
      {"byIsMandrakePet", g.byIsMandrakePet},
      {"IsHaveDiaryLove", g.IsHaveDiaryLove},
      {"byExpandLevel", g.byExpandLevel},
      {"szDailyMarkMsg", g.szDailyMarkMsg},
      {"byDay", g.byDay},
      {"byMaleState", g.byMaleState},
      {"byFemaleState", g.byFemaleState},
      {"byObserverCount", g.byObserverCount},
      {"byGachaCount", g.byGachaCount},
      {"byGachaRecharge", g.byGachaRecharge},
      {"byGachaGoldCount", g.byGachaGoldCount},
      {"byGachaGoldRecharge", g.byGachaGoldRecharge},
      {"byKingWorm", g.byKingWorm},
      {"bykingWorm2", g.bykingWorm2},
      {"byDenMole", g.byDenMole},
      {"byHoneyBee", g.byHoneyBee},
      {"byQueenBee", g.byQueenBee},
      {"byOneTouch", g.byOneTouch},
      {"bySecondPage", g.bySecondPage},
      {"IsHaveCoupleBank", g.IsHaveCoupleBank},
      {"dwCoupleBankDen", g.dwCoupleBankDen},
  };
}

}  // namespace

Json ProfileSnapshot(const access::DZServerInfo& p) {
  // Held until the return value has been built, so the server list, the addresses and the user's
  // data come from one consistent state. Releasing it after the loop would let another thread
  // change the profile halfway through.
  const auto lock = p.Lock();
  Json servers = Json::array();
  for (const access::GameServerList& s : p.gameServerList) {
    servers.push_back({{"byServerID", s.byServerID},
                       {"byServerGrade", s.byServerGrade},
                       {"szServerName", s.szServerName}});
  }
  return Json{
      {"szMainGSIP", p.szMainGSIP},
      {"szCommunityIP", p.szCommunityIP},
      {"szDiaryServerIP", p.szDiaryServerIP},
      {"wDiaryServerPort", p.wDiaryServerPort},
      {"szGardenIP", p.szGardenIP},
      {"wGardenPort", p.wGardenPort},
      {"userInfo", UserInfo(p.userInfo)},
      {"gameServerList", servers},
      {"serverInfo",
       {{"relayServerIp", p.serverInfo.relayServerIp},
        {"relayServerPort", p.serverInfo.relayServerPort},
        {"loginServerIp", p.serverInfo.loginServerIp},
        {"loginServerPort", p.serverInfo.loginServerPort},
        {"loginServerVersion", p.serverInfo.loginServerVersion},
        {"gameServerPort", p.serverInfo.gameServerPort}}},
  };
}

// Takes no lock, unlike ProfileSnapshot, so it relies on running on the thread that owns the
// records. The record lists are turned into arrays first and then joined with the single values in
// one object.
Json GardenSnapshot(const garden::GardenServerManager& g) {
  Json items = Json::array();
  for (const garden::GardenSpecialItemInfo& item : g.myItem) {
    // These items carry an expiry date and the remaining hours, which Bag() would drop, so they
    // are written out here.
    items.push_back({{"dwItemSN", item.dwItemSN},
                     {"szExpiryDate", item.szExpiryDate},
                     {"dwRemainHour", item.dwRemainHour}});
  }
  Json bugs = Json::array();
  for (const garden::GardenBugInfo& b : g.myBugData) {
    bugs.push_back(
        {{"BugIndex", b.BugIndex}, {"BugHP", b.BugHP}, {"byGardenPage", b.byGardenPage}});
  }
  Json flowers = Json::array();
  for (const garden::GardenFlowerInfo& f : g.myFlowerData) {
    flowers.push_back({{"dwSeedSN", f.dwSeedSN},
                       {"byFlowerID", f.byFlowerID},
                       {"byGardenPage", f.byGardenPage},
                       {"byXPos", f.byXPos},
                       {"byYPos", f.byYPos},
                       {"byWaterState", f.byWaterState},
                       {"byCleanState", f.byCleanState},
                       {"byFertilizerState", f.byFertilizerState},
                       {"byGrowthLevel", f.byGrowthLevel},
                       {"byGrowthPoint", f.byGrowthPoint},
                       {"byVitamin", f.byVitamin},
                       {"bySoilState", f.bySoilState},
                       {"byMovingGender", f.byMovingGender},
                       {"byMoving", f.byMoving}});
  }
  Json accessories = Json::array();
  for (const garden::GardenAccessoryInfo& a : g.myAccessoriesData) {
    accessories.push_back({{"dwItemSN", a.dwItemSN},
                           {"byGardenPage", a.byGardenPage},
                           {"byFieldItemID", a.byFieldItemID},
                           {"byXPos", a.byXPos},
                           {"byYPos", a.byYPos},
                           {"byMovingGender", a.byMovingGender},
                           {"byMoving", a.byMoving}});
  }
  Json coupons = Json::array();
  for (const garden::GardenCouponInfo& c : g.myCouponData) {
    coupons.push_back({{"dwXPos", c.dwXPos},
                       {"dwYPos", c.dwYPos},
                       {"dwDen", c.dwDen},
                       {"byCouponIdx", c.byCouponIdx},
                       {"byCouponType", c.byCouponType},
                       {"dwGardenPage", c.dwGardenPage}});
  }
  Json secretFlowers = Json::array();
  for (const garden::SecretGardenFlowerInfo& f : g.mySecretFlowerData) {
    // The key here is "byFertilizeState", whereas the ordinary flowers above use
    // "byFertilizerState". Each follows its own record, so code that reads both lists must look
    // for both spellings.
    secretFlowers.push_back({{"byFlowerID", f.byFlowerID},
                             {"dwSeedSN", f.dwSeedSN},
                             {"byXPos", f.byXPos},
                             {"byYPos", f.byYPos},
                             {"byWaterState", f.byWaterState},
                             {"byFertilizeState", f.byFertilizeState},
                             {"byGrowthLevel", f.byGrowthLevel}});
  }
  Json secretCoupons = Json::array();
  for (const garden::SecretGardenCouponInfo& c : g.mySecretCouponData) {
    // Secret pick-ups are identified by "byCouponID", while the ordinary coupons use "byCouponIdx"
    // and also carry a type, an amount and a page.
    secretCoupons.push_back(
        {{"byCouponID", c.byCouponID}, {"dwXPos", c.dwXPos}, {"dwYPos", c.dwYPos}});
  }
  // One reference feeds both "gardenInfo" and "helpers". The five helper values are therefore
  // repeats from the same record and agree within a snapshot.
  const garden::UserGardenInfo& info = g.gardenInfo;
  return Json{
      {"isConnected", g.isConnected()},
      {"isSecretGardenLoaded", g.isSecretGardenLoaded},
      {"timeDiffSeconds", g.timeDiffSeconds},
      {"gardenInfo", GardenInfo(info)},
      {"helpers",
       {{"byDenMole", info.byDenMole},
        {"byHoneyBee", info.byHoneyBee},
        {"byQueenBee", info.byQueenBee},
        {"byOneTouch", info.byOneTouch},
        {"bySecondPage", info.bySecondPage}}},
      {"secretGardenInfo",
       {{"dwSecretFieldId", g.secretGardenInfo.dwSecretFieldId},
        {"byMaleUse", g.secretGardenInfo.byMaleUse},
        {"byFemaleUse", g.secretGardenInfo.byFemaleUse}}},
      {"mySeed", Bag(g.mySeed)},
      {"myAccessories", Bag(g.myAccessories)},
      {"myManagement", Bag(g.myManagement)},
      {"myItem", items},
      {"mySecretSeed", Bag(g.mySecretSeed)},
      {"mySecretItem", Bag(g.mySecretItem)},
      {"myBugData", bugs},
      {"myFlowerData", flowers},
      {"myAccessoriesData", accessories},
      {"myCouponData", coupons},
      {"mySecretFlowerData", secretFlowers},
      {"mySecretCouponData", secretCoupons},
      {"bySecretTiles", Hex(g.bySecretTiles)},
      {"bCurrentAction", g.bCurrentAction},
      {"bSecretCurrentAction", g.bSecretCurrentAction},
  };
}

namespace {

// Gives an empty string when the node is missing, when it has no Text component and when the label
// itself is empty. The caller cannot tell these cases apart.
std::string TextAt(const engine::Scene& scene, const std::string& name) {
  const engine::Node* node = scene.Find(name);
  const auto* text = node != nullptr ? node->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text() : std::string();
}

// The names of a holder's active children, in order.
std::string DigitsOf(const engine::Scene& scene, const std::string& name) {
  const engine::Node* holder = scene.Find(name);
  std::string digits;
  if (holder != nullptr) {
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      // Tests the child's own flag, so digits are still read while the holder or the panel around
      // it is hidden. With active children "1" and "5" and an inactive "3" between them, the
      // result is "15".
      if (holder->GetChild(i).activeSelf()) {
        digits += holder->GetChild(i).name();
      }
    }
  }
  return digits;
}

// The digits drawn in a counter holder (its children after the icon).
std::string DigitsAt(const engine::Scene& scene, const std::string& name) {
  const engine::Node* holder = scene.Find(name);
  std::string digits;
  if (holder != nullptr) {
    // Starts at 1 to skip the icon: children "icon", "4", "2", all active, give "42". A holder
    // with no children, or with the icon alone, ends the loop at once and gives an empty string.
    for (std::size_t i = 1; i < holder->childCount(); ++i) {
      if (holder->GetChild(i).activeSelf()) {
        digits += holder->GetChild(i).name();
      }
    }
  }
  return digits;
}

// Looks at the whole chain of parents, unlike the digit readers: a panel switched on inside a
// hidden parent does not count as shown. A missing node counts as hidden.
bool Shown(const engine::Scene& scene, const std::string& name) {
  const engine::Node* node = scene.Find(name);
  return node != nullptr && node->activeInHierarchy();
}

// The bank book's account as the screen holds it, and the three screens' texts.
Json EconomyScreens(const engine::Scene& scene) {
  // These four keys come from the scene's nodes and exist even without a bank book. With none of
  // the nodes present, "open" is false and the texts are empty.
  Json bank = {{"open", Shown(scene, "BankBook")},
               {"balance", TextAt(scene, "TxtBankBalance")},
               {"grade", TextAt(scene, "TxtBankGrade")},
               {"fee", TextAt(scene, "TxtWithdrawFee")}};
  // BankRank, CoupleBankSN and missions appear only when the manager exists, so a reader must
  // allow for their absence.
  if (const auto* book = economy::CoupleBankBookManager::Instance(scene)) {
    bank["BankRank"] = book->BankRank;
    bank["CoupleBankSN"] = book->CoupleBankSN;
    // A braced list of plain strings becomes a JSON array, here with the missions in order 1 to 3.
    // An empty label keeps its place as an empty string.
    bank["missions"] = {TextAt(scene, "TxtMission1"), TextAt(scene, "TxtMission2"),
                        TextAt(scene, "TxtMission3")};
  }
  return Json{
      {"bank", bank},
      {"slotMachine",
       {{"open", Shown(scene, "GachaponPanel")},
        {"spins", TextAt(scene, "TxtGachaCount")},
        {"recharges", TextAt(scene, "TxtGachaRecharge")},
        {"goldenSpins", TextAt(scene, "TxtGachaGoldCount")},
        {"goldenRecharges", TextAt(scene, "TxtGachaGoldRecharge")},
        {"rechargeText", TextAt(scene, "TxtGachaRechargeMessage")}}},
      {"loveCheck", {{"open", Shown(scene, "MarkPanel")}, {"days", DigitsOf(scene, "MarkDays")}}}};
}

}  // namespace

// Mixes the garden screen's own state with the texts drawn on it. Counters such as "water" are
// strings read from the digit nodes, not numbers from the garden record, so they show a value only
// once it has been drawn.
Json ScreenSnapshot(scene::ClientScene& client) {
  engine::Scene& scene = client.scene();
  const shell::GardenManager& screen = client.gardenScreen();
  // The background manager may be missing; "backgroundId" is then -1.
  const auto* background = shell::BackgroundManager::Instance(scene);
  Json shown{
      {"gardenLoaded", screen.isGardenLoaded()},
      {"gardenMode", static_cast<int>(screen.gardenMode())},
      {"iGardenPage", screen.iGardenPage()},
      {"isGardenUI", screen.IsGardenUI()},
      {"backgroundId", background != nullptr ? background->shownSN() : -1},
      {"loginScreenShown", client.loginScreen().activeInHierarchy()},
      {"pageText", TextAt(scene, "TxtGardenPage")},
      {"denBag", TextAt(scene, "TxtDenBag")},
      {"heartBag", TextAt(scene, "TxtHeartBag")},
      {"itemBag", TextAt(scene, "TxtItemBag")},
      {"gardenPoint", TextAt(scene, "TxtGardenPoint")},
      {"couplePoint", TextAt(scene, "TxtCouplePoint")},
      {"water", DigitsAt(scene, "WaterHolder")},
      {"fertilizer", DigitsAt(scene, "FertilizerHolder")},
      {"nutrient", DigitsAt(scene, "NutrientHolder")},
      {"revival", DigitsAt(scene, "RevivalHolder")},
  };
  // Adds "bank", "slotMachine" and "loveCheck" beside the keys above. update() overwrites a key
  // that already exists, so a new key above must not use one of these names.
  shown.update(EconomyScreens(scene));
  return shown;
}

// Lists the entries in the order scheduled() gives them, and an empty schedule gives []. The cast
// to whole seconds drops the fraction, so a fire time 1000.9 seconds after the epoch is reported
// as 1000.
Json RemindersSnapshot(engine::Scene& scene) {
  Json reminders = Json::array();
  for (const engine::Notifications::Entry& entry : scene.notifications().scheduled()) {
    reminders.push_back({{"id", entry.id},
                         {"text", entry.notification.text},
                         {"fireUnix", std::chrono::duration_cast<std::chrono::seconds>(
                                          entry.notification.fireTime.time_since_epoch())
                                          .count()}});
  }
  return reminders;
}

// "panel", "autoMix" and "rewards" each depend on their own manager and are left out without it.
// "choiceOpen" is set in every case, so the result is not an empty object even in a scene without
// these managers.
Json MixingSnapshot(const engine::Scene& scene) {
  Json mixing = Json::object();
  if (const auto* mix = secret_garden::SecretMixManager::Instance(scene)) {
    Json rows = Json::array();
    for (const auto& row : mix->itemList) {
      // The list can hold empty references; they are skipped, so a position in "rows" need not
      // match the index in itemList.
      if (row) {
        rows.push_back({{"sn", row->ItemSN},
                        {"name", row->itemName},
                        {"count", row->itemCount},
                        {"selected", row->isSelected}});
      }
    }
    Json slots = Json::array();
    // Covers slot numbers 0 to 2. The array position is the slot number, so required and shortage
    // for one slot stay together.
    for (int slot = 0; slot < 3; ++slot) {
      slots.push_back({{"required", mix->Required(slot)}, {"shortage", mix->Shortage(slot)}});
    }
    // "tab" has two values: Craft gives "recipes" and everything else "materials". "canMix" asks
    // whether the mix button exists and is itself switched on, testing the reference first so that
    // a missing button reads as false. It does not say that the button is visible, since a hidden
    // parent is not considered.
    mixing["panel"] = {
        {"open", mix->IsShowing()},
        {"tab", mix->mixItem == secret_garden::MixItem::Craft ? "recipes" : "materials"},
        {"rows", rows},
        {"targetSN", mix->targetSN},
        {"targetCount", mix->targetCount()},
        {"slots", slots},
        {"canMix", mix->btnMix && mix->btnMix->activeSelf()},
        {"optimized", mix->bPotionOptimized},
        {"popup", mix->IsPopupShowing()},
        {"mixScreen", mix->IsMixScreenShowing()},
        {"running", mix->bAutoMix()},
        {"iMixProgress", mix->iMixProgress},
        {"mixCount", mix->mixCount},
        {"denCount", mix->denCount},
        {"inFlight", mix->RequestsInFlight()}};
  }
  if (const auto* autoMix = secret_garden::SecretAutoMixManager::Instance(scene)) {
    Json products = Json::array();
    // "available" is copied from the row's own flag, not worked out again from the bags, so it is
    // as current as the panel's last update of that row.
    for (const auto& row : autoMix->selections) {
      if (row) {
        products.push_back({{"sn", row->ItemSN}, {"available", row->bIsItemAvail}});
      }
    }
    // Uses the same names as "panel" for progress, counts and requests in flight, but the values
    // come from the auto-mix manager. The two sequences can therefore be followed separately.
    mixing["autoMix"] = {{"open", autoMix->IsShowing()},
                         {"quantityPage", autoMix->IsQuantityPageShowing()},
                         {"products", products},
                         {"selectedItemSN", autoMix->selectedItemSN},
                         {"iMixCurrent", autoMix->iMixCurrent},
                         {"iMixMaximum", autoMix->iMixMaximum},
                         {"popup", autoMix->IsPopupShowing()},
                         {"running", autoMix->bAutoMix()},
                         {"iMixProgress", autoMix->iMixProgress},
                         {"mixCount", autoMix->mixCount},
                         {"seedCount", autoMix->seedCount},
                         {"denCount", autoMix->denCount},
                         {"inFlight", autoMix->RequestsInFlight()}};
  }
  // Reports how many rewards are queued, not which ones. An open panel and a non-empty queue are
  // separate facts, so both are given.
  if (const auto* rewards = secret_garden::SecretRewardManager::Instance(scene)) {
    mixing["rewards"] = {{"open", rewards->IsShowing()}, {"queued", rewards->rewardList.size()}};
  }
  // Read from the node rather than from a manager, so a scene without this panel gives false.
  mixing["choiceOpen"] = Shown(scene, "SecretSelectionPanel");
  return mixing;
}

}  // namespace bloomlet::cli
