/*
 * Checks the address helpers on fixed strings, without any network. ResolveUrl and ReplaceUrlQuery
 * return nullopt instead of an unusable address, IsHttpUrl tells whether an address is absolute
 * and http or https, and the encoders build query strings.
 */
#include "engine/http_url.h"

#include <gtest/gtest.h>

namespace bloomlet::engine {
namespace {

TEST(ResolveUrl, ResolvesReferencesLikeABrowser) {
  const std::string base = "https://h.test/a/b/page?x=1#top";
  struct Case {
    const char* reference;
    std::optional<std::string> expected;
  };
  // References resolve against the directory /a/b/, so "../c" climbs to /a/ and gives /a/c. An
  // empty or fragment-only reference keeps the base's query but loses "#top", and "//other.test/p"
  // takes over only the scheme.
  const Case cases[] = {
      {"", "https://h.test/a/b/page?x=1"},
      {"c", "https://h.test/a/b/c"},
      {"../c", "https://h.test/a/c"},
      {"/c?y=2", "https://h.test/c?y=2"},
      {"?q=2", "https://h.test/a/b/page?q=2"},
      {"#frag", "https://h.test/a/b/page?x=1"},
      {"//other.test/p", "https://other.test/p"},
      {"http://x.test:8080/", "http://x.test:8080/"},
      {"javascript:go()", std::nullopt},
      {"mailto:a@h.test", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(ResolveUrl(base, c.reference), c.expected);
  }
}

// The reference is fine in each line; the base alone causes the failure.
TEST(ResolveUrl, NeedsAWebAddressAsBase) {
  EXPECT_EQ(ResolveUrl("", "/a"), std::nullopt);
  EXPECT_EQ(ResolveUrl("not an address", "/a"), std::nullopt);
  EXPECT_EQ(ResolveUrl("ftp://h.test/", "/a"), std::nullopt);
}

TEST(ReplaceUrlQuery, ReplacesTheQueryAndDropsTheFragment) {
  EXPECT_EQ(ReplaceUrlQuery("https://h.test/s?old=1#f", "q=a%20b"), "https://h.test/s?q=a%20b");
  // An empty query removes the question mark as well.
  EXPECT_EQ(ReplaceUrlQuery("https://h.test/s?old=1", ""), "https://h.test/s");
  EXPECT_EQ(ReplaceUrlQuery("h.test/s", "q=1"), std::nullopt);
  // A query the address could not carry gives none, not an unusable address.
  EXPECT_EQ(ReplaceUrlQuery("http://localhost/", "//example.test:8080/p q"), std::nullopt);
}

TEST(IsHttpUrl, AcceptsOnlyAbsoluteWebAddresses) {
  EXPECT_TRUE(IsHttpUrl("https://127.0.0.1:8443/a?b=c"));
  EXPECT_TRUE(IsHttpUrl("http://localhost/"));
  EXPECT_FALSE(IsHttpUrl("localhost/a"));
  EXPECT_FALSE(IsHttpUrl("file:///etc/passwd"));
  EXPECT_FALSE(IsHttpUrl(""));
  EXPECT_FALSE(IsHttpUrl("https://"));
}

TEST(UrlEncodeFields, EncodesNamesAndValues) {
  // The two UTF-8 bytes of one letter are escaped separately. A space becomes %20 and a plus %2B,
  // so a decoder that reads "+" as a space still restores the value.
  EXPECT_EQ(UrlEncodeFields({{"user name", "a&b=c"}, {"pw", "\xC3\xBC+%"}, {"empty", ""}}),
            "user%20name=a%26b%3Dc&pw=%C3%BC%2B%25&empty=");
  EXPECT_EQ(UrlEncodeFields({}), "");
  EXPECT_EQ(UrlEncode("Az09-._~"), "Az09-._~");
}

}  // namespace
}  // namespace bloomlet::engine
