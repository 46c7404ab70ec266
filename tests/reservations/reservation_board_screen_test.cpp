// The business's reservations board on a 1280 x 800 window: the detail pane beside the list
// shows a booking whole (nothing cut at its right edge), its cards take the dark look's surface,
// and a booking with an unseen realtime notification stands out on its card and its tab's badge
// until it is opened.
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/models/user.h"
#include "app/modules/reservations/shared/business_reservations_controller.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "app/modules/reservations/web/business_reservations_views.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/shell/frame/web_app_main_layout.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/drawn_pictographs.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace reservation_board_screen_test {

using namespace std::chrono_literals;

// Answers the controllers from memory. `rows` feeds the board's list, `load` and `full`, while
// `products` feeds the product pages. None of these coroutines awaits anything, so a fetch needs
// no server. The writes answer with a default or id-only result and leave `rows` as they are, so a
// test that needs another status has to put it there itself.
class BoardSource final : public ReservationSource {
public:
    // Fill this before the fetch. The list read hands over a copy, so a later change here reaches
    // a controller through another read and not by itself.
    std::vector<Reservation> rows;
    QCoro::Task<Rows> businessReservations(QString) override { co_return Rows{rows, {}}; }
    QCoro::Task<Rows> customerReservations(QString, std::optional<Span>) override { co_return Rows{}; }
    QCoro::Task<std::optional<Reservation>> load(QString id) override
    {
        // The first row with the id wins, and an unknown id answers nullopt rather than an error.
        for (const Reservation& r : rows)
            if (r.id == id)
                co_return r;
        co_return std::nullopt;
    }
    QCoro::Task<Reservation> full(Reservation listed) override
    {
        // Prefers the stored row over the listed one. A booking that is not in `rows` comes back
        // as it was listed, so opening it still ends with something to show.
        for (const Reservation& r : rows)
            if (r.id == listed.id)
                co_return r;
        co_return listed;
    }
    QCoro::Task<Written> create(jsonio::JsonMap, QString) override { co_return Written{}; }
    QCoro::Task<Written> update(QString id, jsonio::JsonMap) override { co_return Written{id, {}}; }
    QCoro::Task<std::optional<int64_t>> availableSeats(QString, int64_t) override { co_return std::nullopt; }
    // The tests assign this again before each products fetch and do not count on an earlier value
    // still being here. The product list, its second part and the error text are set together when
    // a failing read is wanted.
    Products products;
    QCoro::Task<Products> reservableProducts(QString, bool) override { co_return products; }
    QCoro::Task<std::optional<Product>> product(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<Business>> business(QString) override { co_return std::nullopt; }
    QCoro::Task<WorkflowUsers> workflowUsers(QString, fw::CancelToken) override { co_return WorkflowUsers{{}, {}, true}; }
};

// Answers each prompt at once without opening a window: no reject reason, and no to changing an
// existing booking. A test that reaches a prompt therefore carries on instead of waiting for a
// click that would not come.
class QuietDialogs final : public ReservationDialogs {
public:
    QCoro::Task<std::optional<QString>> askRejectReason() override { co_return std::nullopt; }
    QCoro::Task<void> success(QString) override { co_return; }
    void error(QString, QString) override {}
    void refuse(QString) override {}
    QCoro::Task<bool> askModifyExisting(QString) override { co_return false; }
};

// The id and status are what tell the tests' bookings apart; the other fields are shared. The long
// address, product name and special request are what would push the detail pane past its right
// edge if their labels did not wrap.
Reservation booking(const char* id, const char* status)
{
    Reservation r = Reservation::empty();
    r.id = QString::fromLatin1(id);
    r.status = QString::fromLatin1(status);
    // The same id stands in the fixture's `business` and in `notificationOf`. Change one and the
    // notifications no longer belong to the business whose board is shown.
    r.businessId = QStringLiteral("biz-demo-001");
    r.businessName = QStringLiteral("Demo Grill House");
    r.businessAddress = QStringLiteral("Plot 14, Jinnah Avenue, Blue Area, Islamabad Capital Territory, Pakistan");
    r.productId = QStringLiteral("prd-rsv-001");
    r.productName = QStringLiteral("Family BBQ Night on the Terrace with Live Music");
    r.customerName = QStringLiteral("Muhammad Abdullah Khan Niazi");
    r.customerPhone = QStringLiteral("+923005550001");
    r.reservationDate = QStringLiteral("2026-06-11");
    r.reservationTime = QStringLiteral("20:00");
    // The figures agree with one another: 4 adults and 2 children make the party of 6, and 4 x
    // 2500 + 2 x 1500 = 10000 + 3000 gives the total of 13000.
    r.partySize = 6;
    r.adultsCount = 4;
    r.children10To18 = 2;
    r.adultPrice = 2500;
    r.childPrice10To18 = 1500;
    r.totalAmount = 13000;
    r.specialRequests = QStringLiteral("A table near the grill, away from the speakers, with a high chair for the youngest");
    return r;
}

// Builds a notice that fits `booking(id, status)`: the same booking id, business and product. The
// id links it to a card, the sender to the signed-in business, and the product to the badge on the
// products page. Tests overwrite one of these to make a notice that belongs elsewhere.
OrderRealtimeNotification notificationOf(const char* id, const char* status)
{
    OrderRealtimeNotification n{QString::fromLatin1(id)};
    n.senderId = QStringLiteral("biz-demo-001");
    n.recordType = QStringLiteral("reservation");
    n.currentStatus = QString::fromLatin1(status);
    n.productId = QStringLiteral("prd-rsv-001");
    return n;
}

// A refusal far longer than a phone card's ten lines.
QString longReason()
{
    // The sentence ends in a space so that its copies stay apart, and trimmed() drops the last
    // one: 12 x 56 - 1 = 671 characters. Without the trim, a view that strips its text would not
    // match the value the tests compare with.
    return QStringLiteral("The terrace is closed for a private event that evening. ").repeated(12).trimmed();
}

// Where `part` stands inside `card`.
QRect placeIn(QWidget* part, QWidget* card)
{
    // mapTo needs `card` to be an ancestor of `part`. The result is in the card's own coordinates,
    // so two parts placed in the same card can be compared directly with each other and with the
    // card's width.
    return {part->mapTo(card, QPoint(0, 0)), part->size()};
}

// Sets up storage, then the session, then the notification listeners, since the screens rest on
// all three. A board test fills `source->rows` first and then calls `openBoard`, which creates the
// controller and reads the rows. The phone and product tests build their own controllers over the
// same `source` and `business`.
class ReservationBoardScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        HiveServiceProbe::reset();
        // A failed ASSERT here makes GoogleTest skip the test body, though TearDown still runs.
        // TearDown must therefore cope with a fixture that is only partly set up, and it touches
        // none of the members.
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        // The session and the configuration store are reached through static calls, so what an
        // earlier test in the same process left there has to go before the owner signs in.
        Session::resetForTests();
        AppConfigStore::resetForTests();
        User owner;
        owner.id = QStringLiteral("usr-owner-001");
        owner.role = QStringLiteral("SUPER_ADMIN");
        // The owner stored here and the context given to the listeners below describe the same
        // user, with the same id and role. Keep the two in step when changing either.
        Session::storeLoggedInUser(owner);
        business.id = QStringLiteral("biz-demo-001");
        business.name = QStringLiteral("Demo Grill House");
        // The notifications of the signed-in business, as the realtime channel files them.
        OrderWorkflowRealtimeListeners::Sources sources;
        // The listeners take the context as a callback and not as a value. The lambda captures
        // nothing and builds the context on each call, so it stays valid whenever the listeners
        // ask for it.
        sources.context = [] {
            ListenerContext c;
            c.profileKind = QStringLiteral("business");
            c.role = QStringLiteral("SUPER_ADMIN");
            c.userId = QStringLiteral("usr-owner-001");
            c.defaultBusinessId = QStringLiteral("biz-demo-001");
            return c;
        };
        // Put in the registry so that code looking the listeners up there finds this object, while
        // the fixture keeps a pointer to the same one for feeding notices in. It has to be there
        // before a test builds a page or a controller.
        listeners = fw::Registry::instance().put(std::make_shared<OrderWorkflowRealtimeListeners>(sources));
    }
    void TearDown() override
    {
        // Goes back to the light look. The theme is shared by the whole process, so the dark test
        // would otherwise hand its colours to whichever test runs next.
        applyAppTheme(true, false);
        HiveServiceProbe::reset();
    }

    // Call this after filling `source->rows`, because the fetch inside reads them once. On return
    // the list is loaded and drawn, with no booking opened by this function.
    QWidget* openBoard()
    {
        controller = std::make_shared<BusinessReservationsController>(source, std::make_shared<QuietDialogs>(), business);
        // The page builder captures this local copy, which shares ownership of the controller.
        // Capturing the member would capture `this` instead and tie the builder to the fixture.
        auto c = controller;
        // Beside the business shell's open side menu, as the program shows it.
        QWidget* page = showPage([c] {
            auto* shell = new QWidget;
            auto* row = new QHBoxLayout(shell);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            auto* menu = new QWidget(shell);
            // The fixed menu takes its width from the window, and the board gets what is left
            // through its stretch of 1. Without the menu the detail pane would be measured wider
            // than it is in the program, and a cut at its right edge could go unnoticed.
            menu->setFixedWidth(WebShellLayoutBase::sidebarWidthFor(true));
            row->addWidget(menu);
            row->addWidget(business_reservations_views::boardWidget(c), 1);
            return shell;
        });
        // The page is shown before the read, so the list arrives on a screen that already stands.
        // The settle then lets the event loop lay out the new cards before a test clicks or
        // measures them.
        testsupport::await(controller->fetch());
        settle(50ms);
        return page;
    }

    // Finds the first visible widget of type T with that name, or null. A hidden widget counts as
    // absent, which lets the tests use the same call to prove that something is not shown.
    template <typename T = QWidget>
    T* present(const QString& name)
    {
        for (T* w : window()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // A label that is absent and a label with no text both give an empty string. The products test
    // uses this to expect nothing where the phone has no bookings figure.
    QString labelText(const QString& name)
    {
        QLabel* l = present<QLabel>(name);
        return l ? l->text() : QString();
    }

    // Storage is opened on this folder and given the address of `secure` below. Members are
    // destroyed in reverse order, after TearDown has reset the storage, so the controllers and
    // listeners go first and the folder goes last.
    QTemporaryDir dir;
    InMemorySecureStore secure;
    Business business;
    // Shared with the controllers, so what a test assigns through this pointer is what their next
    // read returns.
    std::shared_ptr<BoardSource> source = std::make_shared<BoardSource>();
    std::shared_ptr<OrderWorkflowRealtimeListeners> listeners;
    std::shared_ptr<BusinessReservationsController> controller;
};

TEST_F(ReservationBoardScreen, TheDetailPaneShowsABookingWholeBesideTheList)
{
    // One booking for each of two tabs: a pending one is listed under New and a rejected one under
    // Rejected. The loop below pairs each id with its tab, because a card can be clicked only
    // while its tab is open.
    source->rows = {booking("res-1", "pending"), booking("res-2", "rejected")};
    source->rows[1].rejectionReason = longReason();
    openBoard();
    for (const auto& [id, tab] : std::vector<std::pair<const char*, const char*>>{{"res-1", "new"}, {"res-2", "rejected"}}) {
        SCOPED_TRACE(id);
        click(QStringLiteral("reservationsTab_") + QString::fromLatin1(tab));
        settle(50ms);
        click(QStringLiteral("reservationCard_") + QString::fromLatin1(id));
        // Waits for three things together. On the second pass the first booking may still be
        // selected, so the id has to match; the booking's own read has to end; and the customer's
        // name has to be drawn. Checking just the label could measure the previous booking's pane.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return controller->selected.value() && controller->selected.value()->id == QLatin1String(id)
                && !controller->isLoadingSelected.value() && present(QStringLiteral("reservationCustomerName")) != nullptr;
        }));
        auto* title = present<QLabel>(QStringLiteral("reservationDetailTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Reservation Details"));
        settle(50ms);
        auto* pane = present(QStringLiteral("reservationDetailPane"));
        ASSERT_NE(pane, nullptr);
        // QScrollArea places its widget inside its viewport, so the scroll area is the pane's
        // grandparent. A pane hosted in any other way gives null here and stops the test at the
        // next check.
        auto* scroll = qobject_cast<QScrollArea*>(pane->parentWidget() ? pane->parentWidget()->parentWidget() : nullptr);
        ASSERT_NE(scroll, nullptr);
        const QRect seen = scroll->viewport()->rect();
        EXPECT_LE(pane->width(), seen.width()) << "the pane's content is wider than the pane";
        // The bar's maximum is the width that does not fit, and it is above 0 even when the bar
        // itself is hidden. Zero means there is nothing to scroll sideways.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        // Every part of the booking lies inside what the pane shows, left to right.
        for (QWidget* part : pane->findChildren<QWidget*>()) {
            if (!part->isVisible())
                continue;
            // Only the right edge is compared, since parts further down may lie below the visible
            // area and be reached by scrolling. QRect::right() is left + width - 1 on both sides,
            // so a part may touch the edge: in a viewport 400 wide, a part at 16 with width 384
            // ends at 399, equal to the viewport's 399.
            const QRect at(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            EXPECT_LE(at.right(), seen.right())
                << part->objectName().toStdString() << " " << part->metaObject()->className() << " is cut at the right";
        }
        // The pane words its cards in title case.
        QStringList texts;
        for (auto* label : pane->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Customer details")));
        // Comparing two booleans covers both passes: the card must be there for the rejected
        // booking and must be missing for the pending one.
        EXPECT_EQ(texts.contains(QStringLiteral("Rejection Reason")), QLatin1String(tab) == QLatin1String("rejected"));
        // This spelling belongs to the phone's booking screen, where another test expects it.
        // Finding it here would mean the pane had taken the phone's wording.
        EXPECT_FALSE(texts.contains(QStringLiteral("Rejection reason")));
        // The header stands on the subtle shade, the cards under it on the card surface.
        QWidget* header = pane->findChild<QWidget*>(QStringLiteral("reservationHeader"));
        ASSERT_NE(header, nullptr);
        // The colour is looked for as text, so the style sheet has to spell it as QColor::name()
        // does, in the form #rrggbb. The value comes from the current theme and not from a
        // literal.
        EXPECT_TRUE(header->styleSheet().contains(AppColors::instance().shade100.name())) << header->styleSheet().toStdString();
        QWidget* customer = pane->findChild<QWidget*>(QStringLiteral("reservationCustomer"));
        ASSERT_NE(customer, nullptr);
        EXPECT_TRUE(customer->styleSheet().contains(AppColors::instance().cardSurface.name()));
        if (QLatin1String(tab) == QLatin1String("rejected")) {
            // The pane has the room for the whole reason.
            EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("reservationRejectionReason"))->text(), longReason());
            // The pane's reason card: a light red outlined in a deeper red.
            QWidget* rejection = pane->findChild<QWidget*>(QStringLiteral("reservationRejection"));
            ASSERT_NE(rejection, nullptr);
            // Qt reads eight digits as alpha first, so the leading ff means fully opaque. These
            // colours are literals, so they do not follow the theme as the header and the customer
            // card do.
            EXPECT_TRUE(rejection->styleSheet().contains(QStringLiteral("#fffee2e2"))) << rejection->styleSheet().toStdString();
            EXPECT_TRUE(rejection->styleSheet().contains(QStringLiteral("#fffca5a5"))) << rejection->styleSheet().toStdString();
        }
        screenshot(QStringLiteral("reservations_board_detail_") + QString::fromLatin1(tab));
    }
}

