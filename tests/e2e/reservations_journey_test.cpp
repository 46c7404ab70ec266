// Reservations on the whole program against the local back end, by clicks on its window:
// - the demo customer books the demo restaurant's reservable "Family BBQ Night" from the menu's
//   Book Now, through its detail, the form and the review, and the back end stores it pending
//   with the price it works out; a second booking whose last places went to another guest while
//   it was being reviewed is refused, and the customer is told why;
// - the owner opens Reservations from the side menu, opens the product's bookings, accepts one
//   and rejects another with a reason: the back end records each decision and its status log.
// - the owner books for a guest from the till's catalogue, in the pop-ups over the till.
#include "app/core/session/login_finalize.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/shipping_address.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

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
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
        click(QStringLiteral("usePasswordSegment"));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] {
            return route() != Routes::LOGNIN_STEP0_OPTIONS_WEB && Session::userLoginInState().value();
        })) << toastText().toStdString();
    }

    // The demo restaurant's menu as the storefront shows it, and its Book Now for the reservable
    // product: the storefront's own handler of that control.
    void bookNowFromTheMenu()
    {
        auto source = fw::Registry::instance().find<StorefrontSource>();
        ASSERT_TRUE(source);
        ShippingAddress home = ShippingAddress::empty();
        home.fullName = QStringLiteral("Demo Customer");
        home.contactNo = QStringLiteral("+923001110004");
        home.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
        home.city = QStringLiteral("Islamabad");
        home.latitude = QStringLiteral("33.7296");
        home.longitude = QStringLiteral("73.0553");
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        ASSERT_TRUE(testsupport::await(listing->load(QStringLiteral("Islamabad"), home)));
        ASSERT_FALSE(listing->restaurants.value().empty());
        const RestaurantCardData card = listing->restaurants.value().front();
        m_menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, card.business, card.area);
        ASSERT_TRUE(testsupport::await(m_menu->start()));
        Product bbq;
        for (const auto& entry : m_menu->visibleItems)
            for (const Product& p : entry)
                if (p.id == kProduct)
                    bbq = p;
        ASSERT_EQ(bbq.id, kProduct) << "the menu lists the reservable product";
        ASSERT_TRUE(VkSfrRestaurantsItemsListingMobController::isReservable(bbq));
        fw::spawn(m_menu->bookReservation(bbq), QStringLiteral("journey.bookNow"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB; }))
            << toastText().toStdString();
    }

    // From the product's detail through the form to the review, with `adults` adults at 20:00.
    void fillTheForm(int adults)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationBook")) != nullptr; }));
        click(shown(QStringLiteral("reservationBook")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_FORM_MOB; }))
            << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] { return shown<QLineEdit>(QStringLiteral("adultsFieldInput")) != nullptr; }));
        typeInto(QStringLiteral("adultsFieldInput"), QString::number(adults));
        auto* time = shown<QComboBox>(QStringLiteral("bookingTime"));
        ASSERT_NE(time, nullptr);
        const int eight = time->findData(QTime(20, 0));
        ASSERT_GE(eight, 0);
        time->setFocus(Qt::OtherFocusReason);
        while (time->currentIndex() < eight)
            QTest::keyClick(time, Qt::Key_Down);
        settle();
        click(shown(QStringLiteral("reservationProceed")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB; }))
            << toastText().toStdString();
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

    QString labelsText()
    {
        QStringList texts;
        for (QLabel* l : m_window->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        return texts.join(u'\n');
    }

    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> m_menu;
};

TEST_F(ReservationsJourney, ACustomerBooksFromBookNowAndIsToldWhyWhenTheLastPlacesWentMeanwhile)
{
    // Nine of the twelve places are taken by guests of the till before the customer comes.
    ASSERT_FALSE(bookForGuest(9).isEmpty());
    signInAsCustomer();
    bookNowFromTheMenu();
    ASSERT_TRUE(settleUntil([&] {
        auto* seats = shown<QLabel>(QStringLiteral("bookingSeatsAvailable"));
        return seats && seats->text() == QLatin1String("3 remaining");
    })) << "the detail shows the places the back end has left";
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
    EXPECT_EQ(route(), Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB) << "the review stays for another try";
    EXPECT_EQ(bookings().size(), 2u) << "nothing of the refused booking is stored";

    // Back to the form, one guest instead, and the booking goes through.
    click(shown(QStringLiteral("reservationReviewBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_FORM_MOB; }));
    typeInto(QStringLiteral("adultsFieldInput"), QStringLiteral("1"));
    click(shown(QStringLiteral("reservationProceed")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB; }))
        << toastText().toStdString();
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(
        settleUntil([&] { return dialogText().contains(QStringLiteral("Your reservation has been successfully created.")); }));
    pressOk();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB; })) << route().toStdString();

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
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;
    ASSERT_TRUE(settleUntil([&] {
        till = fw::Registry::instance().find<PointOfSaleSelectItemsListingWebController>();
        if (!till)
            return false;
        for (const auto& row : till->visibleRows)
            if (row && row->frontId() == kProduct)
                return true;
        return false;
    })) << "the till's catalogue lists the reservable product";
    PosCatalogueRowPtr bbq;
    for (const auto& row : till->visibleRows)
        if (row && row->frontId() == kProduct)
            bbq = row;
    // The catalogue's tap on the product, as the grid's click runs it.
    fw::spawn(till->handleItemClick(bbq), QStringLiteral("journey.tillTap"));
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
    // Back on the detail pop-up over the till.
    ASSERT_TRUE(settleUntil(
        [&] { return shown(QStringLiteral("reservationConfirm")) == nullptr && shown(QStringLiteral("reservationBook")); }));
    const boost::json::array stored = bookings();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(textOf(stored[0], "/customerName"), "Imran Shah");
    EXPECT_EQ(textOf(stored[0], "/customerPhone"), "+923331234567");
    EXPECT_EQ(textOf(stored[0], "/customerId"), "");
    EXPECT_EQ(textOf(stored[0], "/bookedByStaffId"), "usr-owner-001");
    EXPECT_EQ(textOf(stored[0], "/totalAmount"), "5000");
}

} // namespace reservations_journey
