// The pool that the fault simulator's workers share: a task that throws on one worker reaches the
// caller, after the others have finished, and the pool serves the next round.
#include <gtest/gtest.h>

#include <atomic>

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
  EXPECT_EQ(finished, 3u);
  finished = 0;
  pool.Run([&](uint32_t) { ++finished; });
  EXPECT_EQ(finished, 4u);
}

}  // namespace
}  // namespace mirewick
