#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quenby::engine {

namespace {

// What a non-regular file is, for the message.
const char* WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// "87 MB", "512 KB", "300 bytes": sizes as a person reads them.
std::string SizeText(unsigned long long bytes) {
  if (bytes >= (1ull << 20)) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1ull << 10)) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

bool CheckStat(const struct stat& st, const FileKind& kind, std::string& error) {
  if (!S_ISREG(st.st_mode)) {
    error = std::string("is ") + WhatItIs(st.st_mode) + ", not a file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > kind.maxBytes) {
    error = "is " + SizeText(static_cast<unsigned long long>(st.st_size)) + "; a " + kind.name +
            " holds at most " + SizeText(kind.maxBytes);
    return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, const FileKind& kind, std::string& out,
                   std::string& error) {
  out.clear();
  // Looked at before it is opened: opening a FIFO waits for a writer, and opening some
  // devices does something.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = errno == ENOENT ? std::string("cannot open the file")
                            : std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  if (!CheckStat(st, kind, error)) return false;
  // Non-blocking, and looked at again once open, in case the name now leads elsewhere.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !CheckStat(st, kind, error)) {
    if (error.empty()) error = std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // A file that grows while it is read (or says it is empty, as /proc does) is read on
  // until its end or one byte past the limit, which refuses it.
  const size_t limit = kind.maxBytes + 1;
  out.resize(static_cast<size_t>(st.st_size) < limit ? static_cast<size_t>(st.st_size) + 1 : limit);
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() >= limit) break;
      out.resize(out.size() * 2 < limit ? out.size() * 2 : limit);
    }
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done > kind.maxBytes) {
    error = "grew past " + SizeText(kind.maxBytes) + " while it was read; a " + kind.name +
            " holds at most that";
    out.clear();
    return false;
  }
  out.resize(done);
  return true;
}

}  // namespace quenby::engine
