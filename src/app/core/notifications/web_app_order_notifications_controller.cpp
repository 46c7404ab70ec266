/*
 * Each pushed document passes a series of gates: readable, right environment, not a duplicate,
 * valid timestamp, recent enough, meant for this user. What gets through is recorded in
 * m_processed and m_active, counted in the window title and announced according to the user's
 * role. Dismissing works the other way: entries leave m_active and a coroutine asks the back end
 * to delete them, one request per notification. The clock, session context, sound, card and
 * navigation are reached through m_sources, which a caller may fill with its own functions.
 * Coroutines that go on using the controller after a wait first check that it still exists.
 */
#include "app/core/notifications/web_app_order_notifications_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/ui/web_title_manager.h"
#include "app/core/utils/find_or_register.h"
#include "data/remote/v1/realtime/order_notifications_api.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <exception>

namespace {

const QString kInAppSystemAdmin = QStringLiteral("SYSTEM_ADMIN");
const QString kInAppTag = QStringLiteral("WebAppOrderNotificationsController: ");

// The arguments a notification link opens a screen with. The "info" goes as a JSON map, the form
// the opened screens read it in (the order board takes its business and tabs from it).
fw::ArgMap inAppLinkArguments(const AppNotification& n)
{
    // std::any gives a value back only to a cast that names the stored type exactly, so a reader
    // has to ask for jsonio::JsonMap and bool.
    return fw::ArgMap{{QStringLiteral("info"), std::any(jsonio::JsonMap(n.info.toJson()))},
                      {QStringLiteral("fromSplash"), std::any(true)}};
}

// Picks the screen by the target's exact, case-sensitive name. A name outside these four opens
// nothing. The navigation is spawned rather than awaited, so the caller goes on without waiting
// for it.
void inAppOpenTarget(const AppNotification& n)
{
    const QString target = n.info.targetActivity;
    std::any args = inAppLinkArguments(n);
    if (target == QLatin1String("OnlineOrdersActivity"))
        fw::spawn(NavHandlingUtils::goToOrderWorkFlowListing(std::move(args), true), QStringLiteral("notification.open"));
    else if (target == QLatin1String("MyOrdersActivity"))
        fw::spawn(NavHandlingUtils::goToMyOrders(true), QStringLiteral("notification.open"));
    else if (target == QLatin1String("BusinessReservationsActivity"))
        fw::spawn(NavHandlingUtils::goToReservations(true), QStringLiteral("notification.open"));
    else if (target == QLatin1String("MyBookingsActivity"))
        fw::spawn(NavHandlingUtils::goToMyBookings(std::move(args)), QStringLiteral("notification.open"));
}

QCoro::Task<void> inAppPlayTone()
{
    co_await NotificationController::playNotificationSound();
}

} // namespace

// Every source left empty gets a default here, which lets the other methods call them unchecked;
// calling an empty std::function would throw std::bad_function_call.
WebAppOrderNotificationsController::WebAppOrderNotificationsController(Sources sources) : m_sources(std::move(sources))
{
    if (!m_sources.context)
        m_sources.context = &listener_context::current;
    if (!m_sources.now)
        m_sources.now = &server_time::now;
    if (!m_sources.playSound)
        m_sources.playSound = [] { fw::spawn(inAppPlayTone(), QStringLiteral("notification.sound")); };
    // Answering false means "no card shown", so for a customer show() still plays the sound and
    // then logs that there was nowhere to put the card.
    if (!m_sources.showCard)
        m_sources.showCard = [](const AppNotification&) { return false; };
    if (!m_sources.navigate)
        m_sources.navigate = &inAppOpenTarget;
    if (!m_sources.openAdminOrders)
        m_sources.openAdminOrders = [] {
            if (fw::Navigator* navigator = fw::Navigator::root())
                navigator->toNamed(Routes::SUPPORT_ORDERS_BY_BUSINESS);
        };
    // Has to come after the default for now is in place. This moment is the cut-off process()
    // uses: whatever is stamped at or before it counts as old.
    m_startTime = m_sources.now();
    qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("onInit called");
}

// Without the reset the title would keep the last count, with no controller left to lower it.
WebAppOrderNotificationsController::~WebAppOrderNotificationsController()
{
    WebTitleManager::resetTitle();
}

std::shared_ptr<WebAppOrderNotificationsController> WebAppOrderNotificationsController::instance()
{
    return findOrRegister<WebAppOrderNotificationsController>(fw::Registry::PutOptions{.permanent = true});
}

void WebAppOrderNotificationsController::processSocketNotification(const jsonio::Object& document)
{
    if (document.empty())
        return;
    try {
        process(document);
    } catch (const std::exception& error) {
        qCWarning(lcRealtime).noquote() << kInAppTag + QStringLiteral("socket process error: ") << error.what();
    }
}

