// Reservations on the whole program against the local back end, by clicks on its window:
// - the demo customer books the demo restaurant's reservable "Family BBQ Night" from the menu's
//   painted Book Now (clicked where it is drawn), through its detail, the form and the review,
//   and the back end stores it pending with the price it works out; a second booking whose last
//   places went to another guest while it was being reviewed is refused, and the customer is
//   told why;
// - the owner opens Reservations from the side menu, opens the product's bookings, accepts one
//   and rejects another with a reason: the back end records each decision and its status log.
// - the owner books for a guest by clicking the product's tile on the till's grid, in the pop-ups
//   over the till, and is back on the product's pop-up afterwards;
// - after a booking from the storefront's pop-ups the customer is back on the menu; after a change
//   from My Bookings, or a booking on the phone's pages, the product's page stands alone.
#include "app/core/session/login_finalize.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "data/remote/v1/users/users_api.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/web_storefront_cards.h"
#include "support/widget_probes.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace reservations_journey {

using namespace std::chrono_literals;

const QString kProduct = QStringLiteral("prd-rsv-001");

class ReservationsJourney : public journey::ProgramJourney {
protected:
    // The business's bookings of the product as the back end holds them, read by the owner.
    boost::json::array bookings()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return {};
        const auto [status, reply] = owner.call("GET", QStringLiteral("reservations?businessId=biz-demo-001"));
        boost::system::error_code ec;
        const auto* rows = status == 200 ? reply.find_pointer("/data/Reservations", ec) : nullptr;
        return rows && rows->is_array() ? rows->get_array() : boost::json::array{};
    }
    static std::string textOf(const boost::json::value& v, const char* pointer)
    {
        boost::system::error_code ec;
        const auto* found = v.find_pointer(pointer, ec);
        if (!found)
            return {};
        if (found->is_string())
            return std::string(found->get_string());
        return boost::json::serialize(*found);
    }
    // The owner, on an open day, at the board of the event's bookings from the side menu.
    void openEventsBoardAsOwner()
    {
        openDay();
        signInAsDemo(QStringLiteral("owner"));
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_RESERVATIONS"),
                         [&] { return shown(QStringLiteral("reservableProduct_") + kProduct) != nullptr; });
        click(shown(QStringLiteral("reservableProduct_") + kProduct));
    }
    // A booking of `adults` made by the owner for a walk-in guest, straight at the back end; its id.
    QString bookForGuest(int adults)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return {};
        const auto date = textOf(eventRules(), "/reservationDate");
        const boost::json::value body{
            {"productId", kProduct.toStdString()}, {"businessId", "biz-demo-001"}, {"reservationDate", date},
            {"reservationTime", "20:00"},          {"adultsCount", adults},        {"customerName", "Walk-in guest"},
            {"customerPhone", "+923007770000"}};
        const auto [status, reply] = owner.call("POST", QStringLiteral("reservations"), &body);
        return status == 200 ? QString::fromStdString(textOf(reply, "/data/id")) : QString();
    }
    boost::json::value eventRules()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return {};
        const auto [status, reply] = owner.call("GET", QStringLiteral("products/") + kProduct);
        boost::system::error_code ec;
        for (const char* at : {"/data/product/reservationRules", "/data/reservationRules", "/data/Product/reservationRules"})
            if (const auto* rules = reply.find_pointer(at, ec))
                return *rules;
        return {};
    }

    // The demo customer signs in on the sign-in page with the demo password.
    void signInAsCustomer()
    {
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
        ASSERT_TRUE(settleUntil([&] {
            return route() != Routes::LOGNIN_STEP0_OPTIONS_WEB && Session::userLoginInState().value();
        })) << toastText().toStdString();
    }

    // The row of `text` in the list `name` on screen, scrolled into view; invalid until it shows.
    QModelIndex rowShown(const QString& name, const QString& text, QListView** list)
    {
        QModelIndex found;
        settleUntil([&] {
            *list = shown<QListView>(name);
            for (int r = 0; *list && r < (*list)->model()->rowCount() && !found.isValid(); ++r)
                if ((*list)->model()->index(r, 0).data().toString() == text)
                    found = (*list)->model()->index(r, 0);
            return found.isValid();
        });
        if (found.isValid()) {
            (*list)->scrollTo(found);
            settle();
        }
        return found;
    }

    // The customer's dashboard lists the demo restaurant; its menu shows the reservable product
    // with a painted "Book Now", and the customer clicks that button where it is drawn.
    void bookNowFromTheMenu()
    {
        QListView* restaurants = nullptr;
        const QModelIndex grill = rowShown(QStringLiteral("restaurantList"), QStringLiteral("Demo Grill House"), &restaurants);
        ASSERT_TRUE(grill.isValid()) << route().toStdString() << " " << toastText().toStdString();
        QTest::mouseClick(restaurants->viewport(), Qt::LeftButton, {}, restaurants->visualRect(grill).center());
        ASSERT_NO_FATAL_FAILURE(bookNowOnTheMenu());
    }

    // On the restaurant's menu in the large window, the reservable product's card paints its
    // Book Now; the customer clicks it where it is drawn.
    void bookNowOnTheMenu()
    {
        journey::WebMenuCard bbq;
        ASSERT_TRUE(settleUntil([&] {
            bbq = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Family BBQ Night"));
            return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && bbq.found();
        })) << route().toStdString();
        settle();
        QListView* menu = bbq.list;
        const QPoint button =
            paintedButtonIn(menu->viewport(), SfrRestaurantsItemsListingWebView::cardRect(bbq.rect(), bbq.column));
        ASSERT_FALSE(button.isNull()) << "the row paints its Book Now";
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, button);
        ASSERT_TRUE(settleUntil([&] {
            return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB;
        })) << toastText().toStdString();
    }

    // The centre of the filled button drawn in `row` of `viewport`, found by its colour in the
    // painted picture (the button is the only area of the row in the brand colour).
    static QPoint paintedButtonIn(QWidget* viewport, const QRect& row)
    {
        const QImage picture = viewport->grab(row).toImage();
        const QColor brand = AppColors::primary();
        const qreal ratio = picture.devicePixelRatio();
        QRect filled;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).rgb() == brand.rgb())
                    filled |= QRect(x, y, 1, 1);
        if (filled.width() < 20 || filled.height() < 10)
            return {};
        return row.topLeft() + QPoint(int(filled.center().x() / ratio), int(filled.center().y() / ratio));
    }

    // From the product's detail through the form to the review, with `adults` adults at 20:00.
    void fillTheForm(int adults)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationBook")) != nullptr; }));
        click(shown(QStringLiteral("reservationBook")));
        ASSERT_TRUE(settleUntil([&] { return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_FORM_MOB; }))
            << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] { return shown<QLineEdit>(QStringLiteral("adultsFieldInput")) != nullptr; }));
        typeInto(QStringLiteral("adultsFieldInput"), QString::number(adults));
        // The time chip opens the slots' sheet; 8 PM's slot is taken with a tap and closes it.
        click(shown(QStringLiteral("bookingTime")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("bookingTimeSlot_2000")) != nullptr; }));
        screenshot(QStringLiteral("journey_reservation_time_sheet"));
        click(shown(QStringLiteral("bookingTimeSlot_2000")));
        ASSERT_TRUE(settleUntil([&] {
            auto* chip = shown<QPushButton>(QStringLiteral("bookingTime"));
            return shown(QStringLiteral("bookingTimeSlot_2000")) == nullptr && chip
                && chip->text().contains(QStringLiteral("08:00 PM -"));
        }));
        click(shown(QStringLiteral("reservationProceed")));
        ASSERT_TRUE(settleUntil([&] {
            return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB;
        })) << toastText().toStdString();
    }

    // The outcome dialog's button.
    void pressOk()
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; }));
        click(shown(QStringLiteral("dialogPrimaryButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) == nullptr; }));
    }

    // The message of the dialog on screen.
    QString dialogText()
    {
        auto* message = shown<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
        return message ? message->text() : QString();
    }

    // A customer's booking asks who at the business would be told of it; the back end hands a
    // customer no restaurant's staff, and the refusal is not shown: the booking is stored.
    void expectTheStaffLookUpRefused()
    {
        m_backend.expectRefusal(
            {QStringLiteral("GET"), QStringLiteral("checkout/workflow-users"), 403, QStringLiteral("a customer is not given the staff")});
    }
    // The look-ups of who at the business would be told that reached the back end, with their status.
    QStringList staffLookUps(int atLeast)
    {
        return m_backend.waitForLines(QStringLiteral("REQ GET /api/v1/checkout/workflow-users"), atLeast);
    }

    // The owner's decision on a booking, straight at the back end (as another till would make it).
    int decide(const QString& id, const char* status)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return 0;
        const boost::json::value body{{"status", status}, {"approvalStatus", status}};
        return owner.call("PUT", QStringLiteral("reservations/") + id, &body).first;
    }

    QString labelsText()
    {
        QStringList texts;
        for (QLabel* l : m_window->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        return texts.join(u'\n');
    }
};

TEST_F(ReservationsJourney, ACustomerBooksFromBookNowAndIsToldWhyWhenTheLastPlacesWentMeanwhile)
{
    m_backend.expectRefusal({"POST", "reservations", 409, "the last places went meanwhile"});
    expectTheStaffLookUpRefused();

    // Nine of the twelve places are taken by guests of the till before the customer comes.
    ASSERT_FALSE(bookForGuest(9).isEmpty());
    signInAsCustomer();
    bookNowFromTheMenu();
    ASSERT_TRUE(settleUntil([&] {
        auto* seats = shown<QLabel>(QStringLiteral("bookingSeatsAvailable"));
        return seats && seats->text() == QLatin1String("3 remaining");
    })) << "the detail shows the places the back end has left";
    // The booking window card: the product's own dates as the back end holds them, on the
    // business's clock; the adult price includes taxes.
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("products/") + kProduct);
        ASSERT_EQ(status, 200);
        const auto dayOf = [&](const char* pointer) {
            const QDateTime at = QDateTime::fromString(QString::fromStdString(textOf(reply, pointer)), Qt::ISODate);
            return BusinessDateTime::formatDateTime(at, QStringLiteral("dd MMM yyyy"));
        };
        EXPECT_EQ(shown<QLabel>(QStringLiteral("bookingStartDate"))->text(), dayOf("/data/createdDate"));
        EXPECT_EQ(shown<QLabel>(QStringLiteral("bookingEndDate"))->text(), dayOf("/data/expiryDate"));
        EXPECT_EQ(shown<QLabel>(QStringLiteral("bookingPriceAdultSubtitle"))->text(), QStringLiteral("Inclusive of taxes"));
    }
    // The pop-up stands in the middle of the storefront, clear of its cart at the right.
    {
        QWidget* detail = shown(QStringLiteral("ReservationDetailMobView"));
        ASSERT_NE(detail, nullptr);
        const QRect box(detail->mapTo(m_window.get(), QPoint(0, 0)), detail->size());
        EXPECT_LE(std::abs(box.center().x() - m_window->width() / 2), 2) << box.x() << "+" << box.width();
    }
    screenshot(QStringLiteral("journey_reservation_detail"));
    fillTheForm(2);
    applyAppTheme(true, true);
    settle(100ms);
    screenshot(QStringLiteral("journey_reservation_review_dark"));
    applyAppTheme(true, false);
    settle(100ms);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("reviewTotal"))->text(), QStringLiteral("Rs. 5000"));
    screenshot(QStringLiteral("journey_reservation_review"));

    // While the customer reviews, the till gives two of the three places left to another guest.
    ASSERT_FALSE(bookForGuest(2).isEmpty());
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(settleUntil([&] { return dialogText().contains(QStringLiteral("Only 1 seats available for this reservation")); }))
        << dialogText().toStdString();
    screenshot(QStringLiteral("journey_reservation_capacity_refused"));
    pressOk();
    EXPECT_EQ(journey::topRouteName(navigator()), Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB)
        << "the review stays for another try";
    EXPECT_EQ(bookings().size(), 2u) << "nothing of the refused booking is stored";

    // Back to the form, one guest instead, and the booking goes through.
    click(shown(QStringLiteral("reservationReviewBack")));
    ASSERT_TRUE(settleUntil([&] { return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_FORM_MOB; }));
    typeInto(QStringLiteral("adultsFieldInput"), QStringLiteral("1"));
    click(shown(QStringLiteral("reservationProceed")));
    ASSERT_TRUE(settleUntil([&] {
        return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB;
    })) << toastText().toStdString();
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully created.")); }));
    pressOk();
    // The booking's pop-ups close with it: the customer is back on the menu, and its Book Now
    // opens the product again with the places the booking took.
    ASSERT_TRUE(settleUntil([&] { return journey::topRouteName(navigator()) == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB; }))
        << journey::topRouteName(navigator()).toStdString();
    EXPECT_EQ(shown(QStringLiteral("ReservationDetailMobView")), nullptr) << "no booking pop-up stays open";
    screenshot(QStringLiteral("journey_reservation_back_on_the_menu"));
    ASSERT_NO_FATAL_FAILURE(bookNowOnTheMenu());
    ASSERT_TRUE(settleUntil([&] {
        auto* seats = shown<QLabel>(QStringLiteral("bookingSeatsAvailable"));
        return seats && seats->text() == QLatin1String("0 remaining");
    })) << "the places left after the booking";

    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 3u);
    int64_t guests = 0;
    const boost::json::value* mine = nullptr;
    for (const auto& r : stored) {
        guests += std::stoll(textOf(r, "/partySize"));
        if (textOf(r, "/customerId") == "usr-customer-004")
            mine = &r;
    }
    EXPECT_EQ(guests, 12) << "never more guests than the capacity";
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(textOf(*mine, "/status"), "pending");
    EXPECT_EQ(textOf(*mine, "/partySize"), "1");
    EXPECT_EQ(textOf(*mine, "/totalAmount"), "2500");
    EXPECT_EQ(textOf(*mine, "/reservationTime"), "20:00");
    EXPECT_EQ(textOf(*mine, "/customerName"), "Demo Customer");
    EXPECT_EQ(textOf(*mine, "/statusLogs/0/byRole"), "CUSTOMER");
    const QStringList lookUps = staffLookUps(1);
    ASSERT_EQ(lookUps.size(), 1) << "one look-up, for the booking stored; none for the refused one";
    EXPECT_TRUE(lookUps[0].contains(QStringLiteral(" 403"))) << lookUps[0].toStdString();
}

