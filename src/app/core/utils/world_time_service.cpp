#include "app/core/utils/world_time_service.h"

#include "app/core/utils/app_settings.h"
#include "app/base/server_time.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace {

constexpr auto kTimeout = std::chrono::seconds(10);

QNetworkAccessManager& network()
{
    static QNetworkAccessManager* nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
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
    const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(ts->get_string().data(), qsizetype(ts->get_string().size())),
                                                   Qt::ISODateWithMs);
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
        QNetworkRequest request(QUrl(root + QStringLiteral("/health")));
        // The coroutine resumes inside the reply's finished signal: never delete it there.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network().get(request),
                                                                         [](QNetworkReply* r) { r->deleteLater(); });
        QPointer<QNetworkReply> guard(reply.get());
        auto timer = fw::Clock::instance().singleShot(kTimeout, reply.get(), [guard] {
            if (guard)
                guard->abort();
        });
        co_await reply.get();
        timer.cancel();
        if (reply->error() == QNetworkReply::NoError
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
            serverTime = timestampOf(reply->readAll());
    }
    loader.hide();
    const QDateTime deviceNow = fw::Clock::instance().now();
    // Rules that must not trust a wrong device clock read the offset (zero after a failure).
    server_time::setOffset(std::chrono::milliseconds(serverTime ? deviceNow.msecsTo(*serverTime) : 0));
    const QDateTime now = serverTime.value_or(deviceNow.toLocalTime());
    appCurrentDateTime().set(now);
    co_return now;
}

void WorldTimeService::fetchCurrentTime()
{
    [[maybe_unused]] auto task = [] () -> QCoro::Task<void> { co_await fetchCurrentTimeFromBackend(false); }();
}