// Nothing is stored until the last gate has passed, so a document turned away here is judged
// afresh if it arrives again. Only accepted ids enter m_processed.
void WebAppOrderNotificationsController::process(const jsonio::Object& document)
{
    jsonio::ReadStatus status;
    AppNotification n = AppNotification::fromJson(document, status);
    if (!status.ok()) {
        qCWarning(lcRealtime).noquote() << kInAppTag + QStringLiteral("ERROR PROCESSING NOTIFICATION: ") << status.message();
        return;
    }
    // One snapshot serves the environment check, the recipient check and the announcement, so all
    // three judge by the same user and role.
    const ListenerContext context = m_sources.context();
    if (n.environment != context.environment) {
        qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("Skipping due to environment mismatch: ") << n.environment
                                      << "vs" << context.environment;
        return;
    }
    if (m_processed.contains(n.id)) {
        qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("DUPLICATE SKIPPED - ") + n.id;
        return;
    }
    // Expects ISO 8601 text, with or without milliseconds. A trailing Z or offset fixes the
    // instant; Qt reads text without one as local time.
    const QDateTime stamp = QDateTime::fromString(n.timestamp, Qt::ISODateWithMs);
    if (!stamp.isValid()) {
        qCWarning(lcRealtime).noquote() << kInAppTag + QStringLiteral("ERROR PROCESSING NOTIFICATION: no valid timestamp, id=")
                + n.id;
        return;
    }
    if (stamp <= m_startTime) {
        qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("OLD NOTIFICATION SKIPPED - ") + n.id;
        // Age is measured against now, not against the start time. A notification two hours older
        // than the start is skipped but left at the back end. One aged 90000 seconds exceeds the
        // 86400 limit, is logged as 25 hours (whole-number division) and is deleted; at exactly
        // 86400 it would be kept.
        const qint64 ageSecs = stamp.secsTo(m_sources.now());
        if (ageSecs > kStaleAfterSecs) {
            qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("deleting stale notification (>24h) id=") + n.id
                                          << ", ageHours=" << ageSecs / 3600;
            fw::spawn(deleteNotification(n), QStringLiteral("notification.delete"));
        }
        return;
    }
    if (!isForCurrentUser(n, context)) {
        qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("NOTIFICATION NOT FOR CURRENT USER - ") + n.id;
        return;
    }
    // From here on the notification is accepted: the id stops a repeat, and the list entry is what
    // the count below includes.
    m_processed.insert(n.id);
    m_active.append(n);
    // A new arrival brings back a bar the administrator had hidden.
    if (context.role == kInAppSystemAdmin)
        m_adminBarHidden.set(false);
    WebTitleManager::updateNotificationCount(int(m_active.size()));
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("PROCESSING NOTIFICATION - ") + n.id;
    // n is moved away here, so this must remain its last use.
    show(std::move(n), context);
}

// The check for an empty receiver list comes before the administrator's exception, so a
// notification without receivers reaches nobody, the administrator included. For everyone else
// both id and role must match one and the same receiver: an entry for user U1 as CUSTOMER does not
// match U1 signed in as DELIVERY_PERSON.
bool WebAppOrderNotificationsController::isForCurrentUser(const AppNotification& n, const ListenerContext& context) const
{
    if (context.userId.isEmpty()) {
        qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("No current user found");
        return false;
    }
    if (n.receivers.empty()) {
        qCDebug(lcRealtime).noquote() << "Notification has no Receiver";
        return false;
    }
    // The platform's administrator hears of every new online order, whoever it was sent to.
    if (context.role == kInAppSystemAdmin && n.info.subTab == QLatin1String("PENDING") && n.info.type == QLatin1String("ONLINE"))
        return true;
    for (const auto& receiver : n.receivers)
        if (receiver.id == context.userId && receiver.role == context.role)
            return true;
    return false;
}

// Only decides how the notification is announced; it is already in the list and counted. A role
// that none of the branches names gets neither sound nor card. The parameter is a copy because the
// staff branch replaces its receivers.
void WebAppOrderNotificationsController::show(AppNotification n, const ListenerContext& context)
{
    static const QSet<QString> staff = {QStringLiteral("ORDER_TAKER"), QStringLiteral("ORDER_PREPARATION"),
                                        QStringLiteral("ORDER_PACKAGING"), QStringLiteral("DELIVERY_PERSON")};
    const QString& role = context.role;
    if (role == kInAppSystemAdmin || role == QLatin1String("SUPER_ADMIN")) {
        m_sources.playSound();
    } else if (role == QLatin1String("CUSTOMER")) {
        m_sources.playSound();
        if (!m_sources.showCard(n))
            qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("No context available for showing dialog");
    } else if (staff.contains(role)) {
        n.receivers = n.distinctReceivers();
        for (const auto& receiver : n.receivers) {
            // For staff the receiver's business must be both the home and the default business,
            // under a business profile. With home "B7" and default "B9", a receiver of "B7" stays
            // silent.
            const QString business = receiver.businessId.trimmed();
            if (business == context.homeBusinessId && context.profileKind == QLatin1String("business")
                && business == context.defaultBusinessId)
                m_sources.playSound();
        }
    }
    qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("NOTIFICATION PROCESSED - ") + n.id;
}

