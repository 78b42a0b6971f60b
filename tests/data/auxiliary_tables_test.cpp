/*
 * Feeds small CSV texts to the table loaders and checks which rows are kept, where reading ends
 * and what is logged. Rows turns text into CSV rows, a loader takes them together with a log tag
 * and a resource path, and LogCapture collects the messages for comparison. In most of these
 * tables a bad or duplicate row ends the reading while earlier rows stay; unreadable avatar ids
 * are the exception and are passed over. Reported line numbers start at 1 with the column names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "data/avatar_table.h"
#include "data/garden_bank_mission_table.h"
#include "data/garden_bank_reward_table.h"
#include "data/garden_recharge_table.h"
#include "data/language_table.h"
#include "data/rating_tables.h"
#include "data/secret_mix_table.h"
#include "fake_resources.h"

namespace bloomlet::data {
namespace {

std::vector<CSVRow> Rows(const std::string& text) {
  return CSVReader::ReadText(text);
}

TEST(LanguageTable, KeepsMarkedCodeNamesFirstRowWinning) {
  LanguageTable table;
  // An entry left from before must vanish although its name carries an accepted mark, because
  // loading starts from an empty map.
  table.csvEnglish["stale_sg_"] = "gone";
  // The row under the column names is dropped, which is the only reason cg_heading is absent. For
  // the rest the marks are case-sensitive: SG_upper and item_mdr_d fail while CG_TITLE and
  // Item_Mdr_b pass. The quoted field keeps its comma.
  table.LoadLanguageRows(Rows("CODENAME,English\n"
                              "cg_heading,skipped\n"
                              "icon_sg_rose,Rose\n"
                              "icon_rose,Plain\n"
                              "cg_x,First\n"
                              "cg_x,Second\n"
                              "CG_TITLE,\"Couple, Garden\"\n"
                              "ci_a,A\nItem_Mdr_b,B\npr_c,C\nSG_upper,no\nitem_mdr_d,no\n"),
                         {kLanguageDataTag, "CSV/english"});
  EXPECT_EQ(table.GetLanguageString("icon_sg_rose"), "Rose");
  EXPECT_FALSE(table.CheckKeyExist("icon_rose"));
  // An unknown key gives an empty string, so CheckKeyExist is the way to tell it from a key with
  // empty text.
  EXPECT_EQ(table.GetLanguageString("icon_rose"), "");
  EXPECT_EQ(table.GetLanguageString("cg_x"), "First");
  EXPECT_EQ(table.GetLanguageString("CG_TITLE"), "Couple, Garden");
  EXPECT_FALSE(table.CheckKeyExist("cg_heading"));
  EXPECT_FALSE(table.CheckKeyExist("stale_sg_"));
  for (const std::string key : {"ci_a", "Item_Mdr_b", "pr_c"}) {
    EXPECT_TRUE(table.CheckKeyExist(key)) << key;
  }
  EXPECT_FALSE(table.CheckKeyExist("SG_upper"));
  EXPECT_FALSE(table.CheckKeyExist("item_mdr_d"));
}

TEST(LanguageTable, AMissingTextColumnEndsTheReading) {
  LogCapture log;
  LanguageTable table;
  table.LoadLanguageRows(Rows("CODENAME,English\nh,h\ncg_a,A\ncg_b\ncg_c,C\n"),
                         {kLanguageDataTag, "CSV/english"});
  EXPECT_TRUE(table.CheckKeyExist("cg_a"));
  EXPECT_FALSE(table.CheckKeyExist("cg_c"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Language Data] Missing Column English! (Path: Resources/CSV/english, "
                           "Line: 4)"));
}

TEST(AvatarTable, UnreadableIdsAreSkippedAndPricesDefaultToZero) {
  LogCapture log;
  AvatarTable table;
  // The first data row is dropped as a heading even though its id 1 is readable. The ids abc and
  // -3 lose their rows without ending the reading, 007 is read as 7, and the prices 1.5 and x
  // become 0 while their row stays. That leaves 1999, 2000 and 7.
  table.LoadAvatarRows(Rows("id,string,den,cash\n"
                            "1,heading,1,1\n"
                            "abc,Nameless,5,5\n"
                            "-3,Negative,5,5\n"
                            "1999,Double Dens Ticket,1,25\n"
                            "2000,Odd Prices,1.5,x\n"
                            "007,Seven,70,1\n"),
                       {kAvatarDataTag, "CSV/avatar"});
  EXPECT_EQ(table.csvAvatar.size(), 3U);
  EXPECT_EQ(table.GetAvatarName(1999), "Double Dens Ticket");
  EXPECT_EQ(table.GetAvatarCash(1999), 25);
  EXPECT_EQ(table.GetAvatarDen(2000), 0);
  EXPECT_EQ(table.GetAvatarCash(2000), 0);
  EXPECT_EQ(table.GetAvatarName(7), "Seven");
  EXPECT_EQ(table.GetAvatarName(1), "Undefined");
  EXPECT_EQ(table.GetAvatarDen(42), 0);
  EXPECT_EQ(table.GetAvatarCash(42), 0);
  // Skipped ids and defaulted prices are silent, unlike the duplicate id in the next test.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AvatarTable, ADuplicateIdEndsTheReadingAndKeepsTheFirst) {
  LogCapture log;
  AvatarTable table;
  table.LoadAvatarRows(Rows("id,string,den,cash\nh,h,h,h\n5,First,1,2\n5,Second,3,4\n6,Six,1,1\n"),
                       {kAvatarDataTag, "CSV/avatar"});
  EXPECT_EQ(table.GetAvatarName(5), "First");
  EXPECT_EQ(table.GetAvatarName(6), "Undefined");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Avatar Data] Duplicate Key 5! (Path: Resources/CSV/avatar, Line: 4)"));
}

// The tier 4 row stands before the tier 3 row, so finding the tier 3 mission shows that an
// unlisted tier does not end the reading.
const char kMissions[] =
    "SN,Description,Req_0,Req_1,Req_2,Req_3,Req_4\n"
    "tier,mission,a,b,c,d,e\n"
    "1,Water plants,1,2,3,4,5\n"
    "1,Sow seeds,6,7,8,9,10\n"
    "2,Harvest plants,11,12,13,14,15\n"
    "4,Hidden tier,16,17,18,19,20\n"
    "3,Open coupons,21,22,23,24,25\n";

TEST(GardenBankMissionTable, MissionsByTierAndPosition) {
  GardenBankMissionTable table;
  table.LoadMissionRows(Rows(kMissions), {kGardenBankMissionTag, "CSV/gardenbankmission"});
  EXPECT_EQ(table.GetGardenBankMission(1, 0), "Water plants");
  EXPECT_EQ(table.GetGardenBankMission(1, 1), "Sow seeds");
  EXPECT_EQ(table.GetGardenBankMission(2, 0), "Harvest plants");
  EXPECT_EQ(table.GetGardenBankMission(3, 0), "Open coupons");
  // Tier 4 is read but not listed, tier 0 has no missions, and positions 2 and -1 fall outside the
  // two missions of tier 1. All four give the same fallback text.
  for (const auto& [req, id] : std::vector<std::pair<int, int>>{{4, 0}, {0, 0}, {1, 2}, {1, -1}}) {
    EXPECT_EQ(table.GetGardenBankMission(req, id), "Error Fetching Mission") << req << "," << id;
  }
  // Amounts are found by description and column, without the tier. Sow seeds holds 6 to 10 in
  // columns 0 to 4, so column 4 gives 10.
  EXPECT_EQ(table.GetGardenBankMissionRequirement("Sow seeds", 0), 6);
  EXPECT_EQ(table.GetGardenBankMissionRequirement("Sow seeds", 4), 10);
  // Other tiers keep their amounts though they are not listed.
  EXPECT_EQ(table.GetGardenBankMissionRequirement("Hidden tier", 2), 18);
}

TEST(GardenBankMissionTable, AnUnknownRequirementIsZeroAndLogged) {
  GardenBankMissionTable table;
  table.LoadMissionRows(Rows(kMissions), {kGardenBankMissionTag, "CSV/gardenbankmission"});
  // Capturing starts after the load, so the count below covers just the two failed lookups.
  LogCapture log;
  EXPECT_EQ(table.GetGardenBankMissionRequirement("Sow seeds", 5), 0);
  EXPECT_EQ(table.GetGardenBankMissionRequirement("Nothing", 0), 0);
  ASSERT_EQ(log.Lines().size(), 2U);
  EXPECT_EQ(log.Lines()[0].text, "Unable to fetch Garden Bank Requirement Data!");
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

TEST(GardenBankMissionTable, ABadOrDuplicateRowEndsTheReadingWhole) {
  // The first row repeats a description under another tier. Descriptions must be unique across
  // tiers because they form the keys of requirementBank. The second row has a readable start and
  // breaks at its third amount.
  for (const std::string bad : {"2,Water plants,1,1,1,1,1", "2,Broken,1,1,x,1,1"}) {
    LogCapture log;
    GardenBankMissionTable table;
    table.LoadMissionRows(Rows("SN,Description,Req_0,Req_1,Req_2,Req_3,Req_4\nh\n"
                               "1,Water plants,1,2,3,4,5\n" +
                               bad + "\n3,Later,1,1,1,1,1\n"),
                          {kGardenBankMissionTag, "CSV/gardenbankmission"});
    EXPECT_EQ(table.requirement1.size(), 1U);
    EXPECT_TRUE(table.requirement2.empty());
    EXPECT_TRUE(table.requirement3.empty());
    // The five entries are Water plants_0 to Water plants_4. The two amounts before the x in the
    // second case are not stored either, so a row is added whole or not at all.
    EXPECT_EQ(table.requirementBank.size(), 5U) << bad;
    EXPECT_EQ(table.requirementBank.at("Water plants_0"), 1);
    // Just the end of the message is compared, as the reason differs between the two cases.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(Path: Resources/CSV/gardenbankmission, Line: 4)"));
  }
}

TEST(GardenBankRewardTable, OneRewardPerRowInOrder) {
  LogCapture log;
  GardenBankRewardTable table;
  table.LoadRewardRows(Rows("index,name,sn,grade,period,count\nno.,reward,item,g,d,q\n"
                            "1,Booster x3,92,1,0,3\n2,One Touch,294,4,30,1\n3,Bad,x,1,0,1\n"
                            "4,Later,15,1,0,1\n"),
                       {kGardenBankRewardTag, "CSV/gardenbankgift"});
  ASSERT_EQ(table.gardenBankRewardCSVData.size(), 2U);
  const GardenBankRewardCSVData& second = table.gardenBankRewardCSVData[1];
  EXPECT_EQ(second.index, 2);
  EXPECT_EQ(second.name, "One Touch");
  EXPECT_EQ(second.sn, 294);
  EXPECT_EQ(second.grade, 4);
  EXPECT_EQ(second.period, 30);
  EXPECT_EQ(second.count, 1);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "[Garden Bank Reward Data] Invalid Value in Column sn! (Path: Resources/CSV/gardenbankgift, "
      "Line: 5)"));
}

TEST(GardenRechargeTable, AllowanceOfTheHighestThresholdStrictlyBelow) {
  GardenRechargeTable table;
  // Unlike the tables above, this one has no second heading row, so the line right after the
  // column names is data.
  table.LoadRechargeRows(Rows("gardenpoint,allowance\n100,1\n500,2\n"),
                         {kGardenRechargeTag, "CSV/gardengacharecharge"});
  ASSERT_EQ(table.listGachaRechargeCSV.size(), 2U);  // every row is read
  // A threshold counts once the points exceed it: 100 still gives 0 and 101 gives 1, 500 still
  // gives 1 and 501 gives 2. The value 4000000000 does not fit in 32 signed bits, so points must
  // stay 64 bits wide all the way.
  const std::vector<std::pair<int64_t, int32_t>> cases = {
      {0, 0}, {100, 0}, {101, 1}, {500, 1}, {501, 2}, {-5, 0}, {4000000000, 2}};
  for (const auto& [points, allowance] : cases) {
    EXPECT_EQ(table.GetGardenGachaRechargeAllowance(points), allowance) << points;
  }
  EXPECT_EQ(GardenRechargeTable().GetGardenGachaRechargeAllowance(10), 0);
}

// Each recipe has three slots of an item and its count; a slot with 0,0 is empty.
const char kMixHeader[] =
    "TargetSN,ItemSN_1,ItemCount_1,ItemSN_2,ItemCount_2,ItemSN_3,ItemCount_3,ItemMixMode\n";

TEST(SecretMixTable, RecipesNeedAnIngredientRequirementsTakeEveryRow) {
  SecretMixTable table;
  // Target 50 has three empty slots and so gets a requirement but no recipe. Target 92 leaves its
  // first slot empty and fills the other two.
  table.LoadMixRows(Rows(std::string(kMixHeader) + "87,80,3,83,1,0,0,1\n"
                                                   "50,0,0,0,0,0,0,1\n"
                                                   "92,0,0,87,1,83,2,2\n"),
                    {kSecretMixDataTag, "CSV/secretgardenmix"});
  ASSERT_EQ(table.secretMixRecipes.size(), 2U);
  EXPECT_EQ(table.secretMixRecipes[0].targetSN, 87);
  EXPECT_EQ(table.secretMixRecipes[1].targetSN, 92);
  std::vector<MixItemSelection> list;
  ASSERT_TRUE(table.GetMixRequirements(92, list));
  // Empty slots are squeezed out of this list, so slots 2 and 3 of target 92 become entries 0 and
  // 1. The requirement checked further down keeps the slot positions of the table.
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].itemSN, 87);
  EXPECT_EQ(list[0].count, 1);
  EXPECT_EQ(list[1].itemSN, 83);
  EXPECT_EQ(list[1].count, 2);
  EXPECT_FALSE(table.GetMixRequirements(50, list));

  // The row without ingredients still has its requirement, in table order.
  ASSERT_EQ(table.dictSecretMixReq.size(), 3U);
  // The order 87, 50, 92 is neither ascending nor descending, so the container must iterate in
  // insertion order; a std::map would give 50, 87, 92.
  std::vector<int32_t> order;
  for (const auto& [target, requirement] : table.dictSecretMixReq) {
    order.push_back(target);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{87, 50, 92}));
  const MixItemRequirement* booster = table.GetMixItemRequirement(92);
  ASSERT_NE(booster, nullptr);
  EXPECT_EQ(booster->itemSN1, 0);
  EXPECT_EQ(booster->itemSN2, 87);
  EXPECT_EQ(booster->itemCount3, 2);
  EXPECT_EQ(booster->itemMixMode, 2);
  EXPECT_EQ(table.GetMixItemRequirement(1), nullptr);
}

TEST(SecretMixTable, ADuplicateTargetEndsEachPassAtThatRow) {
  LogCapture log;
  SecretMixTable table;
  // The same rows are read twice, first for recipes and then for requirements, and each pass keeps
  // its own set of seen targets. The two passes therefore stop at different rows.
  table.LoadMixRows(Rows(std::string(kMixHeader) + "87,80,3,0,0,0,0,1\n"
                                                   "60,0,0,0,0,0,0,1\n"
                                                   "60,81,1,0,0,0,0,1\n"
                                                   "87,81,1,0,0,0,0,1\n"
                                                   "90,82,1,0,0,0,0,1\n"),
                    {kSecretMixDataTag, "CSV/secretgardenmix"});
  // First pass: 60 without ingredients is not a recipe, so the second 60 is
  // fine; the second 87 ends the pass.
  EXPECT_EQ(table.secretMixRecipes.size(), 2U);
  EXPECT_EQ(table.dictSecretMixRecipes.count(60), 1U);
  EXPECT_EQ(table.dictSecretMixRecipes.count(90), 0U);
  // Second pass: the second 60 ends it.
  EXPECT_EQ(table.dictSecretMixReq.size(), 2U);
  // The requirement for 60 comes from its first row, without ingredients, while its recipe comes
  // from the second row with item 81.
  EXPECT_EQ(table.GetMixItemRequirement(60)->itemSN1, 0);
  const std::vector<LogCapture::Line> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].text,
            "[Secret Mix Data] Duplicate Key 87! (Path: Resources/CSV/secretgardenmix, Line: 5)");
  EXPECT_EQ(lines[1].text,
            "[Secret Mix Data] Duplicate Key 60! (Path: Resources/CSV/secretgardenmix, Line: 4)");
}

TEST(RatingTables, LaddersInTableOrderWithTheirPictures) {
  // Pictures r1 and c2 are absent. A missing picture costs a log message and leaves the sprite
  // empty, but the rating itself stays in the ladder.
  FakeResources resources({"Sprites/Rating/r0", "Sprites/Rating/c1"});
  LogCapture log;
  const auto garden = ParseGardenRatings(Rows("gardenpoint,filename\n0,r0\n100000,r1\n"),
                                         {kGardenRatingSetupTag, "CSV/gardenrating"}, &resources);
  const auto couple = ParseCoupleRatings(Rows("level,couplepoint,filename\n1,100,c1\n2,300,c2\n"),
                                         {kCoupleRatingSetupTag, "CSV/couplerating"}, &resources);
  ASSERT_EQ(garden.size(), 2U);
  EXPECT_EQ(garden[1].gardenpoint, 100000U);
  EXPECT_TRUE(garden[0].spriteRating);
  EXPECT_FALSE(garden[1].spriteRating);
  ASSERT_EQ(couple.size(), 2U);
  EXPECT_EQ(couple[1].level, 2);
  EXPECT_EQ(couple[1].couplepoint, 300U);
  EXPECT_TRUE(couple[0].spriteRating);
  EXPECT_EQ(resources.requested,
            (std::vector<std::string>{"Sprites/Rating/r0", "Sprites/Rating/r1", "Sprites/Rating/c1",
                                      "Sprites/Rating/c2"}));
  const std::vector<LogCapture::Line> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].text, "Sprite Not Found (Garden Point: 100000, File Name: r1)");
  EXPECT_EQ(lines[1].text, "Sprite Not Found (Level: 2, File Name: c2)");
}

TEST(RatingTables, NumbersOutOfRangeEndTheLadder) {
  LogCapture log;
  // The value -1 is below an unsigned gardenpoint, and 256 is one past what a byte holds. The
  // valid 9,c row after the first of these is lost. With null resources the ladders are still
  // parsed.
  const auto garden = ParseGardenRatings(Rows("gardenpoint,filename\n5,a\n-1,b\n9,c\n"),
                                         {kGardenRatingSetupTag, "g"}, nullptr);
  const auto couple = ParseCoupleRatings(Rows("level,couplepoint,filename\n1,1,a\n256,1,b\n"),
                                         {kCoupleRatingSetupTag, "c"}, nullptr);
  EXPECT_EQ(garden.size(), 1U);
  EXPECT_EQ(couple.size(), 1U);
  EXPECT_TRUE(
      log.Contains("[Garden Rating Data Setup] Invalid Value in Column gardenpoint! (Path: "
                   "Resources/g, Line: 3)"));
  EXPECT_TRUE(log.Contains(
      "[Couple Rating Data Setup] Invalid Value in Column level! (Path: Resources/c, Line: 3)"));
}

TEST(AuxiliaryTables, EmptyTablesAreLoggedWithTheirTag) {
  for (const char* tag :
       {kLanguageDataTag, kAvatarDataTag, kGardenBankMissionTag, kGardenBankRewardTag,
        kGardenRechargeTag, kSecretMixDataTag, kGardenRatingSetupTag, kCoupleRatingSetupTag}) {
    LogCapture log;
    // The message is written by ReadTable itself, with the tag taken from the context, so one
    // reader serves all eight tags.
    EXPECT_TRUE(ReadTable({tag, "CSV/none"}, FixtureLoader()).empty());
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_EQ(log.Lines()[0].text,
              std::string(tag) + " Invalid or Empty CSV File! (Path: Resources/CSV/none)");
  }
}

}  // namespace
}  // namespace bloomlet::data
