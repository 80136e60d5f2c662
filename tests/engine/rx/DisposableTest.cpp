// The holders of subscriptions and the tie between a subscription and a scene node.
#include <gtest/gtest.h>

#include "engine/rx/Rx.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {
namespace {

// Checks how subscriptions end: with the scene node they are tied to, through a holder, or
// together in a bag. Each test hangs a counter on a scheduler timer, ends the subscription, then
// advances the clock well past the due time, so a timer that survived would show as an extra
// count. PendingCount and the holders' own counts show that ended entries are removed as well as
// silenced.
TEST(AddToTest, DestroyingTheNodeEndsTheSubscription) {
  Scene scene;
  Scheduler scheduler;
  Node& view = scene.CreateNode("view");
  Node& nose = scene.CreateNode("nose", &view);
  int ticks = 0;
  SingleAssignmentDisposable holder;
  // AddTo returns the subscription it ties to the node, so the holder and the node can both end it
  // and whichever comes second must do nothing.
  holder.Set(AddTo(Interval(scheduler, 0.1).Subscribe([&](const int64_t&) { ++ticks; }), nose));
  // Periods end at 0.1 and 0.2, so two ticks are due by 0.25.
  scheduler.Advance(0.25);
  ASSERT_EQ(ticks, 2);
  scene.Destroy(view.Handle());  // the nose dies with its parent
  scheduler.Advance(1.0);
  EXPECT_EQ(ticks, 2) << "ticks after the node was destroyed";
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  holder.Dispose();  // the holder's handle is the same, already ended subscription
}

TEST(AddToTest, EarlyDisposeThroughTheHolderAndReuseOfTheNode) {
  Scene scene;
  Scheduler scheduler;
  Node& nose = scene.CreateNode("nose");
  int ticks = 0;
  for (int round = 0; round < 3; ++round) {
    SingleAssignmentDisposable holder;
    holder.Set(AddTo(Interval(scheduler, 0.1).Subscribe([&](const int64_t&) { ++ticks; }), nose));
    // Advance takes an absolute time, so each round moves on from Now by one period and gets
    // exactly one tick. Any subscription still alive would tick again in a later round or in the
    // long Advance at the end.
    scheduler.Advance(scheduler.Now() + 0.1);
    holder.Dispose();
  }
  scheduler.Advance(10.0);
  EXPECT_EQ(ticks, 3);
  const auto* tie = nose.GetComponent<DisposeOnDestroy>();
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->Count(), 0u) << "ended subscriptions must not pile up on the node";
}

TEST(SingleAssignmentDisposableTest, SetsOnceAndNothingOutlivesADisposedHolder) {
  Scheduler scheduler;
  int first = 0;
  int second = 0;
  int late = 0;
  SingleAssignmentDisposable holder;
  EXPECT_TRUE(holder.Set(scheduler.Schedule(0.1, [&] { ++first; })));
  EXPECT_FALSE(holder.Set(scheduler.Schedule(0.1, [&] { ++second; })))
      << "a second Set must be refused";
  // Both timers are due at 0.1, so this one Advance shows that the accepted one ran and the
  // refused one did not.
  scheduler.Advance(0.2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "the refused subscription must have been disposed";

  holder.Dispose();
  holder.Dispose();
  SingleAssignmentDisposable stopped;
  stopped.Dispose();
  // A holder disposed before it was given anything must end whatever it is handed later, or that
  // timer would run with no owner to stop it.
  EXPECT_FALSE(stopped.Set(scheduler.Schedule(0.1, [&] { ++late; })));
  scheduler.Advance(1.0);
  EXPECT_EQ(late, 0);
}

TEST(CompositeDisposableTest, DisposesEverythingIncludingLaterAdditions) {
  Scheduler scheduler;
  int fired = 0;
  CompositeDisposable bag;
  bag.Add(scheduler.Schedule(0.1, [&] { ++fired; }));
  bag.Add(scheduler.SchedulePeriodic(0.1, [&] { ++fired; }));
  EXPECT_EQ(bag.Count(), 2u);
  bag.Dispose();
  // A bag that has been disposed ends new additions at once and does not store them, which is why
  // Count stays at 0.
  bag.Add(scheduler.Schedule(0.1, [&] { ++fired; }));
  scheduler.Advance(1.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(bag.Count(), 0u);
}

TEST(DisposableTest, EmptyAndRepeatedDisposeAreHarmless) {
  int runs = 0;
  Disposable empty;
  // A default Disposable has no action to run and counts as already disposed.
  empty.Dispose();
  EXPECT_TRUE(empty.IsDisposed());
  Disposable once = Disposable::Create([&] { ++runs; });
  once.Dispose();
  once.Dispose();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quenby::engine
