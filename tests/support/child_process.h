#pragma once

// A program started with pipes on its standard input and output, read line
// by line with a deadline. The destructor closes its input, gives it a
// second to end, then stops it (SIGTERM, SIGKILL if it lingers), and always
// reaps it.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bloomlet::testing {

class ChildProcess {
 public:
  // `argv[0]` is the program's path. Standard error goes to `stderrFile`
  // (or /dev/null when empty). Throws std::runtime_error when it cannot start.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& stderrFile = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when the program no longer reads its input.
  bool WriteLine(const std::string& line);
  void CloseInput();
  // The next line of its output; none at the end of the output or when the
  // deadline passes first.
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);
  // Everything read so far.
  const std::string& output() const { return all_; }
  int outputFd() const { return out_; }
  // Reads what is available without waiting; false at the end of the output.
  bool Pump();
  std::optional<std::string> TakeLine();

  void Signal(int signal);
  // The exit status (or 128 + signal), waiting at most `timeout`; none when
  // it still runs.
  std::optional<int> Wait(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool ended_ = false;
  std::optional<int> status_;
  std::string pending_;
  std::string all_;
};

}  // namespace bloomlet::testing
