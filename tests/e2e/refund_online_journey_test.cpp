// The owner refunds a delivered online order on the phone. The order was delivered with a copy for
// the till, which names the order as its source: the refund home lists it under Online, Home
// Delivery, and the whole refund goes to the order itself. Confirm pressed twice is taken once; a
// program killed right after Confirm is taken once across the restart, and the refund home says
// what became of it. An online order delivered without a copy is refused before anything is sent.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/core/constants/routes.h"
#include "e2e/refund_journey.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <iostream>

namespace {

using namespace std::chrono_literals;

class RefundOnlineJourney : public journey::RefundJourneyBase {
protected:
    RefundOnlineJourney() { m_phoneLayout = true; }

    // The refund home from the phone's menu, on its online orders delivered to the door.
    void openOnlineOrders()
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(kRefundEntry));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::REFUND_MANAGE_HOME_S1 && shown(QStringLiteral("refundHomeChannel_ONLINE"));
        })) << route().toStdString()
            << " " << toastText().toStdString();
        click(shown(QStringLiteral("refundHomeChannel_ONLINE")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundHomeTab_HOME_DELIVERY")) != nullptr; }));
        click(shown(QStringLiteral("refundHomeTab_HOME_DELIVERY")));
        settle();
    }

    // From the order's card to the summary of a whole refund for a late delivery.
    void wholeRefundToSummary(int64_t number)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
        click(shown(refundHomeCard(number)));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::REFUND_TYPE_S3 && shown(QStringLiteral("refundTypeCard_full"));
        })) << route().toStdString()
            << " " << toastText().toStdString();
        ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundReason"), QStringLiteral("Late delivery")));
        click(shown(QStringLiteral("refundTypeContinue")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::REFUND_ITEMS_S4 && shown(QStringLiteral("refundLine0Include"));
        })) << route().toStdString()
            << " " << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] {
            return shownLabelText(QStringLiteral("refundItemsAmount")) == QStringLiteral("1658.00");
        })) << shownLabelText(QStringLiteral("refundItemsAmount")).toStdString();
        EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Qty")), QStringLiteral("x2 / 2"));
        click(shown(QStringLiteral("refundItemsContinue")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::REFUND_SUMMARY_S6 && shown(QStringLiteral("refundConfirmButton"));
        })) << route().toStdString()
            << " " << toastText().toStdString();
        EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryType")), QStringLiteral("Refund type: Full refund"));
        EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryNet")), QStringLiteral("1658.00"));
    }

    // What the back end holds after the one whole refund of the order: the refund priced from the
    // order, paid back in cash, the order refunded in its log, both burgers back in stock.
    void expectRefundedOnce(const QString& id, int64_t stockBefore)
    {
        EXPECT_EQ(refundPosts(id), 1);
        const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
        EXPECT_EQ(refund.at("type").as_string(), "full");
        EXPECT_EQ(refund.at("reason").as_string(), "Late delivery");
        // The whole order back: its two burgers, their tax and the delivery charge it paid.
        EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 1658);
        EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), 208);
        EXPECT_EQ(refund.at("refundCharges").to_number<int64_t>(), 150);
        EXPECT_EQ(refund.at("payout").at("amount").to_number<int64_t>(), 1658);
        EXPECT_EQ(refund.at("payout").at("method").as_string(), "CASH");
        ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
        const auto& line = refund.at("refundLines").as_array()[0];
        EXPECT_EQ(line.at("productId").as_string(), "prd-001");
        EXPECT_EQ(line.at("qty").to_number<int64_t>(), 2);
        EXPECT_EQ(line.at("lineTotal").to_number<int64_t>(), 1300);
        EXPECT_EQ(refund.at("processedBy").at("id").as_string(), "usr-owner-001");
        const boost::json::value order = onlineOrder(id);
        EXPECT_EQ(order.at("currentState").as_string(), "REFUNDED");
        EXPECT_EQ(order.at("refundId").as_string(), refund.at("id").as_string());
        EXPECT_EQ(order.at("statusLogs").as_array().back().at("orderStatus").as_string(), "REFUNDED");
        EXPECT_EQ(burgersInStock(), stockBefore + 2);
        const boost::json::value listed = get(QStringLiteral("pos/refunds?businessId=biz-demo-001"));
        int ofOrder = 0;
        for (const auto& r : listed.at("records").as_array())
            ofOrder += r.at("orderId").as_string() == id.toStdString() ? 1 : 0;
        EXPECT_EQ(ofOrder, 1) << "the refund list holds the order's refund once";
    }
};

