#include "autoplay/LevelPlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "app/Script.h"
#include "autoplay/Autopilot.h"
#include "autoplay/ForkTree.h"
#include "autoplay/PositionQuality.h"
#include "autoplay/Round.h"
#include "engine/data/DataHash.h"
#include "flow/GameData.h"

namespace quenby::autoplay {

namespace {

// Counted at 60 frames a second. At 10 frames a step, a new point comes every 12 steps.
constexpr int kCheckpointFrames = 120;  // a saved point every two seconds of play
constexpr int kRetreatFrames = 60;      // go back at least this far before a wipe-out
// Kept points lie at least 120 frames apart, so with six of them the oldest is 600 frames or more
// behind the newest.
constexpr size_t kCheckpointsKept = 6;

// One setting of the beam search. A step forks up to beam size times forks copies: 3 x 3 = 9 when
// calm with a full beam, 16 x 12 = 192 at the widest. The targets offered per copy are 1 + rings x
// directions, at most 1 + 4 x 8 = 33 here, which must stay within Order::kMaxMoves (48) or the
// outer ring is cut short.
struct Search {
  int width;                   // copies kept after a step
  std::vector<float> reaches;  // rings of finger moves around the nose's target
  int directions;
  int forks;   // of a copy's moves, this many best forecast are played out
  int frames;  // one move of the finger, then a look
};
// Calm while the pollen leaves the nose room; narrow as it closes in; wide after a wipe-out.
const Search kCalm{3, {0.8f}, 8, 3, 10};
// Two rings give 17 targets per copy instead of 9, and a full beam forks 6 x 5 = 30 copies a step.
const Search kNarrow{6, {0.55f, 1.4f}, 8, 5, 10};
// The search is deterministic, so a retry from the same saved point must look differently
// to find anything new: each retry is wider and moves in steps of another length.
const Search kWide[] = {{10, {0.35f, 0.8f, 1.5f}, 8, 8, 10},
                        {13, {0.35f, 0.8f, 1.5f}, 8, 10, 8},
                        {16, {0.3f, 0.7f, 1.2f, 1.9f}, 8, 12, 12}};

// Steps a wide search lasts after a retreat: 240 frames of play at 10 frames a step, 192 at 8, 288
// at 12.
constexpr int kWideSteps = 24;
// Must equal the size of kWide, because a checkpoint's retry count is used directly as the index
// into it.
constexpr int kRetriesPerCheckpoint = static_cast<int>(std::size(kWide));

// The coordinator's record of one copy: the id the tree knows it by, its last report, and the
// running score its children inherit.
struct Member {
  uint32_t id = 0;
  Report report;
  double score = 0.0;
};

// Expects a beam that is not empty, with the best copy in front, as Select leaves it. All three
// limits must hold, so one sign of danger is enough to widen the search.
bool Calm(const std::vector<Member>& beam) {
  const Report& best = beam.front().report;
  return best.minGap > 1.5f && best.share == 0.0f && best.risk < 0.05f;
}

// A copy kept alive to restart from. The retry count says how many wide searches have begun here
// and which kWide entry comes next.
struct Checkpoint {
  Member member;
  int retries = 0;
};

// A copy's standing: the quality of where its move left it, with some memory of the path.
double Score(const Report& r, double parentScore, const NoseField& field) {
  return 0.6 * PositionQuality(r.minGap, r.share, r.risk, {r.noseX, r.noseY}, field) +
         0.4 * parentScore;
}

// The best copies, one per patch of the field first, so the beam does not gather in one
// place and fall to one wave.
std::vector<Member> Select(std::vector<Member> alive, int width) {
  // The stable sort keeps equal scores in report order, which keeps the search repeatable.
  std::stable_sort(alive.begin(), alive.end(),
                   [](const Member& a, const Member& b) { return a.score > b.score; });
  // The first pass takes the best copy of each 0.6 by 0.6 cell, and the second fills the places
  // left with the best of the rest. The top scorer is taken first, so it ends up in front, but the
  // others need not be in score order.
  std::vector<Member> chosen;
  std::set<std::pair<int, int>> cells;
  std::vector<bool> taken(alive.size(), false);
  for (size_t i = 0; i < alive.size() && static_cast<int>(chosen.size()) < width; ++i) {
    // Uses floor rather than a plain cast, which would merge the cells on either side of zero:
    // -0.1 and 0.1 belong to cells -1 and 0.
    const auto cell = std::make_pair(static_cast<int>(std::floor(alive[i].report.noseX / 0.6f)),
                                     static_cast<int>(std::floor(alive[i].report.noseY / 0.6f)));
    if (!cells.insert(cell).second) continue;
    chosen.push_back(alive[i]);
    taken[i] = true;
  }
  for (size_t i = 0; i < alive.size() && static_cast<int>(chosen.size()) < width; ++i) {
    if (!taken[i]) chosen.push_back(alive[i]);
  }
  return chosen;
}

// Gives the upper edge of the 5 % bin where the running count reaches the fraction q. With 100
// samples, 50 in the first bin, 45 in the second and 5 in the third, q = 0.9 is reached at 95 in
// the second bin, giving 10 %. No samples gives 0.
double Percentile(const PathStats& s, double q) {
  if (s.samples == 0) return 0.0;
  int64_t seen = 0;
  for (int b = 0; b < PathStats::kShareBins; ++b) {
    seen += s.shareBins[b];
    if (static_cast<double>(seen) >= q * static_cast<double>(s.samples)) {
      return 100.0 * (b + 1) / PathStats::kShareBins;
    }
  }
  return 100.0;
}

// The recorder's header (the seed and the data's fingerprint, which --script reads), then
// what the recording is and how to watch it.
std::string LevelRecordingHeader(const LevelPlayOptions& o, int index, const std::string& name) {
  return RecordingHeader(o.seed, engine::DataHash(o.dataDir)) + "# Level " +
         std::to_string(index + 1) + " \"" + name +
         "\", played by quenby-autoplay.\n"
         "# Watch it: quenby --prefs PREFS --script THIS_FILE\n"
         "# where PREFS is the recordings' prefs folder (every level cleared): the script picks\n"
         "# this level with the title's previous button, then plays it as a finger would.\n";
}

}  // namespace

std::vector<engine::Vec2> StandingGrid(const NoseField& field, int columns, int rows) {
  std::vector<engine::Vec2> points;
  const engine::Vec2 size = field.max - field.min;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const float x = columns > 1 ? field.min.x + size.x * i / (columns - 1)
                                  : 0.5f * (field.min.x + field.max.x);
      const float y =
          rows > 1 ? field.max.y - size.y * j / (rows - 1) : 0.5f * (field.min.y + field.max.y);
      points.push_back({x, y});
    }
  }
  return points;
}

