/*
 * Plays a level frame by frame with a delayed, sluggish hand, and repeats it with varied persons
 * to even out luck. Each choice of place waits in a queue before it steers the finger; the
 * finger's rounded position goes to the round, which then steps and is checked for a clear, a hit
 * or another end. Choices come from simulating finger and nose against the pollen last seen. For
 * several runs, each person gets its own round, in a forked process where possible, and the plain
 * records sent back through pipes are merged into one summary.
 */
#include "autoplay/PersonPlayer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>

#include "autoplay/Round.h"
#include "flow/GameData.h"

namespace quenby::autoplay {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kComfort = 1.1f;  // a gap this wide feels safe; wider is no better

}  // namespace

// The wished speed grows with the distance, so the finger brakes as it arrives. With the default
// settings the top speed applies beyond about 86 px (1200 / 14), and one frame can change the
// velocity by at most 150 px/s (9000 / 60), so reaching full speed from rest takes 8 frames. The
// position uses the velocity already changed.
void PersonFinger::StepToward(engine::Vec2 want, const PersonSettings& settings) {
  engine::Vec2 wish = (want - at) * settings.fingerGain;
  const float wishSpeed = engine::Length(wish);
  if (wishSpeed > settings.fingerTopSpeed) wish = wish * (settings.fingerTopSpeed / wishSpeed);
  engine::Vec2 change = wish - velocity;
  const float most = settings.fingerAcceleration * kFrame;
  const float size = engine::Length(change);
  if (size > most) change = change * (most / size);
  velocity = velocity + change;
  at = at + velocity * kFrame;
}

PersonPlayer::PersonPlayer(Round& round, PersonSettings settings)
    : round_(round),
      settings_(settings),
      move_(round.MoveSettings()),
      field_(round.Field()),
      noseRadius_(round.NoseRadius()) {}

// The finger comes by value, so trying out a destination leaves the real hand untouched. The
// result is a gap between rims, not centres: it goes below zero when nose and pollen overlap, and
// stays 99 when no pollen was seen.
float PersonPlayer::Clearance(const std::vector<engine::BulletPool::Flight>& seen, int age,
                              engine::Vec2 nose, PersonFinger finger, PlayerMove::Steering steering,
                              engine::Vec2 destination) const {
  float nearest = 99.0f;
  for (int f = 1; f <= settings_.lookAheadFrames; ++f) {
    finger.StepToward(round_.FingerToward(destination, finger.at, steering), settings_);
    nose = PlayerMove::Step(move_, steering, nose, round_.CanvasToWorld(finger.at), widgets_);
    // The nose moves on every frame, but gaps are measured on even ones only, which halves the
    // costly pass over the pollen: 24 passes for 48 frames.
    if (f % 2 != 0) continue;
    // Positions in `seen` date from the sighting, so the pollen has flown `age` frames longer than
    // the simulated nose.
    const float t = static_cast<float>(age + f) * kFrame;
    for (const auto& b : seen) {
      const engine::Vec2 d = b.position + b.velocity * t - nose;
      nearest = std::min(nearest, engine::Length(d) - b.radius - noseRadius_);
    }
  }
  return nearest;
}

