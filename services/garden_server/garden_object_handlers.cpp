#include "services/garden_server/garden_object_handlers.h"

#include <vector>

#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

void RefuseWith(GardenRequest& request, std::uint8_t result, const std::string& why) {
  request.server.LogRequest(request, "message " + std::to_string(request.opcode) + " refused (" +
                                         std::to_string(result) + "): " + why);
  request.Refuse(result);
}

bool CarriedByPartner(const CoupleGarden& garden, const GardenSession& session, std::uint8_t kind,
                      std::uint8_t id) {
  const std::optional<CarriedObject>& other = garden.carried[1 - PartnerIndex(session.gender)];
  return other && other->kind == kind && other->id == id;
}

// Commits and answers both partners; refuses with NotSaved when the store failed.
void Finish(GardenRequest& request, CoupleGarden& garden, GardenChange& change,
            const Bytes& answer) {
  if (!request.server.Commit(garden, change)) {
    request.Refuse(GardenResult::NotSaved);
    return;
  }
  request.server.AnswerCouple(request, answer);
}

}  // namespace

void HandleAddAccessory(GardenRequest& request) {
  const std::uint32_t itemSN = request.payload.ReadDWord();
  const std::uint8_t page = request.payload.ReadByte();
  const std::uint8_t x = request.payload.ReadByte();
  const std::uint8_t y = request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  GardenServer& server = request.server;
  const GardenField& field = server.Field();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  GardenState& next = change.next;
  if (!GardenField::PageOpen(next, page)) {
    RefuseWith(request, GardenResult::PageClosed, "page " + std::to_string(page) + " is not open");
    return;
  }
  if (!field.IsAccessory(itemSN)) {
    RefuseWith(request, GardenResult::WrongGood, std::to_string(itemSN) + " is no accessory");
    return;
  }
  if (BagCount(next.myAccessories, itemSN) == 0) {
    RefuseWith(request, GardenResult::NotEnough, "no accessory " + std::to_string(itemSN));
    return;
  }
  const GardenField::Room room = field.Check(next, page, x, field.AccessoryAnchorY(itemSN, y),
                                             field.AccessoryFootprint(itemSN));
  if (room != GardenField::Room::kFree) {
    RefuseWith(
        request,
        room == GardenField::Room::kCovered ? GardenResult::Covered : GardenResult::OffTheField,
        "no room at " + std::to_string(x) + ", " + std::to_string(y));
    return;
  }
  std::vector<std::uint8_t> ids;
  for (const GardenPlacedAccessory& placed : next.myAccessoriesData) {
    ids.push_back(placed.byFieldItemID);
  }
  const std::uint8_t id = FreeObjectId(ids);
  if (id == 0) {
    RefuseWith(request, GardenResult::FieldFull, "every accessory id is taken");
    return;
  }
  TakeFromBag(next.myAccessories, itemSN, 1);
  next.myAccessoriesData.push_back({id, itemSN, page, x, y});
  change.TouchDocument();
  Finish(request, garden, change,
         GardenMessage(GardenOpcode::AddAccessory, GardenResult::Success)
             .Byte(id)
             .DWord(itemSN)
             .Byte(page)
             .Byte(x)
             .Byte(y)
             .Finish());
}

void HandleMoveAccessory(GardenRequest& request) {
  const std::uint8_t id = request.payload.ReadByte();
  const std::uint8_t page = request.payload.ReadByte();
  const std::uint8_t x = request.payload.ReadByte();
  const std::uint8_t y = request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  GardenServer& server = request.server;
  const GardenField& field = server.Field();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  GardenPlacedAccessory* placed = change.FindAccessory(id);
  if (placed == nullptr) {
    RefuseWith(request, GardenResult::NoSuchObject, "no accessory " + std::to_string(id));
    return;
  }
  if (page != placed->byGardenPage || !GardenField::PageOpen(change.next, page) ||
      CarriedByPartner(garden, request.session, UserActionKind::Accessory, id) ||
      field.Check(change.next, page, x, field.AccessoryAnchorY(placed->dwItemSN, y),
                  field.AccessoryFootprint(placed->dwItemSN), 0, id) != GardenField::Room::kFree) {
    RefuseWith(request, GardenResult::MoveRefused,
               "the accessory cannot go to " + std::to_string(x) + ", " + std::to_string(y));
    return;
  }
  placed->byXPos = x;
  placed->byYPos = y;
  change.TouchDocument();
  Finish(request, garden, change,
         GardenMessage(GardenOpcode::MoveAccessory, GardenResult::Success)
             .Byte(id)
             .Byte(page)
             .Byte(x)
             .Byte(y)
             .Finish());
}

