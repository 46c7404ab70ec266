#include "app/core/services/status_notices.h"

#include "app/base/json/json_read.h"
#include "app/core/session/session.h"
#include "framework/clock.h"
#include "framework/registry.h"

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

int countdownSeconds(const jsonio::Object& map)
{
    const std::optional<int64_t> n = jsonio::parseWholeNumber(payloadText(map, "logoutAfterSeconds"));
    if (!n || *n > 24 * 3600 || *n < -24 * 3600)
        return 5;
    return int(*n);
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