engine::Vec2 PersonPlayer::Choose(const std::vector<engine::BulletPool::Flight>& seen, int age,
                                  engine::Vec2 nose, const PersonFinger& finger,
                                  const PlayerMove::Steering& steering) const {
  // Fetched once per choice, because Clearance reads the boxes for every candidate and frame.
  widgets_ = round_.WidgetBoxes();
  // The standing plan must come first: the score gives index 0 its small bonus. With staying put
  // and five rings of twelve points, 62 places are tried.
  std::vector<engine::Vec2> candidates{previous_, nose};
  for (const float reach : {0.45f, 0.9f, 1.5f, 2.2f, 3.0f}) {
    for (int k = 0; k < 12; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
      candidates.push_back(
          field_.Clamp({nose.x + reach * std::cos(a), nose.y + reach * std::sin(a)}));
    }
  }
  const engine::Vec2 home{0.5f * (field_.min.x + field_.max.x) + settings_.homeX,
                          field_.min.y + 0.25f * (field_.max.y - field_.min.y)};
  // A gap counts up to 1.1, worth 3.3 points. Moving one unit costs 0.12, so it pays only if it
  // widens the gap by more than 0.04, other terms being equal; past 1.1 a wider gap earns nothing.
  double best = -1e9;
  engine::Vec2 chosen = nose;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const engine::Vec2 d = candidates[i];
    const float clear = Clearance(seen, age, nose, finger, steering, d);
    const float edge =
        std::min({d.x - field_.min.x, field_.max.x - d.x, d.y - field_.min.y, field_.max.y - d.y});
    // Safety first, up to a comfortable gap; then as little moving as will do, the edges
    // kept at a distance, and a light pull to the lower middle; a plan it has stands
    // unless another is better.
    const double score = 3.0 * std::min(clear, kComfort) - 0.12 * engine::Length(d - nose) -
                         1.5 * std::max(0.0f, settings_.edgeMargin - edge) -
                         0.03 * engine::Length(d - home) + (i == 0 ? 0.05 : 0.0);
    // On equal scores the earlier candidate stays, so the old plan and the present place come
    // before the rings.
    if (score > best) {
      best = score;
      chosen = d;
    }
  }
  return chosen;
}

