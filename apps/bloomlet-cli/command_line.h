#pragma once

// One command line: words separated by blanks; a word in double quotes may
// hold blanks, and inside quotes \" and \\ stand for " and \. Blank lines
// and lines starting with '#' hold no command.

#include <optional>
#include <string>
#include <vector>

namespace bloomlet::cli {

struct CommandLine {
  std::string name;
  std::vector<std::string> args;
};

// None for a line without a command; `error` set (and none) for an
// unterminated quote.
std::optional<CommandLine> ParseCommandLine(const std::string& line, std::string* error);

// Splits a stream of bytes into lines as they arrive ("\n" or "\r\n").
class LineSplitter {
 public:
  void Feed(const char* data, std::size_t size);
  // The next complete line, or none.
  std::optional<std::string> Next();
  // Ends the input: a last line without its newline becomes complete.
  void Finish();

 private:
  std::string pending_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace bloomlet::cli
