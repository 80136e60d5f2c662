// Copies of a process as saved points: every copy carries on from its parent's state and
// only from it, reports come back in the order asked whatever the number of jobs, and a
// copy that dies or is gone is reported, never waited for.
#include <gtest/gtest.h>
#include <unistd.h>

#include "autoplay/ForkTree.h"

namespace quenby::autoplay {
namespace {

// The "round" here is one number: a branch adds its move's x to it and reports the sum.
struct Counter {
  int value = 0;
  ForkTree tree;
  explicit Counter(int jobs)
      : tree(
            jobs,
            [this](const Order& o, Report& r) {
              if (o.kind == Order::Kind::Branch && o.fingerX < 0) _exit(1);  // ends without a word
              if (o.kind == Order::Kind::Branch) value += o.fingerX;
              r.frame = value;
            },
            [](const Order& expand) {
              // Ranked as given; the ranks [skip, skip + count) become the new copies.
              std::vector<Order> births;
              for (int k = 0; k < expand.count; ++k) {
                Order b;
                b.kind = Order::Kind::Branch;
                b.child = expand.child + static_cast<uint32_t>(k);
                b.fingerX = expand.move[expand.skip + k][0];
                births.push_back(b);
              }
              return births;
            }) {}
};

Order Expand(std::initializer_list<int> moves) {
  Order o;
  o.kind = Order::Kind::Expand;
  for (int m : moves) o.move[o.moves++][0] = static_cast<int16_t>(m);
  o.count = o.moves;
  return o;
}

std::vector<int64_t> Values(const std::vector<Report>& reports) {
  std::vector<int64_t> out;
  for (const Report& r : reports) {
    EXPECT_FALSE(r.failed) << r.message;
    out.push_back(r.frame);
  }
  return out;
}

TEST(ForkTreeTest, EveryCopyGoesOnFromItsParentAlone) {
  for (const int jobs : {1, 2, 5}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    Counter c(jobs);
    std::string error;
    const uint32_t root = c.tree.Plant(error);
    ASSERT_NE(root, 0u) << error;
    const uint32_t first = c.tree.Branch(root, Expand({1, 2, 3, 4, 5}));
    EXPECT_EQ(Values(c.tree.Collect()), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    // A grandchild starts from its parent's 3; the root is still at 0.
    c.tree.Branch(first + 2, Expand({10, 20}));
    c.tree.Branch(root, Expand({7}));
    EXPECT_EQ(Values(c.tree.Collect()), (std::vector<int64_t>{13, 23, 7}));
    EXPECT_EQ(c.value, 0) << "the coordinator's own state moved";
  }
}

TEST(ForkTreeTest, GoneCopiesAreReportedNotWaitedFor) {
  Counter c(2);
  std::string error;
  const uint32_t root = c.tree.Plant(error);
  ASSERT_NE(root, 0u) << error;
  const uint32_t first = c.tree.Branch(root, Expand({1, -1, 2}));
  const std::vector<Report> reports = c.tree.Collect();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_FALSE(reports[0].failed);
  EXPECT_TRUE(reports[1].failed) << "a copy that ended without reporting counted as done";
  EXPECT_FALSE(reports[2].failed);
  EXPECT_EQ(reports[2].frame, 2);

  c.tree.Drop(first);
  c.tree.Branch(first, Expand({5}));
  const std::vector<Report> orphan = c.tree.Collect();
  ASSERT_EQ(orphan.size(), 1u);
  EXPECT_TRUE(orphan[0].failed) << "a dropped copy still branched";
  // The rest of the tree is untouched.
  c.tree.Branch(first + 2, Expand({1}));
  EXPECT_EQ(Values(c.tree.Collect()), (std::vector<int64_t>{3}));

  Order ask;
  ask.kind = Order::Kind::Write;
  EXPECT_EQ(c.tree.Ask(first + 2, ask).frame, 2) << "an ask runs in the copy itself";
}

}  // namespace
}  // namespace quenby::autoplay