// Enters the level, then loops over decide, react, move, step and judge. Failures to enter, resume
// or finish are told in `error`, with the figures gathered so far kept.
PersonResult PersonPlayer::Play(int index) {
  PersonResult result;
  const auto& levels = round_.Data().levels.gameLevels;
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) {
    result.error = "there is no level " + std::to_string(index + 1);
    return result;
  }
  const double length = levels[static_cast<size_t>(index)].levelSecoundLength;
  std::optional<engine::Vec2> entered = round_.EnterLevel(index, result.error);
  if (!entered) return result;
  round_.SetNoseUntouchable(settings_.untouchable);
  PersonFinger finger{*entered, {}};
  engine::Vec2 sent = *entered;
  previous_ = round_.Nose();
  // What it decided, waiting to reach the hand: the choice made at a frame acts
  // reactionFrames later.
  std::deque<engine::Vec2> pending;
  // Until the first choice has aged enough, the hand heads for where the nose started.
  engine::Vec2 acting = previous_;
  std::vector<engine::BulletPool::Flight> seen;
  DangerMeter meter(noseRadius_, field_, DangerMeter::Settings{});
  double fieldSum = 0.0;
  int64_t fieldSamples = 0;
  int64_t played = 0;
  // At most an hour of frames (216000), so a round that never ends cannot hold the run for good.
  for (int64_t frame = 0; frame < 60LL * 60 * 60; ++frame) {
    // The phase is taken modulo the period, so a large one works too: phase 7 with period 6
    // chooses on frames 1, 7, 13 and so on.
    if (frame % settings_.decideEvery == settings_.decidePhase % settings_.decideEvery) {
      seen.clear();
      round_.Bullets().ForEachFlight(
          [&](const engine::BulletPool::Flight& f) { seen.push_back(f); });
      previous_ = Choose(seen, 0, round_.Nose(), finger, round_.Steering());
      pending.push_back(previous_);
    } else {
      // One entry goes in on every frame, even without a new choice, so the queue's length
      // measures the delay in frames.
      pending.push_back(pending.empty() ? acting : pending.back());
    }
    // With a reaction of 12, the entry pushed at frame 0 comes out at frame 12, when the queue
    // first holds 13.
    if (static_cast<int>(pending.size()) > settings_.reactionFrames) {
      acting = pending.front();
      pending.pop_front();
    }
    finger.StepToward(round_.FingerToward(acting, finger.at, round_.Steering()), settings_);
    const engine::Vec2 at{
        std::clamp(std::round(finger.at.x), 0.0f, engine::kReferenceCanvasWidth - 1.0f),
        std::clamp(std::round(finger.at.y), 0.0f, engine::kReferenceCanvasHeight - 1.0f)};
    // The round is told of a move only when the rounded position changes.
    if (!(at == sent)) {
      round_.Move(at);
      sent = at;
    }
    round_.Step();
    if (round_.GameState() == "GameStateCleared") {
      result.cleared = true;
      break;
    }
    if (round_.NoseDead()) {
      // Only the first hit sets the share: 1800 frames played of a 60 s level give 0.5. It is
      // capped at 1, since play can outlast the listed length.
      if (result.continues == 0) result.firstHitShare = std::min(1.0, played / 60.0 / length);
      if (result.continues >= settings_.maxContinues) {
        result.error = "gave up after " + std::to_string(settings_.maxContinues) + " continues";
        break;
      }
      const std::optional<engine::Vec2> resumed = round_.TakeContinue(result.error);
      if (!resumed) break;
      ++result.continues;
      // The hand starts afresh where the continue left the finger, at rest. Choices made before
      // the hit are dropped, or they would steer the new attempt.
      finger = {*resumed, {}};
      sent = *resumed;
      previous_ = acting = round_.Nose();
      pending.clear();
      continue;
    }
    if (round_.GameState() != "GameStateGame") {
      result.error = "the round left play without a clear or a hit";
      break;
    }
    ++played;
    result.sight.Add(round_.SightNow(sent));
    // The field is sampled ten times per second of play, and frames ending in a hit or a clear are
    // not counted.
    if (played % 6 == 0) {
      meter.Look(round_.Bullets());
      fieldSum += meter.FieldShare();
      ++fieldSamples;
    }
  }
  // The script is written for failed runs too, and its quit comes two seconds after the last
  // moment played.
  if (!settings_.recordPath.empty()) {
    std::ofstream out(settings_.recordPath, std::ios::binary | std::ios::trunc);
    out << settings_.recordHeader << round_.ScriptLines() << round_.NowMs() + 2000 << " quit\n";
    if (!out && result.error.empty()) result.error = "cannot write " + settings_.recordPath;
  }
  result.playedSeconds = static_cast<double>(played) / 60.0;
  result.field = fieldSamples > 0 ? 100.0 * fieldSum / static_cast<double>(fieldSamples) : 0.0;
  return result;
}

}  // namespace quenby::autoplay

