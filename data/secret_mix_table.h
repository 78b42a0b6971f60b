#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/ordered_map.h"
#include "data/table_rows.h"

namespace bloomlet::data {

struct MixItemSelection {
  int32_t itemSN = 0;
  int32_t count = 0;
};

struct MixItemRequirement {
  int32_t itemSN1 = 0;
  int32_t itemCount1 = 0;
  int32_t itemSN2 = 0;
  int32_t itemCount2 = 0;
  int32_t itemSN3 = 0;
  int32_t itemCount3 = 0;
  int32_t itemMixMode = 0;  // 2: potions and boosters, whose targets are management goods
};

// One recipe of `secretMixRecipes`: a target and its ingredients.
struct MixRecipe {
  int32_t targetSN = 0;
  std::vector<MixItemSelection> items;
};

inline constexpr char kSecretMixDataTag[] = "[Secret Mix Data]";

// The secret garden's mixing recipes (columns TargetSN, ItemSN_1..3,
// ItemCount_1..3, ItemMixMode), read in two passes over every row.
class SecretMixTable {
 public:
  // Rows with at least one ingredient, in table order.
  std::vector<MixRecipe> secretMixRecipes;
  std::unordered_map<int32_t, std::vector<MixItemSelection>> dictSecretMixRecipes;
  // Every row's requirement by target, in table order (the mixing screen lists it).
  OrderedMap<int32_t, MixItemRequirement> dictSecretMixReq;

  // Empties and fills the recipes (first pass) and the requirements (second
  // pass). In each pass a bad number or a target already present is logged
  // and ends that pass.
  void LoadMixRows(const std::vector<CSVRow>& rows, const TableContext& table);

  // True and the target's ingredient list when `SN` is a known target.
  bool GetMixRequirements(int SN, std::vector<MixItemSelection>& list) const;
  // The target's requirement, or null.
  const MixItemRequirement* GetMixItemRequirement(int targetSN) const;
};

}  // namespace bloomlet::data
