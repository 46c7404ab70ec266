// The owner refunds part of a delivered till sale on the phone: Refund from the phone's menu
// opens the refund home, the sale's card the wizard; "Partial refund", a reason, one burger of two
// back to stock, Confirm refund pressed twice. The back end takes one refund of 754 in cash (the burger and its tax), the
// order refunded in its log, one burger back in stock; the home no longer offers the order. A
// wizard cut short by the program's end leaves nothing behind and is done again; one killed right
// after Confirm is taken once, and the refund home says so after the restart.
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "e2e/network_link.h"
#include "e2e/refund_journey.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <iostream>
#include <memory>

namespace {

using namespace std::chrono_literals;

class RefundPhoneJourney : public journey::RefundJourneyBase {
protected:
    RefundPhoneJourney() { m_phoneLayout = true; }

    // The program reaches the back end through a link carried by this thread's own event loop, so
    // a reply can only come in while the journey lets socket events run: posted events alone (a
    // rebuild after a press) never let one in, however quickly the back end answers.
    QString programApiRoot() override
    {
        if (!m_link) {
            m_link = std::make_unique<e2e::NetworkLink>(m_backend.port());
            EXPECT_TRUE(m_link->open());
        }
        return m_link->apiRoot();
    }
    std::unique_ptr<e2e::NetworkLink> m_link;

    // From the order's card on the refund home to the summary of a partial refund of one burger.
    void wizardToSummary(int64_t number)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
        click(shown(refundHomeCard(number)));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_TYPE_S3 && shown(QStringLiteral("refundTypeCard_partial")); }))
            << route().toStdString() << " " << toastText().toStdString();
        click(shown(QStringLiteral("refundTypeCard_partial")));
        ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundReason"), QStringLiteral("Damaged item")));
        click(shown(QStringLiteral("refundTypeContinue")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_ITEMS_S4 && shown(QStringLiteral("refundLine0Include")); }))
            << route().toStdString() << " " << toastText().toStdString();
        click(shown(QStringLiteral("refundLine0Include")));
        ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundItemsAmount")) == QStringLiteral("754.00"); }));
        click(shown(QStringLiteral("refundItemsContinue")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_SUMMARY_S6 && shown(QStringLiteral("refundConfirmButton")); }))
            << route().toStdString() << " " << toastText().toStdString();
    }
};

