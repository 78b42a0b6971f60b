#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bloomlet::testing {

// A program started by a test, its standard output read line by line. It is
// killed when the test process dies, however that happens, so a crashed test
// never leaves it behind holding the test runner's pipes.
class ChildProcess {
 public:
  // Starts `arguments[0]` with the rest as its arguments. Standard input is
  // a pipe the test can write to; standard error is the test's own.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The next whole line of output, or none when the program closed its
  // output or `timeout` passed first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Reads lines until one equals `line`; every line read on the way is
  // appended to `seen` when given.
  bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout,
                   std::vector<std::string>* seen = nullptr);
  bool WriteLine(const std::string& line);
  void CloseInput();

  // Sends `signal` and waits for the program to end; its exit status.
  int Stop(int signal, std::chrono::milliseconds grace = std::chrono::seconds(10));

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int input_ = -1;
  std::string buffered_;
  std::optional<int> status_;
};

}  // namespace bloomlet::testing