TEST_F(ReservationsJourney, TheOwnerAcceptsOneBookingAndRejectsAnotherWithItsReasonFromTheSideMenu)
{
    const QString first = bookForGuest(2);
    const QString second = bookForGuest(4);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_RESERVATIONS"),
                     [&] { return shown(QStringLiteral("reservableProduct_") + kProduct) != nullptr; });
    screenshot(QStringLiteral("journey_reservable_products"));
    click(shown(QStringLiteral("reservableProduct_") + kProduct));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationAccept_") + first) != nullptr; }))
        << route().toStdString();
    click(shown(QStringLiteral("reservationCard_") + first));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = shown<QLabel>(QStringLiteral("reservationCustomerName"));
        return name && name->text() == QLatin1String("Walk-in guest");
    }));
    screenshot(QStringLiteral("journey_reservations_board"));
    // The same board in the dark look, as the settings' switch applies it (the pages drawn again).
    applyAppTheme(true, true);
    settle(100ms);
    click(shown(QStringLiteral("reservationsRefresh")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationAccept_") + first) != nullptr; }));
    screenshot(QStringLiteral("journey_reservations_board_dark"));
    applyAppTheme(true, false);
    settle(100ms);
    click(shown(QStringLiteral("reservationsRefresh")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationAccept_") + first) != nullptr; }));

    click(shown(QStringLiteral("reservationAccept_") + first));
    ASSERT_TRUE(settleUntil([&] { return dialogText().contains(QStringLiteral("Reservation accepted")); }));
    pressOk();
    // The list loads again: the accepted booking leaves the New tab.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationAccept_") + first) == nullptr; }));

    click(shown(QStringLiteral("reservationReject_") + second));
    QPlainTextEdit* reason = nullptr;
    ASSERT_TRUE(
        settleUntil([&] { return (reason = shown<QPlainTextEdit>(QStringLiteral("rejectReasonFieldInput"))) != nullptr; }));
    click(shown(QStringLiteral("rejectReasonSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return labelsText().contains(QStringLiteral("Please enter a reason for rejection.")); }))
        << "a blank reason keeps the dialog open";
    reason->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(reason, QStringLiteral("  The terrace is closed for a private event  "));
    settle();
    screenshot(QStringLiteral("journey_reservation_reject_reason"));
    click(shown(QStringLiteral("rejectReasonSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return dialogText().contains(QStringLiteral("Reservation rejected")); }));
    pressOk();

    for (const auto& r : bookings()) {
        const QString id = QString::fromStdString(textOf(r, "/id"));
        if (id == first) {
            EXPECT_EQ(textOf(r, "/status"), "accepted");
            EXPECT_EQ(textOf(r, "/approvalStatus"), "accepted");
            EXPECT_EQ(textOf(r, "/statusLogs/1/status"), "accepted");
            EXPECT_EQ(textOf(r, "/statusLogs/1/byUserId"), "usr-owner-001");
        } else if (id == second) {
            EXPECT_EQ(textOf(r, "/status"), "rejected");
            EXPECT_EQ(textOf(r, "/rejectionReason"), "The terrace is closed for a private event");
            EXPECT_EQ(textOf(r, "/statusLogs/1/reason"), "The terrace is closed for a private event");
        }
    }
    // The rejected booking shows under Rejected with its reason in the pane.
    click(shown(QStringLiteral("reservationsTab_rejected")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationCard_") + second) != nullptr; }));
    click(shown(QStringLiteral("reservationCard_") + second));
    ASSERT_TRUE(settleUntil([&] { return shown<QLabel>(QStringLiteral("reservationRejectionReason")) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("reservationRejectionReason"))->text(),
              QStringLiteral("The terrace is closed for a private event"));
}

TEST_F(ReservationsJourney, TheOwnerBooksForAGuestFromTheTillsCataloguePopUps)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"),
                     [&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB; });
    // The product's tile on the till's grid, clicked on its picture (away from its quantity control).
    typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("Family BBQ"));
    if (!shown(QStringLiteral("posProductGrid")))
        click(QStringLiteral("posDisplayGrid"));
    PosCatalogueGridView* grid = nullptr;
    QModelIndex tile;
    ASSERT_TRUE(settleUntil([&] {
        grid = shown<PosCatalogueGridView>(QStringLiteral("posProductGrid"));
        for (int r = 0; grid && r < grid->model()->rowCount() && !tile.isValid(); ++r) {
            const PosCatalogueRowPtr row = grid->rowOf(grid->model()->index(r, 0));
            if (row && row->frontId() == kProduct)
                tile = grid->model()->index(r, 0);
        }
        return tile.isValid();
    })) << "the till's grid shows the reservable product";
    grid->scrollTo(tile);
    settle();
    const QRect cell = grid->visualRect(tile);
    const QPoint picture(cell.center().x(), cell.top() + cell.height() / 4);
    ASSERT_FALSE(PosCatalogueViewProbe::controlAt(*grid, tile).second.whole.contains(picture));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, picture);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationBook")) != nullptr; }));
    EXPECT_EQ(static_cast<CustomButtonNew*>(shown(QStringLiteral("reservationBook")))->label(),
              QStringLiteral("Create reservation"));
    screenshot(QStringLiteral("journey_till_reservation_detail"));
    click(shown(QStringLiteral("reservationBook")));
    ASSERT_TRUE(settleUntil([&] { return shown<QLineEdit>(QStringLiteral("nameFieldInput")) != nullptr; }));
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("nameFieldInput"))->text().isEmpty()) << "the till does not fill in the owner";
    typeInto(QStringLiteral("nameFieldInput"), QStringLiteral("Imran Shah"));
    typeInto(QStringLiteral("phoneFieldInput"), QStringLiteral("3331234567"));
    typeInto(QStringLiteral("adultsFieldInput"), QStringLiteral("2"));
    click(shown(QStringLiteral("reservationProceed")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationConfirm")) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_till_reservation_review"));
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(settleUntil([&] { return dialogText().contains(QStringLiteral("Reservation has been successfully created.")); }));
    pressOk();
    // Back on the detail pop-up over the till: the review's and the form's pop-ups have closed.
    ASSERT_TRUE(settleUntil([&] {
        return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB
            && shown(QStringLiteral("reservationConfirm")) == nullptr && shown(QStringLiteral("reservationProceed")) == nullptr
            && shown(QStringLiteral("reservationBook"));
    })) << journey::topRouteName(navigator()).toStdString();
    EXPECT_EQ(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB) << "the till stays under its pop-up";
    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(textOf(stored[0], "/customerName"), "Imran Shah");
    EXPECT_EQ(textOf(stored[0], "/customerPhone"), "+923331234567");
    EXPECT_EQ(textOf(stored[0], "/customerId"), "");
    EXPECT_EQ(textOf(stored[0], "/bookedByStaffId"), "usr-owner-001");
    EXPECT_EQ(textOf(stored[0], "/totalAmount"), "5000");
    // The till asks who at its business would be told of the booking, and is answered.
    const QStringList lookUps = staffLookUps(1);
    ASSERT_EQ(lookUps.size(), 1);
    EXPECT_TRUE(lookUps[0].contains(QStringLiteral(" 200"))) << lookUps[0].toStdString();
}

// The customer's own bookings: after booking from the menu, the customer goes where the success
// message says, to Settings from the profile menu, finds My Bookings there and the booking
// pending; after the business accepts it the booking's Refresh shows it accepted, no longer
// offered for change.
TEST_F(ReservationsJourney, TheCustomerFollowsTheSuccessMessageToSettingsAndSeesTheirBookingAccepted)
{
    expectTheStaffLookUpRefused();
    signInAsCustomer();
    bookNowFromTheMenu();
    fillTheForm(2);
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully created.")); }));
    EXPECT_TRUE(dialogText().contains(QStringLiteral("You can go to Settings to view your reservation details.")));
    pressOk();
    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 1u);
    const QString id = QString::fromStdString(textOf(stored[0], "/id"));

    // The booking's pop-ups have closed on the restaurant's menu: from there back to the
    // restaurants, then Settings from the header's account menu: there My Bookings opens the list.
    ASSERT_TRUE(settleUntil([&] { return journey::topRouteName(navigator()) == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB; }))
        << journey::topRouteName(navigator()).toStdString();
    EXPECT_EQ(shown(QStringLiteral("ReservationDetailMobView")), nullptr) << "no booking pop-up stays open";
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("webBreadcrumbBack")) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("webBreadcrumbBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP; })) << route().toStdString();
    ASSERT_EQ(e2e::chooseInAccountMenu(m_window.get(), QStringLiteral("ID_CDSM_SETTINGS"),
                                       [this](auto done) { return settleUntil(done); }),
              "")
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsCategory_bookings")) != nullptr; }))
        << route().toStdString();
    EXPECT_EQ(route(), Routes::SETTING_SCREEN_OPTIONS);
    clickThroughWindow(shown(QStringLiteral("settingsCategory_bookings")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsMyBookings")) != nullptr; })) << route().toStdString();
    screenshot(QStringLiteral("journey_settings_my_bookings"));
    click(shown(QStringLiteral("settingsMyBookings")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("myBookingCard_") + id) != nullptr; })) << route().toStdString();
    EXPECT_EQ(route(), Routes::MY_BOOKINGS_LIST_MOB);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("myBookingStatus_") + id)->text(), QStringLiteral("PENDING"));
    screenshot(QStringLiteral("journey_my_bookings"));
    click(shown(QStringLiteral("myBookingCard_") + id));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::MY_BOOKING_DETAIL_MOB && shown(QStringLiteral("myBookingStatus")); }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("myBookingStatus"))->text(), QStringLiteral("Pending"));
    EXPECT_NE(shown(QStringLiteral("myBookingModify")), nullptr) << "a pending booking may be changed";
    EXPECT_EQ(shown<QLabel>(QStringLiteral("myBookingTotal"))->text(), QStringLiteral("Rs. 5000"));

    ASSERT_EQ(decide(id, "accepted"), 200);
    click(shown(QStringLiteral("myBookingRefresh")));
    ASSERT_TRUE(settleUntil([&] {
        auto* status = shown<QLabel>(QStringLiteral("myBookingStatus"));
        return status && status->text() == QLatin1String("Accepted");
    }));
    EXPECT_EQ(shown(QStringLiteral("myBookingModify")), nullptr) << "an accepted booking is not offered for change";
    screenshot(QStringLiteral("journey_my_booking_accepted"));
    applyAppTheme(true, true);
    settle(100ms);
    screenshot(QStringLiteral("journey_my_booking_accepted_dark"));
    applyAppTheme(true, false);
    settle(100ms);

    const boost::json::array after = bookings();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(textOf(after[0], "/status"), "accepted");
    EXPECT_EQ(textOf(after[0], "/customerId"), "usr-customer-004");
    EXPECT_EQ(textOf(after[0], "/statusLogs/1/byUserId"), "usr-owner-001");
}