// Takes the first id that is not blank, in the order info, sender, receivers, current context.
// With a blank info, an empty sender and receivers holding "" and "B7", the result is "B7". It can
// still be empty, which callers must check.
QString WebAppOrderNotificationsController::businessIdFor(const AppNotification& n) const
{
    QString id = n.info.businessId.trimmed();
    if (id.isEmpty())
        id = n.sender.id.trimmed();
    // The loop tests id before each step, so it ends at the first receiver that supplies one and
    // is skipped when id is already set.
    for (auto r = n.receivers.begin(); id.isEmpty() && r != n.receivers.end(); ++r)
        id = r->businessId.trimmed();
    if (id.isEmpty())
        id = m_sources.context().listenerBusinessId();
    return id;
}

void WebAppOrderNotificationsController::removeActive(const QString& id)
{
    std::vector<AppNotification> kept;
    for (const auto& n : m_active)
        if (n.id != id)
            kept.push_back(n);
    // The list is set only if something was removed. A stale notification was never in it, and
    // takeAll() has already emptied it before its deletions run, so in those cases the list is
    // left untouched.
    if (kept.size() != m_active.size())
        m_active.set(std::move(kept));
    WebTitleManager::updateNotificationCount(int(m_active.size()));
}

// Takes its argument by value so that the coroutine keeps its own copy across the wait, whatever
// happens to m_active meanwhile.
QCoro::Task<void> WebAppOrderNotificationsController::deleteNotification(AppNotification notification)
{
    const QString businessId = businessIdFor(notification);
    // With no business to address the request to, nothing is sent and the entry stays in m_active.
    if (businessId.isEmpty())
        co_return;
    std::weak_ptr<const void> alive = m_active.lifetime();
    auto request = OrderNotificationsApi::instance().remove(businessId, notification.id, notification.info.orderNo);
    co_await std::move(request);
    // The controller may have been destroyed during the wait, so this test has to come before any
    // member is touched again.
    if (alive.expired())
        co_return;
    // The outcome is not looked at: a failed delete must not keep a handled notification on screen.
    removeActive(notification.id);
    qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("Notification deleted successfully");
}

// Copies the list before clearing it, so the bar and the title are empty before the first delete
// request goes out. The ids stay in m_processed, so a repeat of a taken notification is still
// skipped.
std::vector<AppNotification> WebAppOrderNotificationsController::takeAll()
{
    std::vector<AppNotification> all = m_active.value();
    m_active.clear();
    WebTitleManager::updateNotificationCount(0);
    return all;
}

QCoro::Task<void> WebAppOrderNotificationsController::deleteEach(std::vector<AppNotification> all)
{
    std::weak_ptr<const void> alive = m_active.lifetime();
    for (const auto& n : all) {
        // Tested before every round, because deleteNotification() is a member call and the
        // controller can go while the previous round waits.
        if (alive.expired())
            co_return;
        auto step = deleteNotification(n);
        co_await std::move(step);
    }
}

// Not a coroutine itself: the list is already emptied when the task is returned, and only the
// deletions are left to the task.
QCoro::Task<void> WebAppOrderNotificationsController::dismissAllNotifications()
{
    return deleteEach(takeAll());
}

QCoro::Task<void> WebAppOrderNotificationsController::dismissAllAndNavigate(AppNotification notification)
{
    std::vector<AppNotification> all = takeAll();
    // Navigation comes before the deletions, so the screen does not wait for a series of requests.
    m_sources.navigate(notification);
    return deleteEach(std::move(all));
}

// Unlike dismissAllAndNavigate(), this opens the screen only after the delete request has come
// back. A delete that was refused, or not sent for want of a business id, does not prevent the
// navigation.
QCoro::Task<void> WebAppOrderNotificationsController::dismissCard(AppNotification notification, bool viewDetail)
{
    std::weak_ptr<const void> alive = m_active.lifetime();
    auto step = deleteNotification(notification);
    co_await std::move(step);
    if (viewDetail && !alive.expired())
        m_sources.navigate(notification);
}

// m_startTime is not renewed, so the cut-off for old notifications stays the same for the next
// user of this run.
void WebAppOrderNotificationsController::endSession()
{
    // The seen ids go too: a notification its user has not handled is still held at the back end,
    // and the next sign-in's snapshot brings it back to them rather than skipping it as seen.
    m_processed.clear();
    m_active.clear();
    m_adminBarHidden.set(false);
    WebTitleManager::resetTitle();
    qCDebug(lcRealtime).noquote() << kInAppTag + QStringLiteral("signed out; the session's notifications cleared");
}

void WebAppOrderNotificationsController::hideBarForSystemAdmin()
{
    m_adminBarHidden.set(true);
}

void WebAppOrderNotificationsController::navigateToAdminOrdersForSystemAdmin()
{
    hideBarForSystemAdmin();
    m_sources.openAdminOrders();
}
