#include "services/program/game_tables_folder.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/resource_folder_text_loader.h"
#include "data/table_paths.h"
#include "data/table_rows.h"

namespace bloomlet::services {
namespace {

constexpr const char* kTablePaths[] = {
    data::kPlantTablePath,
    data::kItemTablePath,
    data::kAccessoriesTablePath,
    data::kManagementTablePath,
    data::kGardenRatingTablePath,
    data::kCoupleRatingTablePath,
    data::kLanguageTablePath,
    data::kAvatarTablePath,
    data::kGardenBankMissionTablePath,
    data::kGardenBankRewardTablePath,
    data::kGardenRechargeTablePath,
    data::kSecretMixTablePath,
};

using TableTexts = std::map<std::string, std::optional<std::string>, std::less<>>;

std::runtime_error TableFailure(const std::filesystem::path& folder, std::string_view path,
                                std::string_view what) {
  return std::runtime_error("the game table " + std::string(path) + " " + std::string(what) +
                            " (resource folder " + folder.string() + ")");
}

bool IsMandrakeGood(const data::CSVRow& row) {
  try {
    return data::BoolField(row, "mandrake");
  } catch (const data::TableError&) {
    return false;  // a row the loader cannot take either: it counts as expected
  }
}

// Rows after the heading row whose kind is one of `kinds`; management rows of
// mandrake goods are not loaded.
std::size_t ExpectedRecords(const std::vector<data::CSVRow>& rows, std::string_view kinds,
                            bool management) {
  std::size_t count = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const data::CSVValue* kind = rows[i].Find("parts");
    if (kind == nullptr || kind->text().size() != 1 ||
        kinds.find(kind->text()[0]) == std::string_view::npos) {
      continue;
    }
    if (!management || !IsMandrakeGood(rows[i])) {
      ++count;
    }
  }
  return count;
}

struct CatalogueCheck {
  const char* path;
  const char* kinds;
  std::size_t loaded;
  bool management;
};

void CheckCatalogues(const data::CatalogueSet& catalogues, const TableTexts& texts,
                     const std::filesystem::path& folder) {
  const CatalogueCheck checks[] = {
      {data::kPlantTablePath, "sl", catalogues.plants.plantCSVData.size(), false},
      {data::kPlantTablePath, "h", catalogues.plants.sgPlantCSVData.size(), false},
      {data::kItemTablePath, "ib", catalogues.items.itemCSVData.size(), false},
      {data::kItemTablePath, "c", catalogues.items.sgItemCSVData.size(), false},
      {data::kAccessoriesTablePath, "a", catalogues.accessories.accessoriesCSVData.size(), false},
      {data::kAccessoriesTablePath, "um", catalogues.accessories.sgAccessoriesCSVData.size(),
       false},
      {data::kManagementTablePath, "wfvrc", catalogues.management.managementCSVData.size(), true},
  };
  for (const CatalogueCheck& check : checks) {
    const auto rows = data::CSVReader::ReadText(*texts.find(check.path)->second);
    const std::size_t expected = ExpectedRecords(rows, check.kinds, check.management);
    if (check.loaded < expected) {
      throw TableFailure(folder, check.path,
                         "has a row its loader cannot take (" + std::to_string(check.loaded) +
                             " of " + std::to_string(expected) + " records of kind \"" +
                             check.kinds + "\" loaded; see the log)");
    }
  }
}

}  // namespace

std::shared_ptr<const data::GameTables> LoadGameTablesFolder(const std::filesystem::path& folder) {
  const data::TextLoader readFile = data::ResourceFolderTextLoader(folder);
  TableTexts texts;
  for (const char* path : kTablePaths) {
    std::optional<std::string> text = readFile(path);
    if (!text) {
      throw TableFailure(folder, path, "is missing or unreadable");
    }
    if (data::CSVReader::ReadText(*text).empty()) {
      throw TableFailure(folder, path, "holds no rows");
    }
    texts.emplace(path, std::move(text));
  }
  // The checked texts are the ones loaded.
  const data::TextLoader readChecked = [&texts, &readFile](const std::string& path) {
    const auto found = texts.find(path);
    return found != texts.end() ? found->second : readFile(path);
  };
  auto tables =
      std::make_shared<const data::GameTables>(data::LoadGameTables(readChecked, nullptr));
  CheckCatalogues(tables->catalogues, texts, folder);
  return tables;
}

}  // namespace bloomlet::services
