/*
 * Checks how the command-line client reads its input, in three steps that share no state here.
 * Program arguments become options, raw bytes are cut into lines by a splitter that holds
 * unfinished text between calls, and a single line becomes a command name with its arguments.
 * Refused input comes back as an empty optional together with an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/bloomlet-cli/cli_options.h"
#include "apps/bloomlet-cli/command_line.h"

namespace bloomlet::cli {
namespace {

struct LineCase {
  std::string line;
  std::vector<std::string> words;  // empty: no command
};

TEST(CommandLine, SplitsWordsAndKeepsQuotedBlanks) {
  const std::vector<LineCase> cases = {
      {"snapshot", {"snapshot"}},
      {"  press   BtnLogin  ", {"press", "BtnLogin"}},
      {"type Username \"a b\"", {"type", "Username", "a b"}},
      {"type Password \"say \\\"hi\\\" \\\\ ok\"", {"type", "Password", "say \"hi\" \\ ok"}},
      {"type Username \"\"", {"type", "Username", ""}},
      {"wait-for garden_screen call=EnableOneTouch(true) 5",
       {"wait-for", "garden_screen", "call=EnableOneTouch(true)", "5"}},
      {"press a#b", {"press", "a#b"}},
      {"\tquit\r", {"quit"}},
      {"", {}},
      {"   ", {}},
      {"# a comment", {}},
      {"   #indented comment", {}},
  };
  for (const LineCase& c : cases) {
    std::string error;
    const std::optional<CommandLine> parsed = ParseCommandLine(c.line, &error);
    // The error stays empty for blank and comment lines too: an empty result without an error
    // means there is nothing to run, an empty result with one means the line could not be read.
    EXPECT_TRUE(error.empty()) << c.line;
    if (c.words.empty()) {
      EXPECT_FALSE(parsed) << c.line;
      continue;
    }
    ASSERT_TRUE(parsed) << c.line;
    std::vector<std::string> words{parsed->name};
    words.insert(words.end(), parsed->args.begin(), parsed->args.end());
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(CommandLine, AnUnterminatedQuoteIsAnError) {
  std::string error;
  EXPECT_FALSE(ParseCommandLine("type Username \"open", &error));
  EXPECT_EQ(error, "unterminated quote");
}

TEST(LineSplitter, CutsLinesAcrossChunksAndKeepsTheLastAtTheEnd) {
  LineSplitter lines;
  const std::string text = "press A\r\npress B\nwai";
  lines.Feed(text.data(), text.size());
  EXPECT_EQ(lines.Next(), "press A");
  EXPECT_EQ(lines.Next(), "press B");
  EXPECT_EQ(lines.Next(), std::nullopt);
  // Completes the "wai" left over from the first chunk. The 8 bytes end in "quit" without a
  // newline, so that word is held back until Finish() releases it.
  lines.Feed("t 1\nquit", 8);
  EXPECT_EQ(lines.Next(), "wait 1");
  EXPECT_EQ(lines.Next(), std::nullopt);
  lines.Finish();
  EXPECT_EQ(lines.Next(), "quit");
  EXPECT_EQ(lines.Next(), std::nullopt);
}

TEST(CliOptions, ReadsEveryOptionAndRefusesUnknownOnes) {
  const char* argv[] = {"bloomlet-cli", "--client-config", "c.json", "--data-dir", "d", "--fps",
                        "30",           "--clock-speed",   "2.5",    "script.txt"};
  std::string error;
  const auto options = ParseCliOptions(10, argv, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->configPath, "c.json");
  EXPECT_EQ(options->dataDir, "d");
  EXPECT_EQ(options->framesPerSecond, 30);
  EXPECT_EQ(options->clockSpeed, 2.5);
  EXPECT_EQ(options->script, "script.txt");

  // Numbers must be read whole and lie in range: 6x is refused although it starts with a digit,
  // and a clock speed fails at 0 as well as at 1000.
  const std::vector<std::vector<const char*>> bad = {
      {"bloomlet-cli", "--bogus"},
      {"bloomlet-cli", "--config"},
      {"bloomlet-cli", "--fps", "0"},
      {"bloomlet-cli", "--fps", "6x"},
      {"bloomlet-cli", "one", "two"},
      {"bloomlet-cli", "--no-tap"},
      {"bloomlet-cli", "--clock-speed", "0"},
      {"bloomlet-cli", "--clock-speed", "fast"},
      {"bloomlet-cli", "--clock-speed", "1000"},
  };
  for (const auto& args : bad) {
    // Cleared so that the message of the previous case cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseCliOptions(static_cast<int>(args.size()), args.data(), &error)) << args[1];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace bloomlet::cli