TEST_F(RefundOnlineJourney, AWholeRefundOfAnOnlineOrderPressedTwiceIsTakenOnce)
{
    const auto [id, number] = deliveredOnlineOrder();
    ASSERT_FALSE(id.isEmpty());
    const int64_t stockBefore = burgersInStock();
    m_window->usePhoneFrame();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openOnlineOrders());
    ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_refund_online_home_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_online_home_dark"));
    setDark(false);
    ASSERT_NO_FATAL_FAILURE(wholeRefundToSummary(number));
    screenshot(QStringLiteral("journey_refund_online_summary_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_online_summary_dark"));
    setDark(false);

    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice());

    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REFUND_MANAGE_HOME_S1 && shown(QStringLiteral("refundHomeChannel_ONLINE"));
    })) << route().toStdString();
    click(shown(QStringLiteral("refundHomeChannel_ONLINE")));
    settle(100ms);
    EXPECT_EQ(shown(refundHomeCard(number)), nullptr) << "a refunded order is not offered again";
    EXPECT_EQ(shown(QStringLiteral("refundHomeInterrupted")), nullptr) << "nothing was interrupted";
    ASSERT_NO_FATAL_FAILURE(expectRefundedOnce(id, stockBefore));
}

// The program is killed right after Confirm, once the back end has answered the refund and before
// the program has shown the answer. After the restart the refund home tells what became of it, the
// order is not offered again, and the back end holds one refund.
TEST_F(RefundOnlineJourney, AWholeRefundKilledAfterConfirmIsTakenOnceAndTheHomeSaysSo)
{
    const auto [id, number] = deliveredOnlineOrder();
    ASSERT_FALSE(id.isEmpty());
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openOnlineOrders());
    ASSERT_NO_FATAL_FAILURE(wholeRefundToSummary(number));
    QTest::mouseClick(shown(QStringLiteral("refundConfirmButton")), Qt::LeftButton);
    const bool answerShown = runUntilRefundAnswered(id);
    killProgram();
    const bool landed = refundPosts(id) == 1;

    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openOnlineOrders());
    ASSERT_NO_FATAL_FAILURE(expectToldOfInterruptedRefund(QStringLiteral("refundHomeInterrupted"), number, landed, answerShown));
    screenshot(QStringLiteral("journey_refund_online_interrupted_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_online_interrupted_dark"));
    setDark(false);
    if (landed) {
        EXPECT_EQ(shown(refundHomeCard(number)), nullptr) << "the refunded order is not offered again";
    } else {
        ASSERT_NO_FATAL_FAILURE(wholeRefundToSummary(number));
        click(shown(QStringLiteral("refundConfirmButton")));
        QAbstractButton* proceed = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }));
        click(proceed);
    }
    ASSERT_NO_FATAL_FAILURE(expectRefundedOnce(id, stockBefore));

    // Told once: after another start the home says nothing more.
    killProgram();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openOnlineOrders());
    EXPECT_EQ(shown(QStringLiteral("refundHomeInterrupted")), nullptr);
    std::cout << "[ refund journey ] the killed program's online refund " << (landed ? "had landed" : "had not left")
              << (answerShown ? ", its answer shown" : ", its answer not shown") << "\n";
}

