/*
 * Serves the accessory requests and the partners' live actions in a couple's garden. The three
 * accessory handlers read the payload, test it against the copy in GardenChange, edit that copy
 * and hand it to CommitAndAnswer, so an early return leaves the couple's garden as it was.
 * HandleUserAction makes no GardenChange: it writes `garden.carried`, which the move and delete
 * handlers consult through CarriedByPartner before they touch an accessory.
 */
#include "services/garden_server/garden_object_handlers.h"

#include "garden_wire/field_object_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
void HandleAddAccessory(GardenRequest& request) {
  wire::AddAccessoryRequest add;
  if (!request.ReadPayload(add)) {
    return;
  }
  const std::uint32_t itemSN = add.dwItemSN;
  const std::uint8_t page = add.byGardenPage;
  const std::uint8_t x = add.byXPos;
  const std::uint8_t y = add.byYPos;
  GardenServer& server = request.server;
  const GardenField& field = server.Field();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  GardenState& next = change.next;
  if (!RequireOpenPage(request, next, page)) {
    return;
  }
  if (!field.IsAccessory(itemSN)) {
    request.Refuse(GardenResult::WrongGood, std::to_string(itemSN) + " is no accessory");
    return;
  }
  // TakeFromBag below goes without a check of its result because of this test; nothing between the
  // two changes the bag.
  if (BagCount(next.myAccessories, itemSN) == 0) {
    request.Refuse(GardenResult::NotEnough, "no accessory " + std::to_string(itemSN));
    return;
  }
  // The y of the request is not the row that is tested: AccessoryAnchorY turns it into the anchor
  // for the footprint, while the y as sent is what gets stored and answered.
  const GardenField::Room room = field.Check(next, page, x, field.AccessoryAnchorY(itemSN, y),
                                             field.AccessoryFootprint(itemSN));
  if (!RequireRoom(request, room, x, y)) {
    return;
  }
  // Ids are single bytes and 0 stands for "none free", so no placed accessory may ever carry id 0.
  const std::uint8_t id =
      FreeObjectId(next.myAccessoriesData, &GardenPlacedAccessory::byFieldItemID);
  if (id == 0) {
    request.Refuse(GardenResult::FieldFull, "every accessory id is taken");
    return;
  }
  // The item leaves the bag and enters the field within one change, so a failed commit neither
  // loses nor doubles it.
  TakeFromBag(next.myAccessories, itemSN, 1);
  next.myAccessoriesData.push_back({id, itemSN, page, x, y});
  change.TouchDocument();
  CommitAndAnswer(request, garden, change,
                  wire::AddAccessoryAnswer{GardenResult::Success, id, itemSN, page, x, y});
}

void HandleMoveAccessory(GardenRequest& request) {
  wire::MoveAccessoryRequest move;
  if (!request.ReadPayload(move)) {
    return;
  }
  const std::uint8_t id = move.byFieldItemID;
  const std::uint8_t page = move.byGardenPage;
  const std::uint8_t x = move.byXPos;
  const std::uint8_t y = move.byYPos;
  GardenServer& server = request.server;
  const GardenField& field = server.Field();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  GardenPlacedAccessory* placed = change.FindAccessory(id);
  if (placed == nullptr) {
    request.Refuse(GardenResult::NoSuchObject, "no accessory " + std::to_string(id));
    return;
  }
  // Every reason against the move gives the same MoveRefused, which makes the client put the
  // carried object back. The last two arguments of Check name the object being moved: 0 in the
  // place where HandleMovePlant passes a plant id, then this accessory's id.
  if (page != placed->byGardenPage || !GardenField::PageOpen(change.next, page) ||
      CarriedByPartner(garden, request.session.gender, UserActionKind::Accessory, id) ||
      field.Check(change.next, page, x, field.AccessoryAnchorY(placed->dwItemSN, y),
                  field.AccessoryFootprint(placed->dwItemSN), 0, id) != GardenField::Room::kFree) {
    request.Refuse(GardenResult::MoveRefused,
                   "the accessory cannot go to " + std::to_string(x) + ", " + std::to_string(y));
    return;
  }
  placed->byXPos = x;
  placed->byYPos = y;
  change.TouchDocument();
  CommitAndAnswer(request, garden, change,
                  wire::MoveAccessoryAnswer{GardenResult::Success, id, page, x, y});
}