TEST_F(RefundPhoneJourney, APartialRefundThroughTheWizardPressedTwiceIsTakenOnce)
{
    const auto [id, number] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    m_window->usePhoneFrame();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
    // The card: its number padded to six digits, the day and time it was placed, and no amount.
    const QString tag = QString::number(number);
    EXPECT_EQ(shownLabelText(QStringLiteral("refundHomeOrderNo_") + tag),
              QStringLiteral("Order No:  ") + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d [A-Z][a-z]{2} \\d{4}, \\d\\d:\\d\\d (AM|PM)$"))
                    .match(shownLabelText(QStringLiteral("refundHomeOrderDate_") + tag))
                    .hasMatch())
        << shownLabelText(QStringLiteral("refundHomeOrderDate_") + tag).toStdString();
    for (QLabel* l : shown(refundHomeCard(number))->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("Rs"))) << l->text().toStdString();
    // The order's sign is the order icon in its well, not a character.
    {
        auto* icon = dynamic_cast<AppIconWell*>(shown(QStringLiteral("refundHomeOrderIcon_") + tag));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->icon(), AppIconWell::assetRow(QStringLiteral("assets/common/svgs/ic_order.svg")).icon);
    }
    // While the orders load again, cards shaped like them stand in the list's place, and no
    // channel buttons. Pressed without letting the reply in, however quickly the back end answers.
    {
        auto* refresh = shown<QAbstractButton>(QStringLiteral("refundHomeRefresh"));
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        // The list is drawn again from posted events alone; the reply waits on the socket.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
        EXPECT_NE(dynamic_cast<ShimmerCustomOrderWidget1*>(shown(QStringLiteral("shimmerOrderCards"))), nullptr);
        EXPECT_EQ(shown(refundHomeCard(number)), nullptr);
        EXPECT_EQ(shown(QStringLiteral("refundHomeChannel_OFFLINE")), nullptr);
        // Grey pills, one for each of the channel's tabs, stand in for the tabs meanwhile.
        EXPECT_NE(shown(QStringLiteral("refundHomeTabSkeleton")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("refundHomeTabStrip")), nullptr);
        {
            auto* pills = dynamic_cast<ShimmerTabRow*>(shown(QStringLiteral("shimmerTabRow")));
            ASSERT_NE(pills, nullptr);
            EXPECT_EQ(pills->pillCount(), 3) << "Take Away, Dine-in and Home Delivery";
        }
        screenshot(QStringLiteral("journey_refund_phone_home_reloading"));
        ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
        EXPECT_EQ(shown(QStringLiteral("shimmerOrderCards")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("refundHomeTabSkeleton")), nullptr);
        EXPECT_NE(shown(QStringLiteral("refundHomeTab_IN_STORE")), nullptr);
    }
    // Top to bottom: the channel's tabs, the search, the orders, then the two channel buttons.
    const auto top = [&](const QString& name) {
        QWidget* w = shown(name);
        return w ? w->mapToGlobal(QPoint(0, 0)).y() : -1;
    };
    EXPECT_LT(top(QStringLiteral("refundHomeTab_IN_STORE")), top(QStringLiteral("refundHomeSearchField")));
    EXPECT_LT(top(QStringLiteral("refundHomeSearchField")), top(refundHomeCard(number)));
    EXPECT_LT(top(refundHomeCard(number)), top(QStringLiteral("refundHomeChannel_OFFLINE")));
    EXPECT_NEAR(top(QStringLiteral("refundHomeChannel_OFFLINE")), top(QStringLiteral("refundHomeChannel_ONLINE")), 2);
    screenshot(QStringLiteral("journey_refund_phone_home_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_home_dark"));
    setDark(false);
    click(shown(refundHomeCard(number)));

    // The type step: a whole refund to start with; Continue waits for a reason.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_TYPE_S3 && shown(QStringLiteral("refundTypeCard_partial")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("refundTypeContinue")));
    settle();
    EXPECT_EQ(route(), Routes::REFUND_TYPE_S3) << "no reason chosen: the step stays";
    click(shown(QStringLiteral("refundTypeCard_partial")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundReason"), QStringLiteral("Damaged item")));
    screenshot(QStringLiteral("journey_refund_phone_type_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_type_dark"));
    setDark(false);
    click(shown(QStringLiteral("refundTypeContinue")));

    // The items step: nothing taken back yet; one burger of two into stock.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_ITEMS_S4 && shown(QStringLiteral("refundLine0Include")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Qty")), QStringLiteral("x0 / 2"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundItemsAmount")), QStringLiteral("0.00"));
    click(shown(QStringLiteral("refundLine0Include")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundItemsAmount")) == QStringLiteral("754.00"); }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Qty")), QStringLiteral("x1 / 2"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Total")), QStringLiteral("Total: 650.00"));
    screenshot(QStringLiteral("journey_refund_phone_items_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_items_dark"));
    setDark(false);
    click(shown(QStringLiteral("refundItemsContinue")));

    // The summary: what will be sent, then Confirm refund pressed twice.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_SUMMARY_S6 && shown(QStringLiteral("refundConfirmButton")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryType")), QStringLiteral("Refund type: Partial refund"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryReason")), QStringLiteral("Refund Reason: Damaged item"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryLine0Total")), QStringLiteral("650.00"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryLine0Pill")), QStringLiteral("Inventory"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryNet")), QStringLiteral("754.00"));
    EXPECT_EQ(shown(QStringLiteral("refundSummaryTax")), nullptr) << "the summary's figures are the refund, add-ons and net";
    {
        // The amounts card: the refund and the net refund, each with its amount, nothing else.
        QWidget* amounts = shown(QStringLiteral("refundSummaryAmounts"));
        ASSERT_NE(amounts, nullptr);
        QStringList said;
        for (const QLabel* label : amounts->findChildren<QLabel*>())
            if (label->isVisibleTo(amounts) && !label->text().isEmpty())
                said << label->text();
        EXPECT_EQ(said, (QStringList{QStringLiteral("Refund amount"), QStringLiteral("754.00"), QStringLiteral("Net refund"),
                                     QStringLiteral("754.00")}));
    }
    screenshot(QStringLiteral("journey_refund_phone_summary_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_summary_dark"));
    setDark(false);
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice());

    // Back on the refund home, loaded again without the refunded order.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_MANAGE_HOME_S1 && shown(QStringLiteral("refundHomeTab_IN_STORE")); }))
        << route().toStdString();
    click(shown(QStringLiteral("refundHomeTab_IN_STORE")));
    settle(100ms);
    EXPECT_EQ(shown(refundHomeCard(number)), nullptr) << "a refunded order is not offered again";

    // What the back end recorded.
    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "partial");
    EXPECT_EQ(refund.at("reason").as_string(), "Damaged item");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754);
    EXPECT_EQ(refund.at("netRefund").to_number<int64_t>(), 754);
    EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), 104) << "the tax within the refund, sent though not shown";
    EXPECT_EQ(refund.at("payout").at("method").as_string(), "CASH");
    ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
    const auto& line = refund.at("refundLines").as_array()[0];
    EXPECT_EQ(line.at("productId").as_string(), "prd-001");
    EXPECT_EQ(line.at("qty").to_number<int64_t>(), 1);
    EXPECT_EQ(line.at("disposition").as_string(), "inventory");
    EXPECT_EQ(refund.at("processedBy").at("id").as_string(), "usr-owner-001");
    const boost::json::value order = get(QStringLiteral("pos/orders/") + id);
    EXPECT_EQ(order.at("workflowState").as_string(), "REFUNDED");
    EXPECT_EQ(order.at("statusLogs").as_array().back().at("orderStatus").as_string(), "REFUNDED");
    EXPECT_EQ(burgersInStock(), stockBefore + 1);
}

} // namespace