// The board lists bookings as they were when it read them; the pane beside it shows a booking as
// the back end has it when it is opened: one rejected on another till meanwhile opens with its
// reason, though its card still stands under New.
TEST_F(ReservationsJourney, ABookingRejectedOnAnotherTillOpensInThePaneWithItsReason)
{
    const QString booking = bookForGuest(2);
    ASSERT_FALSE(booking.isEmpty());
    openEventsBoardAsOwner();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationAccept_") + booking) != nullptr; }));

    {
        e2e::SecondTill manager(m_backend.apiRoot());
        ASSERT_TRUE(manager.signIn(QStringLiteral("owner")));
        const boost::json::value body{{"status", "rejected"}, {"rejectionReason", "The kitchen closes early tonight"}};
        const auto [status, reply] = manager.call("PUT", QStringLiteral("reservations/") + booking, &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }
    const QString read = QStringLiteral("REQ GET /api/v1/reservations/") + booking + QStringLiteral(" 200");
    const qsizetype readsBefore = m_backend.lines().filter(read).size();
    // The other till's decision reaches this one as a realtime notice, which redraws the board's
    // cards: the card is looked for once the board has settled.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationCard_") + booking) != nullptr; }))
        << "the board keeps the list it read";
    click(shown(QStringLiteral("reservationCard_") + booking));
    ASSERT_TRUE(settleUntil([&] {
        auto* reason = shown<QLabel>(QStringLiteral("reservationRejectionReason"));
        return reason && reason->text() == QLatin1String("The kitchen closes early tonight");
    })) << "the pane shows the booking as read by id";
    EXPECT_EQ(m_backend.lines().filter(read).size(), readsBefore + 1);
    auto* name = shown<QLabel>(QStringLiteral("reservationCustomerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Walk-in guest"));
    EXPECT_NE(shown(QStringLiteral("reservationAccept_") + booking), nullptr) << "the list itself is not read again";
    screenshot(QStringLiteral("journey_reservation_pane_full_record"));
    for (const auto& r : bookings()) {
        if (QString::fromStdString(textOf(r, "/id")) == booking) {
            EXPECT_EQ(textOf(r, "/status"), "rejected");
        }
    }
}

// A booking that comes in while the owner has the board open arrives on the real socket and
// stands out, with the bell on its tab, until the owner opens it.
TEST_F(ReservationsJourney, ABookingThatArrivesWhileTheBoardIsOpenStandsOutUntilItIsOpened)
{
    const QString earlier = bookForGuest(2);
    ASSERT_FALSE(earlier.isEmpty());
    openEventsBoardAsOwner();
    // The booking made before the owner signed in came with the room's snapshot: unseen until
    // the owner opens it.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* card = shown(QStringLiteral("reservationCard_") + earlier);
        return card && card->property("unseen").toBool();
    }));
    click(shown(QStringLiteral("reservationCard_") + earlier));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* card = shown(QStringLiteral("reservationCard_") + earlier);
        return card && !card->property("unseen").toBool();
    }));

    const QString fresh = bookForGuest(3);
    ASSERT_FALSE(fresh.isEmpty());
    // The board shows the new booking when it reloads; the socket's notice marks it unseen.
    click(shown(QStringLiteral("reservationsRefresh")));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* card = shown(QStringLiteral("reservationCard_") + fresh);
        return card && card->property("unseen").toBool();
    })) << "the realtime notice of the new booking reached the board";
    auto* newBadge = dynamic_cast<NotificationBadge*>(shown(QStringLiteral("reservationsTab_newBadge")));
    ASSERT_NE(newBadge, nullptr) << "the New tab counts its unseen booking";
    EXPECT_EQ(newBadge->text(), QStringLiteral("1"));
    EXPECT_FALSE(shown(QStringLiteral("reservationCard_") + earlier)->property("unseen").toBool());
    screenshot(QStringLiteral("journey_reservations_unseen"));

    click(shown(QStringLiteral("reservationCard_") + fresh));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* card = shown(QStringLiteral("reservationCard_") + fresh);
        return card && !card->property("unseen").toBool() && shown(QStringLiteral("reservationsTab_new")) &&
               !shown(QStringLiteral("reservationsTab_newBadge"));
    }));
    for (const auto& r : bookings()) {
        if (QString::fromStdString(textOf(r, "/id")) == fresh) {
            EXPECT_EQ(textOf(r, "/status"), "pending") << "opening a booking decides nothing";
        }
    }
}

