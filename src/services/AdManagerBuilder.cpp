/*
 * Reads the ad settings through a DataReader and puts an AdManager node into the scene. The
 * readers fill the caller's structure in place and report what is wrong as problems; success means
 * that the problem count did not grow during the call, so a false result can leave the output
 * partly filled. LoadAdsData fills the AdsData that the second CreateAdManager takes, which sets
 * up the offline SDK before it makes the node.
 */
#include "services/AdManagerBuilder.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/data/DataBounds.h"

namespace quenby {

namespace {

bool IsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key) {
    // isxdigit is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void ReadAppKey(engine::DataReader& reader, const char* field, std::string& out) {
  std::string key;
  // A failed read or a malformed key leaves out as it was; only a key that passes IsAppKey is
  // copied.
  if (!reader.Read(field, key)) return;
  if (!IsAppKey(key)) {
    reader.FieldProblem(field,
                        "expected an application key of exactly 8 hexadecimal digits, "
                        "found \"" +
                            key + "\"");
    return;
  }
  out = key;
}

}  // namespace

bool ReadSettings(engine::DataReader& reader, AdManager::Config& out) {
  // Problems found earlier stay out of the verdict: with 2 before and 2 after, this returns true.
  // Both keys are read even if the first is bad, so one run can report both.
  const size_t before = reader.Problems().Count();
  ReadAppKey(reader, "iOSAppKey", out.iOSAppKey);
  ReadAppKey(reader, "AndroidAppKey", out.AndroidAppKey);
  return reader.Problems().Count() == before;
}

bool ReadHouseVideoLook(engine::DataReader& reader, engine::OfflineRewardedVideo::Look& out) {
  const size_t before = reader.Problems().Count();
  // The authored list replaces whatever slides the look already held instead of adding to them.
  out.slides.clear();
  reader.ReadList("slides", [&](engine::DataReader slide) {
    // Each entry starts from Slide's defaults, so nothing carries over from the slide before.
    engine::OfflineRewardedVideo::Slide s;
    slide.Read("texture", s.texture);
    slide.ReadAtLeast("seconds", s.seconds, 0.0f, /*exclusive=*/true, "seconds",
                      engine::bounds::kSeconds);
    slide.ReadAtLeast("zoomFrom", s.zoomFrom, 0.0f, /*exclusive=*/true, "", engine::bounds::kScale);
    slide.ReadAtLeast("zoomTo", s.zoomTo, 0.0f, /*exclusive=*/true, "", engine::bounds::kScale);
    slide.ReadInRange("panFrom", s.panFrom, -engine::bounds::kPixels, engine::bounds::kPixels);
    slide.ReadInRange("panTo", s.panTo, -engine::bounds::kPixels, engine::bounds::kPixels);
    // Object is called only when the field exists, so a slide without a caption keeps the default
    // caption values.
    if (std::optional<engine::DataReader> caption =
            slide.Has("caption") ? slide.Object("caption") : std::nullopt) {
      caption->Read("text", s.caption);
      caption->ReadInRange("position", s.captionPosition, -engine::bounds::kPixels,
                           engine::bounds::kPixels);
      caption->ReadAtLeast("fontSize", s.captionSize, 0.0f, /*exclusive=*/true, "px",
                           engine::bounds::kPixels);
      caption->Read("color", s.captionColor);
      caption->ReadOptional("outlineColor", s.captionOutline);
      caption->RejectUnknownFields();
    }
    slide.RejectUnknownFields();
    // A slide with problems is added too, which keeps the indexes in the crossfade message in step
    // with the list.
    out.slides.push_back(s);
  });
  if (reader.Has("slides") && out.slides.empty()) {
    reader.FieldProblem("slides", "needs at least one slide");
  }
  if (reader.ReadInRange("crossfadeSeconds", out.crossfadeSeconds, 0.0f,
                         engine::bounds::kSeconds)) {
    // Needs the slides read above. With slides of 3 s and 0.5 s, a crossfade of 0.5 passes slide 0
    // and fails at slide 1, because an equal length is refused too; the loop stops there, so it
    // reports one slide at most.
    for (size_t i = 0; i < out.slides.size(); ++i) {
      if (out.crossfadeSeconds < 0.0f || out.crossfadeSeconds >= out.slides[i].seconds) {
        reader.FieldProblem("crossfadeSeconds",
                            "must be at least 0 and shorter than every slide (slide " +
                                std::to_string(i) + " lasts " +
                                std::to_string(out.slides[i].seconds) + " s)");
        break;
      }
    }
  }
  reader.ReadInRange("pictureSizePx", out.pictureSizePx, 0.0f, engine::bounds::kPixels);
  reader.Read("backdrop", out.backdrop);
  reader.Read("closeTexture", out.closeTexture);
  reader.ReadAtLeast("closeSizePx", out.closeSizePx, 0.0f, /*exclusive=*/true, "px",
                     engine::bounds::kPixels);
  reader.ReadInRange("closeMarginPx", out.closeMarginPx, -engine::bounds::kPixels,
                     engine::bounds::kPixels);
  reader.Read("progressFrameTexture", out.progressFrameTexture);
  reader.Read("progressFillTexture", out.progressFillTexture);
  reader.ReadInRange("progressSizePx", out.progressSizePx, 0.0f, engine::bounds::kPixels);
  reader.ReadInRange("progressBottomPx", out.progressBottomPx, -engine::bounds::kPixels,
                     engine::bounds::kPixels);
  reader.ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                     engine::bounds::kSortingOrder);
  reader.ReadOptional("jingle", out.jingle);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

bool LoadAdsData(const std::string& dataDir, AdsData& out, engine::DataProblems& problems) {
  const size_t before = problems.Count();
  engine::ReadDataFile(dataDir + "/ads.json", problems, [&](engine::DataReader& root) {
    if (!root.IsObject()) {
      root.Problem(
          "expected an object with \"iOSAppKey\", \"AndroidAppKey\", \"loadSeconds\" "
          "and \"houseVideo\"");
      return false;
    }
    ReadSettings(root, out.config);
    root.ReadAtLeast("loadSeconds", out.loadSeconds, 0.0f, /*exclusive=*/false, "seconds",
                     engine::bounds::kSeconds);
    if (auto look = root.Object("houseVideo")) ReadHouseVideoLook(*look, out.houseVideo);
    root.RejectUnknownFields();
    return true;
  });
  // What ReadDataFile returns is not used: a failure counts only through problems.
  return problems.Count() == before;
}

AdManager& CreateAdManager(engine::Engine& engine, const AdManager::Config& config) {
  engine::Node& node = engine.scene.CreateNode("AdManager");
  return node.AddComponent<AdManager>(engine, config);
}

AdManager& CreateAdManager(engine::Engine& engine, const AdsData& data) {
  // The offline SDK is ours and takes its look from the game's data; a network's SDK
  // brings its own.
  if (auto* offline = dynamic_cast<engine::OfflineRewardedVideo*>(engine.platform.rewardedVideo)) {
    // A null rewardedVideo or another SDK makes the cast yield null and skips this. The look and
    // loading time are set before the AdManager exists, and so before its Initialize can run.
    offline->SetLook(data.houseVideo);
    offline->LoadSeconds = data.loadSeconds;
  }
  return CreateAdManager(engine, data.config);
}

}  // namespace quenby
