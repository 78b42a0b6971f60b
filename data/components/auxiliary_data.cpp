/*
 * Connects each auxiliary table to its scene: on waking, a component reads its own fixed path and
 * hands the rows to the loading method of its table base class. The shared helper takes the
 * component twice, once to reach the scene's resources and once as the table to fill.
 */
#include "data/components/auxiliary_data.h"

#include "data/components/scene_resource_catalog.h"
#include "data/table_paths.h"

namespace bloomlet::data {
namespace {

// Reads the table at `path` through the scene's resources and hands its rows
// to `load` (rows empty: logged, nothing loaded).
template <typename Table>
void ReadInto(engine::Component& component, Table& table, const char* tag, const char* path,
              void (Table::*load)(const std::vector<CSVRow>&, const TableContext&)) {
  // Must outlive the read below, which gets its text loader from this adapter.
  const SceneResourceCatalog resources(component.scene().resources());
  const TableContext context{tag, path};
  const std::vector<CSVRow> rows = ReadTable(context, resources.Text());
  // Without rows the load method isn't called, so whatever the table already holds stays.
  if (!rows.empty()) {
    (table.*load)(rows, context);
  }
}

}  // namespace

void LanguageData::OnAwake() {
  // Cleared before the read because ReadInto leaves the table alone when there are no rows;
  // otherwise old entries would survive a failed read.
  csvEnglish.clear();
  // The table type is spelled out because `*this` would deduce LanguageData while the method
  // pointer deduces LanguageTable, and the conflicting types would not compile.
  ReadInto<LanguageTable>(*this, *this, kLanguageDataTag, kLanguageTablePath,
                          &LanguageTable::LoadLanguageRows);
}

void AvatarData::OnAwake() {
  csvAvatar.clear();
  ReadInto<AvatarTable>(*this, *this, kAvatarDataTag, kAvatarTablePath,
                        &AvatarTable::LoadAvatarRows);
}

void GardenBankMissionData::OnAwake() {
  ReadInto<GardenBankMissionTable>(*this, *this, kGardenBankMissionTag, kGardenBankMissionTablePath,
                                   &GardenBankMissionTable::LoadMissionRows);
}

void GardenBankRewardData::OnAwake() {
  ReadInto<GardenBankRewardTable>(*this, *this, kGardenBankRewardTag, kGardenBankRewardTablePath,
                                  &GardenBankRewardTable::LoadRewardRows);
}

void GardenRechargeData::OnAwake() {
  ReadInto<GardenRechargeTable>(*this, *this, kGardenRechargeTag, kGardenRechargeTablePath,
                                &GardenRechargeTable::LoadRechargeRows);
}

void SecretMixData::OnAwake() {
  ReadInto<SecretMixTable>(*this, *this, kSecretMixDataTag, kSecretMixTablePath,
                           &SecretMixTable::LoadMixRows);
}

}  // namespace bloomlet::data
