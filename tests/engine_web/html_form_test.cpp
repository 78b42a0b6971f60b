/*
 * Checks which name and value pairs an HtmlForm submits and which edits it accepts. Both tests
 * work on a fresh copy of one form that mixes text, choice, file and button fields with a nameless
 * and a locked one. The first varies the submitting button and compares the pairs in order; the
 * second edits the fields and then compares the whole submission.
 */
#include "engine/html_form.h"

#include <gtest/gtest.h>

namespace bloomlet::engine {
namespace {

HtmlForm SampleForm() {
  HtmlForm form;
  // The first flag marks a ticked box or a chosen radio button; the second is set on "locked"
  // alone, which is left out of every expected submission.
  form.fields = {
      {"user", "text", "", false, false, {}, {}},
      {"pass", "password", "", false, false, {}, {}},
      {"token", "hidden", "t1", false, false, {}, {}},
      {"", "text", "nameless", false, false, {}, {}},
      {"locked", "text", "x", false, true, {}, {}},
      {"remember", "checkbox", "on", false, false, {}, {}},
      {"news", "checkbox", "yes", true, false, {}, {}},
      {"size", "radio", "s", true, false, {}, {}},
      {"size", "radio", "l", false, false, {}, {}},
      {"lang", "select", "en", false, false, {"en", "th"}, {}},
      {"note", "textarea", "", false, false, {}, {}},
      {"upload", "file", "", false, false, {}, {}},
      {"reset", "reset", "Reset", false, false, {}, {}},
      {"go", "submit", "Sign in", false, false, {}, {}},
      {"other", "submit", "Other", false, false, {}, {}},
      {"map", "image", "", false, false, {}, {}},
  };
  return form;
}

using Pairs = HttpFields;

TEST(HtmlForm, SubmissionHoldsWhatABrowserSends) {
  // Empty text fields are still sent, while the nameless and locked fields, the unticked choices,
  // the file, the reset and the unused buttons drop out.
  const Pairs base = {{"user", ""},  {"pass", ""},   {"token", "t1"}, {"news", "yes"},
                      {"size", "s"}, {"lang", "en"}, {"note", ""}};
  struct Case {
    const char* submitter;
    Pairs extra;
  };
  // An image button sends two coordinates in place of its name. A text field or an unknown name
  // given as submitter adds nothing.
  const Case cases[] = {
      {"", {}},
      {"go", {{"go", "Sign in"}}},
      {"other", {{"other", "Other"}}},
      {"map", {{"map.x", "0"}, {"map.y", "0"}}},
      {"user", {}},
      {"missing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.submitter);
    Pairs expected = base;
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(SampleForm().Submission(c.submitter), expected);
  }
}

TEST(HtmlForm, SetFillsLikeAPerson) {
  HtmlForm form = SampleForm();
  EXPECT_TRUE(form.Set("user", "alice"));
  EXPECT_TRUE(form.Set("note", "line1\nline2"));
  EXPECT_TRUE(form.Set("lang", "th"));
  EXPECT_FALSE(form.Set("lang", "fr"));  // not offered
  EXPECT_TRUE(form.Set("size", "l"));
  EXPECT_FALSE(form.Set("size", "xl"));
  EXPECT_FALSE(form.Set("remember", "on"));  // a checkbox is ticked, not typed
  EXPECT_FALSE(form.Set("go", "x"));
  EXPECT_FALSE(form.Set("absent", "x"));
  EXPECT_TRUE(form.SetChecked("remember", true));
  EXPECT_TRUE(form.SetChecked("news", false));
  EXPECT_FALSE(form.SetChecked("size", true));
  EXPECT_FALSE(form.SetChecked("absent", true));

  const Pairs expected = {{"user", "alice"},       {"pass", ""},  {"token", "t1"},
                          {"remember", "on"},      {"size", "l"}, {"lang", "th"},
                          {"note", "line1\nline2"}};
  EXPECT_EQ(form.Submission(), expected);
  // Find returns the first "size" field, "s", which lost its tick when "l" was chosen.
  EXPECT_EQ(form.Find("size")->checked, false);
}

}  // namespace
}  // namespace bloomlet::engine
