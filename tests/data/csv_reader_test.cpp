/*
 * Pins down each stage by which CSVReader turns text into typed rows: splitting lines, splitting
 * fields, cleaning a field, and choosing integer, float or text. The splitters are checked against
 * tables of cases and against regular expressions on random text. Later tests run the stages
 * together through ReadText and Read, and the last one covers the loader that supplies text from a
 * folder.
 */
#include "data/csv_reader.h"

#include "data/resource_folder_text_loader.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace bloomlet::data {
namespace {

using Pieces = std::vector<std::string>;

// Copies the views into owned strings so that they can be compared with the expected pieces.
Pieces ToStrings(const std::vector<std::string_view>& views) {
  return Pieces(views.begin(), views.end());
}

// The pieces between the matches of `pattern`, as a regular-expression split
// gives them (the text itself when nothing matches, empty pieces kept).
Pieces RegexSplit(const std::string& text, const std::regex& pattern) {
  Pieces pieces;
  std::size_t start = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    const auto at = static_cast<std::size_t>(it->position());
    // Takes the text from the end of the last match up to this one, so neighbouring matches give
    // an empty piece: "a,,b" becomes "a", "" and "b".
    pieces.push_back(text.substr(start, at - start));
    start = at + static_cast<std::size_t>(it->length());
  }
  // The rest is added even when empty, which is why "" gives one empty piece and "a\n" gives "a"
  // and "".
  pieces.push_back(text.substr(start));
  return pieces;
}

const std::regex& LinePattern() {
  // The two-character forms must come first, because the first alternative that matches wins; with
  // "\r" ahead, "\r\n" would count as two line ends.
  static const std::regex pattern("\r\n|\n\r|\n|\r");
  return pattern;
}

