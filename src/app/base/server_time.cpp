/*
 * Keeps one process-wide clock offset and adds it to the framework clock's time.
 */
#include "app/base/server_time.h"

#include "framework/clock.h"

#include <atomic>

namespace server_time {

namespace {
// Atomic, so one thread may set the offset while others read it without a lock.
std::atomic<int64_t> g_offsetMs{0};
}

void setOffset(std::chrono::milliseconds offset)
{
    g_offsetMs.store(offset.count());
}

std::chrono::milliseconds offset()
{
    return std::chrono::milliseconds(g_offsetMs.load());
}

QDateTime now()
{
    return fw::Clock::instance().now().toUTC().addMSecs(g_offsetMs.load());
}

} // namespace server_time
