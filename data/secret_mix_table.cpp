/*
 * Reads the mixing recipes in two passes over the same rows. The first fills the ingredient lists,
 * in table order and by target; the second stores one requirement per row, even for a row without
 * ingredients. Each pass has its own duplicate check and stopping point, so the two results may
 * cover different rows.
 */
#include "data/secret_mix_table.h"

#include <string>

namespace bloomlet::data {
namespace {

std::vector<MixItemSelection> Ingredients(const CSVRow& row) {
  std::vector<MixItemSelection> items;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    // Both columns are read before the slot is tested, so a bad count fails the row even when the
    // item number is 0.
    const int32_t sn = IntField(row, "ItemSN_" + n);
    const int32_t count = IntField(row, "ItemCount_" + n);
    // Empty slots are closed up: item numbers 5, 0 and 7 give two entries.
    if (sn != 0) {
      items.push_back({sn, count});
    }
  }
  return items;
}

MixItemRequirement Requirement(const CSVRow& row) {
  MixItemRequirement requirement;
  requirement.itemSN1 = IntField(row, "ItemSN_1");
  requirement.itemCount1 = IntField(row, "ItemCount_1");
  requirement.itemSN2 = IntField(row, "ItemSN_2");
  requirement.itemCount2 = IntField(row, "ItemCount_2");
  requirement.itemSN3 = IntField(row, "ItemSN_3");
  requirement.itemCount3 = IntField(row, "ItemCount_3");
  requirement.itemMixMode = IntField(row, "ItemMixMode");
  return requirement;
}

}  // namespace

void SecretMixTable::LoadMixRows(const std::vector<CSVRow>& rows, const TableContext& table) {
  secretMixRecipes.clear();
  dictSecretMixRecipes.clear();
  dictSecretMixReq.Clear();
  for (const CSVRow& row : rows) {
    try {
      const int32_t target = IntField(row, "TargetSN");
      std::vector<MixItemSelection> items = Ingredients(row);
      // Comes before the duplicate check, so a row without ingredients never ends this pass as a
      // repeat.
      if (items.empty()) {
        continue;
      }
      if (dictSecretMixRecipes.count(target) != 0) {
        ThrowDuplicateKey(row, std::to_string(target));
      }
      secretMixRecipes.push_back({target, items});
      dictSecretMixRecipes.emplace(target, std::move(items));
    } catch (const TableError& error) {
      LogTableError(table, error);
      // Not a return: the second pass must still run.
      break;
    }
  }
  for (const CSVRow& row : rows) {
    try {
      const int32_t target = IntField(row, "TargetSN");
      if (!dictSecretMixReq.Add(target, Requirement(row))) {
        ThrowDuplicateKey(row, std::to_string(target));
      }
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

bool SecretMixTable::GetMixRequirements(int SN, std::vector<MixItemSelection>& list) const {
  const auto it = dictSecretMixRecipes.find(SN);
  if (it == dictSecretMixRecipes.end()) {
    return false;
  }
  // Replaces the caller's list; an unknown target leaves it untouched.
  list = it->second;
  return true;
}

const MixItemRequirement* SecretMixTable::GetMixItemRequirement(int targetSN) const {
  return dictSecretMixReq.Find(targetSN);
}

}  // namespace bloomlet::data
