// Saved points of a round, kept as paused processes. fork() copies the whole running game
// (scene, bullets, timers, random source), so a copy plays on exactly as the original would
// have: the planner tries a finger path on a copy and keeps the copies that survive, with
// no need to replay the round from its start.
//
// Each copy (a "node") waits for orders on a socket of its own. An order to branch makes a
// node fork a new node, which carries out the order's work on its copy of the round,
// reports, and waits in turn. Nodes never touch files unless told to (the recording), and they
// exit when told to or when the coordinator goes away, so nothing outlives the run.
//
// Linux only: abstract-namespace sockets and the child subreaper keep the bookkeeping
// small. The process that makes the tree must have no other threads.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "autoplay/Order.h"
#include "autoplay/Report.h"

namespace quenby::autoplay {

class ForkTree {
 public:
  // Runs inside a node, on the node's own copy of the round: carries out a branch or a
  // stand (in the new node) or an ask (in the node asked), filling the report.
  using Work = std::function<void(const Order& order, Report& report)>;
  // Runs inside the node told to expand, before it forks: the orders of its new nodes,
  // one per id from order.child on (order.count of them).
  using Choose = std::function<std::vector<Order>(const Order& expand)>;

  // At most `jobs` new nodes work at the same time.
  ForkTree(int jobs, Work work, Choose choose);
  ~ForkTree();  // every node is told to exit
  ForkTree(const ForkTree&) = delete;
  ForkTree& operator=(const ForkTree&) = delete;

  // Forks the first node from this process as it is now; its id, or 0 (and `error`).
  uint32_t Plant(std::string& error);
  // Asks `parent` to fork new nodes: one for a Stand, order.count for an Expand (started a
  // few at a time, `jobs` at most at once); the reports come from Collect, in the order
  // asked. Returns the first new node's id; the others follow on.
  uint32_t Branch(uint32_t parent, Order order);
  // Waits until every branch asked for has reported, starting queued ones as others end.
  // A node that dies or never answers reports failed, with the reason in its message.
  std::vector<Report> Collect();
  // Has `node` carry out `order` itself (kind Resume or Write) and waits for its report.
  Report Ask(uint32_t node, Order order);
  // Tells a node to exit.
  void Drop(uint32_t node);
  // Nodes alive (planted or reported, not dropped).
  size_t Live() const { return nodes_.size(); }

 private:
  struct Pending {
    uint32_t parent;
    Order order;
  };

  [[noreturn]] void RunNode(uint32_t id);
  int Connect() const;
  // Sends queued orders while jobs are free.
  void Start();
  void Dispatch(uint32_t parent, const Order& order);
  // Accepts connections and reads messages until `done` holds; false on a timeout.
  bool Pump(const std::function<bool()>& done);
  // Collects copies that ended as zombies of this process (none while the tree lives).
  void Reap();
  void Fail(uint32_t node, const std::string& why);

  int jobs_;
  Work work_;
  Choose choose_;
  std::string address_;  // abstract socket name, without its leading zero byte
  int listener_ = -1;
  uint32_t nextId_ = 1;
  std::map<uint32_t, int> nodes_;         // id -> socket of a node that said hello
  std::vector<int> unnamed_;              // accepted sockets before their hello
  std::map<uint32_t, Report> reports_;    // arrived, not yet collected
  std::vector<Pending> queue_;            // branches waiting for a free job
  std::map<uint32_t, uint32_t> working_;  // new node id -> parent, between order and report
  std::vector<uint32_t> collecting_;      // ids Collect will hand back, in order asked
  pid_t coordinator_ = 0;
  void (*previousChildHandler_)(int) = nullptr;
};

}  // namespace quenby::autoplay
