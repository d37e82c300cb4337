/*
 * Holds temporary files' names and descriptors in a fixed static table of atomic states, which a
 * signal handler can walk without locks or allocation. A slot goes from free to filling to kept,
 * and back to free when forgotten.
 */
#include "io/TemporaryFiles.h"

#include <atomic>
#include <cstring>

namespace quelt {

namespace {

// A batch holds its page and one report open at a time; the menu its page.
constexpr int kSlots = 32;
constexpr std::size_t kLongestPath = 4096;

enum : int { kFree, kFilling, kKept };

struct Slot {
  std::atomic<int> state{kFree};
  std::atomic<int> fd{-1};
  char path[kLongestPath];
};

static_assert(std::atomic<int>::is_always_lock_free, "a handler reads the slots' states");

Slot slots[kSlots];

}  // namespace

int KeepTemporary(const std::string& path) {
  if (path.size() >= kLongestPath) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    // When two threads reach for one free slot, the loser of the exchange moves on to the next.
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].fd.store(-1);
    // Stored last, so a handler never sees a half-written path as kept.
    slots[i].state.store(kKept);
    return i;
  }
  return -1;
}

void KeepTemporaryDescriptor(int slot, int fd) {
  if (slot >= 0) slots[slot].fd.store(fd);
}

void ForgetTemporary(int slot) {
  if (slot >= 0) slots[slot].state.store(kFree);
}

void ForEachTemporary(void (*remove)(const char* path, int fd)) {
  for (Slot& slot : slots) {
    if (slot.state.load() == kKept) remove(slot.path, slot.fd.load());
  }
}

}  // namespace quelt
