#pragma once

#include <string>
#include <vector>

namespace bloomlet::engine {

// The record of what a scene played, oldest first.
class Audio {
 public:
  struct Play {
    std::string clip;
    std::string source;  // the source node's path
    double time = 0;     // scene time
    bool oneShot = false;
  };

  void Record(Play play) { played_.push_back(std::move(play)); }
  const std::vector<Play>& played() const { return played_; }
  std::size_t CountOf(const std::string& clip) const;
  void Clear() { played_.clear(); }

 private:
  std::vector<Play> played_;
};

}  // namespace bloomlet::engine
