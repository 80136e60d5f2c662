// Keeps decorative widgets shown exactly while another node is active, so the title's
// logo and tagline come and go with the title's finger hint without any game code; or
// while another label is active and has no text, so the title can say what an empty
// level number means (every level cleared) without the level manager knowing the layout.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace quenby {

class ShowWith : public engine::Behaviour {
 public:
  // The pause screen's widgets follow their leaders too.
  ShowWith() { runsWhileHeld = true; }

  // `follower` mirrors the active flag of the first node named `leader` (found lazily,
  // so the leader may be built later).
  void Add(engine::NodeHandle follower, std::string leader);
  // `follower` is active exactly while the first node named `leader` is active and its
  // Label's text is empty (never when that node has no Label).
  void AddWhileEmpty(engine::NodeHandle follower, std::string leader);

  void Update(float deltaSeconds) override;

 private:
  struct Pair {
    engine::NodeHandle follower;
    std::string leaderName;
    engine::NodeHandle leader;
    bool whileEmpty = false;
  };
  std::vector<Pair> pairs_;
};

}  // namespace quenby
