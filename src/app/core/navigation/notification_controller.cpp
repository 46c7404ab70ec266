#include "app/core/navigation/notification_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_plateform.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

namespace {

bool soundAndUnlockRun()
{
    return !AppPlateform::isDesktopPlateform && AppPlateform::isMobilePlateform;
}

// The audio player and the local-notification service are services of mobile builds; this
// program has neither, so a mobile run of these entry points can only say so.
void noMobileService(const char* what)
{
    qCDebug(lcPlatform) << "NotificationController:" << what << "needs the mobile notification services, which this build lacks";
}

QString textFormOf(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    return jsonio::isSet(v) ? jsonio::textForm(*v) : QString();
}

void openOnly(const QString& route, std::any arguments = {})
{
    if (fw::Navigator* navigator = fw::Navigator::root())
        navigator->offAllNamed(route, std::move(arguments));
}

void openWelcome(const QString& info)
{
    openOnly(NotificationCommon::kWelcomeRoute, fw::ArgMap{{QStringLiteral("info"), info}});
}

} // namespace

// ---- NotificationCommon ----------------------------------------------------------------------

fw::Rx<bool>& NotificationCommon::isNotificationAudioUnlocked()
{
    static fw::Rx<bool> unlocked(false);
    return unlocked;
}

QCoro::Task<void> NotificationCommon::onActionReceivedMethod(NotificationAction action)
{
    QVariantMap payload = action.payload.value_or(QVariantMap{});
    co_await handleScreenNavigation(std::move(payload));
}

// 1. No "info", or "info" not text: nothing.
// 2. "info" decoding to null: nothing.
// 3. "recordType" (as text, lower case) "reservation": a new reservation (by "type", or the
//    business reservations activity as "targetActivity") opens the business reservations page;
//    every other reservation notice opens the customer's bookings. Both clear the stack.
// 4. Any other record type, text that does not decode, or a value that is not a map: "/welcome"
//    as the only route, with {"info": the text as received}.
QCoro::Task<void> NotificationCommon::handleScreenNavigation(QVariantMap payload)
{
    const auto it = payload.constFind(QStringLiteral("info"));
    if (it == payload.constEnd() || it->typeId() != QMetaType::QString)
        co_return;
    const QString info = it->toString();
    const QByteArray bytes = info.toUtf8();
    boost::system::error_code ec;
    const boost::json::value decoded = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (!ec && decoded.is_null())
        co_return;
    if (ec || !decoded.is_object()) {
        openWelcome(info);
        co_return;
    }
    const jsonio::Object& map = decoded.get_object();
    const jsonio::Value* recordType = jsonio::find(map, "recordType");
    const QString kind = recordType ? jsonio::textForm(*recordType).toLower() : QStringLiteral("null");
    if (kind != QLatin1String("reservation")) {
        openWelcome(info);
        co_return;
    }
    const QString type = textFormOf(map, "type");
    const QString targetActivity = textFormOf(map, "targetActivity");
    const bool forBusiness = type == QLatin1String("NEW_RESERVATION_BUSINESS") || type == QLatin1String("NEW_RESERVATION")
        || type == QLatin1String("NEW_RESERVATION_POS") || targetActivity == QLatin1String("BusinessReservationsActivity");
    if (forBusiness)
        fw::spawn(NavHandlingUtils::goToReservations(true), QStringLiteral("goToReservations"));
    else
        openOnly(kMyBookingsRoute);
}

// ---- NotificationController ------------------------------------------------------------------

QCoro::Task<void> NotificationController::playNotificationSound()
{
    if (!soundAndUnlockRun())
        co_return;
    noMobileService("playNotificationSound");
}

QCoro::Task<void> NotificationController::unlockWebAudio()
{
    if (!soundAndUnlockRun())
        co_return;
    if (NotificationCommon::isNotificationAudioUnlocked().value())
        co_return;
    noMobileService("unlockWebAudio");
}

QCoro::Task<void> NotificationController::initializeNotifications()
{
    if (!soundAndUnlockRun())
        co_return;
    noMobileService("initializeNotifications");
}

QCoro::Task<void> NotificationController::createNewNotification(QString title, QString body, QMap<QString, QString> payload)
{
    Q_UNUSED(title);
    Q_UNUSED(body);
    Q_UNUSED(payload);
    if (!AppPlateform::isMobilePlateform)
        co_return;
    noMobileService("createNewNotification");
}

QCoro::Task<void> NotificationController::onActionReceivedMethod(NotificationAction action)
{
    co_await NotificationCommon::onActionReceivedMethod(std::move(action));
}

QCoro::Task<void> NotificationController::handleScreenNavigation(QVariantMap payload)
{
    co_await NotificationCommon::handleScreenNavigation(std::move(payload));
}
