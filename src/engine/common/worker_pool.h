// A fixed set of threads that run one task together, round after round, without being started
// anew for each: the caller's thread takes part as worker 0.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mirewick::engine {

class WorkerPool {
 public:
  /// `workers` threads in all, the caller's included; at least one.
  explicit WorkerPool(uint32_t workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  uint32_t Size() const { return static_cast<uint32_t>(threads.size()) + 1; }

  /// Calls task(worker) on every worker at once and returns when all have returned. When a task
  /// throws (memory running out), the others run to their end and the first exception is
  /// rethrown here, on the caller's thread.
  void Run(const std::function<void(uint32_t)>& task);
  /// The same for a task that shares its work out as it goes (a counter of the items taken), so
  /// that whoever runs does it all: it runs on the caller's thread as worker 0 and on the workers
  /// that start before that call returns, and the others skip it.
  void RunShared(const std::function<void(uint32_t)>& task);

 private:
  void Run(const std::function<void(uint32_t)>& task, bool shared);
  void Serve(uint32_t worker);
  void Call(const std::function<void(uint32_t)>& task, uint32_t worker);

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable start;
  std::condition_variable done;
  const std::function<void(uint32_t)>* current = nullptr;
  uint64_t round = 0;
  uint32_t running = 0;  // workers inside the task
  std::size_t started = 0;  // workers that started it this round
  bool open = false;        // workers may still start the task
  bool stopping = false;
  std::exception_ptr failure;
};

}  // namespace mirewick::engine
