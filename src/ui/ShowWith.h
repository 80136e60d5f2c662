// Keeps decorative widgets shown exactly while another node is active, so the title's
// logo and tagline come and go with the title's finger hint without any game code.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace quenby {

class ShowWith : public engine::Behaviour {
 public:
  // `follower` mirrors the active flag of the first node named `leader` (found lazily,
  // so the leader may be built later).
  void Add(engine::NodeHandle follower, std::string leader);

  void Update(float deltaSeconds) override;

 private:
  struct Pair {
    engine::NodeHandle follower;
    std::string leaderName;
    engine::NodeHandle leader;
  };
  std::vector<Pair> pairs_;
};

}  // namespace quenby
