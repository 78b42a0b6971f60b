/*
 * Checks Helper's conversions, casing, tag stripping, shuffling and time functions, mostly against
 * literal results. The tests share no state, so they can run alone or in another order.
 * Undefined() tells the code page round trip which bytes have no character. Shuffle is random, so
 * it is judged by counts over many runs rather than by one result.
 */
#include "net/helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace bloomlet::net {
namespace {

TEST(Helper, HexConversions) {
  EXPECT_EQ(Helper::ByteToHexString({0x0A, 0xFF}), "0AFF");
  EXPECT_EQ(Helper::StringToByteArray("0AFF"), (Bytes{0x0A, 0xFF}));
  EXPECT_EQ(Helper::StringToByteArray("0aff"), (Bytes{0x0A, 0xFF}));
  EXPECT_TRUE(Helper::StringToByteArray("").empty());
  EXPECT_THROW(Helper::StringToByteArray("ABC"), std::invalid_argument);
  EXPECT_THROW(Helper::StringToByteArray("0G"), std::invalid_argument);
}

// Windows-874 bytes the code page leaves undefined.
bool Undefined(int b) {
  return b == 0x81 || b == 0x82 || b == 0x83 || b == 0x84 || (b >= 0x86 && b <= 0x90) ||
         (b >= 0x98 && b <= 0x9F) || (b >= 0xDB && b <= 0xDE) || b >= 0xFC;
}

TEST(Helper, EveryCharacterOfCodePage874RoundTrips) {
  int defined = 0;
  for (int b = 0; b < 256; ++b) {
    const Bytes one = {static_cast<Byte>(b)};
    const std::string text = Helper::ConvertFromThaiString(one);
    // An undefined byte decodes to U+FFFD (EF BF BD in UTF-8), which has no byte to go back to, so
    // the round trip is skipped.
    if (Undefined(b)) {
      EXPECT_EQ(text, "\xEF\xBF\xBD") << b;
      continue;
    }
    ++defined;
    EXPECT_NE(text, "\xEF\xBF\xBD") << b;
    EXPECT_EQ(Helper::ConvertToThaiString(text), one) << b;
  }
  // Undefined() covers 4 + 11 + 8 + 4 + 4 = 31 bytes, and 256 - 31 = 225.
  EXPECT_EQ(defined, 225);
}

TEST(Helper, ThaiTextConvertsBothWays) {
  const std::string thai =
      "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";
  const Bytes bytes = Helper::ConvertToThaiString("ok " + thai);
  EXPECT_EQ(bytes, (Bytes{'o', 'k', ' ', 0xCA, 0xC7, 0xD1, 0xCA, 0xB4, 0xD5}));
  EXPECT_EQ(Helper::ConvertFromThaiString(bytes), "ok " + thai);
}

TEST(Helper, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The literal is split because a hex escape swallows every hex digit after it: "\xADb" would be
  // one escape. The three-byte character gives one '?', and the stray FF another.
  EXPECT_EQ(Helper::ConvertToThaiString("a\xE4\xB8\xAD"
                                        "b\xFF"
                                        "c"),
            (Bytes{'a', '?', 'b', '?', 'c'}));
  EXPECT_EQ(Helper::ConvertFromThaiString({'x', 0xDB, 'y'}), "x\xEF\xBF\xBDy");
}

TEST(Helper, CaseHelpers) {
  EXPECT_EQ(Helper::UppercaseString("red ROSE seed"), "Red Rose Seed");
  EXPECT_EQ(Helper::UppercaseString(""), "");
  EXPECT_EQ(Helper::UppercaseString("  two  spaces"), "  Two  Spaces");
  EXPECT_EQ(Helper::FirstLetterToUpperCase(""), "");
  EXPECT_EQ(Helper::FirstLetterToUpperCase("magic bean"), "Magic bean");
}

TEST(Helper, StripHtmlRemovesEveryTag) {
  EXPECT_EQ(Helper::StripHTML("<p>Hello <b>world</b></p>"), "Hello world");
  EXPECT_EQ(Helper::StripHTML("<a\nhref=\"x\"\r\n>link</a>"), "link");
  EXPECT_EQ(Helper::StripHTML("1 < 2 and 3 > 2"), "1  2");
  EXPECT_EQ(Helper::StripHTML("no tags"), "no tags");
  EXPECT_EQ(Helper::StripHTML("open <tag without end"), "open <tag without end");
  // The second tag runs from the first '<' after x to the nearest '>', so "<<y>" goes and the last
  // '>' stays as text.
  EXPECT_EQ(Helper::StripHTML("<>x<<y>>"), "x>");
}

TEST(Helper, StripHtmlCopesWithLongInput) {
  const std::string longTag = "<" + std::string(300000, 'a') + ">text";
  EXPECT_EQ(Helper::StripHTML(longTag), "text");
  const std::string unclosed(300000, '<');
  EXPECT_EQ(Helper::StripHTML(unclosed + "<b>x</b>"), "x");
  // With no '>' after it the whole run is text and must survive. A scan that searched to the end
  // again from each '<' would need quadratic time here.
  EXPECT_EQ(Helper::StripHTML("<b>x</b>" + unclosed), "x" + unclosed);
}

TEST(Helper, ShuffleIsAUniformPermutation) {
  std::map<std::vector<int>, int> seen;
  for (int run = 0; run < 6000; ++run) {
    std::vector<int> list = {1, 2, 3};
    Helper::Shuffle(list);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Six orders over 6000 runs average 1000 each, with a standard deviation near 29, so the limits
  // leave about seven deviations either way.
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
  std::vector<int> empty;
  Helper::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(Helper, UnixTimeStampIsLocalTime) {
  const std::tm local = Helper::UnixTimeStampToDateTime(86400.75);
  // timegm() may rewrite its argument, tm_gmtoff included, so it gets a copy and the offset comes
  // from the original. Reading local fields as UTC gives 86400 plus the offset; subtracting it
  // gives 86400 in any time zone.
  std::tm copy = local;
  EXPECT_EQ(::timegm(&copy) - local.tm_gmtoff, 86400);
}

}  // namespace
}  // namespace bloomlet::net
