/*
 * Parses small pages and checks what the document hands back: forms with their fields and labels,
 * the text a reader would see, the title and the base address. Each test makes one Parse call per
 * page and then only reads the result, so the tests share no state. The inputs range from regular
 * markup through unclosed tags to arbitrary bytes, and parsing has to give a usable document for
 * all of them.
 */
#include "engine/html_document.h"

#include <gtest/gtest.h>

namespace bloomlet::engine {
namespace {

// Checks one form with many kinds of field, a second form that relies on the defaults, and two
// inputs outside both. The one with form="f1" joins the first form; the one named stray belongs to
// none.
TEST(HtmlDocument, ReadsFormsWithTheirFields) {
  const HtmlDocument doc = HtmlDocument::Parse(R"(
    <form id="f1" name="main" action=" /go?x=1 " METHOD="Post">
      <input name="user" value="bob">
      <INPUT NAME="pin" TYPE="Password">
      <input name="agree" type="checkbox" checked>
      <input name="plan" type="radio" value="a">
      <input name="plan" type="radio" value="b" checked>
      <select name="lang"><option>en</option><optgroup><option value="th" selected>Thai</option></optgroup></select>
      <select name="empty"></select>
      <textarea name="note">
first &amp; second</textarea>
      <fieldset disabled><input name="off" value="1"></fieldset>
      <button name="send" value="now">Send</button>
    </form>
    <form><input name="q"></form>
    <input name="late" form="f1" value="7">
    <input name="stray">)");
  ASSERT_EQ(doc.forms().size(), 2u);
  const HtmlForm& form = doc.forms()[0];
  EXPECT_EQ(form.id, "f1");
  EXPECT_EQ(form.name, "main");
  // The spaces around the address are trimmed, and below, the method "Post" comes back in lower
  // case.
  EXPECT_EQ(form.action, "/go?x=1");
  EXPECT_EQ(form.method, "post");
  struct Expected {
    const char* name;
    const char* type;
    const char* value;
    bool checked;
    bool disabled;
  };
  // The rows follow document order, so late comes last although its input stands outside the form.
  // They also fix the defaults: no type means text, a checkbox without a value gives "on", a
  // select takes its selected option, and a button counts as submit. The field named off is
  // disabled through its fieldset.
  const Expected expected[] = {
      {"user", "text", "bob", false, false},
      {"pin", "password", "", false, false},
      {"agree", "checkbox", "on", true, false},
      {"plan", "radio", "a", false, false},
      {"plan", "radio", "b", true, false},
      {"lang", "select", "th", false, false},
      {"empty", "select", "", false, false},
      {"note", "textarea", "first & second", false, false},
      {"off", "text", "1", false, true},
      {"send", "submit", "now", false, false},
      {"late", "text", "7", false, false},
  };
  // The lengths must agree before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(form.fields.size(), std::size(expected));
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const HtmlFormField& field = form.fields[i];
    EXPECT_EQ(field.name, expected[i].name);
    EXPECT_EQ(field.type, expected[i].type);
    EXPECT_EQ(field.value, expected[i].value);
    EXPECT_EQ(field.checked, expected[i].checked);
    EXPECT_EQ(field.disabled, expected[i].disabled);
  }
  // An option without a value attribute gives its text, "en", and one inside an optgroup is listed
  // like the rest.
  EXPECT_EQ(form.Find("lang")->options, (std::vector<std::string>{"en", "th"}));

