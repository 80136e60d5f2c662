// Subjects (click streams) and the operators First and ThrottleFirst.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/rx/Rx.h"

namespace quenby::engine {
namespace {

TEST(FirstTest, TakesOneValueCompletesAndLetsGoOfTheSource) {
  Subject<Unit> clicks;
  int values = 0;
  int completions = 0;
  Disposable handle = clicks.AsObservable().First().Subscribe([&](const Unit&) { ++values; },
                                                              [&] { ++completions; });
  // Asserted before a value is sent, so the count of 0 at the end shows that First let go, not
  // that it never attached.
  ASSERT_EQ(clicks.ObserverCount(), 1u);
  clicks.OnNext({});
  clicks.OnNext({});
  clicks.OnNext({});
  EXPECT_EQ(values, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(clicks.ObserverCount(), 0u) << "the source must be released after the first";
  EXPECT_TRUE(handle.IsDisposed());
}

TEST(ThrottleFirstTest, LetsOneThroughPerIntervalAndTheBoundaryPasses) {
  struct Case {
    int frame;  // clicks arrive between frames, when the clock reads frame / 60 s
    bool passes;
  };
  // A 0.5 s throttle over 60 fps: 30 frames after a click let through, the next passes.
  const std::vector<Case> cases = {
      {0, true},   {1, false}, {29, false}, {30, true}, {31, false},
      {59, false}, {61, true}, {90, false}, {91, true},
  };
  Scheduler scheduler;
  Subject<Unit> clicks;
  int passed = 0;
  // The returned Disposable is dropped here and clicks are still counted below, so losing the
  // handle does not end a subscription.
  clicks.AsObservable().ThrottleFirst(scheduler, 0.5).Subscribe([&](const Unit&) { ++passed; });
  double seconds = 0.0;
  int frame = 0;
  // The interval runs from the last click let through, and dropped clicks do not restart it: 29 is
  // dropped, yet 30 passes. 61 then starts a new interval, so 90 is 29 frames in and dropped while
  // 91 is 30 in and passes. The clock is summed step by step, so the boundary must hold in spite
  // of rounding.
  for (const Case& c : cases) {
    while (frame < c.frame) {
      seconds += kFrameSeconds;
      scheduler.Advance(seconds);
      ++frame;
    }
    const int before = passed;
    clicks.OnNext({});
    EXPECT_EQ(passed - before, c.passes ? 1 : 0)
        << "click at frame " << c.frame << " (t=" << scheduler.Now() << " s) expected "
        << (c.passes ? "to pass" : "to be dropped");
  }
}

TEST(SubjectTest, SubscribersChangedDuringDeliveryFollowTheRules) {
  Subject<int> subject;
  std::vector<std::string> heard;
  Disposable second;
  Disposable late;
  subject.AsObservable().Subscribe([&](const int& v) {
    heard.push_back("first " + std::to_string(v));
    second.Dispose();  // disposed mid-delivery: hears nothing of this value
    // An empty Disposable counts as disposed, so this subscribes on the first value; on the
    // second, late is live and no other subscription is added.
    if (late.IsDisposed()) {
      late = subject.AsObservable().Subscribe(
          [&](const int& w) { heard.push_back("late " + std::to_string(w)); });
    }
  });
  second = subject.AsObservable().Subscribe(
      [&](const int& v) { heard.push_back("second " + std::to_string(v)); });
  // Value 1 reaches first alone: second is disposed before its turn, and late joined after
  // delivery began. Value 2 reaches first and then late, in subscription order.
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(SubjectTest, CompletionReachesEveryoneAndLaterSubscribersAtOnce) {
  Subject<Unit> subject;
  int completions = 0;
  subject.AsObservable().Subscribe([](const Unit&) {}, [&] { ++completions; });
  subject.OnCompleted();
  subject.OnCompleted();
  Disposable late = subject.AsObservable().Subscribe([](const Unit&) {}, [&] { ++completions; });
  // One call comes from the first subscriber and one from late, which completes inside Subscribe;
  // the repeated OnCompleted adds nothing.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(late.IsDisposed());
}

TEST(SubjectTest, SubscriptionOutlivesTheSubject) {
  // Declared outside the block so that both outlive the subject they came from.
  Disposable handle;
  Observable<Unit> stream;
  {
    Subject<Unit> subject;
    stream = subject.AsObservable();
    handle = stream.Subscribe([](const Unit&) {});
  }
  // Neither may touch the dead subject (the sanitizer build checks).
  handle.Dispose();
  Disposable after = stream.Subscribe([](const Unit&) {});
  after.Dispose();
  EXPECT_TRUE(handle.IsDisposed());
}

TEST(SelectTest, MapsEveryValue) {
  Subject<int> subject;
  std::vector<std::string> out;
  subject.AsObservable()
      .Select([](const int& v) { return std::to_string(v * 10); })
      .Subscribe([&](const std::string& s) { out.push_back(s); });
  subject.OnNext(1);
  subject.OnNext(4);
  EXPECT_EQ(out, (std::vector<std::string>{"10", "40"}));
}

}  // namespace
}  // namespace quenby::engine