namespace {

// The program is killed on the summary step, the refund chosen but not confirmed: the back end has
// no refund, the order is as delivered and the stock untouched. After the restart the refund home
// offers the order again, and the refund done again is taken once.
TEST_F(RefundPhoneJourney, ARefundInterruptedMidWizardLeavesNothingAndCanBeDoneAgain)
{
    const auto [id, number] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_NO_FATAL_FAILURE(wizardToSummary(number));
    killProgram();

    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/pos/orders/") + id + QStringLiteral("/refund")).size(), 0);
    const boost::json::value untouched = get(QStringLiteral("pos/orders/") + id);
    EXPECT_EQ(untouched.at("workflowState").as_string(), "DELIVERED");
    EXPECT_FALSE(untouched.as_object().contains("refundId"));
    EXPECT_EQ(burgersInStock(), stockBefore);

    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_NO_FATAL_FAILURE(wizardToSummary(number));
    click(shown(QStringLiteral("refundConfirmButton")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);
    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754);
    EXPECT_EQ(get(QStringLiteral("pos/orders/") + id).at("workflowState").as_string(), "REFUNDED");
    EXPECT_EQ(burgersInStock(), stockBefore + 1);
}

} // namespace

namespace {

// On the phone a refund with an add-on item: the add-ons step opens the catalogue picker over the
// whole window, the kebab is added and its chosen list opened with Continue, Select brings it onto
// the step; the summary asks how the customer pays the rest. The back end records the kebab and
// the bank transfer.
TEST_F(RefundPhoneJourney, AnAddOnItemIsPickedOnThePhoneAndTheRestPaidByTransfer)
{
    const auto [id, number] = deliveredSale();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_TRUE(settleUntil([&] { return shown(refundHomeCard(number)) != nullptr; })) << toastText().toStdString();
    click(shown(refundHomeCard(number)));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_TYPE_S3 && shown(QStringLiteral("refundTypeCard_with_add_items")); }))
        << route().toStdString();
    click(shown(QStringLiteral("refundTypeCard_with_add_items")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundReason"), QStringLiteral("Wrong product delivered")));
    click(shown(QStringLiteral("refundTypeContinue")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_ITEMS_S4 && shown(QStringLiteral("refundLine0Include")); }));
    click(shown(QStringLiteral("refundLine0Include")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundItemsAmount")) == QStringLiteral("754.00"); }));
    click(shown(QStringLiteral("refundItemsContinue")));

    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_ADDONS_S5 && shown(QStringLiteral("refundAddOnsAddItem")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("refundAddOnsEmpty")), nullptr);
    EXPECT_NE(shown(QStringLiteral("refundAddOnsEmptyIcon")), nullptr) << "a cart over the empty list's prompt";
    screenshot(QStringLiteral("journey_refund_phone_addons_empty"));
    click(shown(QStringLiteral("refundAddOnsAddItem")));
    QListView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        grid = shown<QListView>(QStringLiteral("pickCardsGrid"));
        return grid && grid->model()->rowCount() > 0;
    })) << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("pickCardsLines")), nullptr) << "one panel at a time";
    {
        // The whole title is readable beside Refresh and Cancel at phone width: every word fits the
        // label's width and the wrapped lines fit its height.
        auto* title = shown<QLabel>(QStringLiteral("pickCardsTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->text().startsWith(QStringLiteral("Add items for customer"))) << title->text().toStdString();
        const QFontMetrics fm(title->font());
        for (const QString& word : title->text().split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(word), title->contentsRect().width()) << word.toStdString();
        const QRect needed = fm.boundingRect(title->contentsRect(), Qt::TextWordWrap, title->text());
        EXPECT_LE(needed.height(), title->contentsRect().height()) << title->text().toStdString();
        EXPECT_LE(title->geometry().right(), shown(QStringLiteral("pickCardsRefresh"))->geometry().left());
    }
    QTest::keyClicks(shown<QLineEdit>(QStringLiteral("pickCardsSearch")), QStringLiteral("Seekh"));
    ASSERT_TRUE(settleUntil([&] { return grid->model()->rowCount() == 1; }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    auto* next = shown<QAbstractButton>(QStringLiteral("pickCardsContinue"));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(settleUntil([&] { return next->text() == QStringLiteral("Continue (1)"); })) << next->text().toStdString();
    screenshot(QStringLiteral("journey_refund_phone_addon_picker_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_addon_picker_dark"));
    setDark(false);
    click(next);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsLines")) != nullptr; }));
    click(shown(QStringLiteral("pickCardsSelect")));

    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundAddOn0Name")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAddOn0Name")), QStringLiteral("Seekh Kabab"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAddOnsAmount")), QStringLiteral("1500.00"));
    screenshot(QStringLiteral("journey_refund_phone_addons_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_addons_dark"));
    setDark(false);
    click(shown(QStringLiteral("refundAddOnsContinue")));

    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_SUMMARY_S6 && shown(QStringLiteral("refundPaymentMethod")); }))
        << route().toStdString();
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryAddOn0Pill")), QStringLiteral("Add-on"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundSummaryCustomerPays")), QStringLiteral("746.00"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundPaymentMethod"), QStringLiteral("BANK_TRANSFER")));
    screenshot(QStringLiteral("journey_refund_phone_addon_summary_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_refund_phone_addon_summary_dark"));
    setDark(false);
    click(shown(QStringLiteral("refundConfirmButton")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString() << " " << dialogText().toStdString();
    click(proceed);

    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "with_add_items");
    EXPECT_EQ(refund.at("addOnAmount").to_number<int64_t>(), 1500);
    EXPECT_EQ(refund.at("customerPayment").at("method").as_string(), "BANK_TRANSFER");
    EXPECT_EQ(refund.at("customerPayment").at("amount").to_number<int64_t>(), 746);
    ASSERT_EQ(refund.at("addOnLines").as_array().size(), 1u);
    EXPECT_EQ(refund.at("addOnLines").as_array()[0].at("name").as_string(), "Seekh Kabab");
}

} // namespace

