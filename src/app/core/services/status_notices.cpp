#include "app/core/services/status_notices.h"

#include "app/base/json/json_read.h"
#include "app/core/session/session.h"
#include "framework/clock.h"
#include "framework/registry.h"

#include <algorithm>
#include <limits>

namespace status_services {

QCoro::Task<void> signOut(QWidget* context)
{
    if (const auto registered = fw::Registry::instance().find<SessionSignOut>()) {
        co_await registered->signOut(context);
        co_return;
    }
    co_await Session::clearAllSessionAndLogout(context);
}

StatusNotices* notices()
{
    return fw::Registry::instance().find<StatusNotices>().get();
}

QString payloadText(const jsonio::Value* value)
{
    if (!value || value->is_null())
        return QString();
    return jsonio::textForm(*value);
}

QString payloadText(const jsonio::Object& map, std::string_view key)
{
    return payloadText(jsonio::find(map, key));
}

int logoutAfterSeconds(const jsonio::Object& map, int fallback)
{
    const std::optional<int64_t> n = jsonio::parseWholeNumber(payloadText(map, "logoutAfterSeconds"));
    if (!n)
        return fallback;
    return int(std::clamp<int64_t>(*n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int countdownSeconds(const jsonio::Object& map)
{
    return logoutAfterSeconds(map, 5);
}

} // namespace status_services

void SignOutCountdown::start(QObject* context, std::function<void()> onEnd)
{
    m_timer.cancel();
    m_timer = fw::Clock::instance().every(std::chrono::seconds(1), context, [this, onEnd = std::move(onEnd)] {
        if (remaining.value() > 1) {
            remaining.set(remaining.value() - 1);
            return;
        }
        std::function<void()> end = onEnd; // copied before the timer lets go of this callback
        m_timer.cancel();
        end();
    });
}

void SignOutCountdown::stop()
{
    m_timer.cancel();
}
