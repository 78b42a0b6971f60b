/*
 * Checks how registered secrets are masked in plain text and in JSON events, and how the event
 * stream and the log forwarder apply that masking. Secrets go into a Redactor first; the stream
 * then masks what is emitted, numbers it from 1 and keeps it for Find, and writes one JSON line
 * per event when it has a file. The forwarder feeds the stream from the global log while it is in
 * scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/log_forwarder.h"
#include "apps/bloomlet-cli/redactor.h"
#include "base/log.h"

namespace bloomlet::cli {
namespace {

TEST(Redactor, ReplacesEverySecretEverywhereInAnEvent) {
  Redactor redactor;
  redactor.Add("b4x4-csfz-8v2w");
  redactor.Add("792613");
  Json event = {{"text", "password b4x4-csfz-8v2w, PIN 792613 and 792613 again"},
                {"nested", {{"list", {"x792613y", "clean"}}}},
                {"792613", 1},
                {"number", 792613}};
  redactor.Scrub(event);
  EXPECT_EQ(event["text"], "password [redacted], PIN [redacted] and [redacted] again");
  EXPECT_EQ(event["nested"]["list"][0], "x[redacted]y");
  EXPECT_EQ(event["nested"]["list"][1], "clean");
  // Object keys are scrubbed like values, so the entry has moved to the masked name.
  EXPECT_TRUE(event.contains("[redacted]"));
  // Numbers are not text; fields that hold secrets as numbers are masked by
  // whoever writes them.
  EXPECT_EQ(event["number"], 792613);
}

TEST(Redactor, TheLongerSecretGoesFirstAndShortOnesAreIgnored) {
  Redactor redactor;
  // The shorter secret is added first. If it were also applied first, abcdefgh would come out as
  // [redacted]efgh and leak its tail.
  redactor.Add("abcd");
  redactor.Add("abcdefgh");
  redactor.Add("abc");
  redactor.Add("");
  EXPECT_EQ(redactor.Apply("abcdefgh abcd abc"), "[redacted] [redacted] abc");
}

TEST(Redactor, ANumberIsMaskedAsDecimalAndAsItsLittleEndianBytes) {
  Redactor redactor;
  // The low byte comes first, so 0xC0FFEE12 is matched as 12EEFFC0 in either letter case. Zero is
  // ignored, or a plain 0 in the output would be masked.
  redactor.AddNumber(0xC0FFEE12);
  redactor.AddNumber(0);
  EXPECT_EQ(redactor.Apply(std::to_string(0xC0FFEE12u)), "[redacted]");
  EXPECT_EQ(redactor.Apply("0012EEFFC0"), "00[redacted]");
  EXPECT_EQ(redactor.Apply("12eeffc0"), "[redacted]");
  EXPECT_EQ(redactor.Apply("0"), "0");
}

TEST(EventStream, NumbersKeepsAndFindsEventsAfterACursor) {
  Redactor redactor;
  redactor.Add("secret-pass");
  std::FILE* out = std::tmpfile();
  EventStream events(out, redactor);
  events.Emit("log", {{"text", "typed secret-pass"}});
  events.Emit("done", {{"command", "press"}, {"ok", true}});
  events.Emit("done", {{"command", "type"}, {"ok", false}});
  // Text that is not UTF-8 (a server's raw bytes) still makes a line.
  events.Emit("log", {{"text", std::string("bad \xff byte")}});
  EXPECT_EQ(events.lastSeq(), 4U);

  const auto isDone = [](const Json& e) { return e.value("event", "") == "done"; };
  // The cursor is exclusive: from 0 the match is event 2, from 2 it is event 3, and from 3 nothing
  // is left, since event 4 is a log line.
  const auto first = events.Find(0, isDone);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["seq"], 2);
  const auto second = events.Find(2, isDone);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["command"], "type");
  EXPECT_FALSE(events.Find(3, isDone));

  // C requires a reposition or flush between writing and reading one stream; rewind does both
  // jobs.
  std::rewind(out);
  char line[512];
  std::vector<Json> written;
  while (std::fgets(line, sizeof line, out) != nullptr) {
    written.push_back(Json::parse(line));
  }
  std::fclose(out);
  ASSERT_EQ(written.size(), 4U);
  EXPECT_EQ(written[0]["event"], "log");
  EXPECT_EQ(written[0]["seq"], 1);
  EXPECT_EQ(written[0]["text"], "typed [redacted]");
  EXPECT_TRUE(written[0]["t"].is_number());
  // Sorted keys would put command first, so this holds only if Json keeps insertion order.
  EXPECT_EQ(written[1].begin().key(), "event");
}

TEST(LogForwarder, WarningsAndErrorsBecomeMaskedEventsAndInfoStaysOut) {
  Redactor redactor;
  redactor.Add("hunter22");
  EventStream events(nullptr, redactor);
  {
    const LogForwarder forward(events, redactor, false);
    Log::Info("[Garden Server] fine");
    Log::Warning("[Pin Manager] key hunter22 refused");
    Log::Error("[Garden Server] broken");
  }
  const auto all = [](const Json&) { return true; };
  const auto first = events.Find(0, all);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["event"], "log");
  EXPECT_EQ((*first)["level"], LogLevelName(LogLevel::Warning));
  EXPECT_EQ((*first)["text"], "[Pin Manager] key [redacted] refused");
  const auto second = events.Find(1, all);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["level"], LogLevelName(LogLevel::Error));
  EXPECT_EQ(events.lastSeq(), 2U);
}

}  // namespace
}  // namespace bloomlet::cli