namespace {

// The program is killed right after Confirm of a partial refund, once the back end has answered
// and before the answer is shown. After the restart the refund home says what became of it, and the
// back end holds that one refund: one burger of two, back in stock once.
TEST_F(RefundPhoneJourney, APartialRefundKilledAfterConfirmIsTakenOnceAndTheHomeSaysSo)
{
    const auto [id, number] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_NO_FATAL_FAILURE(wizardToSummary(number));
    QTest::mouseClick(shown(QStringLiteral("refundConfirmButton")), Qt::LeftButton);
    const bool answerShown = runUntilRefundAnswered(id);
    killProgram();
    const bool landed = refundPosts(id) == 1;

    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openRefundHome(QStringLiteral("IN_STORE")));
    ASSERT_NO_FATAL_FAILURE(expectToldOfInterruptedRefund(QStringLiteral("refundHomeInterrupted"), number, landed, answerShown));
    if (landed) {
        EXPECT_EQ(shown(refundHomeCard(number)), nullptr) << "the refunded order is not offered again";
    } else {
        ASSERT_NO_FATAL_FAILURE(wizardToSummary(number));
        ASSERT_NO_FATAL_FAILURE(confirmPressedTwice());
    }
    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "partial");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754);
    const boost::json::value order = get(QStringLiteral("pos/orders/") + id);
    EXPECT_EQ(order.at("workflowState").as_string(), "REFUNDED");
    EXPECT_NE(order.at("status").as_string(), "refunded") << "one burger is still sold";
    EXPECT_EQ(burgersInStock(), stockBefore + 1);
    std::cout << "[ refund journey ] the killed program's partial refund " << (landed ? "had landed" : "had not left")
              << (answerShown ? ", its answer shown" : ", its answer not shown") << "\n";
}

} // namespace