// An online order delivered without a copy for the till is not linked to a till sale: its refund
// is refused with the reason before anything is sent, and the order stays delivered.
TEST_F(RefundOnlineJourney, AnOnlineOrderNotLinkedToTheTillIsRefusedBeforeAnythingIsSent)
{
    const auto [id, number] = deliveredOnlineOrder(false);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openOnlineOrders());
    ASSERT_NO_FATAL_FAILURE(wholeRefundToSummary(number));
    click(shown(QStringLiteral("refundConfirmButton")));
    const QString refusal =
        QStringLiteral("This online order is not linked to POS. Refund is only available for POS or linked orders.");
    ASSERT_TRUE(settleUntil([&] { return toastText() == refusal; })) << toastText().toStdString();
    EXPECT_EQ(route(), Routes::REFUND_SUMMARY_S6) << "the summary stays";
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/pos/orders/") + id + QStringLiteral("/refund")).size(),
              0);
    EXPECT_EQ(onlineOrder(id).at("currentState").as_string(), "DELIVERED");
}

} // namespace

namespace {

// The desk lists the online order beside the till's sales: under "All", not under "Point Of Sales".
// Its whole refund from the desk, pressed twice, is taken once and goes to the order itself.
class RefundOnlineDeskJourney : public journey::RefundJourneyBase {};

TEST_F(RefundOnlineDeskJourney, TheDeskListsAnOnlineOrderUnderAllAndRefundsItOnce)
{
    const auto [id, number] = deliveredOnlineOrder();
    ASSERT_FALSE(id.isEmpty());
    const auto [saleId, saleNumber] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    const auto listed = [&](int64_t n) {
        grid::DataTableView* table = ordersTable();
        const QString label = AppUtils::formatOrderNumberWithHash(n);
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            if (table->model()->data(table->model()->index(r, 0)).toString() == label)
                return true;
        return false;
    };
    ASSERT_TRUE(settleUntil([&] { return listed(number) && listed(saleNumber); }));
    // The channel's menu: both entries 48 px high, the current one checked.
    const auto chooseChannel = [&](const QString& key, const QString& checkedBefore) {
        auto* channel = shown<kit::ProfessionalFilterDropdown>(QStringLiteral("refundDeskChannel"));
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(settleUntil([&] { return channel->isEnabled(); }));
        channel->showMenu();
        QWidget* entry = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("filterDropdownItem_") + key)) != nullptr; }));
        for (const QString& k : {QStringLiteral("all"), QStringLiteral("pos")}) {
            QWidget* row = shownAnywhere(QStringLiteral("filterDropdownItem_") + k);
            ASSERT_NE(row, nullptr) << k.toStdString();
            EXPECT_EQ(row->height(), 48) << k.toStdString();
            EXPECT_EQ(row->property("filterSelected").toBool(), k == checkedBefore) << k.toStdString();
        }
        click(entry);
        settle();
    };
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("pos"), QStringLiteral("all")));
    ASSERT_TRUE(settleUntil([&] { return !listed(number); })) << "the online order is not a till sale";
    EXPECT_TRUE(listed(saleNumber));
    screenshot(QStringLiteral("journey_refund_desk_channel_pos"));
    {
        auto* channel = shown<kit::ProfessionalFilterDropdown>(QStringLiteral("refundDeskChannel"));
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->shownLabel(), QStringLiteral("Point Of Sales"));
    }
    // Back to "All".
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("all"), QStringLiteral("pos")));
    {
        auto* channel = shown<kit::ProfessionalFilterDropdown>(QStringLiteral("refundDeskChannel"));
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->shownLabel(), QStringLiteral("All"));
    }
    ASSERT_TRUE(settleUntil([&] { return listed(number); }));

    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), QStringLiteral("1658.00"));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Late delivery")));
    screenshot(QStringLiteral("journey_refund_desk_online_form"));
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));

    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "full");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 1658) << "the whole order: its tax and delivery charge too";
    EXPECT_EQ(refund.at("payout").at("method").as_string(), "CASH");
    EXPECT_EQ(onlineOrder(id).at("currentState").as_string(), "REFUNDED");
    EXPECT_EQ(burgersInStock(), stockBefore + 2);
    EXPECT_EQ(get(QStringLiteral("pos/orders/") + saleId).at("workflowState").as_string(), "DELIVERED")
        << "the till sale is untouched";
}

