#pragma once

// The secret field's herbs, herb pick-ups, herb collection window and the
// help that holds its terms. Node names, unique in the scene:
//
//   Field/Secret Plant Manager          SecretPlantManager; herbs "Secret Plant [...]"
//   Field/Secret Coupon Manager         SecretCouponManager; pick-ups "Herbs [ID: …]"
//   Field/Secret Item Collect Manager   SecretItemCollectManager
//   Field/Secret Tile Covers            SecretTileCovers; turf "Cover Tile [x, y]" per tile
//   Canvas/SecretItemCollect            the herb collection window (hidden)
//     Content                           rows "Herbs [ID: …]", each a Button
//     NoHerbText
//     BtnSecretCollectAll, BtnSecretItemCollectClose
//     SecretConfirmPopup                BtnSecretConfirmCollect, BtnSecretCancelCollect
//   Canvas/SecretHelp                   SecretHelpManager's panel (hidden)
//     ImgPage, ImgPagination, HelpText1..3 (each page's words)
//     BtnSecretHelpPrevious, BtnSecretHelpNext, BtnSecretHelpClose
//     BtnAcceptSGUse                    the accept button, on the last page while forced
//   (sgCouponInfo)/BtnSecretItemCollect, (sgInfo)/BtnSecretHelp
//   (sgActionBar)/BtnSecretSow, BtnSecretHarvest, BtnSecretWater, BtnSecretFertilize,
//     BtnSecretRevive; BtnSecretWaterOneTouchOn/Off and the
//     fertiliser's

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretCouponManager;
class SecretHelpManager;
class SecretItemCollectManager;
class SecretPlantManager;
}  // namespace bloomlet::secret_garden

namespace bloomlet::shell {
class GardenManager;
}

namespace bloomlet::scene {

struct SecretFieldParts {
  secret_garden::SecretPlantManager* plants = nullptr;
  secret_garden::SecretCouponManager* coupons = nullptr;
  secret_garden::SecretItemCollectManager* items = nullptr;
  secret_garden::SecretHelpManager* help = nullptr;
};

// The managers of the secret field and their templates, under `field`.
SecretFieldParts BuildSecretField(engine::Node& field);
// The herb collection window and the help on `canvas`; returns the window.
engine::Node& BuildSecretPanels(engine::Node& canvas, SecretFieldParts& parts,
                                shell::GardenManager& garden);

}  // namespace bloomlet::scene
