#include "autoplay/ForkTree.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace quenby::autoplay {

namespace {

// A copy that has said nothing for this long is taken for lost (a level's whole round at
// debug speed takes well under this).
constexpr int kSilenceLimitMs = 600 * 1000;
constexpr int kPollMs = 500;

// Orders and reports are plain records, each one whole message of the socket.
template <typename T>
bool SendRecord(int fd, const T& record) {
  return send(fd, &record, sizeof record, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof record);
}

// 1: a record; 0: the other end is gone; -1: a broken message.
template <typename T>
int ReceiveRecord(int fd, T& record) {
  for (;;) {
    const ssize_t n = recv(fd, &record, sizeof record, 0);
    if (n == static_cast<ssize_t>(sizeof record)) return 1;
    if (n == 0) return 0;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

sockaddr_un AbstractAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading zero byte puts the name in the abstract namespace: no file to clean up.
  std::memcpy(address.sun_path + 1, name.data(),
              std::min(name.size(), sizeof address.sun_path - 2));
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

void CopyMessage(char (&to)[512], const std::string& text) {
  std::snprintf(to, sizeof to, "%s", text.c_str());
}

}  // namespace

ForkTree::ForkTree(int jobs, Work work, Choose choose)
    : jobs_(jobs < 1 ? 1 : jobs),
      work_(std::move(work)),
      choose_(std::move(choose)),
      coordinator_(getpid()) {
  static std::atomic<int> serial{0};
  address_ = "quenby-autoplay-" + std::to_string(coordinator_) + "-" + std::to_string(serial++);
  // Copies whose parent copy has exited come back to this process; while the tree lives
  // they reap themselves (waiting on thousands of exits costs more than the play).
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  previousChildHandler_ = std::signal(SIGCHLD, SIG_IGN);
  listener_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  socklen_t length = 0;
  const sockaddr_un address = AbstractAddress(address_, length);
  if (listener_ >= 0 &&
      (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
       listen(listener_, 4096) != 0)) {
    close(listener_);
    listener_ = -1;
  }
}

ForkTree::~ForkTree() {
  Order exit;
  exit.kind = Order::Kind::Exit;
  for (const auto& [id, fd] : nodes_) {
    SendRecord(fd, exit);
    close(fd);
  }
  for (int fd : unnamed_) close(fd);
  if (listener_ >= 0) close(listener_);
  std::signal(SIGCHLD, previousChildHandler_);
  Reap();
}

int ForkTree::Connect() const {
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  socklen_t length = 0;
  const sockaddr_un address = AbstractAddress(address_, length);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

uint32_t ForkTree::Plant(std::string& error) {
  if (listener_ < 0) {
    error = std::string("cannot open the socket the copies of the round report on: ") +
            std::strerror(errno);
    return 0;
  }
  const uint32_t id = nextId_++;
  std::fflush(nullptr);  // nothing buffered may be written twice
  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("cannot fork a copy of the round: ") + std::strerror(errno);
    return 0;
  }
  if (pid == 0) RunNode(id);
  if (!Pump([&] { return nodes_.count(id) > 0; })) {
    error = "the first copy of the round never answered";
    return 0;
  }
  return id;
}

void ForkTree::RunNode(uint32_t id) {
  // The coordinator's sockets belong to it alone.
  for (const auto& [other, fd] : nodes_) close(fd);
  for (int fd : unnamed_) close(fd);
  if (listener_ >= 0) close(listener_);
  nodes_.clear();
  unnamed_.clear();
  listener_ = -1;
  // A copy's own copies reap themselves; none of them is waited for.
  std::signal(SIGCHLD, SIG_IGN);
  int fd = Connect();
  Report hello;
  hello.kind = Report::Kind::Hello;
  hello.node = id;
  if (fd < 0 || !SendRecord(fd, hello)) _exit(1);
  for (;;) {
    Order order;
    if (ReceiveRecord(fd, order) != 1) _exit(0);  // the coordinator is gone
    switch (order.kind) {
      case Order::Kind::Expand:
      case Order::Kind::Stand:
      case Order::Kind::Branch: {
        const std::vector<Order> births =
            order.kind == Order::Kind::Expand ? choose_(order) : std::vector<Order>{order};
        for (const Order& birth : births) {
          std::fflush(nullptr);
          const pid_t pid = fork();
          if (pid < 0) {
            Report failed;
            failed.node = birth.child;
            failed.failed = true;
            CopyMessage(failed.message, std::string("cannot fork: ") + std::strerror(errno));
            SendRecord(fd, failed);
            continue;
          }
          if (pid > 0) continue;  // this copy stays as it was, waiting for its next order
          close(fd);
          id = birth.child;
          fd = Connect();
          hello.node = id;
          if (fd < 0 || !SendRecord(fd, hello)) _exit(1);
          Report report;
          report.node = id;
          work_(birth, report);
          if (!SendRecord(fd, report)) _exit(1);
          break;  // the new copy leaves the births to its parent and waits for orders
        }
        break;
      }
      case Order::Kind::Resume:
      case Order::Kind::Write: {
        Report report;
        report.node = id;
        work_(order, report);
        if (!SendRecord(fd, report)) _exit(1);
        break;
      }
      case Order::Kind::Exit:
        _exit(0);
    }
  }
}

uint32_t ForkTree::Branch(uint32_t parent, Order order) {
  const int count = order.kind == Order::Kind::Expand ? std::max(order.count, 0) : 1;
  const uint32_t first = nextId_;
  nextId_ += static_cast<uint32_t>(count);
  // An expansion goes out in pieces no bigger than the free jobs, so no more copies work
  // at once than asked; every piece forecasts the same ranking and forks its own share.
  const int skip = order.kind == Order::Kind::Expand ? order.skip : 0;
  for (int k = 0; k < count; ++k) collecting_.push_back(first + static_cast<uint32_t>(k));
  order.count = count;
  order.child = first;
  order.skip = skip;
  queue_.push_back({parent, order});
  Start();
  return first;
}

void ForkTree::Start() {
  while (!queue_.empty() && static_cast<int>(working_.size()) < jobs_) {
    Pending& p = queue_.front();
    const int free = jobs_ - static_cast<int>(working_.size());
    Order piece = p.order;
    piece.count = std::min(p.order.count, free);
    Dispatch(p.parent, piece);
    p.order.count -= piece.count;
    p.order.child += static_cast<uint32_t>(piece.count);
    p.order.skip += piece.count;
    if (p.order.count <= 0) queue_.erase(queue_.begin());
  }
}

void ForkTree::Dispatch(uint32_t parent, const Order& order) {
  const auto node = nodes_.find(parent);
  for (int k = 0; k < order.count; ++k) working_[order.child + static_cast<uint32_t>(k)] = parent;
  if (node == nodes_.end() || !SendRecord(node->second, order)) {
    for (int k = 0; k < order.count; ++k) {
      working_.erase(order.child + static_cast<uint32_t>(k));
      Fail(order.child + static_cast<uint32_t>(k), "its parent copy is gone");
    }
  }
}

void ForkTree::Fail(uint32_t node, const std::string& why) {
  Report failed;
  failed.node = node;
  failed.failed = true;
  CopyMessage(failed.message, why);
  reports_[node] = failed;
}

std::vector<Report> ForkTree::Collect() {
  const bool done = Pump([&] { return queue_.empty() && working_.empty(); });
  if (!done) {
    for (const auto& [id, parent] : working_) Fail(id, "no answer for ten minutes");
    for (const Pending& p : queue_) {
      for (int k = 0; k < p.order.count; ++k) {
        Fail(p.order.child + static_cast<uint32_t>(k), "never started");
      }
    }
    working_.clear();
    queue_.clear();
  }
  std::vector<Report> out;
  out.reserve(collecting_.size());
  for (uint32_t id : collecting_) {
    const auto r = reports_.find(id);
    if (r != reports_.end()) {
      out.push_back(r->second);
      reports_.erase(r);
    } else {
      Report lost;
      lost.node = id;
      lost.failed = true;
      CopyMessage(lost.message, "no report");
      out.push_back(lost);
    }
  }
  collecting_.clear();
  return out;
}

Report ForkTree::Ask(uint32_t node, Order order) {
  reports_.erase(node);
  const auto found = nodes_.find(node);
  if (found == nodes_.end() || !SendRecord(found->second, order)) {
    Fail(node, "no such copy of the round");
  } else {
    working_[node] = node;
    if (!Pump([&] { return reports_.count(node) > 0; })) Fail(node, "no answer for ten minutes");
    working_.erase(node);
  }
  Report r = reports_[node];
  reports_.erase(node);
  return r;
}

void ForkTree::Drop(uint32_t node) {
  const auto found = nodes_.find(node);
  if (found == nodes_.end()) return;
  Order exit;
  exit.kind = Order::Kind::Exit;
  SendRecord(found->second, exit);
  close(found->second);
  nodes_.erase(found);
}

void ForkTree::Reap() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

bool ForkTree::Pump(const std::function<bool()>& done) {
  int silentMs = 0;
  std::vector<pollfd> fds;
  std::vector<uint32_t> ids;  // the node of each pollfd after the unnamed ones (0: listener)
  while (!done()) {
    fds.clear();
    ids.clear();
    fds.push_back({listener_, POLLIN, 0});
    const size_t unnamed = unnamed_.size();
    for (int fd : unnamed_) fds.push_back({fd, POLLIN, 0});
    for (const auto& [id, fd] : nodes_) {
      fds.push_back({fd, POLLIN, 0});
      ids.push_back(id);
    }
    const int ready = poll(fds.data(), fds.size(), kPollMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) {
      silentMs += kPollMs;
      if (silentMs >= kSilenceLimitMs) return false;
      continue;
    }
    silentMs = 0;
    // A new copy says hello first; from then on its socket carries its reports.
    std::vector<int> stillUnnamed;
    for (size_t i = 0; i < unnamed; ++i) {
      const pollfd& p = fds[1 + i];
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) {
        stillUnnamed.push_back(p.fd);
        continue;
      }
      Report hello;
      if (ReceiveRecord(p.fd, hello) == 1 && hello.kind == Report::Kind::Hello) {
        nodes_[hello.node] = p.fd;
      } else {
        close(p.fd);
      }
    }
    unnamed_ = std::move(stillUnnamed);
    if (fds[0].revents & POLLIN) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) unnamed_.push_back(fd);
    }
    const size_t first = 1 + unnamed;
    for (size_t k = 0; k < ids.size(); ++k) {
      const pollfd& p = fds[first + k];
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Report report;
      if (ReceiveRecord(p.fd, report) == 1) {
        reports_[report.node] = report;
        working_.erase(report.node);
        continue;
      }
      // The copy is gone: whatever it was doing will not report.
      close(p.fd);
      nodes_.erase(ids[k]);
      if (working_.erase(ids[k]) > 0) Fail(ids[k], "the copy of the round ended without a word");
    }
    Start();
  }
  return true;
}

}  // namespace quenby::autoplay