// A storefront order of two sizes of one pizza, each size inside a line of the pizza (two stuffed
// mediums at 1,400 + 250, a thin small at 900), the cart giving the crusts no price: the desk
// offers each size as a line of its own, shows before Confirm what the back end charged, and the
// whole refund gives back that much for each.
TEST_F(RefundOnlineDeskJourney, EachSizeOfAnOnlineOrderIsRefundedAtItsChargedPrice)
{
    const auto [id, number] = deliveredOnlineOrder(true, R"json([
        {"id": "prd-008", "productName": "Margherita", "baseCatalogProductName": "Margherita", "displayName": "Medium",
         "sellingPrice": 900, "selectedQuantity": 0,
         "selectedOptionGroups": [{"id": "og-008-crust", "options": [{"id": "crust-stuffed", "isSelected": true, "quantity": 1}]}],
         "variations": {"combinedVariants": [{"id": "prd-008-M", "combinedTitle": "Size(Medium)", "price": 1400, "selectedQuantity": 2}]}},
        {"id": "prd-008", "productName": "Margherita", "baseCatalogProductName": "Margherita", "displayName": "Small",
         "sellingPrice": 900, "selectedQuantity": 0,
         "selectedOptionGroups": [{"id": "og-008-crust", "options": [{"id": "crust-thin", "isSelected": true, "quantity": 1}]}],
         "variations": {"combinedVariants": [{"id": "prd-008-S", "combinedTitle": "Size(Small)", "price": 900, "selectedQuantity": 1}]}}])json",
                                                   4200, true);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine1Include")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("refundLine2Include")), nullptr) << "one line a size";
    QStringList names;
    for (QLabel* label : m_window->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(QLatin1String("Margherita")))
            names << label->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Margherita - Medium"), QStringLiteral("Margherita - Small")}));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Late delivery")));
    screenshot(QStringLiteral("journey_refund_desk_sizes"));
    // The cart gives the crust no price; what is shown before Confirm is what the back end charged.
    const QString shownBefore = shownLabelText(QStringLiteral("refundAmountValue"));
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));

    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    // 4,200 of sizes with their crusts, 16 % of them (672) and the delivery charge.
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 5022) << "the sizes, their tax and the delivery charge; "
                                                                     << boost::json::serialize(refund);
    EXPECT_EQ(shownBefore.toStdString(), "5022.00") << "the amount shown before Confirm is the amount refunded";
    std::vector<std::tuple<std::string, int64_t, int64_t>> lines;
    for (const boost::json::value& l : refund.at("refundLines").as_array())
        lines.emplace_back(std::string(l.at("variantKey").as_string()), l.at("qty").to_number<int64_t>(),
                           l.at("lineTotal").to_number<int64_t>());
    EXPECT_EQ(lines, (std::vector<std::tuple<std::string, int64_t, int64_t>>{{"prd-008-M", 2, 3300}, {"prd-008-S", 1, 900}}))
        << boost::json::serialize(refund);
}

// A guest's order from a table's link, delivered: the desk lists it, gives back what the guest
// paid for the margaritas and the back end records the refund priced as it charged them.
TEST_F(RefundOnlineDeskJourney, AGuestOrderFromATableLinkIsRefundedAtTheDeskAtItsChargedPrice)
{
    const auto [id, number] = deliveredGuestOrder();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), QStringLiteral("360.00"));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
    screenshot(QStringLiteral("journey_refund_desk_guest_order"));
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));

    EXPECT_EQ(refundPosts(id), 1) << toastText().toStdString();
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "full");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 360);
    EXPECT_EQ(refund.at("payout").at("amount").to_number<int64_t>(), 360);
    ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
    const auto& line = refund.at("refundLines").as_array()[0];
    EXPECT_EQ(line.at("productId").as_string(), "prd-021");
    EXPECT_EQ(line.at("qty").to_number<int64_t>(), 2);
    EXPECT_EQ(line.at("lineTotal").to_number<int64_t>(), 360);
    EXPECT_EQ(onlineOrder(id).at("currentState").as_string(), "REFUNDED");
}

} // namespace
