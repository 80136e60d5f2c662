// Paint: a picture in bullets, one row per nextLineDelay, the bottom row first, columns
// betweenAngle apart. The start angle centres the first fired row on the centre direction
// and every row shares it, so the picture keeps its shape. The picture, not the bullet
// count, decides how many bullets fly.
#include "engine/bullets/PaintPicture.h"
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class PaintRunner : public LineSequence {
 public:
  void Prepare(const ShotPattern& p) override {
    if (parsedFrom_ == p.config.paintData && !picture_.rows.empty()) return;
    parsedFrom_ = p.config.paintData;
    picture_ = PaintPicture::Parse(parsedFrom_);
  }

 private:
  int Total(const ShotPattern&) const override { return picture_.BulletCount(); }
  void OnBegin(ShotPattern& p) override {
    const std::string& first = picture_.rows.back();
    const float step = p.config.betweenAngle;
    start_ = LineCentre(p, 0) - step * static_cast<float>(first.size() - 1) * 0.5f;
  }
  int EmitLine(ShotPattern& p, int line, int, double) override {
    const std::string& row = picture_.rows[picture_.rows.size() - 1 - static_cast<size_t>(line)];
    int n = 0;
    for (size_t column = 0; column < row.size(); ++column) {
      if (row[column] != '*') continue;
      ++n;
      // The rest of a row would be dropped by the full pool as well.
      if (!p.Emit(p.MakeBullet(start_ + p.config.betweenAngle * static_cast<float>(column),
                               p.bulletSpeed))) {
        break;
      }
    }
    return n;
  }
  double Delay(ShotPattern& p) override { return p.config.nextLineDelay; }
  bool Complete() const override { return static_cast<size_t>(line_) >= picture_.rows.size(); }

  std::string parsedFrom_;
  PaintPicture picture_;
  float start_ = 0.0f;
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakePaintRunner() { return std::make_unique<PaintRunner>(); }

}  // namespace quenby::engine
