// A per-test watchdog: if one test runs longer than its limit, the run ends with a message
// naming the test, so a hang is reported as a failure within bounded time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// The limit of one test; MORVESSA_TEST_WATCHDOG_SECONDS overrides it (sanitizer builds are slower).
std::chrono::seconds watchdogLimit();

class TestWatchdog : public ::testing::EmptyTestEventListener {
public:
    TestWatchdog();
    ~TestWatchdog() override;
    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;

private:
    void run();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_current;
    std::chrono::steady_clock::time_point m_deadline{};
    bool m_armed = false;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace testsupport