TEST_F(ReservationBoardScreen, TheCardsTakeTheDarkSurfaceWhenTheLookTurnsDark)
{
    source->rows = {booking("res-1", "pending")};
    openBoard();
    click(QStringLiteral("reservationCard_res-1"));
    // The result is not checked here. If the booking does not open, the loop below stops at the
    // missing reservationCustomer card.
    testsupport::waitUntil([&] { return present(QStringLiteral("reservationCustomerName")) != nullptr; });
    settle(50ms);
    // The look changes with the screen open, as the settings' switch changes it.
    applyAppTheme(true, true);
    settle(50ms);
    // Read after the switch, so this is the dark look's surface. Read earlier, it would be the
    // light one and the comparison would test the wrong look.
    const QColor surface = AppColors::instance().cardSurface;
    for (const char* name : {"reservationCard_res-1", "reservationCustomer", "reservationBooking"}) {
        QWidget* card = present(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
        // Grabs what is really painted instead of reading the style sheet, so a card that kept its
        // old look after the switch is caught as well.
        const QImage drawn = card->grab().toImage();
        // A point inside the border, clear of the card's text.
        const QColor at = drawn.pixelColor(int(6 * drawn.devicePixelRatio()), drawn.height() / 2);
        // rgb() leaves transparency out of the comparison, so only the red, green and blue values
        // have to agree.
        EXPECT_EQ(at.rgb(), surface.rgb()) << name << " is drawn " << at.name().toStdString() << ", the dark card is "
                                           << surface.name().toStdString();
    }
    // And the texts on them are the dark look's, not the light look's dark ink.
    for (const char* name : {"reservationCustomerName", "reservationDate"}) {
        auto* label = present<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        // Lightness runs from 0 for black to 255 for white, so above 150 asks for light ink
        // without tying the test to one exact colour.
        EXPECT_GT(label->palette().color(label->foregroundRole()).lightness(), 150) << name;
    }
    screenshot(QStringLiteral("reservations_board_detail_dark"));
}

TEST_F(ReservationBoardScreen, AnUnseenBookingStandsOutUntilItIsOpened)
{
    // res-1 and res-3 get a notice below and res-2 gets none. That leaves New with one unseen
    // booking out of two, so its count and its badge must show different numbers.
    source->rows = {booking("res-1", "pending"), booking("res-2", "pending"), booking("res-3", "accepted")};
    openBoard();
    listeners->applyRemoteOrderNotification(QStringLiteral("added"), notificationOf("res-1", "pending"));
    listeners->applyRemoteOrderNotification(QStringLiteral("added"), notificationOf("res-3", "accepted"));
    // Another business's booking is never counted here.
    OrderRealtimeNotification elsewhere = notificationOf("res-9", "pending");
    // The notice is pending like res-1's, so if the sender were ignored the New badge would read 2
    // instead of 1.
    elsewhere.senderId = QStringLiteral("biz-other-002");
    listeners->applyRemoteOrderNotification(QStringLiteral("added"), elsewhere);
    settle(50ms);
    struct Row {
        const char* tab;
        const char* text;
        const char* badge; // empty: the tab has no badge
    };
    // The badge carries its tab's name followed by "Badge". A missing badge, a hidden one and a
    // widget of another type all give an empty string, which is what the rows below expect for a
    // tab without a badge.
    const auto badgeOf = [this](const char* tab) -> QString {
        auto* badge = dynamic_cast<NotificationBadge*>(window()->findChild<QWidget*>(QString::fromLatin1(tab) + QStringLiteral("Badge")));
        return badge && badge->isVisible() ? badge->text() : QString();
    };
    // The number in the tab's words counts its bookings, and the badge counts the unseen ones
    // among them. A tab with no bookings shows its bare word, without a zero in brackets.
    for (const Row row : std::vector<Row>{{"reservationsTab_new", "New (2)", "1"},
                                          {"reservationsTab_accepted", "Accepted (1)", "1"},
                                          {"reservationsTab_rejected", "Rejected", ""}}) {
        auto* tab = present<QAbstractButton>(QString::fromLatin1(row.tab));
        ASSERT_NE(tab, nullptr) << row.tab;
        EXPECT_EQ(tab->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(badgeOf(row.tab), QString::fromLatin1(row.badge)) << row.tab;
    }
    auto* refresh = present<QAbstractButton>(QStringLiteral("reservationsRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
    EXPECT_FALSE(refresh->icon().isNull()) << "the refresh icon stands before its words";
    EXPECT_TRUE(present(QStringLiteral("reservationCard_res-1"))->property("unseen").toBool());
    EXPECT_FALSE(present(QStringLiteral("reservationCard_res-2"))->property("unseen").toBool());
    screenshot(QStringLiteral("reservations_board_unseen"));
    // Every mark beside the words is one of the kit's icons or its badge, never a character.
    EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());

    click(QStringLiteral("reservationCard_res-1"));
    settle(50ms);
    // Opening the card removes its notice from the listeners' map, and the badge and the card's
    // mark follow from that. The checks below look at all three.
    EXPECT_FALSE(listeners->allReservationsNotificationsMap().contains(QStringLiteral("res-1")));
    // Still two, because opening a booking changes whether it was seen and not its status, so it
    // stays under New.
    EXPECT_EQ(present<QAbstractButton>(QStringLiteral("reservationsTab_new"))->text(), QStringLiteral("New (2)"));
    EXPECT_EQ(badgeOf("reservationsTab_new"), QString()) << "the one unseen booking of New was opened";
    EXPECT_EQ(badgeOf("reservationsTab_accepted"), QStringLiteral("1"));
    EXPECT_FALSE(present(QStringLiteral("reservationCard_res-1"))->property("unseen").toBool());
    EXPECT_TRUE(listeners->allReservationsNotificationsMap().contains(QStringLiteral("res-3")))
        << "only the booking opened is seen";
}

// The phone's own screens at phone size: the list of bookings with its tabs, and one booking with
// its actions while it is pending and its rejection card once rejected, worded as the phone words
// them.
TEST_F(ReservationBoardScreen, ThePhonesListAndBookingScreensShowTheBookingAsThePhoneWordsIt)
{
    source->rows = {booking("res-1", "pending"), booking("res-2", "rejected")};
    source->rows[1].rejectionReason = longReason();
    // Three spaces instead of an empty string, so a plain isEmpty() test would take this for a
    // number. The booking screen must offer no "Call" for it.
    source->rows[1].customerPhone = QStringLiteral("   ");
    controller = std::make_shared<BusinessReservationsController>(source, std::make_shared<QuietDialogs>(), business);
    auto c = controller;
    // The second argument asks for the phone's layout. The page is built here and not through
    // `openBoard`, which would put the desktop's side menu beside it.
    showPage([c] { return business_reservations_views::boardWidget(c, true); });
    window()->setFixedSize(390, 844);
    testsupport::await(controller->fetch());
    settle(50ms);
    EXPECT_NE(present(QStringLiteral("reservationAccept_res-1")), nullptr);
    // The phone stands under the customer's name and inside the card, however long the name.
    auto* card = present(QStringLiteral("reservationCard_res-1"));
    auto* name = present<QLabel>(QStringLiteral("reservationCardCustomer_res-1"));
    auto* phone = present<QLabel>(QStringLiteral("reservationCardPhone_res-1"));
    ASSERT_TRUE(card && name && phone);
    EXPECT_EQ(phone->text(), QStringLiteral("+923005550001"));
    // The right side is the first row below the name: a name at y = 10 with height 20 gives 30, so
    // the phone number must start at 30 or lower.
    EXPECT_GE(phone->mapTo(card, QPoint(0, 0)).y(), name->mapTo(card, QPoint(0, name->height())).y());
    // Measures the width the text asks for and not the width the label was given. A label squeezed
    // by its layout would lie inside the card while its number was cut, and this catches that.
    EXPECT_LE(phone->mapTo(card, QPoint(phone->sizeHint().width(), 0)).x(), card->width());
    screenshot(QStringLiteral("phone_business_reservations_list"));
    // Every mark beside the words is one of the kit's icons or its badge, never a character.
    EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());

    struct Row {
        int booking;
        bool actions;
        const char* rejectionTitle; // empty: no rejection card
    };
    for (const Row& row : {Row{0, true, ""}, Row{1, false, "Rejection reason"}}) {
        // A reference into `source->rows`, so the vector must not grow or be reassigned while the
        // pass still uses it.
        const Reservation& shown = source->rows[size_t(row.booking)];
        SCOPED_TRACE(shown.id.toStdString());
        // Registered before the page is built. The page gets an empty route context, so the
        // booking to show comes from this controller and not from the route.
        auto detail = fw::Registry::instance().put(
            std::make_shared<BusinessReservationDetailController>(source, std::make_shared<QuietDialogs>(), business, shown));
        QWidget* page = showPage([] { return business_reservations_views::phoneDetailPage(fw::RouteContext{}); });
        ASSERT_NE(page, nullptr);
        window()->setFixedSize(390, 844);
        detail->attachView(page); // the route's binding starts the controller once its page shows
        // Waits for at most 20 x 50 ms, about one second, and stops early once loading ends. The
        // assertion after it turns a read that hangs into a failure instead of an endless wait.
        for (int i = 0; i < 20 && detail->isLoading.value(); ++i)
            settle(50ms);
        ASSERT_FALSE(detail->isLoading.value()) << "the booking's own read ended";
        QStringList texts;
        for (auto* label : window()->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Reservation details")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Guest breakdown")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Adults (18+)")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Guest Breakdown")));
        EXPECT_EQ(present(QStringLiteral("reservationActions")) != nullptr, row.actions);
        // The title is a C string, so its first character tells whether it is empty: 0 for the
        // pending booking, 'R' for the rejected one.
        EXPECT_EQ(texts.contains(QStringLiteral("Rejection reason")), *row.rejectionTitle != 0);
        // "Call" ends the customer card's title row, over the rows; a blank number has none.
        QWidget* customer = present(QStringLiteral("reservationCustomer"));
        ASSERT_NE(customer, nullptr);
        QWidget* call = present(QStringLiteral("reservationCall"));
        // The first booking has a number and the second has the blank one set above, so the button
        // must appear on the first pass and be missing on the second.
        EXPECT_EQ(call != nullptr, row.booking == 0);
        if (call) {
            const QRect at = placeIn(call, customer);
            const QRect name = placeIn(present(QStringLiteral("reservationCustomerName")), customer);
            EXPECT_LE(at.bottom(), name.top()) << "above the Name row";
            EXPECT_GT(at.left(), customer->width() / 2) << "at the row's end";
        }
        if (*row.rejectionTitle != 0) {
            // A long reason shows ten lines, the last cut short, and whole on hover.
            auto* reason = present<QLabel>(QStringLiteral("reservationRejectionReason"));
            ASSERT_NE(reason, nullptr);
            // The shortened reason is kept in the label's own text with line breaks in it, so the
            // drawn lines can be counted by splitting. The last one ends in the ellipsis
            // character, and the tooltip holds all 671 characters.
            const QStringList lines = reason->text().split(u'\n');
            EXPECT_EQ(lines.size(), 10);
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
            EXPECT_EQ(reason->toolTip(), longReason());
            // The phone's reason card: a faint rose outlined in apricot.
            QWidget* rejection = present(QStringLiteral("reservationRejection"));
            ASSERT_NE(rejection, nullptr);
            EXPECT_TRUE(rejection->styleSheet().contains(QStringLiteral("#fffff5f5"))) << rejection->styleSheet().toStdString();
            EXPECT_TRUE(rejection->styleSheet().contains(QStringLiteral("#ffffc2ab"))) << rejection->styleSheet().toStdString();
        }
        screenshot(QStringLiteral("phone_business_reservation_") + shown.id);
        // Taken out so that the next pass registers a controller for its own booking and the page
        // does not find this one.
        fw::Registry::instance().remove<BusinessReservationDetailController>();
    }
}