const std::regex& FieldPattern() {
  // A comma splits only if an even number of quotes follows it: the group consumes quotes in
  // pairs, and the negative lookahead rejects one left over. In a,"b one quote follows, so there
  // is no split; in "a,b none follows, so there is.
  static const std::regex pattern(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
  return pattern;
}

struct SplitCase {
  std::string text;
  Pieces pieces;
};

TEST(CSVReaderSplit, FieldsSplitAtCommasOutsideQuotes) {
  const std::vector<SplitCase> cases = {
      {"1,\"x,y\",3", {"1", "\"x,y\"", "3"}},
      {"", {""}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      // Only the count of quotes after the comma matters.
      {"\"a,b", {"\"a", "b"}},
      {"a,\"b", {"a,\"b"}},
      {"\"\",\"\"", {"\"\"", "\"\""}},
      {"a\"b\",c", {"a\"b\"", "c"}},
      {"x,\"a\"\"b\",y", {"x", "\"a\"\"b\"", "y"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(ToStrings(CSVReader::SplitFields(c.text)), c.pieces) << c.text;
  }
}

// Line ends are taken from left to right, two characters where they form a pair. "a\n\r\nb" is
// "\n\r" and then "\n", which leaves an empty line between a and b.
TEST(CSVReaderSplit, LinesSplitAtEveryLineEndForm) {
  const std::vector<SplitCase> cases = {
      {"a\r\nb", {"a", "b"}},       {"a\n\rb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}}, {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}}, {"a\r\r\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},           {"", {""}},
      {"\n\n", {"", "", ""}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(ToStrings(CSVReader::SplitLines(c.text)), c.pieces);
  }
}

// The hand-written splitters give what the two regular expressions give.
TEST(CSVReaderSplit, SplittersAgreeWithTheRegularExpressions) {
  // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::mt19937 random(20240611);
  // Mostly separators, quotes and line ends, so that even texts of at most 16 characters often hit
  // the awkward combinations.
  const std::string alphabet = "ab,\"\\\r\n ";
  std::uniform_int_distribution<std::size_t> length(0, 16);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int n = 0; n < 1500; ++n) {
    std::string text;
    for (std::size_t i = length(random); i > 0; --i) {
      text.push_back(alphabet[pick(random)]);
    }
    ASSERT_EQ(ToStrings(CSVReader::SplitLines(text)), RegexSplit(text, LinePattern())) << text;
    for (const std::string& line : RegexSplit(text, LinePattern())) {
      ASSERT_EQ(ToStrings(CSVReader::SplitFields(line)), RegexSplit(line, FieldPattern())) << line;
    }
  }
}

// All quotes at either end go, not just one pair, while inner ones stay. In the last case the text
// starts with a backslash, so the quote behind it is not at the end and survives; only the closing
// quote is trimmed, and then the backslash is removed.
TEST(CSVReaderClean, StripsOuterQuotesAndEveryBackslash) {
  EXPECT_EQ(CSVReader::CleanField("\"x,y\""), "x,y");
  EXPECT_EQ(CSVReader::CleanField("\"\"\"quoted\"\"\""), "quoted");
  EXPECT_EQ(CSVReader::CleanField("a\\b\\\\c"), "abc");
  EXPECT_EQ(CSVReader::CleanField("\"\""), "");
  EXPECT_EQ(CSVReader::CleanField("in\"side"), "in\"side");
  // Quotes are trimmed before the backslashes go.
  EXPECT_EQ(CSVReader::CleanField("\\\"x\""), "\"x");
}

// `integer` is compared only for Kind::Integer and `real` only for Kind::Float; elsewhere they are
// filler zeros.
struct ValueCase {
  std::string text;
  CSVValue::Kind kind;
  int32_t integer;
  float real;
};

TEST(CSVReaderValue, TextBecomesIntegerFloatOrText) {
  using Kind = CSVValue::Kind;
  // Range decides as well as form: 2147483648 is one above the int32_t maximum and becomes a
  // float, while 1e99 exceeds what a float holds and stays text. Spaces around a number are
  // accepted, but trailing letters, hex and thousands commas are not.
  const std::vector<ValueCase> cases = {
      {"007", Kind::Integer, 7, 0},
      {"-12", Kind::Integer, -12, 0},
      {"+5", Kind::Integer, 5, 0},
      {" 7 ", Kind::Integer, 7, 0},
      {"-2147483648", Kind::Integer, -2147483647 - 1, 0},
      {"2147483648", Kind::Float, 0, 2147483648.0F},
      {"1.5", Kind::Float, 0, 1.5F},
      {"1e3", Kind::Float, 0, 1000.0F},
      {"-.5", Kind::Float, 0, -0.5F},
      {"2.", Kind::Float, 0, 2.0F},
      {"1E-2", Kind::Float, 0, 0.01F},
      {"abc", Kind::Text, 0, 0},
      {"", Kind::Text, 0, 0},
      {"e3", Kind::Text, 0, 0},
      {"1e", Kind::Text, 0, 0},
      {".", Kind::Text, 0, 0},
      {"0x10", Kind::Text, 0, 0},
      {"1,000", Kind::Text, 0, 0},
      {"1e99", Kind::Text, 0, 0},
      {"nan", Kind::Text, 0, 0},
      {"12abc", Kind::Text, 0, 0},
  };
  for (const ValueCase& c : cases) {
    const CSVValue value = CSVValue::FromCleanText(c.text);
    EXPECT_EQ(value.kind(), c.kind) << c.text;
    // The text is kept unchanged for every kind, so " 7 " still has its spaces although its
    // integer is 7.
    EXPECT_EQ(value.text(), c.text);
    if (c.kind == Kind::Integer) {
      EXPECT_EQ(value.integer(), c.integer) << c.text;
    }
    if (c.kind == Kind::Float) {
      EXPECT_FLOAT_EQ(value.real(), c.real) << c.text;
    }
  }
}

// "1e3" is stored as a float, yet ToWhole gives 1000 because it has no fraction. ToNumber also
// takes integers, and both give nullopt for text.
TEST(CSVReaderValue, WholeNumbersAcceptIntegersAndFloatsWithoutFraction) {
  EXPECT_EQ(CSVValue::FromCleanText("1e3").ToWhole(), 1000);
  EXPECT_EQ(CSVValue::FromCleanText("42").ToWhole(), 42);
  EXPECT_EQ(CSVValue::FromCleanText("1.5").ToWhole(), std::nullopt);
  EXPECT_EQ(CSVValue::FromCleanText("x").ToWhole(), std::nullopt);
  EXPECT_EQ(CSVValue::FromCleanText("x").ToNumber(), std::nullopt);
  EXPECT_FLOAT_EQ(*CSVValue::FromCleanText("3").ToNumber(), 3.0F);
}

TEST(CSVReaderRead, RowsPairFieldsWithColumnNames) {
  const std::vector<CSVRow> rows = CSVReader::ReadText("a,b,c\r\n1,\"x,y\",3\r\n");
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].Find("a")->integer(), 1);
  EXPECT_EQ(rows[0].Find("b")->text(), "x,y");
  EXPECT_EQ(rows[0].Find("c")->integer(), 3);
  EXPECT_EQ(rows[0].line(), 2);
}

// A header with a line end does split into two lines, but the second is empty and makes no row.
TEST(CSVReaderRead, FewerThanTwoLinesOrOnlyAHeaderGiveNoRows) {
  EXPECT_TRUE(CSVReader::ReadText("").empty());
  EXPECT_TRUE(CSVReader::ReadText("a,b,c").empty());
  EXPECT_TRUE(CSVReader::ReadText("a,b,c\n").empty());
  EXPECT_TRUE(CSVReader::ReadText("a,b,c\n\n\n").empty());
}

TEST(CSVReaderRead, RowsWithAnEmptyFirstFieldAreSkipped) {
  const std::vector<CSVRow> rows = CSVReader::ReadText("k,v\n,1\nx,2\n\"\",3\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].Find("v")->integer(), 2);
  EXPECT_EQ(rows[0].line(), 3);
  // A first field of two quotes is not empty before it is cleaned.
  EXPECT_EQ(rows[1].Find("k")->text(), "");
}

// A column without a field is absent from the row rather than empty, and fields beyond the header,
// here 4 and 5, are dropped.
TEST(CSVReaderRead, PairsUpToTheShorterList) {
  const std::vector<CSVRow> rows = CSVReader::ReadText("a,b,c\n1,2\n1,2,3,4,5\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].Columns(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(rows[0].Contains("c"));
  EXPECT_EQ(rows[1].Columns(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CSVReaderRead, LaterDuplicateColumnReplacesAnEarlierOne) {
  const std::vector<CSVRow> rows = CSVReader::ReadText("a,b,a\n1,2,3\n4,5\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].Find("a")->integer(), 3);
  // A row too short for the later column keeps the earlier one.
  EXPECT_EQ(rows[1].Find("a")->integer(), 4);
  // The replaced column is listed once, in its first position.
  EXPECT_EQ(rows[0].Columns(), (std::vector<std::string>{"a", "b"}));
}

// Values are cleaned but header names are not, so a lookup must include the quotes and backslashes
// as the file has them.
TEST(CSVReaderRead, ColumnNamesAreTakenAsWritten) {
  const std::vector<CSVRow> rows = CSVReader::ReadText("\"q\",r\\s\nx,y\n");
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_TRUE(rows[0].Contains("\"q\""));
  EXPECT_TRUE(rows[0].Contains("r\\s"));
}

TEST(CSVReaderRead, MissingResourceGivesNoRows) {
  const TextLoader missing = [](const std::string&) { return std::nullopt; };
  EXPECT_TRUE(CSVReader::Read("CSV/none", missing).empty());
  // An unset loader is treated like a missing resource.
  EXPECT_TRUE(CSVReader::Read("CSV/none", TextLoader()).empty());
  const TextLoader found = [](const std::string& path) -> std::optional<std::string> {
    return path == "CSV/one" ? std::optional<std::string>("k\nv\n") : std::nullopt;
  };
  EXPECT_EQ(CSVReader::Read("CSV/one", found).size(), 1U);
}

// Paths are given without an extension: "plants" loads and "plants.csv" does not.
// "../fixtures/plants" is refused even though it leads back to a file that exists.
TEST(ResourceFolder, ReadsTablesByPathAndNeverLeavesTheFolder) {
  const TextLoader load =
      ResourceFolderTextLoader(std::filesystem::path(BLOOMLET_SOURCE_DIR) / "tests/data/fixtures");
  EXPECT_TRUE(load("plants").has_value());
  EXPECT_TRUE(load("./plants").has_value());
  for (const std::string path : {"", "missing", "../fixtures/plants", "a/../../fixtures/plants",
                                 "/etc/passwd", "plants.csv"}) {
    EXPECT_FALSE(load(path).has_value()) << path;
  }
}

}  // namespace
}  // namespace bloomlet::data
