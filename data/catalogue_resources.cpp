/*
 * Builds the resource paths for catalogue records and loads their pictures and animations into
 * them. A path depends on the kind of record, its file name and, in some cases, the garden. The
 * Load functions change the records in place and remove none: a resource that is not found is
 * logged and its reference left null, so code using a record must check before use.
 */
#include "data/catalogue_resources.h"

#include "base/log.h"

namespace bloomlet::data {
namespace {

std::string AnimatorFolder(Garden garden) {
  return garden == Garden::Couple ? "Animator/Plants/" : "Animator/SG Plants/";
}

void LogMissingAnimator(const CatalogueEntry& record, const std::string& folder) {
  Log::Error("Animator Override Controller Not Found (Name: " + record.name +
             ", File Name: " + folder + record.fileName + ")");
}

void LogMissingSprite(const CatalogueEntry& record) {
  Log::Error("Sprite Not Found (Name: " + record.name + ", File Name: " + record.fileName + ")");
}

// Hands back the null reference after logging, so the record stays in the list and the caller's
// loop goes on.
SpriteRef LoadSpriteOrLog(const CatalogueEntry& record, const std::string& path,
                          const IResourceCatalog& resources) {
  SpriteRef sprite = resources.LoadSprite(path);
  if (!sprite) {
    LogMissingSprite(record);
  }
  return sprite;
}

}  // namespace

std::string PlantAnimatorPath(Garden garden, const std::string& fileName) {
  return AnimatorFolder(garden) + fileName;
}

// The position of a path is its slot in `flowerDead`, so the order matters. For the couple file
// name "rose", slots 0 to 2 are sprouts shared by all plants, and slots 3 and 4 are
// "Sprites/Plants/rose_4_6_die" and "Sprites/Plants/rose_5_die".
std::vector<std::string> PlantDeadSpritePaths(Garden garden, const std::string& fileName) {
  if (garden == Garden::Secret) {
    return {"Sprites/SG Plants/" + fileName + "_1_die"};
  }
  return {"Sprites/Seedlings/cg_sprout_1_6_die", "Sprites/Seedlings/cg_sprout_2_6_die",
          "Sprites/Seedlings/cg_sprout_3_6_die", "Sprites/Plants/" + fileName + "_4_6_die",
          "Sprites/Plants/" + fileName + "_5_die"};
}

std::string ItemSpritePath(Garden garden, const std::string& fileName) {
  return (garden == Garden::Couple ? "Sprites/Items/" : "Sprites/SG Items/") + fileName;
}

// Takes no garden: animated accessories of both gardens share one folder.
std::string AccessoriesAnimatorPath(const std::string& fileName) {
  return "Animator/Accessories/" + fileName;
}

// For "bow" the couple garden gives "Sprites/Accessories/bow_1", while the secret garden gives
// "Sprites/SG Accessories/bow" with no suffix.
std::string AccessoriesSpritePath(Garden garden, const std::string& fileName) {
  return garden == Garden::Couple ? "Sprites/Accessories/" + fileName + "_1"
                                  : "Sprites/SG Accessories/" + fileName;
}

std::string ManagementSpritePath(const std::string& fileName) {
  return "Sprites/Managements/" + fileName;
}

void LoadPlantResources(std::vector<PlantCSVData>& records, Garden garden,
                        const IResourceCatalog& resources) {
  for (PlantCSVData& record : records) {
    const std::vector<std::string> deadPaths = PlantDeadSpritePaths(garden, record.fileName);
    // Sized before the animator check, so a plant skipped below still has its five slots, or one,
    // all null.
    record.flowerDead.assign(deadPaths.size(), nullptr);
    record.animator = resources.LoadAnimationSet(PlantAnimatorPath(garden, record.fileName));
    if (!record.animator) {
      LogMissingAnimator(record, AnimatorFolder(garden));
      // Without an animator the dead pictures are not looked up, so one message covers the plant.
      continue;
    }
    for (std::size_t i = 0; i < deadPaths.size(); ++i) {
      record.flowerDead[i] = resources.LoadSprite(deadPaths[i]);
      if (!record.flowerDead[i]) {
        Log::Error("Plant Dead Sprite Not Found (Index: " + std::to_string(i) +
                   ", Name: " + record.name + ", File Name: " + record.fileName + ")");
      }
    }
  }
}

void LoadItemResources(std::vector<ItemCSVData>& records, Garden garden,
                       const IResourceCatalog& resources) {
  for (ItemCSVData& record : records) {
    record.sprite = LoadSpriteOrLog(record, ItemSpritePath(garden, record.fileName), resources);
  }
}

void LoadAccessoriesResources(std::vector<AccessoriesCSVData>& records, Garden garden,
                              const IResourceCatalog& resources) {
  for (AccessoriesCSVData& record : records) {
    // `frame` picks one of the two loads, and the other reference keeps its default. A negative
    // value counts as animated too.
    if (record.frame != 0) {
      record.animator = resources.LoadAnimationSet(AccessoriesAnimatorPath(record.fileName));
      if (!record.animator) {
        LogMissingAnimator(record, "Animator/Accessories/");
      }
    } else {
      record.sprite =
          LoadSpriteOrLog(record, AccessoriesSpritePath(garden, record.fileName), resources);
    }
  }
}

void LoadManagementResources(std::vector<ManagementCSVData>& records,
                             const IResourceCatalog& resources) {
  for (ManagementCSVData& record : records) {
    record.sprite = LoadSpriteOrLog(record, ManagementSpritePath(record.fileName), resources);
  }
}

}  // namespace bloomlet::data
