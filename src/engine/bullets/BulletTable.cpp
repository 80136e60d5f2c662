#include "engine/bullets/BulletTable.h"

#include <cstring>
#include <new>

namespace quenby::engine::bullets {

namespace {

constexpr size_t kCacheLine = 64;
constexpr size_t kPage = 4096;
constexpr size_t kStagger = 2 * kCacheLine;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

void Table::Grow(size_t rows) {
  rows = RoundUp(rows, kBlock);
  if (rows <= capacity_) return;
  // Whole pages per column plus its stagger, so column k starts 128 * k bytes into a page.
  const size_t stride = RoundUp(rows * 4, kPage) + kStagger;
  const size_t bytes = stride * static_cast<size_t>(usedCount_) + kPage;
  // Zeroed: rows past the live count are computed on too and must hold plain numbers.
  auto* raw = static_cast<std::byte*>(std::calloc(bytes, 1));
  if (raw == nullptr) throw std::bad_alloc();
  std::unique_ptr<std::byte, Free> block(raw);
  auto* base = raw + (kPage - reinterpret_cast<uintptr_t>(raw) % kPage) % kPage;
  std::byte* next[kColumnCount] = {};
  for (int k = 0; k < usedCount_; ++k) {
    const Column c = used_[k];
    next[c] = base + stride * static_cast<size_t>(k);
    if (count > 0) std::memcpy(next[c], column_[c], count * 4);
  }
  block_ = std::move(block);
  std::memcpy(column_, next, sizeof column_);
  capacity_ = rows;
}

void Table::MoveRows(const Move* moves, size_t n) {
  for (int k = 0; k < usedCount_; ++k) {
    auto* col = reinterpret_cast<uint32_t*>(column_[used_[k]]);
    for (size_t m = 0; m < n; ++m) col[moves[m].to] = col[moves[m].from];
  }
}

}  // namespace quenby::engine::bullets