// Each reservable product shows the kit's red badge of its bookings nobody has opened yet, on the
// desktop grid and on the phone; the badge follows the notices as they arrive and are opened.
TEST_F(ReservationBoardScreen, AReservableProductCarriesTheCountOfItsUnopenedBookings)
{
    Product bbq = Product::empty();
    bbq.id = QStringLiteral("prd-rsv-001");
    bbq.productName = QStringLiteral("Family BBQ Night");
    bbq.isReservationDeal = true;
    // Copied from the first product, so the reservation flag comes along, and the id and name are
    // then replaced. The third product is made in the same way.
    Product brunch = bbq;
    brunch.id = QStringLiteral("prd-rsv-002");
    brunch.productName = QStringLiteral("Sunday Brunch");
    Product gala = bbq;
    gala.id = QStringLiteral("prd-rsv-003");
    gala.productName = QStringLiteral("New Year Gala");
    // Both notices are about the first product, one pending and one accepted, so its badge must
    // count 2 whatever the status. The brunch gets none.
    listeners->applyRemoteOrderNotification(QStringLiteral("added"), notificationOf("res-1", "pending"));
    listeners->applyRemoteOrderNotification(QStringLiteral("added"), notificationOf("res-2", "accepted"));
    // A product with more unopened bookings than the phone's badge counts.
    for (int i = 0; i < 120; ++i) {
        OrderRealtimeNotification n = notificationOf("", "pending");
        // Notices are filed under the booking's id, so each needs its own: res-gala-0 to
        // res-gala-119 make 120 entries, where one repeated id would not.
        n.id = QStringLiteral("res-gala-%1").arg(i);
        n.productId = gala.id;
        listeners->applyRemoteOrderNotification(QStringLiteral("added"), n);
    }
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        // The page finds its controller in the registry, so this comes before showPage. The last
        // argument must agree with the page built below, as it tells the controller which layout
        // it serves.
        auto products = fw::Registry::instance().put(std::make_shared<ReservableProductsController>(source, business, desktop));
        showPage([desktop] {
            return desktop ? business_reservations_views::productsDesktopPage(fw::RouteContext{})
                           : business_reservations_views::productsPhonePage(fw::RouteContext{});
        });
        if (!desktop)
            window()->setFixedSize(390, 844);
        source->products.products = {bbq, brunch, gala}; // each read hands its products over
        testsupport::await(products->fetch());
        settle(50ms);
        ASSERT_EQ(products->products.value().size(), 3u) << "every product loaded";
        EXPECT_EQ(products->pendingFor(bbq.id), 2);
        // An empty product id matches no notice, even though 122 are on file at this point.
        EXPECT_EQ(products->pendingFor(QString()), 0);
        screenshot(desktop ? QStringLiteral("reservable_products_badges") : QStringLiteral("phone_reservable_products_badges"));
        ASSERT_NE(present(QStringLiteral("reservableProduct_") + bbq.id), nullptr) << "the product's card";
        auto* badge = present<NotificationBadge>(QStringLiteral("reservableProductPending_") + bbq.id);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), QStringLiteral("2"));
        EXPECT_EQ(present(QStringLiteral("reservableProductPending_") + brunch.id), nullptr) << "none for no notice";
        // The desktop's wide card shows the whole count; the phone's badge stops at 99+.
        auto* many = present<NotificationBadge>(QStringLiteral("reservableProductPending_") + gala.id);
        ASSERT_NE(many, nullptr);
        // 120 is past what two digits can show, so the two layouts must differ here: the full
        // number on the desktop and the capped text on the phone.
        EXPECT_EQ(many->text(), desktop ? QStringLiteral("120") : QStringLiteral("99+"));
        EXPECT_GE(many->badgeRect().width(), badge->badgeRect().width());
        // The badge stands over the picture: at its top left on the phone, its top right on the desktop.
        QWidget* banner = present(QStringLiteral("reservableProductBanner_") + bbq.id);
        ASSERT_NE(banner, nullptr);
        // The badge's centre is used, so it may hang a little over the picture's edge and still
        // count as standing on it.
        const QPoint badgeAt = badge->mapTo(banner, badge->rect().center());
        EXPECT_TRUE(banner->rect().contains(badgeAt));
        // One comparison serves both layouts: right of the middle must be true on the desktop and
        // false on the phone.
        EXPECT_EQ(badgeAt.x() > banner->width() / 2, desktop);
        EXPECT_LT(badgeAt.y(), banner->height() / 2);
        EXPECT_NE(present(QStringLiteral("reservableProductNoImage_") + bbq.id), nullptr) << "no picture: the neutral panel";
        // The figures of each layout: the desktop adds the bookings and its "View" chip; the phone
        // has a "View" button of its own instead.
        EXPECT_EQ(labelText(QStringLiteral("reservableProductCapacity_") + bbq.id), QStringLiteral("Capacity: 20"));
        EXPECT_EQ(labelText(QStringLiteral("reservableProductRemaining_") + bbq.id), QStringLiteral("Remaining: 20"));
        EXPECT_EQ(labelText(QStringLiteral("reservableProductBookings_") + bbq.id),
                  desktop ? QStringLiteral("Bookings: 0") : QString());
        EXPECT_EQ(present(QStringLiteral("reservableProductViewChip_") + bbq.id) != nullptr, desktop);
        EXPECT_EQ(present(QStringLiteral("reservableProductView_") + bbq.id) != nullptr, !desktop);
        EXPECT_EQ(present(QStringLiteral("reservableProductsGrid")) != nullptr, desktop);
        if (desktop) {
            // Square cells, four across at this width.
            QWidget* a = present(QStringLiteral("reservableProduct_") + bbq.id);
            QWidget* b = present(QStringLiteral("reservableProduct_") + brunch.id);
            EXPECT_EQ(a->width(), a->height());
            EXPECT_EQ(a->y(), b->y()) << "side by side";
        } else {
            // The phone's "View" opens the product's information sheet over the list.
            click(QStringLiteral("reservableProductView_") + bbq.id);
            // The sheet opens after the click has been handled, so the test waits for it. The
            // check on the next line reports the failure if it does not come.
            testsupport::waitUntil([&] { return present(QStringLiteral("reservationInfoSheet")) != nullptr; });
            EXPECT_NE(present(QStringLiteral("reservationInfoSheet")), nullptr);
            EXPECT_EQ(labelText(QStringLiteral("reservationInfo_Total capacity")), QStringLiteral("20"));
            EXPECT_NE(present(QStringLiteral("reservationInfoNoImage")), nullptr) << "no picture: the shorter placeholder";
            EXPECT_NE(present(QStringLiteral("reservationInfoSheetHandle")), nullptr) << "the sheet's grip";
            screenshot(QStringLiteral("phone_reservable_product_info_sheet"));
            // "OK" spans the sheet, the one action it has.
            QWidget* sheetFrame = present(QStringLiteral("reservationInfoSheet"));
            QWidget* ok = present(QStringLiteral("reservationInfoSheetPrimary"));
            ASSERT_NE(ok, nullptr);
            // On a sheet as wide as the 390 window the bound is 390 * 3 / 4 = 292 in whole
            // numbers, so the button has to be at least 293 wide.
            EXPECT_GT(ok->width(), sheetFrame->width() * 3 / 4) << ok->width() << " of " << sheetFrame->width();
            click(QStringLiteral("reservationInfoSheetPrimary"));
            // Waits until the sheet has closed before the controller is taken from the registry,
            // so the sheet is not left open over a page whose controller is going.
            testsupport::waitUntil([&] { return present(QStringLiteral("reservationInfoSheet")) == nullptr; });
        }
        fw::Registry::instance().remove<ReservableProductsController>();
    }
    // Opening a booking lowers the badge at once, without a reload.
    auto products = fw::Registry::instance().put(std::make_shared<ReservableProductsController>(source, business, true));
    showPage([] { return business_reservations_views::productsDesktopPage(fw::RouteContext{}); });
    // The gala is left out this time: the rest of the test follows one badge, and its two notices
    // are still on file from the start.
    source->products.products = {bbq, brunch};
    testsupport::await(products->fetch());
    settle(50ms);
    // A QPointer turns null when its widget is deleted. If the card were rebuilt, the comparison
    // at the end would fail, whereas a plain pointer could match a new card that happened to get
    // the same address.
    const QPointer<QWidget> drawn = present(QStringLiteral("reservableProduct_") + bbq.id);
    ASSERT_FALSE(drawn.isNull());
    // Removes the notice directly, with no fetch after it. The count must fall from 2 to 1, since
    // res-2's notice remains, through the listeners' own change signal reaching the page.
    listeners->deleteReservationNotification(QStringLiteral("res-1"));
    settle(50ms);
    auto* badge = present<NotificationBadge>(QStringLiteral("reservableProductPending_") + bbq.id);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), QStringLiteral("1"));
    // Only the badge follows the notices: the card under a pointer or a click stays the same one.
    EXPECT_EQ(present(QStringLiteral("reservableProduct_") + bbq.id), drawn.data());
    fw::Registry::instance().remove<ReservableProductsController>();
}

