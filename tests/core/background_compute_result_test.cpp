// What a worker computes reaches the caller as it was made: a large result (a catalogue pass's
// rows) is moved to the UI thread, never copied there, and nothing of it stays behind in the
// finished job.
#include "app/core/compute/background_compute.h"

#include "support/async.h"

#include <gtest/gtest.h>

#include <memory>

namespace background_compute_result_test {

// Counts its copies; its payload tells whether anything still holds it.
struct CountedResult {
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    std::shared_ptr<int> payload = std::make_shared<int>(7);
    CountedResult() = default;
    CountedResult(const CountedResult& other) : copies(other.copies), payload(other.payload) { ++*copies; }
    CountedResult(CountedResult&&) noexcept = default;
    CountedResult& operator=(const CountedResult& other)
    {
        copies = other.copies;
        payload = other.payload;
        ++*copies;
        return *this;
    }
    CountedResult& operator=(CountedResult&&) noexcept = default;
};

TEST(BackgroundComputeResult, AWorkersResultIsMovedToTheCallerNotCopied)
{
    for (const int items : {39, 1000}) { // on this thread after the event, and on a worker
        SCOPED_TRACE(items);
        auto work = [](int) { return CountedResult(); };
        std::optional<CountedResult> got = testsupport::await(compute::runInBackgroundCompute(work, 0, items));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got->copies, 0) << "the result was copied on its way to the caller";
        EXPECT_EQ(got->payload.use_count(), 1) << "a copy of the result is still held elsewhere";
    }
}

} // namespace background_compute_result_test
