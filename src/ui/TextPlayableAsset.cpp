/*
 * Turns a stored typewriter clip into the behaviour that plays it; a character object that does
 * not resolve becomes a null handle, with which the behaviour does nothing.
 */
#include "ui/TextPlayableAsset.h"

#include "ui/TextPlayableBehaviour.h"

namespace quenby {

std::unique_ptr<engine::PlayableBehaviour> TextPlayableAsset::CreatePlayable(
    engine::PlayableGraph& graph, engine::Node& owner) {
  (void)owner;
  auto behaviour = std::make_unique<TextPlayableBehaviour>();
  engine::Node* chara = charaObj.Resolve(graph);
  behaviour->SetCharaObject(&graph.GetScene(),
                            chara != nullptr ? chara->Handle() : engine::NodeHandle{});
  behaviour->SetUi(ui);
  return behaviour;
}

}  // namespace quenby
