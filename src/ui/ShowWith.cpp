/*
 * Each update copies a leader's state onto its follower, pair by pair, looking leaders up by name
 * once and by handle after that.
 */
#include "ui/ShowWith.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"

namespace quenby {

void ShowWith::Add(engine::NodeHandle follower, std::string leader) {
  pairs_.push_back({follower, std::move(leader), {}, false});
}

void ShowWith::AddWhileEmpty(engine::NodeHandle follower, std::string leader) {
  pairs_.push_back({follower, std::move(leader), {}, true});
}

void ShowWith::Update(float deltaSeconds) {
  (void)deltaSeconds;
  engine::Scene& scene = GetNode().GetScene();
  for (Pair& pair : pairs_) {
    engine::Node* follower = scene.Get(pair.follower);
    if (follower == nullptr) continue;
    engine::Node* leader = scene.Get(pair.leader);
    // A leader not built yet, or gone since, is searched for again by name; until one turns up the
    // follower keeps its state.
    if (leader == nullptr) {
      leader = scene.Find(pair.leaderName);
      if (leader == nullptr) continue;
      pair.leader = leader->Handle();
    }
    // This is the leader's own flag, so an inactive parent does not hide the follower.
    bool shown = leader->ActiveSelf();
    if (pair.whileEmpty) {
      const auto* label = leader->GetComponent<engine::Label>();
      shown = shown && label != nullptr && label->text.empty();
    }
    follower->SetActive(shown);
  }
}

}  // namespace quenby
