#include "batch/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace quelt {

namespace {

// Starts real threads and counts them: those started, and those whose work
// has returned.
struct CountingStarter {
  std::atomic<int> started{0}, ended{0};
  int refuseat = -1;  // the start refused, counted from 0; -1: none

  ThreadStarter starter() {
    return [this](std::function<void()> work) {
      if (started == refuseat) {
        throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
      }
      ++started;
      return std::thread([this, work = std::move(work)] {
        work();
        ++ended;
      });
    };
  }
};

}  // namespace

TEST(WorkerPool, StartsItsThreadsOnceForEveryPieceOfWork) {
  // Pieces of 0, 1, 7 and 500 calls, each index once, on the same 3 threads
  // and the caller's: the memory a thread keeps is kept by these 4 only.
  CountingStarter counting;
  std::set<std::thread::id> workers;
  {
    WorkerPool pool(4, counting.starter());
    EXPECT_EQ(4, pool.jobs());
    std::mutex lock;
    for (int round = 0; round < 20; ++round) {
      for (std::size_t count : {0u, 1u, 7u, 500u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> calls(count);
        pool.ForEach(count, [&](std::size_t i) {
          ++calls[i];
          std::lock_guard<std::mutex> held(lock);
          workers.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(1, calls[i]) << i;
      }
    }
    EXPECT_EQ(3, counting.started);
    EXPECT_EQ(0, counting.ended);
  }
  EXPECT_EQ(3, counting.ended);  // the pool's end ends its threads
  EXPECT_LE(workers.size(), 4u);
}

TEST(WorkerPool, OfOneJobRunsEveryCallOnTheCallingThread) {
  CountingStarter counting;
  WorkerPool pool(1, counting.starter());
  std::vector<std::thread::id> ids;
  pool.ForEach(3, [&](std::size_t) { ids.push_back(std::this_thread::get_id()); });
  EXPECT_EQ(0, counting.started);
  EXPECT_EQ(std::vector<std::thread::id>(3, std::this_thread::get_id()), ids);
}

TEST(WorkerPool, EachWorkerHasOneNumberForAllItsCalls) {
  // Four workers over many pieces: every number is below four, each names
  // one thread only, the calling thread's is the last, and each thread keeps
  // its number from piece to piece, so what a worker keeps by its number is
  // its own.
  WorkerPool pool(4);
  std::mutex lock;
  std::vector<std::set<std::thread::id>> threads(4);
  bool outside = false;
  for (int round = 0; round < 50; ++round) {
    pool.ForEachOnWorker(64, [&](std::size_t, int worker) {
      std::this_thread::yield();
      std::lock_guard<std::mutex> held(lock);
      if (worker < 0 || worker >= 4) {
        outside = true;
        return;
      }
      threads[worker].insert(std::this_thread::get_id());
    });
  }
  ASSERT_FALSE(outside);
  std::set<std::thread::id> seen;
  for (const std::set<std::thread::id>& ids : threads) {
    EXPECT_LE(ids.size(), 1u);
    seen.insert(ids.begin(), ids.end());
  }
  std::size_t used = 0;
  for (const std::set<std::thread::id>& ids : threads) used += ids.size();
  EXPECT_EQ(seen.size(), used);  // no thread under two numbers
  EXPECT_EQ(std::set<std::thread::id>{std::this_thread::get_id()}, threads[3]);
}

TEST(WorkerPool, AThreadThatCannotStartEndsThoseStartedAndGivesTheSystemsReason) {
  CountingStarter counting;
  counting.refuseat = 2;  // the third of 999
  try {
    WorkerPool pool(1000, counting.starter());
    FAIL() << "the pool started";
  } catch (const std::system_error& e) {
    EXPECT_EQ(std::errc::resource_unavailable_try_again, e.code());
  }
  EXPECT_EQ(2, counting.started);
  EXPECT_EQ(2, counting.ended);
}

TEST(WorkerPool, ACallThatThrowsOnTheCallingThreadReturnsOnceNoCallRuns) {
  // The caller's first call throws; the other threads finish the calls they
  // are in and take no more, and only then does the exception go on, while
  // the work it names is still there. The pool then takes the next piece.
  WorkerPool pool(3);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> running{0}, made{0};
  auto work = [&](std::size_t) {
    ++running;
    ++made;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --running;
    if (std::this_thread::get_id() == caller) throw std::runtime_error("refused");
  };
  try {
    pool.ForEach(1000, work);
    FAIL() << "the call did not throw";
  } catch (const std::runtime_error&) {
    EXPECT_EQ(0, running);
  }
  EXPECT_LT(made, 1000);
  std::atomic<int> calls{0};
  pool.ForEach(4, [&](std::size_t) { ++calls; });
  EXPECT_EQ(4, calls);
}

}  // namespace quelt