// A change of a pending booking from My Bookings in the large window: the form and the review open
// on their pages over the booking, and once the outcome is closed the product's page stands
// alone, opened on the product and its business; the back end holds the booking changed.
TEST_F(ReservationsJourney, ACustomerChangesTheirBookingFromMyBookingsAndStartsAgainOnTheProductsPage)
{
    expectTheStaffLookUpRefused();
    signInAsCustomer();
    bookNowFromTheMenu();
    fillTheForm(2);
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully created.")); }));
    pressOk();
    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 1u);
    const QString id = QString::fromStdString(textOf(stored[0], "/id"));

    (void)navigator().toNamed(Routes::CUSTOMER_SETTINGS_MOB);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsMyBookings")) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("settingsMyBookings")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("myBookingCard_") + id) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("myBookingCard_") + id));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("myBookingModify")) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("myBookingModify")));
    ASSERT_TRUE(settleUntil([&] {
        auto* adults = shown<QLineEdit>(QStringLiteral("adultsFieldInput"));
        return route() == Routes::MORVESSA_SFR_RESERVATION_FORM_MOB && adults && adults->text() == QLatin1String("2");
    })) << route().toStdString() << " " << toastText().toStdString();
    typeInto(QStringLiteral("adultsFieldInput"), QStringLiteral("3"));
    click(shown(QStringLiteral("reservationProceed")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully updated.")); }))
        << dialogText().toStdString();
    pressOk();
    ASSERT_TRUE(settleUntil([&] {
        auto* seats = shown<QLabel>(QStringLiteral("bookingSeatsAvailable"));
        return navigator().stack().size() == 1 && route() == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB && seats
            && seats->text() == QLatin1String("9 remaining");
    })) << route().toStdString() << " on " << navigator().stack().size() << " routes";
    screenshot(QStringLiteral("journey_reservation_detail_after_change"));

    const boost::json::array after = bookings();
    ASSERT_EQ(after.size(), 1u) << "the booking is changed, not booked again";
    EXPECT_EQ(textOf(after[0], "/id"), id.toStdString());
    EXPECT_EQ(textOf(after[0], "/partySize"), "3");
    EXPECT_EQ(textOf(after[0], "/modificationCount"), "1");
    EXPECT_EQ(staffLookUps(1).size(), 1) << "a change looks up nobody";

    // The product's back arrow leads to the customer's dashboard.
    click(shown(QStringLiteral("reservationProductBack")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("restaurantList")) != nullptr; })) << route().toStdString();
}

