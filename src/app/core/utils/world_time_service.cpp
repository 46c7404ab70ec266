#include "app/core/utils/world_time_service.h"

#include "app/core/utils/app_settings.h"
#include "app/base/server_time.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

#include <memory>

namespace {

constexpr auto kTimeout = std::chrono::seconds(10);

// A bare client of the one HTTP door: no credentials, no other steps, every status a reply, and
// no answer within the time limit is no answer. Kept to the end of the process.
std::shared_ptr<remote::HttpClient> worldTimeClient()
{
    static auto* client = new std::shared_ptr<remote::HttpClient>();
    if (!*client) {
        remote::HttpClient::Options options;
        options.everyStatusIsAReply = true;
        options.limits.idle = kTimeout;
        options.limits.deadline = kTimeout;
        *client = remote::HttpClient::create(QString(), {}, options);
    }
    return *client;
}

std::optional<QDateTime> timestampOf(const QByteArray& body)
{
    boost::system::error_code ec;
    auto value = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    const auto* ts = value.get_object().if_contains("timestamp");
    if (!ts || !ts->is_string() || ts->get_string().empty())
        return std::nullopt;
    const QDateTime parsed =
        QDateTime::fromString(QString::fromUtf8(ts->get_string().data(), qsizetype(ts->get_string().size())), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace

fw::Rx<QDateTime>& WorldTimeService::appCurrentDateTime()
{
    static fw::Rx<QDateTime> current(fw::localNow());
    return current;
}

QCoro::Task<QDateTime> WorldTimeService::fetchCurrentTimeFromBackend(bool showLoading)
{
    fw::LoaderScope loader(showLoading);
    std::optional<QDateTime> serverTime;
    const QString root = AppSettings::restRoot();
    if (!root.isEmpty()) {
        remote::HttpRequest request;
        request.path = root + QStringLiteral("/health");
        auto client = worldTimeClient();
        auto task = client->send(std::move(request));
        const remote::HttpOutcome outcome = co_await std::move(task);
        if (outcome.response && outcome.response->status == 200)
            serverTime = timestampOf(outcome.response->body);
    }
    loader.hide();
    const QDateTime deviceNow = fw::Clock::instance().now();
    // Rules that must not trust a wrong device clock read the offset (zero after a failure).
    server_time::setOffset(std::chrono::milliseconds(serverTime ? deviceNow.msecsTo(*serverTime) : 0));
    const QDateTime now = serverTime.value_or(deviceNow.toLocalTime());
    appCurrentDateTime().set(now);
    co_return now;
}
