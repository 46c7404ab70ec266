// An online order paid by card at the door, on the real program against the local back end, by
// clicks on the window. The demo customer orders on the storefront: two burgers with fries and a
// tikka roll, 3,670 of dishes, taxed with their options at 16 % in cash, 587, and 150 for the
// delivery: 4,407. The owner gives it to the rider from another till.
// On the desktop the rider takes it out from the order board's detail and marks it delivered on
// the payment sheet with "Credit Card"; in the phone layout on the rider's own screens and the
// phone's payment step. The step shows the storefront's card tax, 5 % of 3,670 cut to 183, and
// 4,003 in all (the till's rule would round it: 184); the back end's order then holds
// the card, that tax, that total and the amount its day counts, its detail says card, and the
// day's close counts it among the card sales.
#include "e2e/board_rows.h"
#include "support/amount_rows_probe.h"
#include "e2e/journey_online_order.h"
#include "e2e/online_board_steps.h"
#include "e2e/second_till.h"

#include <QtCore/QUuid>
#include <QtWidgets/QLabel>

// Named: the journeys are compiled together, and others have helpers of the same names.
namespace rider_card_delivery {

const QString kRider = QStringLiteral("usr-rider-005");
constexpr int64_t kCashTax = 587;
constexpr int64_t kCashTotal = 4407;
constexpr int64_t kCardTax = 183;
constexpr int64_t kCardTotal = 4003;

int64_t numberAt(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_number() ? found->to_number<int64_t>() : -1;
}

QString textAt(const boost::json::value& v, const char* pointer)
{
    boost::system::error_code error;
    const auto* found = v.find_pointer(pointer, error);
    return found && found->is_string() ? QString::fromStdString(std::string(found->get_string())) : QString();
}

class RiderCardDeliveryJourney : public journey::OnlineBoardJourney {
protected:
    // The storefront order placed by the customer, in cash, and given to the rider by the owner.
    void placeAndGiveToTheRider()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
        const boost::json::value body = journey::demoOnlineOrderBody();
        const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const auto [status, placed] = customer.call("POST", QStringLiteral("storefront/orders"), &body, key);
        ASSERT_EQ(status, 200) << boost::json::serialize(placed);
        m_id = textAt(placed, "/data/id");
        m_number = numberAt(placed, "/data/serialNo");
        EXPECT_EQ(numberAt(placed, "/data/cart/taxCalculatedAmount"), kCashTax);
        EXPECT_EQ(numberAt(placed, "/data/settlementAmount"), kCashTotal);
        ASSERT_TRUE(e2e::putOnShift(m_backend.apiRoot(), QStringLiteral("rider"), kRider));
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const boost::json::value assign{{"businessId", kDemoBusiness.toStdString()},
                                        {"newStatus", "ASSIGNED_TO_DELIVERY_PERSON"},
                                        {"assignedUserId", kRider.toStdString()}};
        ASSERT_EQ(owner.call("PUT", QStringLiteral("workflow/orders/") + m_id + QStringLiteral("/status"), &assign).first, 200);
    }
    // The order as the owner's order detail reads it from the back end.
    boost::json::value storedOrder()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("workflow/orders/") + m_id);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        boost::system::error_code error;
        const auto* order = reply.find_pointer("/data/Order", error);
        return order ? *order : boost::json::value();
    }
    void waitShown(const QString& name)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(name) != nullptr; }))
            << name.toStdString() << " on " << route().toStdString() << " / " << toastText().toStdString();
    }
    void press(const QString& label)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(label)) != nullptr; })) << label.toStdString();
        click(button);
    }
    // The payment step's amounts (the sheet's or the phone screen's), one row a line.
    QStringList amountsOn(const QString& name) { return testsupport::amountLines(shownAnywhere(name)); }
    // On the payment step: cash as placed, then "Credit Card" tapped; the step shows the
    // storefront's money for each.
    void chooseTheCard(const QString& amounts, const QString& cardTile)
    {
        EXPECT_TRUE(amountsOn(amounts).contains(QStringLiteral("VAT: %1 (16%)").arg(kCashTax)))
            << amountsOn(amounts).join(u'|').toStdString();
        EXPECT_TRUE(amountsOn(amounts).contains(QStringLiteral("Total: Rs. %1").arg(kCashTotal)));
        QWidget* tile = shownAnywhere(cardTile);
        ASSERT_NE(tile, nullptr) << cardTile.toStdString();
        clickThroughWindow(tile);
        ASSERT_TRUE(settleUntil([&] { return amountsOn(amounts).contains(QStringLiteral("Total: Rs. %1").arg(kCardTotal)); }))
            << amountsOn(amounts).join(u'|').toStdString();
        EXPECT_TRUE(amountsOn(amounts).contains(QStringLiteral("VAT: %1 (5%)").arg(kCardTax)))
            << amountsOn(amounts).join(u'|').toStdString();
        EXPECT_TRUE(amountsOn(amounts).contains(QStringLiteral("Sub Total: Rs. 3670")));
        EXPECT_TRUE(amountsOn(amounts).contains(QStringLiteral("Delivery: Rs. 150")));
    }
    // What the back end holds once the rider confirmed: the card, its tax and total, the amount the
    // day counts; the lines and charges as placed; and the day's close counting it by card.
    void expectPaidByCardAtTheDoor()
    {
        const boost::json::value stored = storedOrder();
        EXPECT_EQ(textAt(stored, "/currentState"), QStringLiteral("DELIVERED"));
        EXPECT_EQ(textAt(stored, "/paymentMethod"), QStringLiteral("CREDIT_CARD"));
        EXPECT_EQ(numberAt(stored, "/cart/taxCalculatedAmount"), kCardTax);
        EXPECT_EQ(numberAt(stored, "/cart/cartGrandTotalAmount"), kCardTotal);
        EXPECT_EQ(numberAt(stored, "/settlementAmount"), kCardTotal);
        EXPECT_EQ(numberAt(stored, "/cart/productsTotalAmount"), 3670);
        EXPECT_EQ(numberAt(stored, "/cart/deliveryCharges"), 150);
        EXPECT_EQ(numberAt(stored, "/cart/discount"), 0);

        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [activeStatus, active] = owner.call("GET", QStringLiteral("business-days/active?businessId=") + kDemoBusiness);
        ASSERT_EQ(activeStatus, 200) << boost::json::serialize(active);
        const boost::json::value close{{"actualClosingBalance", 500}};
        const auto [closedStatus, closed] =
            owner.call("POST", QStringLiteral("business-days/") + textAt(active, "/data/id") + QStringLiteral("/close"), &close);
        ASSERT_EQ(closedStatus, 200) << boost::json::serialize(closed);
        EXPECT_EQ(numberAt(closed, "/data/summary/cardSales"), kCardTotal) << boost::json::serialize(closed);
        EXPECT_EQ(numberAt(closed, "/data/summary/cashSales"), 0);
        EXPECT_EQ(numberAt(closed, "/data/summary/totalTax"), kCardTax);
    }

    QString m_id;
    int64_t m_number = -1;
};

