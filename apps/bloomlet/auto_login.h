#pragma once

#include <string>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::desktop {

// Logs in with user name and password as a person would: presses the login
// button, waits for the name and password panel to appear (it comes after the
// server directory's reply), types both and confirms. Advanced once a frame.
class AutoLogin {
 public:
  AutoLogin(std::string user, std::string password, double timeoutSeconds);

  // Takes the next step that can be taken now. False once the login has
  // failed (the reason is in error()) or timed out.
  bool Advance(engine::Scene& scene, double now);
  bool done() const { return step_ == Step::Done; }
  const std::string& error() const { return error_; }

 private:
  enum class Step { PressLogin, WaitForPanel, Type, Done, Failed };

  bool Fail(std::string error);

  const std::string user_;
  const std::string password_;
  const double timeoutSeconds_;
  Step step_ = Step::PressLogin;
  double waitingSince_ = -1;
  std::string error_;
};

}  // namespace bloomlet::desktop