namespace quenby::autoplay {

namespace {

// What a run sends back from its process (a plain record).
struct RunReport {
  int32_t continues = 0;
  double firstHitShare = 1.0;
  double field = 0.0;
  Sight sight;
  // A fixed array, because the record's bytes cross between processes, where a string's pointer
  // would mean nothing. Longer messages are cut to 255 characters.
  char error[256] = {};
};

RunReport RunOnce(const std::string& dataDir, uint64_t seed, int index, const PersonSettings& s) {
  RunReport out;
  std::string error;
  std::unique_ptr<Round> round = Round::Create({dataDir, seed, s.dragAnywhere}, error);
  if (round == nullptr) {
    std::snprintf(out.error, sizeof out.error, "%s", error.c_str());
    return out;
  }
  PersonPlayer person(*round, s);
  const PersonResult r = person.Play(index);
  out.continues = r.continues;
  out.firstHitShare = r.firstHitShare;
  out.field = r.field;
  out.sight = r.sight;
  if (!r.error.empty()) std::snprintf(out.error, sizeof out.error, "%s", r.error.c_str());
  return out;
}

}  // namespace

double MiddleMean(std::vector<int> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Rounded down, so fewer than four values are all kept. Eight values 0 1 1 2 2 3 4 9 lose two at
  // each end, and 1 2 2 3 give 2.
  const size_t cut = values.size() / 4;
  double sum = 0.0;
  for (size_t i = cut; i < values.size() - cut; ++i) sum += values[i];
  return sum / static_cast<double>(values.size() - 2 * cut);
}

PersonSummary PlayAsPerson(const std::string& dataDir, uint64_t seed, int index, int runs, int jobs,
                           const PersonSettings& settings) {
  PersonSummary summary;
  // The last report is the unhit person's.
  std::vector<RunReport> reports(static_cast<size_t>(std::max(0, runs)) + (runs > 0 ? 1 : 0));
  struct Child {
    pid_t pid;
    int fd;
    size_t run;
  };
  std::vector<Child> running;
  // Reads before waiting, so a child is never waited for while its report is unread. A child that
  // dies early yields end of file, and its run gets an error.
  auto collect = [&](const Child& c) {
    RunReport r;
    const ssize_t got = read(c.fd, &r, sizeof r);
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof r)) {
      std::snprintf(r.error, sizeof r.error, "the run's process ended without a report");
    }
    reports[c.run] = r;
  };
  for (size_t k = 0; k < reports.size(); ++k) {
    PersonSettings s = settings;
    // Cycles of co-prime lengths, so that no two runs are alike.
    s.reactionFrames = settings.reactionFrames + static_cast<int>(k % 5) * 2 - 4;
    // Around the default 48 this gives 36, 44, 52 and 60 frames.
    s.lookAheadFrames = settings.lookAheadFrames + static_cast<int>(k % 4) * 8 - 12;
    s.fingerTopSpeed = settings.fingerTopSpeed * (0.85f + 0.15f * static_cast<float>(k % 3));
    // The liking changes only every third run, while the speed changes on each, so nine runs pair
    // every speed with every side.
    s.homeX = settings.homeX + 1.2f * (static_cast<float>((k / 3) % 3) - 1.0f);
    s.edgeMargin = 0.5f + 0.2f * static_cast<float>(k % 7 == 6 ? 2 : k % 7);
    // Play reduces this to the period.
    s.decidePhase = static_cast<int>(k);
    s.untouchable = k == static_cast<size_t>(runs);
    // Only the first run records; otherwise all would write to the same path.
    if (k > 0) s.recordPath.clear();
    int pipeFds[2];
    if (jobs <= 1 || pipe(pipeFds) != 0) {
      reports[k] = RunOnce(dataDir, seed + k, index, s);
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      const RunReport r = RunOnce(dataDir, seed + k, index, s);
      const ssize_t wrote = write(pipeFds[1], &r, sizeof r);
      // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
      // parent.
      _exit(wrote == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    // The parent must drop its writing end before the next fork, or reading from a dead child
    // would never reach end of file.
    close(pipeFds[1]);
    if (pid < 0) {
      close(pipeFds[0]);
      reports[k] = RunOnce(dataDir, seed + k, index, s);
      continue;
    }
    running.push_back({pid, pipeFds[0], k});
    // Makes room by waiting for the oldest child, even if a later one ends first.
    if (static_cast<int>(running.size()) >= jobs) {
      collect(running.front());
      running.erase(running.begin());
    }
  }
  for (const Child& c : running) collect(c);

  if (reports.empty()) return summary;
  for (const RunReport& r : reports) summary.sight.Add(r.sight);
  summary.field = reports.back().field;
  // The unhit person leaves before the averages, since its run without hits would pull the
  // continues down; its sight is already added.
  reports.pop_back();
  summary.runs = static_cast<int>(reports.size());
  double share = 0.0;
  for (const RunReport& r : reports) {
    if (summary.error.empty() && r.error[0] != '\0') summary.error = r.error;
    summary.each.push_back(r.continues);
    share += r.firstHitShare;
  }
  summary.continues = MiddleMean(summary.each);
  summary.firstHitShare = share / static_cast<double>(reports.size());
  return summary;
}

}  // namespace quenby::autoplay
