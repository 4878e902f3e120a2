#include "engine/common/worker_pool.h"

#include <utility>

namespace mirewick::engine {

WorkerPool::WorkerPool(uint32_t workers) {
  threads.reserve(workers > 1 ? workers - 1 : 0);
  for (uint32_t w = 1; w < workers; ++w) threads.emplace_back(&WorkerPool::Serve, this, w);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  start.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void WorkerPool::Run(const std::function<void(uint32_t)>& task) { Run(task, false); }

void WorkerPool::RunShared(const std::function<void(uint32_t)>& task) { Run(task, true); }

void WorkerPool::Run(const std::function<void(uint32_t)>& task, bool shared) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    current = &task;
    open = true;
    started = 0;
    ++round;
  }
  start.notify_all();
  Call(task, 0);
  std::unique_lock<std::mutex> lock(mutex);
  // A shared task's work is done once the caller's share returns: a worker that has not started
  // by now finds the round closed, since on a busy machine waiting for it to be scheduled costs
  // more than the work it could still take.
  if (shared) open = false;
  done.wait(lock, [&] { return running == 0 && (shared || started == threads.size()); });
  open = false;
  current = nullptr;
  if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void WorkerPool::Call(const std::function<void(uint32_t)>& task, uint32_t worker) {
  try {
    task(worker);
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!failure) failure = std::current_exception();
  }
}

void WorkerPool::Serve(uint32_t worker) {
  uint64_t seen = 0;
  for (;;) {
    const std::function<void(uint32_t)>* task;
    {
      std::unique_lock<std::mutex> lock(mutex);
      start.wait(lock, [&] { return stopping || round != seen; });
      if (stopping) return;
      seen = round;
      if (!open) continue;
      task = current;
      ++running;
      ++started;
    }
    Call(*task, worker);
    std::lock_guard<std::mutex> lock(mutex);
    if (--running == 0) done.notify_one();
  }
}

}  // namespace mirewick::engine
