// A warm frame of the whole game allocates nothing: 600 frames of the densest shipped
// level, simulated and drawn, with a finger that never stops moving, count no call of
// operator new, and (where the outside counter is linked in front of the C library) no
// call of malloc, calloc, realloc or an aligned allocation, SDL's and the system
// libraries' included; with the level's bullets in flight thickened sixteenfold too.
// Growing lists, copied vectors and copied hooks all show up here; so would a new
// per-frame allocation in any subsystem, which the seeded cases prove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/BusyRound.h"
#include "engine/Engine.h"
#include "engine/core/CountingAllocator.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"

#ifdef QUENBY_MALLOC_COUNTER
#include <SDL.h>

#include "MallocCounter.h"
#endif

namespace quenby::testing {
namespace {

// Round time before counting: the crowd builds up over the first seconds (the pool and
// the draw lists grow to it), and the title's typewriter has finished.
constexpr double kWarmSeconds = 10.0;
constexpr int kCountedFrames = 600;
// The densest level is the one with the most bullets at once over a whole round: a crowd
// can keep building long after its first seconds.
constexpr double kRoundSeconds = 60.0;

// Stand-ins for a subsystem that allocates once a frame.
class AllocatingBehaviour : public engine::Behaviour {
 public:
  AllocatingBehaviour() { kept_.reserve(4 * kCountedFrames); }
  void Update(float) override { kept_.push_back(std::make_unique<int>(1)); }

 private:
  std::vector<std::unique_ptr<int>> kept_;
};

class AllocatingDrawable : public engine::Component, public engine::IWorldDrawable {
 public:
  AllocatingDrawable() { kept_.reserve(4 * kCountedFrames); }
  int SortingOrder() const override { return 0; }
  void Draw(const engine::Camera&, engine::DrawList&) const override {
    kept_.push_back(std::make_unique<int>(1));
  }

 private:
  mutable std::vector<std::unique_ptr<int>> kept_;
};

enum class Seed { None, SimulationAllocates, DrawingAllocates };

struct Case {
  const char* name;
  Seed seed;
  bool expectNone;  // else at least one allocation a counted frame
  int bulletFactor = 1;
};

// Calls of the C allocation family so far. A sanitizer build has its own allocator in
// front and goes without the counter: it checks operator new alone.
#ifdef QUENBY_MALLOC_COUNTER
constexpr bool kMallocsCounted = true;
uint64_t Mallocs() { return quenby_malloc_calls(); }
#else
constexpr bool kMallocsCounted = false;
uint64_t Mallocs() { return 0; }
#endif

class FrameAllocation : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    round_ = BusyRound::Create(QUENBY_DATA_DIR, error);
    ASSERT_NE(round_, nullptr) << error;
    level_ = round_->DensestLevel(kRoundSeconds, &peak_);
  }
  static void TearDownTestSuite() { round_.reset(); }

  static std::unique_ptr<BusyRound> round_;
  static size_t level_;
  static size_t peak_;
};

std::unique_ptr<BusyRound> FrameAllocation::round_;
size_t FrameAllocation::level_ = 0;
size_t FrameAllocation::peak_ = 0;