// With no reservable product, or none the search finds, either layout says so under a calendar
// with a tick; a read that fails says so instead, with no button of its own (the bar's Refresh
// reads again).
TEST_F(ReservationBoardScreen, NoReservableProductShowsTheEmptyViewWithItsCalendar)
{
    Product bbq = Product::empty();
    bbq.id = QStringLiteral("prd-rsv-001");
    bbq.productName = QStringLiteral("Family BBQ Night");
    bbq.isReservationDeal = true;
    // One case of the table. `error` has a default, so the rows that end after `search` describe a
    // read that answers.
    struct Row {
        const char* name;
        bool desktop;
        std::vector<Product> products;
        const char* search; // null: none typed
        const char* error = nullptr; // the read's failure; null: it answers
    };
    // The search case needs a product that loads and is then filtered away, so it has one whose
    // name does not contain "gala". The last case hands over a product together with an error, to
    // show that the failure wins over the list.
    const Row rows[] = {
        {"phone without products", false, {}, nullptr},
        {"desktop without products", true, {}, nullptr},
        {"desktop, a search that finds nothing", true, {bbq}, "gala"},
        {"phone, a read that fails", false, {}, nullptr, "The products are closed for upkeep"},
        {"desktop, a read that fails", true, {bbq}, nullptr, "The products are closed for upkeep"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto products = fw::Registry::instance().put(std::make_shared<ReservableProductsController>(source, business, row.desktop));
        showPage([desktop = row.desktop] {
            return desktop ? business_reservations_views::productsDesktopPage(fw::RouteContext{})
                           : business_reservations_views::productsPhonePage(fw::RouteContext{});
        });
        // Set in full on each pass, so the products or the error of the case before do not carry
        // over.
        source->products = {row.products, {}, row.error ? QString::fromLatin1(row.error) : QString()};
        testsupport::await(products->fetch());
        // The search is applied after the fetch, once there is a loaded list for it to narrow.
        if (row.search)
            products->filterList(QString::fromLatin1(row.search));
        settle(50ms);
        // A failed read shows its own message in place of the list. The calendar must be missing,
        // or the failure would look like a business that has no products.
        if (row.error) {
            EXPECT_EQ(labelText(QStringLiteral("reservableProductsMessage")), QString::fromLatin1(row.error));
            EXPECT_EQ(present(QStringLiteral("reservableProductsEmptyIcon")), nullptr) << "a failure is not the empty list";
            EXPECT_EQ(present(QStringLiteral("reservableProduct_") + bbq.id), nullptr);
            // The `continue` skips the removal at the end of the loop, so this branch has to take
            // the controller out itself before the next case registers its own.
            fw::Registry::instance().remove<ReservableProductsController>();
            continue;
        }
        const QString words = testsupport::emptyViewWords(window(), QStringLiteral("reservableProducts"));
        EXPECT_TRUE(words.startsWith(QStringLiteral("No reservation products"))) << words.toStdString();
        EXPECT_NE(present(QStringLiteral("reservableProductsEmptyIcon")), nullptr);
        if (row.search)
            screenshot(QStringLiteral("reservable_products_empty"));
        fw::Registry::instance().remove<ReservableProductsController>();
    }
}

} // namespace reservation_board_screen_test