// The phone's customer books from the restaurant's menu on the booking's own pages; once the
// outcome is closed the product's page stands alone, opened anew on the product, and its back
// arrow leads to the customer's restaurants, from where the customer goes on as before.
class ReservationsPhoneJourney : public ReservationsJourney {
protected:
    ReservationsPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(ReservationsPhoneJourney, TheCustomerBooksOnThePhoneAndStartsAgainOnTheProductsPageAlone)
{
    expectTheStaffLookUpRefused();
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && shown(QStringLiteral("menuSearch")) != nullptr;
    })) << route().toStdString();
    typeInto(QStringLiteral("menuSearch"), QStringLiteral("BBQ"));
    QListView* menu = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        menu = shown<QListView>(QStringLiteral("menuList"));
        row = -1;
        for (int r = 0; menu && r < menu->model()->rowCount() && row < 0; ++r)
            if (menu->model()->index(r, 0).data().toString().contains(QStringLiteral("Family BBQ Night")))
                row = r;
        return row >= 0;
    })) << "the menu lists the reservable product";
    const QRect card = menu->visualRect(menu->model()->index(row, 0));
    clickIn(menu, QPoint(card.left() + 40, card.center().y()));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();
    fillTheForm(2);
    screenshot(QStringLiteral("journey_phone_reservation_review"));
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully created.")); }));
    screenshot(QStringLiteral("journey_phone_reservation_created"));
    pressOk();

    // The product's page alone, opened on the product and its business: it names them and asks
    // the back end for the places the booking left.
    ASSERT_TRUE(settleUntil([&] {
        auto* seats = shown<QLabel>(QStringLiteral("bookingSeatsAvailable"));
        return navigator().stack().size() == 1 && route() == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB && seats
            && seats->text() == QLatin1String("10 remaining");
    })) << route().toStdString() << " on " << navigator().stack().size() << " routes";
    EXPECT_TRUE(labelsText().contains(QStringLiteral("Demo Grill House"))) << labelsText().toStdString();
    screenshot(QStringLiteral("journey_phone_reservation_detail_after_booking"));

    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(textOf(stored[0], "/customerId"), "usr-customer-004");
    EXPECT_EQ(textOf(stored[0], "/productId"), kProduct.toStdString());
    EXPECT_EQ(textOf(stored[0], "/partySize"), "2");
    EXPECT_EQ(textOf(stored[0], "/reservationTime"), "20:00");
    EXPECT_EQ(textOf(stored[0], "/status"), "pending");

    // The back arrow leads to the customer's restaurants, and the customer goes on from there.
    click(shown(QStringLiteral("reservationProductBack")));
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB; })) << route().toStdString();
}

} // namespace reservations_journey
