#include "player/FaceArt.h"

#include <filesystem>

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"

namespace quenby {

bool ReadFaceArt(engine::DataReader& reader, FaceArt& out) {
  bool ok = reader.Read("name", out.name);
  ok = reader.ReadInRange("size", out.size, 0.0f, engine::bounds::kWorldSize) && ok;
  ok = reader.ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                          engine::bounds::kSortingOrder) &&
       ok;
  if (auto animator = reader.Object("animator")) {
    auto controller = std::make_shared<engine::AnimatorController>();
    if (engine::ReadAnimatorController(*animator, *controller)) {
      // Without the bool the death could never show the sneeze, nor burst the face.
      if (controller->FindParameter("Sneeze") < 0) {
        animator->FieldProblem("parameters", "needs the bool parameter \"Sneeze\"");
        ok = false;
      }
      // The burst ends the death sequence: exactly one Explode, in a clip that plays once,
      // or the round would hang on a dead nose or burst the face again and again.
      int explodes = 0;
      bool loops = false;
      for (const engine::AnimationClip& clip : controller->clips) {
        for (const engine::AnimationEvent& event : clip.events) {
          if (event.function != "Explode") continue;
          ++explodes;
          loops = loops || clip.loop;
        }
      }
      if (explodes != 1 || loops) {
        animator->FieldProblem("clips",
                               "needs exactly one \"Explode\" event, in a clip that does not "
                               "loop (found " +
                                   std::to_string(explodes) + ")");
        ok = false;
      }
      out.animator = std::move(controller);
    } else {
      ok = false;
    }
  } else {
    ok = false;
  }
  reader.RejectUnknownFields();
  return ok;
}

bool LoadFaceArt(const std::string& dataDir, FaceArt& out, engine::DataProblems& problems) {
  const std::string path = (std::filesystem::path(dataDir) / "player" / "face.json").string();
  return engine::ReadDataFile(path, problems, [&](engine::DataReader& reader) {
    auto face = reader.Object("face");
    const bool ok = face && ReadFaceArt(*face, out);
    reader.RejectUnknownFields();
    return ok;
  });
}

}  // namespace quenby
