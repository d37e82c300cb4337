#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quelt {

/// Starts one thread running `work`; throws std::system_error when the
/// system cannot start it.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

/// The threads of a batch, started once and given one piece of its rows
/// after another, so that a schedule of any length keeps the same threads,
/// each under one worker number for the whole batch (and what the batch
/// keeps for each worker by its number).
class WorkerPool {
 public:
  /// Starts `jobs - 1` threads: the calling thread is the last worker.
  /// Throws std::system_error when one cannot start, once those started
  /// have ended.
  explicit WorkerPool(int jobs, const ThreadStarter& start = StartThread);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Calls `work(i)` once for every i below `count`, on every worker, each
  /// taking the next i not taken; returns when all calls have returned.
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);
  /// The same, with the number of the worker making the call: 0 up to
  /// jobs() - 1, the calling thread's jobs() - 1, each worker's the same at
  /// every call, so that each may keep what it made for the calls before.
  void ForEachOnWorker(std::size_t count,
                       const std::function<void(std::size_t i, int worker)>& work);

  /// The threads started and the calling thread.
  int jobs() const;

  static std::thread StartThread(std::function<void()> work);

 private:
  void Serve(int worker);
  void Take(int worker);
  void Stop();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t, int)>* work_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  unsigned long piece_ = 0;  // counts the pieces handed out
  std::size_t busy_ = 0;     // threads still on the current piece
  bool stopping_ = false;
};

}  // namespace quelt
