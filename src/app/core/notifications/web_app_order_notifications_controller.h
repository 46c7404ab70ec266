// In-app order notifications: decides whether an app notification pushed over the realtime
// channel is new, current and meant for the signed-in user, keeps the list the shell's
// notification bar shows, deletes handled ones at the back end and opens the screen one points
// to. Times are compared with the back end's clock (the device clock corrected by the measured
// offset), so a wrong device clock neither hides fresh notifications nor shows stale ones.
// A permanent service: it lives for the rest of the run once registered.
#pragma once

#include "app/core/notifications/listener_context.h"
#include "app/models/app_notification.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class WebAppOrderNotificationsController {
public:
    // How an accepted notification is put before the user; each defaults to the program's own.
    struct Sources {
        std::function<ListenerContext()> context;
        std::function<QDateTime()> now; // the back end's "now"
        std::function<void()> playSound;
        // Shows the customer's card; false when no screen is up to show it on.
        std::function<bool(const AppNotification&)> showCard;
        // Opens the screen of a notification's "targetActivity" with its arguments.
        std::function<void(const AppNotification&)> navigate;
        std::function<void()> openAdminOrders;
    };

    static constexpr qint64 kStaleAfterSecs = 24 * 3600;

    explicit WebAppOrderNotificationsController(Sources sources = {});
    ~WebAppOrderNotificationsController();

    // The registered controller; registered as permanent on first use.
    static std::shared_ptr<WebAppOrderNotificationsController> instance();

    // One app notification document as the realtime channel hands it over; never throws.
    void processSocketNotification(const jsonio::Object& document);

    // A sign-out: what the signed-out user was shown is not the next user's. The active list, the
    // ids seen in the session, the title's count and the administrator's hidden bar go back to
    // where a run starts; the service itself stays for the rest of the run.
    void endSession();

    void hideBarForSystemAdmin();
    void navigateToAdminOrdersForSystemAdmin();
    QCoro::Task<void> dismissAllNotifications();
    QCoro::Task<void> dismissAllAndNavigate(AppNotification notification);
    // What the card's buttons and its barrier do: delete once, then (View Detail) navigate.
    QCoro::Task<void> dismissCard(AppNotification notification, bool viewDetail);
    QCoro::Task<void> deleteNotification(AppNotification notification);

    const fw::RxList<AppNotification>& activeNotifications() const { return m_active; }
    const fw::Rx<bool>& isSystemAdminBarHidden() const { return m_adminBarHidden; }
    QDateTime startTime() const { return m_startTime; }

private:
    void process(const jsonio::Object& document);
    bool isForCurrentUser(const AppNotification& notification, const ListenerContext& context) const;
    void show(AppNotification notification, const ListenerContext& context);
    QString businessIdFor(const AppNotification& notification) const;
    std::vector<AppNotification> takeAll();
    // Deletes them one after the other; stops when the controller goes meanwhile.
    QCoro::Task<void> deleteEach(std::vector<AppNotification> all);
    void removeActive(const QString& id);

    Sources m_sources;
    QDateTime m_startTime;
    QSet<QString> m_processed;
    fw::RxList<AppNotification> m_active;
    fw::Rx<bool> m_adminBarHidden{false};
};
