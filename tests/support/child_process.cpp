#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace bloomlet::testing {
namespace {

void CloseIfOpen(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return;
  }
  int out[2];
  int in[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    return;
  }
  if (::pipe2(in, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
      ::_exit(127);
    }
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(in[0], STDIN_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(in[0]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(in[1]);
    return;
  }
  pid_ = pid;
  output_ = out[0];
  input_ = in[1];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    Stop(SIGTERM);
  }
  CloseIfOpen(output_);
  CloseIfOpen(input_);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    if (output_ < 0) {
      return std::nullopt;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd polled{output_, POLLIN, 0};
    if (::poll(&polled, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      CloseIfOpen(output_);
      continue;
    }
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool ChildProcess::WaitForLine(const std::string& line, std::chrono::milliseconds timeout,
                               std::vector<std::string>* seen) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const auto next = ReadLine(left);
    if (!next) {
      return false;
    }
    if (seen != nullptr) {
      seen->push_back(*next);
    }
    if (*next == line) {
      return true;
    }
  }
}

bool ChildProcess::WriteLine(const std::string& line) {
  if (input_ < 0) {
    return false;
  }
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t wrote = ::write(input_, text.data() + written, text.size() - written);
    if (wrote <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(wrote);
  }
  return true;
}

void ChildProcess::CloseInput() { CloseIfOpen(input_); }

int ChildProcess::Stop(int signal, std::chrono::milliseconds grace) {
  if (pid_ <= 0) {
    return -1;
  }
  if (status_) {
    return *status_;
  }
  ::kill(pid_, signal);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    ::usleep(10'000);
  }
  status_ = status;
  return status;
}

}  // namespace bloomlet::testing