void HandleDeleteAccessory(GardenRequest& request) {
  const std::uint32_t wideId = request.payload.ReadDWord();
  const std::uint8_t page = request.payload.ReadByte();
  request.payload.ReadByte();
  request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  const auto id = static_cast<std::uint8_t>(wideId);
  const GardenPlacedAccessory* placed = wideId <= 0xFF ? change.FindAccessory(id) : nullptr;
  if (placed == nullptr) {
    RefuseWith(request, GardenResult::NoSuchObject, "no accessory " + std::to_string(wideId));
    return;
  }
  if (page != placed->byGardenPage) {
    RefuseWith(request, GardenResult::WrongPlace, "the accessory is on another page");
    return;
  }
  if (!GardenField::PageOpen(change.next, page)) {
    RefuseWith(request, GardenResult::PageClosed, "page " + std::to_string(page) + " is not open");
    return;
  }
  if (CarriedByPartner(garden, request.session, UserActionKind::Accessory, id)) {
    RefuseWith(request, GardenResult::CarriedByPartner, "the partner carries the accessory");
    return;
  }
  std::erase_if(change.next.myAccessoriesData,
                [id](const GardenPlacedAccessory& entry) { return entry.byFieldItemID == id; });
  change.TouchDocument();
  Finish(request, garden, change,
         GardenMessage(GardenOpcode::DeleteAccessory, GardenResult::Success).Byte(id).Finish());
}

void HandleUserAction(GardenRequest& request) {
  const std::uint8_t kind = request.payload.ReadByte();
  const std::uint8_t gender = request.payload.ReadByte();
  const std::uint8_t show = request.payload.ReadByte();
  const std::uint8_t id = request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (gender != static_cast<std::uint8_t>(request.session.gender)) {
    RefuseWith(request, GardenResult::NotYours, "gender " + std::to_string(gender));
    return;
  }
  const bool object = kind == UserActionKind::Plant || kind == UserActionKind::Accessory;
  if ((!object && kind != UserActionKind::Action) ||
      (show != UserActionKind::kShow && show != UserActionKind::kHide)) {
    RefuseWith(request, GardenResult::BadAction,
               "kind " + std::to_string(kind) + ", show " + std::to_string(show));
    return;
  }
  std::optional<CarriedObject>& mine = garden.carried[PartnerIndex(request.session.gender)];
  if (object && show == UserActionKind::kShow) {
    const GardenState& state = garden.state;
    const bool exists = kind == UserActionKind::Plant ? FindFlower(state, id) != nullptr
                                                      : FindAccessory(state, id) != nullptr;
    if (!exists) {
      RefuseWith(request, GardenResult::NoSuchObject,
                 "nothing to pick up with id " + std::to_string(id));
      return;
    }
    if (CarriedByPartner(garden, request.session, kind, id)) {
      RefuseWith(request, GardenResult::CarriedByPartner, "the partner carries it");
      return;
    }
    mine = CarriedObject{kind, id};
  } else if (object && mine && mine->kind == kind && mine->id == id) {
    mine.reset();
  }
  server.AnswerCouple(request, GardenMessage(GardenOpcode::UserAction, GardenResult::Success)
                                   .Byte(kind)
                                   .Byte(gender)
                                   .Byte(show)
                                   .Byte(id)
                                   .Finish());
}

}  // namespace bloomlet::services
