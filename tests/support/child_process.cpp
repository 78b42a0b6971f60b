/*
 * Starts a program with fork and execve and talks to it through two pipes. Output is read without
 * blocking into two buffers, one that hands out lines and one that keeps everything, and waiting
 * is done with poll up to a deadline. The exit status is stored the first time it is collected;
 * from then on the process id is no longer signalled or waited for.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bloomlet::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& stderrFile) {
  int input[2];
  int output[2];
  // Close-on-exec keeps these descriptors out of the program; only the copies made by dup2
  // survive. If the child kept the write end of its own input, it would never see that input end.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // Everything the child needs is made before the fork.
  std::vector<char*> args;
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  const std::string errors = stderrFile.empty() ? "/dev/null" : stderrFile;
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The child goes with the test, even when the test dies.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the death signal will never come. A changed
    // parent id reveals that, and the child leaves by itself.
    if (::getppid() != parent) {
      ::_exit(127);
    }
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(output[1], STDOUT_FILENO) < 0 || err < 0 ||
        ::dup2(err, STDERR_FILENO) < 0) {
      ::_exit(127);
    }
    ::execve(args[0], args.data(), environ);
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  // The parent's copies of the child's ends are closed by now, so a read of the output can report
  // its end once the child's side is closed.
  in_ = input[1];
  out_ = output[0];
  // The destructor does not run for a constructor that throws, so the pipes are closed by hand.
  if (pid_ < 0) {
    ::close(in_);
    ::close(out_);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
  ::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  if (in_ >= 0) {
    ::close(in_);
  }
  // A program that reads its input ends with it and cleans up after itself;
  // one that does not is asked to stop, and killed if it lingers.
  if (!Wait(std::chrono::seconds(1))) {
    ::kill(pid_, SIGTERM);
    if (!Wait(std::chrono::seconds(5))) {
      ::kill(pid_, SIGKILL);
      // Even a killed process has to be waited for, or it would remain as a zombie.
      Wait(std::chrono::seconds(10));
    }
  }
  ::close(out_);
}

bool ChildProcess::WriteLine(const std::string& line) {
  if (in_ < 0) {
    return false;
  }
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    // SIGPIPE is ignored since the constructor, so writing to a program that has gone fails here
    // and does not end the test.
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void ChildProcess::CloseInput() {
  if (in_ >= 0) {
    ::close(in_);
    // Marks the input as closed, so the destructor does not close the same number again and
    // WriteLine refuses.
    in_ = -1;
  }
}

bool ChildProcess::Pump() {
  std::array<char, 65536> buffer{};
  while (!ended_) {
    const ssize_t n = ::read(out_, buffer.data(), buffer.size());
    if (n > 0) {
      pending_.append(buffer.data(), static_cast<std::size_t>(n));
      all_.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0) {
      ended_ = true;
    } else {
      // Usually just means that nothing more is available now; the output has not ended.
      break;
    }
  }
  return !ended_;
}

std::optional<std::string> ChildProcess::TakeLine() {
  // An incomplete line stays in pending_: "a\nb" gives "a" and keeps "b" until its newline
  // arrives.
  const std::size_t end = pending_.find('\n');
  if (end == std::string::npos) {
    return std::nullopt;
  }
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  return line;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (std::optional<std::string> line = TakeLine()) {
      return line;
    }
    // The last read may bring several lines along with the end, so the end counts only when no
    // full line is left.
    if (!Pump() && pending_.find('\n') == std::string::npos) {
      return std::nullopt;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd p{out_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 100)));
  }
}

void ChildProcess::Signal(int signal) {
  // After the process is reaped its id may belong to another one, so nothing is sent.
  if (!status_) {
    ::kill(pid_, signal);
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A program killed by SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    // The process is checked before the time, so a timeout of zero still makes one check.
    if (done < 0 || std::chrono::steady_clock::now() >= end) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

}  // namespace bloomlet::testing