TEST_F(RiderCardDeliveryJourney, TheRiderDeliversAStorefrontOrderByCardOnTheDesktopSheetAtTheStorefrontsTax)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(placeAndGiveToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    // The delivery dashboard's banner leads to the order board; the order is an online one.
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("deliveryAssignedBanner")));
    click(QStringLiteral("deliveryAssignedBanner"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_WORKFLOW_WEB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("orderWorkflowChannels"), QStringLiteral("ONLINE")));
    // The order's row, clicked once it is laid out where the board draws it (a row just listed has
    // no place on screen until the table's pending layout has run). A board read again as the
    // live channel reconnects can close the detail just opened: a person then clicks the row again.
    const auto openTheOrder = [&]() -> bool {
        OrderWorkflowWebView* view = nullptr;
        int row = -1;
        const bool laidOut = settleUntil([&] {
            view = boardView();
            row = e2e::boardRowOf(view, m_number);
            if (row < 0)
                return false;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            grid::DataTableView* table = view->tableArea()->table();
            const QRect at = table->visualRect(table->model()->index(row, 0));
            return at.isValid() && table->viewport()->rect().contains(at.center());
        });
        if (!laidOut)
            return false;
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, e2e::boardRowOnWindow(view, row, m_window.get()));
        return settleUntil([&] { return shown(QStringLiteral("quickAction_HOME_DELIVERY")) != nullptr; });
    };
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt)
        opened = openTheOrder();
    ASSERT_TRUE(opened) << "the rider's online order does not open from the board; " << toastText().toStdString();
    const auto step = [&](const char* status) {
        const QString quick = QStringLiteral("quickAction_") + QString::fromLatin1(status);
        ASSERT_NO_FATAL_FAILURE(waitShown(quick));
        clickThroughWindow(shown(quick));
    };
    ASSERT_NO_FATAL_FAILURE(step("HOME_DELIVERY"));
    ASSERT_TRUE(settleUntil([&] { return textAt(storedOrder(), "/currentState") == QLatin1String("HOME_DELIVERY"); }))
        << toastText().toStdString();

    // Delivered, on the payment sheet, paid by card.
    ASSERT_NO_FATAL_FAILURE(step("DELIVERED"));
    QWidget* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // A question before the payment step, when one is asked, is answered yes.
        if (QAbstractButton* yes = buttonWithText(QStringLiteral("Confirm")))
            click(yes);
        return (confirm = shownAnywhere(QStringLiteral("cpmConfirm"))) != nullptr;
    })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheCard(QStringLiteral("cpmAmounts"), QStringLiteral("cpmChip_CREDIT_CARD")));
    screenshot(QStringLiteral("rider_desktop_delivered_by_card"));
    click(shownAnywhere(QStringLiteral("cpmConfirm")));
    ASSERT_TRUE(settleUntil([&] {
        const boost::json::value stored = storedOrder();
        return textAt(stored, "/currentState") == QLatin1String("DELIVERED")
            && textAt(stored, "/paymentMethod") == QLatin1String("CREDIT_CARD");
    })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("cpmConfirm")) == nullptr; })) << "the sheet stays open";
    ASSERT_NO_FATAL_FAILURE(expectPaidByCardAtTheDoor());
}