  const HtmlForm& second = doc.forms()[1];
  EXPECT_EQ(second.method, "get");
  EXPECT_EQ(second.action, "");
  ASSERT_EQ(second.fields.size(), 1u);
  EXPECT_EQ(second.fields[0].name, "q");
}

// The name "a" belongs to the first form and the id "a" to the second, and the id wins. The third
// form is never closed and is still found.
TEST(HtmlDocument, FindsFormsByIdThenName) {
  const HtmlDocument doc =
      HtmlDocument::Parse("<form name='a'></form><form id='a' name='b'></form><form name='c'>");
  ASSERT_EQ(doc.forms().size(), 3u);
  // Comparing addresses shows that FindForm returns the document's own form and not a copy, so the
  // pointer is valid only while doc lives.
  EXPECT_EQ(doc.FindForm("a"), &doc.forms()[1]);
  EXPECT_EQ(doc.FindForm("b"), &doc.forms()[1]);
  EXPECT_EQ(doc.FindForm("c"), &doc.forms()[2]);
  EXPECT_EQ(doc.FindForm("d"), nullptr);
}

// The form opens inside a table, its cell and row are left unclosed and a stray end tag follows.
// The form and its first field must survive; whether the second field is kept is left open.
TEST(HtmlDocument, BrokenMarkupStillGivesItsForms) {
  const HtmlDocument doc = HtmlDocument::Parse(
      "<div><table><form action=x><tr><td><input name=a value=1></td></div>"
      "<p>unclosed <b>bold <input name=b></form></span></table>");
  ASSERT_EQ(doc.forms().size(), 1u);
  ASSERT_GE(doc.forms()[0].fields.size(), 1u);
  EXPECT_EQ(doc.forms()[0].fields[0].name, "a");
  EXPECT_EQ(doc.forms()[0].action, "x");
}

TEST(HtmlDocument, VisibleTextIsWhatAReaderSees) {
  struct Case {
    const char* html;
    const char* text;
  };
  // Runs of white space shrink to one space except in pre. Paragraphs, rows and br start a new
  // line, two br in a row still give a single break, and cells are parted by a space. Title,
  // style, script, noscript and the contents of form controls are left out.
  const Case cases[] = {
      {"<html><head><title>T</title><style>p{}</style></head><body>INFB|user|token</body></html>",
       "INFB|user|token"},
      {"plain text without tags", "plain text without tags"},
      {"<p>one\n   two</p><p>three</p>", "one two\nthree"},
      {"a<br>b<br><br>c", "a\nb\nc"},
      {"<div>x <script>var s = '<p>no</p>';</script><noscript>no</noscript>y</div>", "x y"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
      {"<pre>line 1\nline 2</pre>", "line 1\nline 2"},
      {"<p>caf&eacute; &amp; "
       "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5</p>",
       "caf\xC3\xA9 & \xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"},
      {"<form><select><option>hidden</option></select><textarea>t</textarea>shown</form>", "shown"},
      {"", ""},
      {"   \n\t ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(HtmlDocument::Parse(c.html).visibleText(), c.text);
  }
}

TEST(HtmlDocument, FieldsCarryTheLabelsAPersonReads) {
  const HtmlDocument doc = HtmlDocument::Parse(R"(
    <form>
      <label>User name <input name="username"></label>
      <label for="pw">Password:</label> <input id="pw" type="password" name="password">
      <input name="email" placeholder="you@example.test">
      PIN <input name="pin" type="password">
      <p>Shown elsewhere</p><input name="code">
      <input name="token" type="hidden" value="t">
      <input name="keep" type="checkbox"> Keep me signed in
      <label><b>Nick</b> <input name="nick"> (optional)</label>
      <button type="submit">  Sign
        in </button>
      <button name="blank" value="v"></button>
      <input type="submit">
      <input type="submit" name="go" value="Go on">
      <input type="reset">
      <input type="image" alt="Enter">
    </form>)");
  ASSERT_EQ(doc.forms().size(), 1u);
  // The label comes from a label element around the field or pointing at it, from the placeholder,
  // or from loose text beside it: before the pin field, after the checkbox. Text in a separate
  // paragraph does not count, so code has none. Buttons use their text, value or alt, then a
  // default such as "Submit".
  const std::pair<const char*, const char*> expected[] = {
      {"username", "User name"},
      {"password", "Password:"},
      {"email", "you@example.test"},
      {"pin", "PIN"},
      {"code", ""},
      {"token", ""},
      {"keep", "Keep me signed in"},
      {"nick", "Nick (optional)"},
      {"", "Sign in"},
      {"blank", "v"},
      {"", "Submit"},
      {"go", "Go on"},
      {"", "Reset"},
      {"", "Enter"},
  };
  const std::vector<HtmlFormField>& fields = doc.forms()[0].fields;
  ASSERT_EQ(fields.size(), std::size(expected));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fields[i].name, expected[i].first);
    EXPECT_EQ(fields[i].label, expected[i].second);
  }
}

TEST(HtmlDocument, TextOutsideFormsLeavesOutWhatTheFormDraws) {
  const HtmlDocument doc = HtmlDocument::Parse(
      "<h1>Sign in</h1><p>Invalid user name or password.</p>"
      "<form><label>User name <input name=u></label><button>Sign in</button></form>"
      "<p>Forgot it?</p>");
  // The label and the button's caption drop out here, while visibleText keeps them as a line of
  // their own between the two paragraphs.
  EXPECT_EQ(doc.textOutsideForms(), "Sign in\nInvalid user name or password.\nForgot it?");
  EXPECT_EQ(doc.visibleText(),
            "Sign in\nInvalid user name or password.\nUser name Sign in\nForgot it?");
}

TEST(HtmlDocument, ReadsTitleAndBase) {
  const HtmlDocument doc = HtmlDocument::Parse(
      "<head><title> Sign\n in </title><base href='https://h.test/app/'></head><body>x</body>");
  // Line breaks and outer spaces in the title are reduced just as in body text.
  EXPECT_EQ(doc.title(), "Sign in");
  EXPECT_EQ(doc.baseHref(), "https://h.test/app/");
}

TEST(HtmlDocument, GarbageNeverFails) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) {
    // 7919 is odd, so the values run through all 256 bytes before repeating: 0, 239, 222 and so
    // on. The 4096 steps make sixteen full rounds, which include "<", quotes and zero bytes.
    garbage += static_cast<char>((i * 7919) % 256);
  }
  garbage += "<form><input name='z'";
  const HtmlDocument doc = HtmlDocument::Parse(garbage);
  // The unfinished form at the end may be swallowed by the bytes before it, so both no form and
  // one form are accepted.
  EXPECT_LE(doc.forms().size(), 1u);
  EXPECT_TRUE(HtmlDocument::Parse(std::string(3, '\0')).forms().empty());
}

}  // namespace
}  // namespace bloomlet::engine