LevelPlayResult PlayLevel(const LevelPlayOptions& options, int index) {
  const auto started = std::chrono::steady_clock::now();
  LevelPlayResult result;
  result.index = index;
  std::string error;
  std::unique_ptr<Round> round =
      Round::Create({options.dataDir, options.seed, options.dragAnywhere}, error);
  if (round == nullptr) {
    result.error = error;
    return result;
  }
  const auto& levels = round->Data().levels.gameLevels;
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) {
    result.error = "there is no level " + std::to_string(index + 1) + " (the data has " +
                   std::to_string(levels.size()) + ")";
    return result;
  }
  result.name = levels[static_cast<size_t>(index)].levelName;
  result.lengthSeconds = levels[static_cast<size_t>(index)].levelSecoundLength;
  const std::optional<engine::Vec2> entered = round->EnterLevel(index, result.error);
  if (!entered) return result;
  const engine::Vec2 finger = *entered;
  const NoseField field = round->Field();

  Autopilot pilot(*round, finger, Autopilot::Settings{});
  pilot.SetRecordingHeader(LevelRecordingHeader(options, index, result.name));
  ForkTree tree(
      options.jobs, [&pilot](const Order& o, Report& r) { pilot.Work(o, r); },
      [&pilot](const Order& expand) { return pilot.Choose(expand); });
  const uint32_t root = tree.Plant(error);
  if (root == 0) {
    result.error = error;
    return result;
  }

  // Standing still anywhere must not see the level through. (Under the drag control a
  // still finger leaves the nose where the round began, so there is no grid to stand on.)
  const std::vector<engine::Vec2> grid =
      options.dragAnywhere ? std::vector<engine::Vec2>{}
                           : StandingGrid(field, options.gridColumns, options.gridRows);
  result.gridPoints = static_cast<int>(grid.size());
  for (const engine::Vec2 p : grid) {
    Order stand;
    stand.kind = Order::Kind::Stand;
    const engine::Vec2 at = round->FingerFor(p);
    stand.fingerX = static_cast<int32_t>(at.x);
    stand.fingerY = static_cast<int32_t>(at.y);
    tree.Branch(root, stand);
  }
  const std::vector<Report> standing = tree.Collect();
  for (size_t i = 0; i < standing.size(); ++i) {
    if (standing[i].failed) {
      result.error = std::string("a standing copy failed: ") + standing[i].message;
      return result;
    }
    if (standing[i].cleared) {
      result.standingSurvivors.push_back(grid[i]);
      tree.Drop(standing[i].node);
    }
  }

  Member start;
  start.id = root;
  start.report.frame = round->Frame();
  start.report.noseX = round->Nose().x;
  start.report.noseY = round->Nose().y;
  start.report.fingerX = static_cast<int32_t>(finger.x);
  start.report.fingerY = static_cast<int32_t>(finger.y);
  start.report.targetX = round->Steering().target.x;
  start.report.targetY = round->Steering().target.y;
  start.report.minGap = 99.0f;
  std::vector<Member> beam{start};
  std::vector<Checkpoint> checkpoints{{start, 0}};
  int wideUntil = -1;
  int wideLevel = 0;  // which of kWide, while wide
  std::optional<Member> winner;
  int64_t lastProgress = 0;
  auto isCheckpoint = [&](uint32_t id) {
    return std::any_of(checkpoints.begin(), checkpoints.end(),
                       [&](const Checkpoint& c) { return c.member.id == id; });
  };

  for (int step = 0;; ++step) {
    const Search& search = step < wideUntil ? kWide[wideLevel] : Calm(beam) ? kCalm : kNarrow;
    std::vector<size_t> parentOf;  // the beam member each report's copy came from
    for (size_t m = 0; m < beam.size(); ++m) {
      const Report& at = beam[m].report;
      const engine::Vec2 atFinger{static_cast<float>(at.fingerX), static_cast<float>(at.fingerY)};
      // Where this copy's nose heads, and the finger that sends it to another place: under
      // the drag control, the finger moved by the way there.
      PlayerMove::Steering steering;
      steering.control =
          options.dragAnywhere ? PlayerMove::Control::Drag : PlayerMove::Control::Follow;
      steering.pressed = true;
      steering.target = {at.targetX, at.targetY};
      const engine::Vec2 base =
          options.dragAnywhere ? steering.target : round->NoseTargetFor(atFinger);
      Order expand;
      expand.kind = Order::Kind::Expand;
      expand.frames = search.frames;
      std::set<std::pair<int, int>> fingers;
      auto tryTarget = [&](engine::Vec2 target) {
        target = field.Clamp(target);
        engine::Vec2 f = round->FingerToward(target, atFinger, steering);
        f = {std::round(f.x), std::round(f.y)};
        if (expand.moves >= Order::kMaxMoves ||
            !fingers.insert({static_cast<int>(f.x), static_cast<int>(f.y)}).second) {
          return;
        }
        expand.move[expand.moves][0] = static_cast<int16_t>(f.x);
        expand.move[expand.moves][1] = static_cast<int16_t>(f.y);
        ++expand.moves;
      };
      tryTarget(base);
      for (const float reach : search.reaches) {
        for (int d = 0; d < search.directions; ++d) {
          const float a =
              6.2831853f * static_cast<float>(d) / static_cast<float>(search.directions);
          tryTarget({base.x + reach * std::cos(a), base.y + reach * std::sin(a)});
        }
      }
      expand.count = std::min(search.forks, expand.moves);
      tree.Branch(beam[m].id, expand);
      parentOf.insert(parentOf.end(), static_cast<size_t>(expand.count), m);
    }
    const std::vector<Report> reports = tree.Collect();
    result.branches += static_cast<int>(reports.size());
    result.steps = step + 1;
    for (const Member& m : beam) {
      if (!isCheckpoint(m.id)) tree.Drop(m.id);
    }

    std::vector<Member> alive, dead;
    for (size_t i = 0; i < reports.size(); ++i) {
      const Report& r = reports[i];
      if (r.failed) {
        result.error = std::string("a copy of the round failed: ") + r.message;
        return result;
      }
      Member m{r.node, r, Score(r, beam[parentOf[i]].score, field)};
      if (r.cleared) {
        if (!winner || m.score > winner->score) winner = m;
      } else if (r.dead) {
        dead.push_back(m);
      } else {
        alive.push_back(m);
      }
    }
    if (winner) break;

    if (!alive.empty()) {
      beam = Select(alive, search.width);
      std::set<uint32_t> kept;
      for (const Member& m : beam) kept.insert(m.id);
      for (const Member& m : alive) {
        if (!kept.count(m.id)) tree.Drop(m.id);
      }
      for (const Member& m : dead) tree.Drop(m.id);
      if (beam.front().report.frame - checkpoints.back().member.report.frame >= kCheckpointFrames) {
        checkpoints.push_back({beam.front(), 0});
        if (checkpoints.size() > kCheckpointsKept) {
          const uint32_t old = checkpoints.front().member.id;
          checkpoints.erase(checkpoints.begin());
          if (!kept.count(old)) tree.Drop(old);
        }
      }
      if (options.progress && beam.front().report.frame - lastProgress >= 600) {
        lastProgress = beam.front().report.frame;
        std::fprintf(stderr, "  level %d: %.1f s of play, %d copies tried\n", index + 1,
                     beam.front().report.stats.roundFrames / 60.0, result.branches);
      }
      continue;
    }

    // Every copy was hit. Go back to a saved point at least a second before, and look wider.
    const int64_t hitFrame = dead.empty() ? 0 : dead.front().report.frame;
    int back = -1;
    for (int c = static_cast<int>(checkpoints.size()) - 1; c >= 0; --c) {
      const Checkpoint& cp = checkpoints[static_cast<size_t>(c)];
      if (cp.member.report.frame <= hitFrame - kRetreatFrames &&
          cp.retries < kRetriesPerCheckpoint) {
        back = c;
        break;
      }
    }
    if (back >= 0) {
      wideLevel = checkpoints[static_cast<size_t>(back)].retries++;
      for (size_t c = static_cast<size_t>(back) + 1; c < checkpoints.size(); ++c) {
        tree.Drop(checkpoints[c].member.id);
      }
      checkpoints.resize(static_cast<size_t>(back) + 1);
      for (const Member& m : dead) tree.Drop(m.id);
      beam = {checkpoints.back().member};
      wideUntil = step + 1 + kWideSteps;
      ++result.retreats;
      continue;
    }
    // No way round it: the nose is hit, and the player takes the offer to go on.
    const auto last = std::max_element(
        dead.begin(), dead.end(),
        [](const Member& a, const Member& b) { return a.report.frame < b.report.frame; });
    for (const Member& m : dead) {
      if (m.id != last->id) tree.Drop(m.id);
    }
    for (const Checkpoint& c : checkpoints) tree.Drop(c.member.id);
    if (last->report.stats.continues >= options.maxContinues) {
      result.continues = last->report.stats.continues;
      result.survivedSeconds = last->report.stats.roundFrames / 60.0;
      result.error = "gave up after " + std::to_string(options.maxContinues) + " continues";
      break;
    }
    Order resume;
    resume.kind = Order::Kind::Resume;
    const Report resumed = tree.Ask(last->id, resume);
    if (resumed.failed) {
      result.error = std::string("the continue failed: ") + resumed.message;
      return result;
    }
    Member again{last->id, resumed, 0.0};
    beam = {again};
    checkpoints = {{again, 0}};
    wideUntil = -1;
  }

  if (winner) {
    const PathStats& s = winner->report.stats;
    result.cleared = true;
    result.continues = s.continues;
    result.survivedSeconds = s.roundFrames / 60.0;
    result.near = s.samples > 0 ? 100.0 * s.shareSum / static_cast<double>(s.samples) : 0.0;
    result.field =
        s.fieldSamples > 0 ? 100.0 * s.fieldSum / static_cast<double>(s.fieldSamples) : 0.0;
    result.difficulty = result.field;
    result.peak = Percentile(s, 0.9);
    result.closeShare =
        s.roundFrames > 0 ? 100.0 * s.closeFrames / static_cast<double>(s.roundFrames) : 0.0;
    result.sight = s.sight;
    if (!options.recordingPath.empty()) {
      Order write;
      write.kind = Order::Kind::Write;
      std::snprintf(write.path, sizeof write.path, "%s", options.recordingPath.c_str());
      const Report written = tree.Ask(winner->id, write);
      if (written.failed) result.error = written.message;
    }
  }
  result.complaints = round->Complaints();
  result.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace quenby::autoplay
