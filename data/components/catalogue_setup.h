#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "data/components/scene_resource_catalog.h"
#include "data/table_rows.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::data {

// The steps every catalogue loader takes: find the catalogue on its own scene
// object, read the table, turn its rows into records and load their pictures
// and animations. A missing catalogue or an empty table is logged and leaves
// the array as it was.
template <typename Catalogue, typename Arrays, typename Record, typename Parse,
          typename LoadResources>
void RunCatalogueLoader(const engine::Component& setup, const std::string& tag,
                        const std::string& catalogueName, const std::string& csvPath,
                        std::vector<Record> Arrays::*array, Parse parse,
                        LoadResources loadResources) {
  Catalogue* catalogue = setup.node().template GetComponent<Catalogue>();
  if (catalogue == nullptr) {
    Log::Error(tag + " Unable to Get Component <" + catalogueName + ">!");
    return;
  }
  const SceneResourceCatalog resources(setup.scene().resources());
  const TableContext table{tag, csvPath};
  const std::vector<CSVRow> rows = ReadTable(table, resources.Text());
  if (rows.empty()) {
    return;
  }
  std::vector<Record> records = parse(rows, table);
  loadResources(records, resources);
  catalogue->*array = std::move(records);
}

// Removes every component of the given types from `node`.
template <typename... Setups>
void RemoveSetups(engine::Node& node) {
  (
      [&node] {
        for (Setups* setup : node.template GetComponents<Setups>()) {
          node.scene().Destroy(*setup);
        }
      }(),
      ...);
}

}  // namespace bloomlet::data
