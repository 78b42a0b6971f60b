/*
 * Lays out a still garden page and returns the points where a screenshot of it can be checked,
 * each with its expected colour. Field objects are children of one scaled node and are placed in
 * field units, while World repeats that node's origin and scale by hand to give probe points in
 * canvas units. The two have to stay in step, or the probes look beside the objects. Counters are
 * placed straight on the canvas.
 */
#include "garden_art_scene.h"

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace bloomlet::test {
namespace {

using engine::Color;
using engine::Vec2;

// Field objects are authored in field units (a tile is 0.64); the field
// node scales them to the canvas.
constexpr float kFieldScale = 100;
// Centre of tile (0, 0) on the canvas. Tiles are 64 canvas units apart, so the last one, (13, 6),
// has its centre at (1032, 176).
constexpr Vec2 kFieldOrigin{200, 560};
constexpr float kTile = 0.64f;

// `picture` is under Sprites/Field unless it names its folder.
engine::SpriteRenderer& Put(engine::Scene& scene, engine::Node& field, const std::string& picture,
                            Vec2 at, int order) {
  engine::Node& node = scene.CreateNode(picture, &field);
  node.SetLocalPosition({at.x, at.y, 0});
  // "bug" becomes "Sprites/Field/bug", while "Plants/x" becomes "Sprites/Plants/x".
  const std::string path =
      picture.find('/') == std::string::npos ? "Sprites/Field/" + picture : "Sprites/" + picture;
  return node.AddComponent<engine::SpriteRenderer>(scene.resources().LoadSprite(path), order);
}

// Has to match the position and scale given to the "Field" node. For TileAt(13, 3), which is
// (8.32, -1.92), it gives (1032, 368).
Vec2 World(Vec2 fieldLocal) {
  return {kFieldOrigin.x + fieldLocal.x * kFieldScale, kFieldOrigin.y + fieldLocal.y * kFieldScale};
}

// Rows count downwards while y grows upwards, hence the minus sign. The result is the tile's
// centre in field units.
Vec2 TileAt(int x, int y) {
  return {static_cast<float>(x) * kTile, -static_cast<float>(y) * kTile};
}

}  // namespace

std::vector<ArtProbe> BuildGardenArtScene(engine::Scene& scene) {
  engine::Node& camera = scene.CreateNode("Main Camera");
  camera.SetLocalPosition({640, 360, -10});
  camera.AddComponent<engine::Camera>().SetOrthographicSize(360);
  engine::Node& background = scene.CreateNode("Background");
  background.SetLocalPosition({640, 360, 0});
  background.AddComponent<engine::SpriteRenderer>(
      scene.resources().LoadSprite("Sprites/Field/garden_background"), -10);

  engine::Node& field = scene.CreateNode("Field");
  // The same two constants feed World, so moving or scaling the field here by other values would
  // leave the probes behind.
  field.SetLocalPosition({kFieldOrigin.x, kFieldOrigin.y, 0});
  field.SetLocalScale({kFieldScale, kFieldScale, 1});
  std::vector<ArtProbe> probes;
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 14; ++x) {
      const char* picture = "tile_default";
      // Only the bottom row is highlighted: columns 0 to 3 green, 4 to 7 red and 8 to 13 blue. The
      // rows above keep the default picture.
      if (y == 6 && x < 4) {
        picture = "tile_green";
      } else if (y == 6 && x >= 4 && x < 8) {
        picture = "tile_red";
      } else if (y == 6 && x >= 8) {
        picture = "tile_blue";
      }
      Put(scene, field, picture, TileAt(x, y), 1);
    }
  }
  // The tile centres show the soil under the highlight colour.
  probes.push_back(
      {"plain tile", World(TileAt(13, 3)) + Vec2{-10, 10}, Color::FromBytes(154, 107, 67)});
  // The (-10, 10) is added after World, so it is in canvas units: still inside the tile, whose
  // half width is 32, but off its exact centre.
  probes.push_back(
      {"green tile", World(TileAt(0, 6)) + Vec2{-10, 10}, Color::FromBytes(111, 149, 82)});
  probes.push_back(
      {"red tile", World(TileAt(5, 6)) + Vec2{-10, 10}, Color::FromBytes(199, 94, 72)});
  probes.push_back(
      {"blue tile", World(TileAt(9, 6)) + Vec2{-10, 10}, Color::FromBytes(120, 134, 131)});

  // Plants stand with their foot on the tile's lower edge: a seedling's
  // stages 1..3 and a daisy's 4 and 5 on row 1, the full daisy in each
  // condition on row 3 (dead last).
  for (int stage = 1; stage <= 3; ++stage) {
    Put(scene, field, "plant_" + std::to_string(stage) + "_healthy_0", TileAt(stage - 1, 1), 5);
  }
  Put(scene, field, "Plants/cg_cloudpuff_daisy_4_healthy_0", TileAt(3, 1), 5);
  Put(scene, field, "Plants/cg_cloudpuff_daisy_5_healthy_1", TileAt(4, 1), 5);
  const char* conditions[] = {"healthy_0", "thirsty_0", "dusty_0", "hungry_0"};
  for (int c = 0; c < 4; ++c) {
    // Every second column, 0, 2, 4 and 6, so that neighbouring plants do not overlap; the dead one
    // follows at 8.
    Put(scene, field, std::string("Plants/cg_cloudpuff_daisy_5_") + conditions[c], TileAt(c * 2, 3),
        5);
  }
  Put(scene, field, "Plants/cg_cloudpuff_daisy_5_die", TileAt(8, 3), 5);
  // The full bloom's heart: yellow when alive, brown when dead.
  probes.push_back(
      {"blooming plant", World(TileAt(0, 3) + Vec2{0, 0.346f}), Color::FromBytes(255, 200, 61)});
  // Here the offset is added before World, so it is in field units: 0.12 becomes 12 canvas units.
  probes.push_back(
      {"dead plant", World(TileAt(8, 3) + Vec2{0.12f, 0.31f}), Color::FromBytes(109, 82, 58)});

  Put(scene, field, "bug", TileAt(10, 1), 6);
  Put(scene, field, "king_bug", TileAt(12, 1), 6);
  probes.push_back(
      {"king worm", World(TileAt(12, 1)) + Vec2{-45, 0}, Color::FromBytes(142, 91, 194)});

  const char* coupons[] = {"coupon_dens", "coupon_hearts", "coupon_giftbox", "coupon_seed"};
  for (int i = 0; i < 4; ++i) {
    Put(scene, field, coupons[i], TileAt(9 + i, 4), 7);
  }
  probes.push_back(
      {"Dens coupon", World(TileAt(9, 4)) + Vec2{0, 16}, Color::FromBytes(255, 210, 63)});
  probes.push_back(
      {"Hearts coupon", World(TileAt(10, 4)) + Vec2{6, 0}, Color::FromBytes(255, 92, 138)});

  // Half a tile right and down puts the fountain on the corner shared by four tiles, (10, 2) to
  // (11, 3). The bench below sits between two columns and the lantern between two rows.
  Put(scene, field, "Accessories/cg_wishing_fountain_a0", TileAt(10, 2) + Vec2{0.32f, -0.32f}, 4);
  Put(scene, field, "Accessories/cg_garden_bench_1", TileAt(1, 5) + Vec2{0.32f, 0}, 4);
  Put(scene, field, "Accessories/cg_stone_lantern_1", TileAt(13, 5) + Vec2{0, 0.32f}, 4);
  // The fountain's middle is at (872, 400) on the canvas, so the water is looked for at (872,
  // 366).
  probes.push_back({"fountain water", World(TileAt(10, 2) + Vec2{0.32f, -0.32f}) + Vec2{0, -34},
                    Color::FromBytes(124, 196, 255)});

  // The counters of the garden screen, as widgets.
  const char* counters[] = {"counter_water", "counter_fertilizer", "counter_nutrient",
                            "counter_hearts", "counter_dens"};
  for (int i = 0; i < 5; ++i) {
    engine::Node& counter = scene.CreateNode(counters[i]);
    // Canvas units, as these nodes have no scaled parent: x runs 120, 300, 480, 660, 840.
    counter.SetLocalPosition({120.0f + static_cast<float>(i) * 180, 690, 0});
    counter.AddComponent<engine::Image>(
        scene.resources().LoadSprite(std::string("Sprites/Field/") + counters[i]));
    engine::Node& label = scene.CreateNode("Count", &counter);
    label.SetLocalPosition({20, 0, 0});
    auto& text = label.AddComponent<engine::Text>(std::to_string(10 * (i + 1)));
    text.SetFontSize(22);
    text.SetColor(Color::FromBytes(70, 44, 56));
  }
  // Works out to (62, 689), left of the first counter's middle at (120, 690).
  probes.push_back(
      {"water counter", {120 - 80 + 22, 690 + 20 - 21}, Color::FromBytes(73, 163, 255)});
  return probes;
}

}  // namespace bloomlet::test
