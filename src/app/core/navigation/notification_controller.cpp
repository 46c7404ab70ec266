#include "app/core/navigation/notification_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/utils/app_plateform.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <QtCore/QCoreApplication>

#include <stdexcept>

namespace {

using std::chrono::milliseconds;

// The tone and the local notifications are services of mobile builds: the desktop build plays
// no tone, unlocks none (the dashboards keep offering their alerts control) and shows no local
// notification.
bool mobileBuild()
{
    return !AppPlateform::isDesktopPlateform && AppPlateform::isMobilePlateform;
}

// The local-notification service is a service of mobile builds; this program has none, so a
// mobile run of these entry points can only say so.
void noLocalNotificationService(const char* what)
{
    qCDebug(lcPlatform) << "NotificationController:" << what << "needs the local-notification service, which this build lacks";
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

NotificationCommon::Sound& NotificationCommon::sound()
{
    static Sound state{[] { return std::make_shared<QtTonePlayer>(); }};
    return state;
}

// Loads started while one is running (two quick clicks) join it instead of loading the same
// player twice.
QCoro::Task<void> NotificationCommon::initAudioPlayer()
{
    co_await sound().loading.run([] { return loadAudioPlayer(); });
}

QCoro::Task<void> NotificationCommon::loadAudioPlayer()
{
    Sound& s = sound();
    try {
        if (!s.player) {
            // The player's audio objects must go while Qt still runs, not with the statics.
            static const bool dropAtExit = [] {
                qAddPostRoutine([] { sound().player.reset(); });
                return true;
            }();
            Q_UNUSED(dropAtExit);
            s.player = s.makePlayer();
        }
        // Held here: a dispose while the tone loads drops the player, not this load.
        std::shared_ptr<TonePlayer> player = s.player;
        const QString error = co_await player->load();
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        if (s.player != player)
            throw std::runtime_error("the player was disposed while the tone loaded");
        s.ready = true;
        qCInfo(lcPlatform) << "✅ Audio player initialized successfully";
    } catch (...) {
        s.ready = false;
        qCWarning(lcPlatform).noquote() << "❌ Failed to initialize audio player: " + fw::describeError(std::current_exception());
    }
}

void NotificationCommon::disposeAudioPlayer()
{
    Sound& s = sound();
    if (!s.player)
        return;
    s.player.reset();
    s.ready = false;
    qCInfo(lcPlatform) << "🔇 Audio player disposed successfully";
}

QCoro::Task<void> NotificationCommon::reinitializeAudioPlayer()
{
    disposeAudioPlayer();
    co_await fw::sleepFor(milliseconds(100));
    co_await initAudioPlayer();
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

// Mobile builds only:
// 1. While a tone is playing, wait 100 ms at a time, at most 20 times (2 s), then go on anyway.
// 2. One attempt; when it fails, a new player and one more attempt.
// 3. The busy flag is cleared at the end, also when an attempt throws (the error goes on).
QCoro::Task<void> NotificationController::playNotificationSound()
{
    if (!mobileBuild())
        co_return;
    NotificationCommon::Sound& s = NotificationCommon::sound();
    for (int waited = 0; s.busy && waited < 20; ++waited)
        co_await fw::sleepFor(milliseconds(100));
    s.busy = true;
    try {
        if (!co_await playInternal()) {
            co_await NotificationCommon::reinitializeAudioPlayer();
            co_await playInternal();
        }
    } catch (...) {
        s.busy = false;
        throw;
    }
    s.busy = false;
}

// Loads the tone when needed, starts it from its beginning and checks five times, 80 ms apart,
// whether the player is playing on an output.
QCoro::Task<bool> NotificationController::playInternal()
{
    NotificationCommon::Sound& s = NotificationCommon::sound();
    try {
        if (!s.ready || !s.player)
            co_await NotificationCommon::initAudioPlayer();
        if (!s.ready || !s.player) {
            qCWarning(lcPlatform) << "⚠️ Mobile: audio not initialized";
            co_return false;
        }
        std::shared_ptr<TonePlayer> player = s.player;
        player->play();
        for (int check = 0; check < 5; ++check) {
            co_await fw::sleepFor(milliseconds(80));
            if (player->isSounding()) {
                qCInfo(lcPlatform) << "🔊 Notification sound played successfully (mobile)";
                co_return true;
            }
        }
        qCWarning(lcPlatform) << "⚠️ Mobile: playback did not start (the player did not start playing)";
        co_return false;
    } catch (...) {
        qCWarning(lcPlatform).noquote() << "❌ Mobile play error: " + fw::describeError(std::current_exception());
        co_return false;
    }
}

// Mobile builds only: a silent start and stop of the tone, run from an ordinary click; once it
// went through, the flag says so for the rest of the run. A tone that does not load leaves the
// flag false (the load has said why).
QCoro::Task<void> NotificationController::unlockWebAudio()
{
    if (!mobileBuild())
        co_return;
    if (NotificationCommon::isNotificationAudioUnlocked().value())
        co_return;
    NotificationCommon::Sound& s = NotificationCommon::sound();
    try {
        if (!s.ready)
            co_await NotificationCommon::initAudioPlayer();
        if (!s.ready || !s.player)
            co_return;
        std::shared_ptr<TonePlayer> player = s.player;
        player->setVolume(0);
        player->play();
        player->stop();
        player->setVolume(1);
        NotificationCommon::isNotificationAudioUnlocked().set(true);
        qCInfo(lcPlatform) << "✅ Mobile audio unlocked";
    } catch (...) {
        qCWarning(lcPlatform).noquote() << "❌ Mobile unlock failed: " + fw::describeError(std::current_exception());
    }
}

// Mobile builds only: the tone is loaded, then the local notifications are set up.
QCoro::Task<void> NotificationController::initializeNotifications()
{
    if (!mobileBuild())
        co_return;
    co_await NotificationCommon::initAudioPlayer();
    noLocalNotificationService("initializeNotifications");
}

QCoro::Task<void> NotificationController::createNewNotification(QString title, QString body, QMap<QString, QString> payload)
{
    Q_UNUSED(title);
    Q_UNUSED(body);
    Q_UNUSED(payload);
    if (!AppPlateform::isMobilePlateform)
        co_return;
    noLocalNotificationService("createNewNotification");
}

QCoro::Task<void> NotificationController::onActionReceivedMethod(NotificationAction action)
{
    co_await NotificationCommon::onActionReceivedMethod(std::move(action));
}

QCoro::Task<void> NotificationController::handleScreenNavigation(QVariantMap payload)
{
    co_await NotificationCommon::handleScreenNavigation(std::move(payload));
}
