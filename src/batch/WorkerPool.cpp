#include "batch/WorkerPool.h"

#include <exception>
#include <utility>

namespace quelt {

WorkerPool::WorkerPool(int jobs, const ThreadStarter& start) {
  try {
    for (int j = 1; j < jobs; ++j) threads_.push_back(start([this, j] { Serve(j - 1); }));
  } catch (...) {
    Stop();
    throw;
  }
}

WorkerPool::~WorkerPool() { Stop(); }

std::thread WorkerPool::StartThread(std::function<void()> work) {
  return std::thread(std::move(work));
}

int WorkerPool::jobs() const { return static_cast<int>(threads_.size()) + 1; }

// A call that throws on the calling thread ends its piece: the other workers
// finish the calls they are in, take no more, and the exception goes on.
void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& work) {
  ForEachOnWorker(count, [&work](std::size_t i, int) { work(i); });
}

void WorkerPool::ForEachOnWorker(std::size_t count,
                                 const std::function<void(std::size_t, int)>& work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = &work;
    count_ = count;
    next_ = 0;
    busy_ = threads_.size();
    ++piece_;
  }
  wake_.notify_all();
  std::exception_ptr failure;
  try {
    Take(jobs() - 1);
  } catch (...) {
    failure = std::current_exception();
    next_ = count;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
  work_ = nullptr;
  if (failure) std::rethrow_exception(failure);
}

// A thread of the pool: each piece handed out once, until the pool stops.
void WorkerPool::Serve(int worker) {
  unsigned long seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || piece_ != seen; });
    if (stopping_) return;
    seen = piece_;
    lock.unlock();
    Take(worker);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void WorkerPool::Take(int worker) {
  for (std::size_t i; (i = next_++) < count_;) (*work_)(i, worker);
}

void WorkerPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

}  // namespace quelt
