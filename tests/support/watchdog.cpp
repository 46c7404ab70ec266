#include "support/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

std::chrono::seconds watchdogLimit()
{
    if (const char* v = std::getenv("MORVESSA_TEST_WATCHDOG_SECONDS")) {
        const int s = std::atoi(v);
        if (s > 0)
            return std::chrono::seconds(s);
    }
    // The slowest test (a 50,000-product catalogue synced page by page) takes about 9 s alone and
    // was seen near 50 s on a heavily loaded machine; a hang still ends the run within two minutes.
    return std::chrono::seconds(120);
}

TestWatchdog::TestWatchdog() : m_thread([this] { run(); }) {}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& info)
{
    std::lock_guard lock(m_mutex);
    m_current = std::string(info.test_suite_name()) + "." + info.name();
    m_deadline = std::chrono::steady_clock::now() + watchdogLimit();
    m_armed = true;
    m_changed.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&)
{
    std::lock_guard lock(m_mutex);
    m_armed = false;
    m_changed.notify_all();
}

void TestWatchdog::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed
            && std::chrono::steady_clock::now() >= m_deadline) {
            std::fprintf(stderr, "\n[  WATCHDOG ] %s did not finish within %lld s: failing the run\n", m_current.c_str(),
                         static_cast<long long>(watchdogLimit().count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
}

} // namespace testsupport