void HandleDeleteAccessory(GardenRequest& request) {
  wire::DeleteAccessoryRequest remove;
  if (!request.ReadPayload(remove)) {
    return;
  }
  const std::uint32_t wideId = remove.dwFieldItemID;
  const std::uint8_t page = remove.byGardenPage;
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  const auto id = static_cast<std::uint8_t>(wideId);
  // The wire sends the id as a dword, but ids are bytes. Without the range test 257 would narrow
  // to 1 and accessory 1 would be deleted; with it 257 finds nothing and is refused under its full
  // number.
  const GardenPlacedAccessory* placed = wideId <= 0xFF ? change.FindAccessory(id) : nullptr;
  if (placed == nullptr) {
    request.Refuse(GardenResult::NoSuchObject, "no accessory " + std::to_string(wideId));
    return;
  }
  if (page != placed->byGardenPage) {
    request.Refuse(GardenResult::WrongPlace, "the accessory is on another page");
    return;
  }
  if (!RequireOpenPage(request, change.next, page)) {
    return;
  }
  if (CarriedByPartner(garden, request.session.gender, UserActionKind::Accessory, id)) {
    request.Refuse(GardenResult::CarriedByPartner, "the partner carries the accessory");
    return;
  }
  // `placed` points into this list and must not be read once the entry is erased, so the lambda
  // and the answer use `id`.
  std::erase_if(change.next.myAccessoriesData,
                [id](const GardenPlacedAccessory& entry) { return entry.byFieldItemID == id; });
  change.TouchDocument();
  CommitAndAnswer(request, garden, change, wire::DeleteAccessoryAnswer{GardenResult::Success, id});
}

void HandleUserAction(GardenRequest& request) {
  wire::UserActionRequest action;
  if (!request.ReadPayload(action)) {
    return;
  }
  const std::uint8_t kind = action.byAction;
  const std::uint8_t gender = action.byGender;
  const std::uint8_t show = action.byShow;
  const std::uint8_t id = action.byID;
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  // The gender byte is relayed to both partners, so it has to match the session's own, or one
  // partner could act in the other's name.
  if (gender != static_cast<std::uint8_t>(request.session.gender)) {
    request.Refuse(GardenResult::NotYours, "gender " + std::to_string(gender));
    return;
  }
  // An Action has no object behind it: its id is not looked up, the carried marks stay as they are
  // and the message is just relayed.
  const bool object = kind == UserActionKind::Plant || kind == UserActionKind::Accessory;
  if ((!object && kind != UserActionKind::Action) ||
      (show != UserActionKind::kShow && show != UserActionKind::kHide)) {
    request.Refuse(GardenResult::BadAction,
                   "kind " + std::to_string(kind) + ", show " + std::to_string(show));
    return;
  }
  // Each partner has one slot, so picking up a second object replaces the first mark even if no
  // hide came in between.
  std::optional<CarriedObject>& mine = garden.carried[PartnerIndex(request.session.gender)];
  if (object && show == UserActionKind::kShow) {
    const GardenState& state = garden.state;
    const bool exists = kind == UserActionKind::Plant ? FindFlower(state, id) != nullptr
                                                      : FindAccessory(state, id) != nullptr;
    if (!exists) {
      request.Refuse(GardenResult::NoSuchObject,
                     "nothing to pick up with id " + std::to_string(id));
      return;
    }
    if (CarriedByPartner(garden, request.session.gender, kind, id)) {
      request.Refuse(GardenResult::CarriedByPartner, "the partner carries it");
      return;
    }
    mine = CarriedObject{kind, id};
  } else if (object && mine && mine->kind == kind && mine->id == id) {
    // A hide clears the mark just when kind and id both match. If plant 3 is hidden after plant 5
    // was picked up, 5 stays marked, and the hide is still answered with Success.
    mine.reset();
  }
  server.AnswerCouple(
      request, Encode(wire::UserActionAnswer{GardenResult::Success, kind, gender, show, id}));
}

}  // namespace bloomlet::services
