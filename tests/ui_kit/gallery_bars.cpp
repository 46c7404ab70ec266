/*
 * Registers five gallery sections: toasts, connection and sync bars, the notification bar, empty
 * views and the page-not-found view. The helpers in gallery_bars each build one widget in a chosen
 * state: they fill a controller, queue or feed with fixed values first and construct the widget on
 * it afterwards. Most of these sources are handed over as shared pointers, so they need no owner
 * in the section; the notification bar instead finds its session and feed in the registry, where
 * they are put just around its construction. Handlers on the sources do nothing, so the states
 * stay as set.
 */
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session_view.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/shell/frame/connectivity_banner_view.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/models/app_notification.h"
#include "app/models/user.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace gallery_bars {

// Builds a card at its final size. The content has to be set before layoutFor, which works out the
// height for the given width from the texts.
QWidget* toastCard(fw::ToastKind kind, const QString& title, const QString& message, QWidget* parent)
{
    auto* card = new ToastCardView(parent);
    card->setContent(kind, title, message);
    // 360 * 0.86 is 309.6, which rounds to a card width of 310.
    const int width = qRound(360 * 0.86);
    card->setFixedSize(width, card->layoutFor(width));
    card->show();
    return card;
}

// An offline queue frozen in the state given to the constructor. The accessors return references
// to the members, so the queue must live as long as a bar that watches it; syncBar hands it over
// by shared pointer for that.
struct GalleryQueue final : OfflineQueueStatus {
    GalleryQueue(int p, int f, bool s, QString e) : pending(p), failed(f), syncing(s), error(std::move(e)) {}
    fw::Rx<int> pending;
    fw::Rx<int> failed;
    fw::Rx<bool> syncing;
    fw::Rx<QString> error;
    const fw::Rx<int>& pendingCount() const override { return pending; }
    const fw::Rx<int>& failedCount() const override { return failed; }
    const fw::Rx<bool>& isSyncing() const override { return syncing; }
    const fw::Rx<QString>& lastError() const override { return error; }
    void retryFailedQueueNow() override {}
};

// The error defaults to an empty string, which stands for a queue that has reported none.
QWidget* syncBar(int pending, int failed, bool syncing, QWidget* parent, QString error = {})
{
    auto* bar = new DesktopSyncStatusBar(std::make_shared<GalleryQueue>(pending, failed, syncing, std::move(error)), parent);
    return bar;
}

// The type is set before the banner is made, so the banner starts in that state instead of
// changing into it.
QWidget* banner(ConnectivityBannerType type, QWidget* parent)
{
    auto controller = std::make_shared<ConnectivityBannerController>();
    controller->bannerType.set(type);
    return new ConnectivityBanner(controller, parent);
}

// A feed whose list is filled by notificationBar. With hidden at false, the administrator's bar is
// not switched off by the feed.
struct GalleryFeed final : OrderNotificationFeed {
    fw::RxList<AppNotification> list;
    fw::Rx<bool> hidden{false};
    const fw::RxList<AppNotification>& activeNotifications() const override { return list; }
    const fw::Rx<bool>& hiddenForSystemAdmin() const override { return hidden; }
    void dismissAllNotifications() override {}
    void dismissAllAndNavigate(const AppNotification&) override {}
    void navigateToAdminOrdersForSystemAdmin() override {}
    void hideBarForSystemAdmin() override {}
};

// Builds the bar for a user of the given role. The bar is passed nothing but its parent, so the
// role and the notifications reach it through the registry.
QWidget* notificationBar(const char* role, QWidget* parent)
{
    auto session = std::make_shared<testsupport::FakeSessionView>();
    session->user = User{};
    session->user->role = QString::fromLatin1(role);
    auto feed = std::make_shared<GalleryFeed>();
    // The first notification has a title and a description, the other two just a title, so there
    // is something waiting behind the one in front.
    std::vector<AppNotification> notes(3);
    notes[0].title = QStringLiteral("New order #2052 · Table 4");
    notes[0].description = QStringLiteral("2 × Margherita, 1 × Lemonade · pay at counter");
    notes[1].title = QStringLiteral("New order #2053");
    notes[2].title = QStringLiteral("New order #2054");
    feed->list.set(notes);
    // Both registrations must be in place before the bar's constructor runs. They are locals, and
    // locals are destroyed after the return expression is evaluated, so they last through the
    // construction and end with this call; the next bar can then register another role.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn(session);
    testsupport::Registered<OrderNotificationFeed, GalleryFeed> registered(feed);
    return new BlinkingNotificationBar(parent);
}

// The grey is fixed, so captions look alike in the light and the dark picture.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #94A3B8; font-size: 11px;"));
    return label;
}

} // namespace gallery_bars