class RiderCardDeliveryPhoneJourney : public RiderCardDeliveryJourney {
protected:
    RiderCardDeliveryPhoneJourney() { m_phoneLayout = true; }
    void scrollToAndClick(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(waitShown(name));
        scrollIntoView(shown(name));
        settle();
        ASSERT_NO_FATAL_FAILURE(waitShown(name));
        clickThroughWindow(shown(name));
    }
};

TEST_F(RiderCardDeliveryPhoneJourney, TheRiderDeliversAStorefrontOrderByCardOnThePhonesPaymentStep)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(placeAndGiveToTheRider());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("rider")));
    // The rider's home has the order as new: opened, every packed line ticked, taken out.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderNewOrder_") + m_id));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderAccept")));
    click(QStringLiteral("riderAccept"));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("packedItemsDialog")));
    click(QStringLiteral("packedItemRow_0"));
    click(QStringLiteral("packedItemRow_1"));
    click(QStringLiteral("packedItemsStart"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    EXPECT_EQ(textAt(storedOrder(), "/currentState"), QStringLiteral("HOME_DELIVERY"));

    // From the rider's "Active" orders: marked delivered on the phone's payment step, by card.
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderActiveDeliveries")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::RIDER_ORDERS_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderOrdersTab_1")));
    click(QStringLiteral("riderOrdersTab_1"));
    ASSERT_NO_FATAL_FAILURE(scrollToAndClick(QStringLiteral("riderOrdersCard_") + m_id));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("riderDelivered")));
    click(QStringLiteral("riderDelivered"));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("Confirm")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("cpmMobConfirm")) != nullptr; }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheCard(QStringLiteral("cpmMobAmounts"), QStringLiteral("cpmMobTile_CREDIT_CARD")));
    screenshot(QStringLiteral("rider_phone_delivered_by_card"));
    click(shownAnywhere(QStringLiteral("cpmMobConfirm")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::RIDER_ORDERS_MOB && !shownAnywhere(QStringLiteral("cpmMobConfirm"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectPaidByCardAtTheDoor());
}

} // namespace rider_card_delivery
