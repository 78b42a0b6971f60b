#pragma once

// The garden screen on the canvas and the garden view behind it. Node
// names, unique in the scene:
//
//   Garden                    GardenServerManager, GardenManager,
//                             BackgroundManager, NotificationManager
//     GardenCamera            the garden view (x 0: couple garden, 10.3: secret)
//     Background              SpriteRenderer
//     SecretBackground        SpriteRenderer, SecretBackdrop: in the secret garden
//   Canvas/GardenScreen
//     GardenHud
//       BottomBar, the counters' backs, TopBar
//       TxtGardenPoint, TxtCouplePoint, GardenRating, CoupleRating (Image)
//                             the points or the ratings take turns in a slot
//       CgCouponInfo          TxtDenBag, TxtHeartBag, TxtItemBag "x<count>";
//                             BtnItemCollect (item_collect_panel.h)
//       SgCouponInfo          TxtHerbBag "x<count>"
//       WaterHolder, FertilizerHolder, NutrientHolder, RevivalHolder
//                             an Icon, then one node per digit (named by it)
//       DigitPool             spare digits
//       GardenClock           GardenTime
//       GardenPage: TxtGardenPage, BtnPrevPage, BtnNextPage
//       Page2Lock, BtnPage2Expand
//       CgActionBar           ActionController buttons BtnSow, BtnAccessory,
//                             BtnMove, BtnHarvest, BtnWater, BtnFertilize,
//                             BtnDust, BtnNutrients, BtnRevive, BtnRemove;
//                             Btn{Water,Fertilize,Dust}OneTouch{On,Off}
//       SgActionBar, BtnCG, BtnSG, CgInfo, SgInfo
//       Menu (MenuManager): MenuBox with BtnMaintenance, BtnVIPExpiry; BtnMenu
//       GardenPointCaption, CouplePointCaption
//       PartnerLine           PartnerLine: PresenceDot, TxtPartnerName,
//                             TxtPartnerPresence, TxtPartnerHolding
//       GardenPointSlot, CouplePointSlot, the counters' backs
//                             hit areas for their tooltips
//     HeartMask               HeartMask over its first child
//   Canvas/GardenLoading, Canvas/SecretGardenLoading
//                             veils over the garden screen and the Settings
//                             button while a garden loads

namespace bloomlet::engine {
class Node;
}
namespace bloomlet::shell {
class GardenManager;
}

namespace bloomlet::scene {

// Seconds between the points and the ratings taking turns in their slots.
inline constexpr float kPointsRatingPeriod = 4.0F;

shell::GardenManager& BuildGardenScreen(engine::Node& gardenNode, engine::Node& canvas,
                                        engine::Node& loginScreen);

// Gives the garden view its camera, which shows the field and the view's
// own children. Call it once the canvas's main camera exists (the first
// camera to wake is the main one).
void ShowField(shell::GardenManager& garden, engine::Node& field);

}  // namespace bloomlet::scene