KIT_GALLERY_SECTION(toasts, "Toasts")
{
    using gallery_bars::toastCard;
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setSpacing(16);
    grid->addWidget(toastCard(fw::ToastKind::Error, "Error", "Could not reach the server. Check your internet connection.", box),
                    0, 0);
    grid->addWidget(toastCard(fw::ToastKind::Success, "Success", "Order #2052 sent to the kitchen", box), 0, 1);
    grid->addWidget(toastCard(fw::ToastKind::Info, "Confirmation", "Press back again to exit", box), 1, 0);
    grid->addWidget(toastCard(fw::ToastKind::Warning, "Warning", "Only 3 portions of tiramisu left", box), 1, 1);
    // Two edge cases share this last row: a title and message too long for the 310 pixel card, and
    // a toast whose title is empty.
    grid->addWidget(toastCard(fw::ToastKind::Error, "A title far too long to fit on the single line of a toast",
                              "The printer did not answer. Check that it is switched on and connected, then send the "
                              "order to the kitchen again.",
                              box),
                    2, 0);
    grid->addWidget(toastCard(fw::ToastKind::Info, "", "An information toast with an empty title", box), 2, 1);
    // The empty third column takes the spare width, so the fixed-size cards stay together on the
    // left.
    grid->setColumnStretch(2, 1);
    return box;
}

KIT_GALLERY_SECTION(connection_bars, "Connection and sync bars")
{
    using namespace gallery_bars;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setSpacing(6);
    column->addWidget(caption("Connection banner: back online, slow", box));
    column->addWidget(banner(ConnectivityBannerType::backOnline, box));
    column->addWidget(banner(ConnectivityBannerType::slow, box));
    column->addWidget(caption("Desktop sync bar: pending, syncing, failed, waiting and failed with their errors", box));
    column->addWidget(syncBar(3, 0, false, box));
    column->addWidget(syncBar(5, 0, true, box));
    // One pending, two failed and syncing all at once: the picture shows which of them the bar
    // puts first.
    column->addWidget(syncBar(1, 2, true, box));
    // The same error text is tried from both sides: here the change still waits with nothing
    // failed, and in the next bar it has failed with nothing waiting.
    column->addWidget(syncBar(2, 0, false, box, QStringLiteral("UPDATE users/u1 failed: 500")));
    column->addWidget(syncBar(0, 1, false, box, QStringLiteral("UPDATE users/u1 failed: 422")));
    column->addWidget(caption("No-internet cover", box));
    auto* coverBox = new QWidget(box);
    // The box has no layout and would have no size of its own, so 720 x 420 is set before the
    // cover is built on it.
    coverBox->setFixedSize(720, 420);
    auto offline = std::make_shared<ConnectivityBannerController>();
    offline->bannerType.set(ConnectivityBannerType::offline);
    // Not stored or added to a layout: as a child of coverBox the overlay is owned by it and
    // deleted with it.
    new NoInternetOverlay(offline, coverBox);
    column->addWidget(coverBox);
    return box;
}

// Each call to notificationBar makes its own session and feed, so the two roles do not affect one
// another.
KIT_GALLERY_SECTION(notification_bar, "Blinking notification bar")
{
    using namespace gallery_bars;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setSpacing(6);
    column->addWidget(caption("Staff: first notification, more waiting", box));
    column->addWidget(notificationBar("CASHIER", box));
    column->addWidget(caption("System administrator", box));
    column->addWidget(notificationBar("SYSTEM_ADMIN", box));
    return box;
}

KIT_GALLERY_SECTION(empty_states, "Empty and not-permitted views")
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->addWidget(new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), box), 0, 0);
    grid->addWidget(new CustomNoRecord(QStringLiteral("Order Details"),
                                       QStringLiteral("Please click on any order item to view its detail"), box),
                    0, 1);
    grid->addWidget(new NoRecordBody(QStringLiteral("No data yet"), QString(), nullptr, 72, box), 0, 2);
    // A name and a phone number are filled in; the other fields keep their defaults.
    User admin;
    admin.name = QStringLiteral("Ana Costa");
    admin.phoneNo = QStringLiteral("+351 912 345 678");
    auto access = std::make_shared<fw::Rx<User>>(admin);
    auto* body = new AccessNotAssignedBody(
        access, [] {}, AccessNotAssignedBody::defaultMessage(), box);
    body->setMinimumHeight(440);
    // Row 1, spanning all three columns, so the body gets the full width under the three smaller
    // views.
    grid->addWidget(body, 1, 0, 1, 3);
    return box;
}

KIT_GALLERY_SECTION(page_not_found, "Page not found")
{
    // The view is itself the section's widget, with no box around it, so it is made without a
    // parent and given a minimum height to spread out in.
    auto* page = new PageNotFoundWebView;
    page->setMinimumHeight(700);
    return page;
}
