// The pool that the fault simulator's workers share: a task that throws on one worker reaches the
// caller, after the others have finished, and the pool serves the next round; workers that start
// late skip a round that the caller has finished.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/exceptions.h"
#include "engine/common/worker_pool.h"
#include "support/messages.h"

namespace mirewick {
namespace {

TEST(WorkerPoolTest, AFailingWorkerIsRethrownToTheCaller) {
  engine::WorkerPool pool(4);
  std::atomic<uint32_t> finished{0};
  const std::string message = test::MessageOf([&] {
    pool.Run([&](uint32_t worker) {
      if (worker == 2) throw RuntimeException("worker 2 failed");
      ++finished;
    });
  });
  EXPECT_EQ(message, "Runtime Exception: worker 2 failed");
  EXPECT_EQ(finished, 3u) << "every worker runs a task that is not shared";
  finished = 0;
  pool.Run([&](uint32_t) { ++finished; });
  EXPECT_EQ(finished, 4u);
}

TEST(WorkerPoolTest, WhoeverRunsASharedTaskDoesAllOfIt) {
  engine::WorkerPool pool(4);
  for (int round = 0; round < 20; ++round) {
    std::atomic<uint32_t> next{0}, done{0};
    pool.RunShared([&](uint32_t) {
      while (next++ < 1000) ++done;
    });
    ASSERT_EQ(done, 1000u);
  }
  std::atomic<bool> thrown{false};
  const std::string message = test::MessageOf([&] {
    pool.RunShared([&](uint32_t worker) {
      if (worker == 2) {
        thrown = true;
        throw RuntimeException("worker 2 failed");
      }
      // The caller's share waits for worker 2, so that the round is still open when it starts.
      while (worker == 0 && !thrown) std::this_thread::yield();
    });
  });
  EXPECT_EQ(message, "Runtime Exception: worker 2 failed");
}

}  // namespace
}  // namespace mirewick
