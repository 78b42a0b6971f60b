/*
 * Turns raw input into commands: Feed cuts arriving bytes into lines, Next hands them out in
 * order, and ParseCommandLine breaks one line into a name and arguments.
 */
#include "apps/bloomlet-cli/command_line.h"

namespace bloomlet::cli {

std::optional<CommandLine> ParseCommandLine(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Any other backslash stays as typed, so "C:\dir" keeps its own.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      // A quote starts a word even if nothing is inside, so "" gives an empty argument, and a"b
      // c"d gives the single word ab cd.
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) {
        words.push_back(std::move(word));
        word.clear();
        inWord = false;
      }
    } else if (c == '#' && !inWord && words.empty()) {
      // No error is set here, which is how a caller tells this from an unterminated quote.
      return std::nullopt;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    *error = "unterminated quote";
    return std::nullopt;
  }
  if (inWord) {
    words.push_back(std::move(word));
  }
  if (words.empty()) {
    return std::nullopt;
  }
  CommandLine command;
  command.name = std::move(words.front());
  command.args.assign(std::make_move_iterator(words.begin() + 1),
                      std::make_move_iterator(words.end()));
  return command;
}

void LineSplitter::Feed(const char* data, std::size_t size) {
  pending_.append(data, size);
  std::size_t start = 0;
  for (std::size_t end = pending_.find('\n'); end != std::string::npos;
       end = pending_.find('\n', start)) {
    std::string line = pending_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  // The tail without a newline waits for more data: after "ab\r\ncd" the line is ab and cd stays.
  // A "\r" that arrives before its "\n" is still removed.
  pending_.erase(0, start);
}

std::optional<std::string> LineSplitter::Next() {
  if (next_ >= lines_.size()) {
    // Cleared once all lines are handed out, so that used slots do not pile up.
    lines_.clear();
    next_ = 0;
    return std::nullopt;
  }
  return std::move(lines_[next_++]);
}

void LineSplitter::Finish() {
  if (!pending_.empty()) {
    lines_.push_back(std::move(pending_));
    pending_.clear();
  }
}

}  // namespace bloomlet::cli
