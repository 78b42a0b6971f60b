#include "apps/bloomlet-cli/garden_message_decoder.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "apps/bloomlet-cli/redactor.h"
#include "garden_protocol/garden_opcodes.h"
#include "net/message_reader.h"

namespace bloomlet::cli {
namespace {

constexpr std::size_t kHeader = 4;  // size word, marker, opcode
constexpr std::uint8_t kLogin = 0;
// Where the CCU key lies in the login request's payload (after dwUserSN).
constexpr std::size_t kCcuOffset = 4;
constexpr std::size_t kCcuSize = 4;

std::string Hex(const Bytes& bytes, std::size_t from, std::size_t maskFrom = 0,
                std::size_t maskSize = 0) {
  std::string hex;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    const std::size_t at = i - from;
    if (maskSize > 0 && at >= maskFrom && at < maskFrom + maskSize) {
      hex += "**";
      continue;
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    hex += digits;
  }
  return hex;
}

std::string MessageName(std::uint8_t opcode) {
  const std::string_view handler = garden::GardenHandlerName(opcode);
  const std::size_t underscore = handler.find('_');
  if (handler.empty() || underscore == std::string_view::npos) {
    return "unknown";
  }
  return std::string(handler.substr(underscore + 1));
}

using Reader = net::MessageReader;

// Reads the result byte; true when the fields follow.
bool Result(Reader& r, Json& fields) {
  const std::uint8_t result = r.ReadByte();
  fields["result"] = result;
  return r.ok() && result == 0;
}

void SentLogin(Reader& r, Json& f) {
  f["dwUserSN"] = r.ReadDWord();
  r.ReadDWord();
  f["dwCCUKey"] = Redactor::kMarker;
  f["byHomePremium"] = r.ReadByte();
}

void SentLoadGarden(Reader& r, Json& f) {
  f["dwWeddingSN"] = r.ReadDWord();
  f["reserved1"] = r.ReadDWord();
  f["reserved2"] = r.ReadDWord();
  f["byFieldIndex"] = r.ReadByte();
}

void SentCoupleInfo(Reader& r, Json& f) {
  f["szUserName"] = r.ReadSafeString();
}

void ReceivedLogin(Reader& r, Json& f) {
  if (Result(r, f)) {
    f["dwUserDen"] = r.ReadDWord();
    f["dwUserCash"] = r.ReadDWord();
    f["dwUserEventCash"] = r.ReadDWord();
  }
}

void ReceivedCoupleInfo(Reader& r, Json& f) {
  if (Result(r, f)) {
    f["dwWeddingSN"] = r.ReadDWord();
    f["dword1"] = r.ReadDWord();
    f["dword2"] = r.ReadDWord();
  }
}

template <typename Entry>
Json Entries(Reader& r, std::uint32_t count, std::string_view what, Entry entry) {
  Json list = Json::array();
  r.ReadEntries(count, what, [&] {
    Json item = Json::object();
    entry(item);
    if (r.ok()) {
      list.push_back(std::move(item));
    }
  });
  return list;
}

Json Bag(Reader& r, std::string_view what) {
  const std::uint32_t count = r.ReadDWord();
  return Entries(r, count, what, [&](Json& e) {
    e["dwItemSN"] = r.ReadDWord();
    e["dwItemCount"] = r.ReadDWord();
  });
}

void ReceivedLoadGarden(Reader& r, Json& f) {
  if (!Result(r, f)) {
    return;
  }
  f["dwGardenPoint"] = r.ReadDWord();
  f["dwWaterCount"] = r.ReadDWord();
  f["byWaterTank"] = r.ReadByte();
  f["dwFertilizerCount"] = r.ReadDWord();
  f["dwVitaminCount"] = r.ReadDWord();
  f["dwGardenBgId"] = r.ReadDWord();
  f["seeds"] = Bag(r, "seeds");
  f["accessories"] = Bag(r, "accessories");
  f["management"] = Bag(r, "management goods");
  r.ReadByte();
  f["byFieldIndex"] = r.ReadByte();
  f["byFieldType"] = r.ReadByte();
  const std::uint8_t bugs = r.ReadByte();
  f["byBugCount"] = bugs;
  f["bugs"] = Entries(r, bugs, "bugs", [&](Json& e) {
    e["BugIndex"] = r.ReadByte();
    e["BugHP"] = r.ReadByte();
    e["byGardenPage"] = r.ReadByte();
  });
  f["flowers"] = Entries(r, r.ReadByte(), "plants", [&](Json& e) {
    e["byFlowerID"] = r.ReadByte();
    e["dwSeedSN"] = r.ReadDWord();
    for (const char* name : {"byGardenPage", "byXPos", "byYPos", "byWaterState", "byCleanState",
                             "byFertilizerState", "byGrowthLevel", "byGrowthPoint", "byVitamin",
                             "bySoilState", "byMovingGender", "byMoving"}) {
      e[name] = r.ReadByte();
    }
  });
  f["placedAccessories"] = Entries(r, r.ReadByte(), "placed accessories", [&](Json& e) {
    e["byFieldItemID"] = r.ReadByte();
    e["dwItemSN"] = r.ReadDWord();
    for (const char* name : {"byGardenPage", "byXPos", "byYPos", "byMovingGender", "byMoving"}) {
      e[name] = r.ReadByte();
    }
  });
  f["coupons"] = Entries(r, r.ReadWord(), "coupons", [&](Json& e) {
    e["byCouponIdx"] = r.ReadByte();
    e["dwGardenPage"] = r.ReadDWord();
    e["dwXPos"] = r.ReadDWord();
    e["dwYPos"] = r.ReadDWord();
    e["byCouponType"] = r.ReadByte();
    e["dwDen"] = r.ReadDWord();
  });
  for (const char* name :
       {"byUser0Index", "byUser0State", "byUser1Index", "byUser1State", "byIsMandrakePet"}) {
    f[name] = r.ReadByte();
  }
}

void ReceivedLoadObserver(Reader& r, Json& f) {
  if (Result(r, f)) {
    r.ReadByte();
    f["byObserverCount"] = r.ReadByte();
  }
}

void ReceivedGardenPoint(Reader& r, Json& f) {
  f["flag"] = r.ReadByte();
  f["dwGardenPoint"] = r.ReadDWord();
}

void ReceivedServerItemList(Reader& r, Json& f) {
  if (!Result(r, f)) {
    return;
  }
  f["items"] = Entries(r, r.ReadDWord(), "special items", [&](Json& e) {
    e["dwItemSN"] = r.ReadDWord();
    e["szExpiryDate"] = r.ReadSafeString();
    e["remainSeconds"] = r.ReadDWord();
  });
}

void ReceivedSpecialItem(Reader& r, Json& f) {
  if (Result(r, f)) {
    for (const char* name :
         {"byDenMole", "byHoneyBee", "byQueenBee", "byOneTouch", "bySecondPage"}) {
      f[name] = r.ReadByte();
    }
  }
}

void ReceivedServerTime(Reader& r, Json& f) {
  if (Result(r, f)) {
    f["hour"] = r.ReadWord();
    f["minute"] = r.ReadWord();
    f["second"] = r.ReadWord();
  }
}

// A message made of fixed fields only, after the result byte when it has one.
enum class Width { Byte, Word, DWord };
struct Field {
  const char* name;
  Width width;
};
struct Layout {
  bool result;
  std::span<const Field> fields;
};

constexpr Width B = Width::Byte;
constexpr Width W = Width::Word;
constexpr Width D = Width::DWord;

constexpr Field kSentPlantSeed[] = {
    {"dwSeedSN", D}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kSentMovePlant[] = {
    {"byFlowerID", B}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kSentHarvest[] = {
    {"byFlowerID", B}, {"dwGardenPage", D}, {"dwXPos", D}, {"dwYPos", D}, {"byHomePremium", B}};
constexpr Field kSentCare[] = {
    {"byFlowerID", B}, {"dwGardenPage", D}, {"dwXPos", D}, {"dwYPos", D}};
constexpr Field kFlowerID[] = {{"byFlowerID", B}};
constexpr Field kSentBoost[] = {{"byFlowerID", B}, {"dwItemSN", D}};
constexpr Field kSentSpecialItem[] = {{"wItemID", W}, {"byGardenPage", B}};
constexpr Field kSentAddAccessory[] = {
    {"dwItemSN", D}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kAccessoryAt[] = {
    {"byFieldItemID", B}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kSentDeleteAccessory[] = {
    {"dwFieldItemID", D}, {"byGardenPage", B}, {"reserved1", B}, {"reserved2", B}};
constexpr Field kUserAction[] = {{"byAction", B}, {"byGender", B}, {"byShow", B}, {"byID", B}};

constexpr Field kPlantSeed[] = {
    {"byFlowerID", B}, {"dwSeedSN", D}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kWater[] = {{"byFlowerID", B}, {"byWaterState", B}, {"byGrowthLevel", B}};
constexpr Field kFertilize[] = {{"byFlowerID", B}, {"byFertlizerState", B}, {"byGrowthLevel", B}};
constexpr Field kDust[] = {{"byFlowerID", B}, {"byCleanState", B}, {"byGrowthLevel", B}};
constexpr Field kFlowerIndex[] = {{"byFlowerIndex", B}};
constexpr Field kFlowerState[] = {{"byFlowerID", B},
                                  {"byWaterState", B},
                                  {"byCleanState", B},
                                  {"byFertilizeState", B},
                                  {"byVitaminApply", B}};
constexpr Field kNutrients[] = {
    {"byFlowerIndex", B}, {"byWaterState", B}, {"byCleanState", B}, {"byFertilizeState", B}};
constexpr Field kBoost[] = {{"byFlowerID", B}, {"byGrowthLevel", B}, {"dwItemSN", D}};
constexpr Field kSpecialBooster[] = {{"byGardenPage", B}, {"wItemID", W}};
constexpr Field kAddAccessory[] = {
    {"byFieldItemID", B}, {"dwItemSN", D}, {"byGardenPage", B}, {"byXPos", B}, {"byYPos", B}};
constexpr Field kFieldItemID[] = {{"byFieldItemID", B}};
constexpr Field kHitBug[] = {{"byGardenPage", B}, {"byBugID", B}, {"byBugHP", B}};
constexpr Field kBugSpawn[] = {{"byGardenPage", B}, {"BugIndex", B}};
constexpr Field kItemDrop[] = {{"byCouponIdx", B}, {"dwGardenPage", D}, {"dwXPos", D},
                               {"dwYPos", D},      {"byCouponType", B}, {"dwDen", D}};
constexpr Field kGardenPage[] = {{"byGardenPage", B}};
constexpr Field kItemSN[] = {{"dwItemSN", D}};

const Layout* SentLayout(std::uint8_t opcode) {
  using garden::GardenOpcode;
  static const Layout plantSeed{false, kSentPlantSeed}, movePlant{false, kSentMovePlant},
      harvest{false, kSentHarvest}, care{false, kSentCare}, flower{false, kFlowerID},
      boost{false, kSentBoost}, specialItem{false, kSentSpecialItem},
      addAccessory{false, kSentAddAccessory}, moveAccessory{false, kAccessoryAt},
      deleteAccessory{false, kSentDeleteAccessory}, userAction{false, kUserAction};
  switch (static_cast<GardenOpcode>(opcode)) {
    case GardenOpcode::PlantSeed:
      return &plantSeed;
    case GardenOpcode::MovePlant:
      return &movePlant;
    case GardenOpcode::HarvestPlant:
      return &harvest;
    case GardenOpcode::Water:
    case GardenOpcode::Fertilize:
    case GardenOpcode::Dust:
      return &care;
    case GardenOpcode::Revival:
    case GardenOpcode::Nutrients:
      return &flower;
    case GardenOpcode::UseBoosterGrowth:
      return &boost;
    case GardenOpcode::UseSpecialBooster:
      return &specialItem;
    case GardenOpcode::AddAccessory:
      return &addAccessory;
    case GardenOpcode::MoveAccessory:
      return &moveAccessory;
    case GardenOpcode::DeleteAccessory:
      return &deleteAccessory;
    case GardenOpcode::UserAction:
      return &userAction;
    default:
      return nullptr;
  }
}

const Layout* ReceivedLayout(std::uint8_t opcode) {
  using garden::GardenOpcode;
  static const Layout plantSeed{true, kPlantSeed}, movePlant{true, kSentMovePlant},
      harvest{true, kFlowerID}, water{true, kWater}, fertilize{true, kFertilize}, dust{true, kDust},
      revival{true, kFlowerIndex}, flowerState{true, kFlowerState}, nutrients{true, kNutrients},
      boost{true, kBoost}, specialBooster{true, kSpecialBooster}, addAccessory{true, kAddAccessory},
      moveAccessory{true, kAccessoryAt}, deleteAccessory{true, kFieldItemID},
      userAction{true, kUserAction}, hitBug{true, kHitBug}, bugSpawn{true, kBugSpawn},
      itemDrop{true, kItemDrop}, kingWorm{true, kGardenPage}, background{true, kItemSN};
  switch (static_cast<GardenOpcode>(opcode)) {
    case GardenOpcode::PlantSeed:
      return &plantSeed;
    case GardenOpcode::MovePlant:
      return &movePlant;
    case GardenOpcode::HarvestPlant:
      return &harvest;
    case GardenOpcode::Water:
      return &water;
    case GardenOpcode::Fertilize:
      return &fertilize;
    case GardenOpcode::Dust:
      return &dust;
    case GardenOpcode::Revival:
      return &revival;
    case GardenOpcode::FlowerStateUpdate:
      return &flowerState;
    case GardenOpcode::Nutrients:
      return &nutrients;
    case GardenOpcode::UseBoosterGrowth:
      return &boost;
    case GardenOpcode::UseSpecialBooster:
      return &specialBooster;
    case GardenOpcode::AddAccessory:
      return &addAccessory;
    case GardenOpcode::MoveAccessory:
      return &moveAccessory;
    case GardenOpcode::DeleteAccessory:
      return &deleteAccessory;
    case GardenOpcode::UserAction:
      return &userAction;
    case GardenOpcode::HitBug:
      return &hitBug;
    case GardenOpcode::BugSpawn:
      return &bugSpawn;
    case GardenOpcode::ItemDrop:
      return &itemDrop;
    case GardenOpcode::KingWorm:
      return &kingWorm;
    case GardenOpcode::BackgroundChange:
      return &background;
    default:
      return nullptr;
  }
}

void ReadLayout(Reader& r, const Layout& layout, Json& f) {
  if (layout.result && !Result(r, f)) {
    return;
  }
  for (const Field& field : layout.fields) {
    switch (field.width) {
      case Width::Byte:
        f[field.name] = r.ReadByte();
        break;
      case Width::Word:
        f[field.name] = r.ReadWord();
        break;
      case Width::DWord:
        f[field.name] = r.ReadDWord();
        break;
    }
  }
}

using Decoder = void (*)(Reader&, Json&);

Decoder SentDecoder(std::uint8_t opcode) {
  switch (static_cast<garden::GardenOpcode>(opcode)) {
    case garden::GardenOpcode::Login:
      return SentLogin;
    case garden::GardenOpcode::LoadGarden:
      return SentLoadGarden;
    case garden::GardenOpcode::RequestCoupleInfo:
      return SentCoupleInfo;
    case garden::GardenOpcode::ServerTime:
      return [](Reader&, Json&) {};
    default:
      return nullptr;
  }
}

Decoder ReceivedDecoder(std::uint8_t opcode) {
  switch (static_cast<garden::GardenOpcode>(opcode)) {
    case garden::GardenOpcode::Login:
      return ReceivedLogin;
    case garden::GardenOpcode::LoadGarden:
      return ReceivedLoadGarden;
    case garden::GardenOpcode::LoadObserver:
      return ReceivedLoadObserver;
    case garden::GardenOpcode::RequestCoupleInfo:
      return ReceivedCoupleInfo;
    case garden::GardenOpcode::UpdateGardenPoint:
      return ReceivedGardenPoint;
    case garden::GardenOpcode::ServerItemList:
      return ReceivedServerItemList;
    case garden::GardenOpcode::SpecialItem:
      return ReceivedSpecialItem;
    case garden::GardenOpcode::ServerTime:
      return ReceivedServerTime;
    default:
      return nullptr;
  }
}

}  // namespace

Json DescribeGardenMessage(GardenDirection direction, const Bytes& message) {
  Json event = Json::object();
  if (message.size() < kHeader) {
    event["size"] = message.size();
    event["decode_error"] = "shorter than its header";
    return event;
  }
  const std::uint8_t opcode = message[3];
  const bool sent = direction == GardenDirection::Sent;
  event["opcode"] = opcode;
  event["name"] = MessageName(opcode);
  event["size"] = message.size();
  const bool login = sent && opcode == kLogin;
  event["payload"] = Hex(message, kHeader, kCcuOffset, login ? kCcuSize : 0);
  const Decoder decoder = sent ? SentDecoder(opcode) : ReceivedDecoder(opcode);
  const Layout* layout = sent ? SentLayout(opcode) : ReceivedLayout(opcode);
  if (decoder == nullptr && layout == nullptr) {
    return event;
  }
  Reader reader(message, kHeader);
  Json fields = Json::object();
  if (decoder != nullptr) {
    decoder(reader, fields);
  } else {
    ReadLayout(reader, *layout, fields);
  }
  event["fields"] = std::move(fields);
  if (!reader.ok()) {
    event["decode_error"] = reader.error();
  } else if (reader.remaining() > 0) {
    event["trailing_bytes"] = reader.remaining();
  }
  return event;
}

}  // namespace bloomlet::cli