TEST_P(FrameAllocation, CountsWhatWarmFramesAllocate) {
  ASSERT_NE(round_, nullptr);
  const Case& c = GetParam();
  ASSERT_GT(peak_, 100u) << "level " << level_ << " is no dense round";
  std::string error;
  ASSERT_TRUE(round_->SetBulletFactor(level_, c.bulletFactor, error)) << error;
  std::unique_ptr<App> app = round_->Start(level_, kWarmSeconds + kCountedFrames / 60.0 + 1.0);
  ASSERT_TRUE(round_->SetBulletFactor(level_, 1, error)) << error;
  ASSERT_NE(app, nullptr);

  const int warmFrames = static_cast<int>((BusyRound::kTouchSeconds + kWarmSeconds) * 60.0);
  for (int i = 0; i < warmFrames; ++i) {
    ASSERT_TRUE(app->Frame());
    app->DrawFrame();
  }
  engine::Engine& engine = app->GetEngine();
  ASSERT_GT(engine.bullets.LiveCount(), 50u * static_cast<size_t>(c.bulletFactor))
      << "the round is under way";
  if (c.seed != Seed::None) {
    engine::Node& node = engine.scene.CreateNode("Seeded");
    if (c.seed == Seed::SimulationAllocates) node.AddComponent<AllocatingBehaviour>();
    if (c.seed == Seed::DrawingAllocates) node.AddComponent<AllocatingDrawable>();
    // One frame for the scene to take the new node in.
    ASSERT_TRUE(app->Frame());
    app->DrawFrame();
  }

  uint64_t allocations = 0, mallocs = 0;
  int framesWithAllocations = 0, framesWithMallocs = 0;
  int firstFrame = -1, firstMallocFrame = -1;
  for (int i = 0; i < kCountedFrames; ++i) {
    const uint64_t before = engine::HeapAllocations();
    const uint64_t mallocsBefore = Mallocs();
    ASSERT_TRUE(app->Frame());
    app->DrawFrame();
    const uint64_t n = engine::HeapAllocations() - before;
    const uint64_t m = Mallocs() - mallocsBefore;
    allocations += n;
    mallocs += m;
    if (n > 0 && firstFrame < 0) firstFrame = i;
    if (m > 0 && firstMallocFrame < 0) firstMallocFrame = i;
    framesWithAllocations += n > 0 ? 1 : 0;
    framesWithMallocs += m > 0 ? 1 : 0;
  }
  if (c.expectNone) {
    EXPECT_EQ(allocations, 0u) << framesWithAllocations << " of " << kCountedFrames
                               << " frames of level " << level_ << " allocated, the first "
                               << firstFrame << " frames in";
    if (kMallocsCounted) {
      EXPECT_EQ(mallocs, 0u) << "malloc-family calls in " << framesWithMallocs << " of "
                             << kCountedFrames << " frames of level " << level_ << ", the first "
                             << firstMallocFrame << " frames in, " << engine.bullets.LiveCount()
                             << " bullets in flight";
    }
  } else {
    EXPECT_GE(allocations, static_cast<uint64_t>(kCountedFrames))
        << "a seeded allocation a frame went uncounted";
    EXPECT_EQ(framesWithAllocations, kCountedFrames);
  }
}

// A pool warmed for one pattern's bullets (not the level's) grew mid-round when the crowd
// passed that count. Undrawn,
// so a whole round stays quick; drawing's lists are sized from the pool's capacity.
TEST_F(FrameAllocation, AWholeRoundOfTheDensestLevelAllocatesNothingAfterItsFirstSecond) {
  ASSERT_NE(round_, nullptr);
  std::unique_ptr<App> app = round_->Start(level_, kRoundSeconds + 1.0);
  ASSERT_NE(app, nullptr);
  const int firstSecond = static_cast<int>((BusyRound::kTouchSeconds + 1.0) * 60.0);
  const int frames = static_cast<int>((BusyRound::kTouchSeconds + kRoundSeconds) * 60.0);
  engine::Engine& engine = app->GetEngine();
  uint64_t allocations = 0;
  size_t most = 0;
  int firstFrame = -1;
  for (int i = 0; i < frames; ++i) {
    const uint64_t before = engine::HeapAllocations();
    ASSERT_TRUE(app->Frame());
    const uint64_t n = engine::HeapAllocations() - before;
    if (i < firstSecond) continue;
    allocations += n;
    if (n > 0 && firstFrame < 0) firstFrame = i;
    most = std::max(most, engine.bullets.LiveCount());
  }
  EXPECT_EQ(allocations, 0u) << "level " << level_ << ": the first at frame " << firstFrame << ", "
                             << most << " bullets at most";
  EXPECT_GT(most, peak_ / 2) << "the round is under way";
}

#ifdef QUENBY_MALLOC_COUNTER
// The outside counter sees a call of each of the family however it is made: from this
// program, or from inside SDL, which calls the C library through a pointer of its own.
TEST(MallocCounter, CountsEveryCallOfTheFamilyFromAnyLibrary) {
  struct Call {
    const char* what;
    void (*call)();
  };
  const Call calls[] = {
      {"SDL_malloc", [] { SDL_free(SDL_malloc(24)); }},
      {"SDL_calloc", [] { SDL_free(SDL_calloc(3, 8)); }},
      {"SDL_realloc", [] { SDL_free(SDL_realloc(nullptr, 40)); }},
      {"malloc", [] { std::free(std::malloc(16)); }},
      {"aligned_alloc", [] { std::free(std::aligned_alloc(64, 128)); }},
      {"posix_memalign",
       [] {
         void* p = nullptr;
         if (posix_memalign(&p, 32, 96) == 0) std::free(p);
       }},
  };
  for (const Call& c : calls) {
    const uint64_t before = quenby_malloc_calls();
    c.call();
    EXPECT_EQ(quenby_malloc_calls() - before, 1u) << c.what;
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(
    DenseRound, FrameAllocation,
    ::testing::Values(Case{"AsShipped", Seed::None, true},
                      Case{"SixteenTimesTheBullets", Seed::None, true, 16},
                      Case{"SeededInSimulation", Seed::SimulationAllocates, false},
                      Case{"SeededInDrawing", Seed::DrawingAllocates, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenby::testing
