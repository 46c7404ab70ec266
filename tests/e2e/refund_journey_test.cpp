// The owner of the demo restaurant refunds delivered till sales on the refund desk, opened from
// the side menu, against the local back end: a partial refund pressed twice is taken once, a
// whole refund whose program is killed right after the press is taken once across the restart,
// a refund of an order another till refunded meanwhile is refused with the back end's words, and
// a refund with an add-on item picked in the catalogue records the item and the customer's
// payment of the rest. Each journey asserts what the back end recorded: the refund, the order and the stock.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/shell/theme_applier.h"
#include "app/theme/material_icon.h"
#include "e2e/refund_journey.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

namespace {

using namespace std::chrono_literals;

const QString kRefundEntryParent = journey::RefundJourneyBase::kRefundEntryParent;

class RefundJourney : public journey::RefundJourneyBase {};

// One of two burgers back to stock, pressed twice: one refund of 754 in cash (the burger's 650
// and its 104 of the bill's 208 tax), the order refunded
// in its log by the owner, one burger back in stock, and the desk shows it under "Already Refunded".
TEST_F(RefundJourney, APartialRefundOfATillSalePressedTwiceIsTakenOnce)
{
    const auto [id, number] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    // A new form is a whole refund of every line.
    EXPECT_EQ(shownLabelText(QStringLiteral("refundLine0Qty")), QStringLiteral("2 / 2"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), QStringLiteral("1508.00"));
    EXPECT_EQ(shown(QStringLiteral("refundTaxValue")), nullptr) << "the desk's figures are the refund, add-ons and net";

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundType"), QStringLiteral("partial")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundAmountValue")) == QStringLiteral("0.00"); }));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Damaged item")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    click(shown(QStringLiteral("refundLine0Include")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundAmountValue")) == QStringLiteral("754.00"); }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundNetValue")), QStringLiteral("754.00"));
    screenshot(QStringLiteral("journey_refund_desk_partial_form"));
    // The same form in the dark look, as a till set to it shows it.
    AppSettings::isDarkMode().set(true);
    applyAppTheme(true, true);
    settle(300ms);
    screenshot(QStringLiteral("journey_refund_desk_partial_form_dark"));
    AppSettings::isDarkMode().set(false);
    applyAppTheme(true, false);
    settle(300ms);

    QWidget* submit = shown(QStringLiteral("processRefundButton"));
    ASSERT_NE(submit, nullptr);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(dialogText(), QStringLiteral("Refund processed"));
    click(proceed);

    // What the back end recorded.
    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "partial");
    EXPECT_EQ(refund.at("reason").as_string(), "Damaged item");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754);
    EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), 104);
    EXPECT_EQ(refund.at("netRefund").to_number<int64_t>(), 754);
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
    EXPECT_EQ(order.at("statusLogs").as_array().back().at("userId").as_string(), "usr-owner-001");
    EXPECT_EQ(burgersInStock(), stockBefore + 1);

    // The desk now lists it among the refunded orders, with the back end's record beside it.
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return !shownLabelText(QStringLiteral("refundedAmount")).isEmpty(); }));
    EXPECT_TRUE(shownLabelText(QStringLiteral("refundedAmount")).endsWith(QStringLiteral("754.00")));
    EXPECT_EQ(shown(QStringLiteral("refundedTax")), nullptr);
    EXPECT_TRUE(shownLabelText(QStringLiteral("refundedReason")).endsWith(QStringLiteral("Damaged item")));
    screenshot(QStringLiteral("journey_refund_desk_refunded_detail"));
}

// One burger of two back with a kebab given instead: the kebab is picked in the catalogue picker,
// it costs more than the burger, so the customer pays the rest by card. The back end records the
// refund with both lines named and priced by itself, the card payment of the rest, the burger back
// in stock and the kebab out of it.
TEST_F(RefundJourney, ARefundWithAnAddOnItemRecordsTheItemAndHowTheRestWasPaid)
{
    const auto [id, number] = deliveredSale();
    const int64_t burgersBefore = burgersInStock();
    const int64_t kebabsBefore = get(QStringLiteral("products/prd-017")).at("stock").to_number<int64_t>();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundType"), QStringLiteral("with_add_items")));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Wrong product delivered")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundDeskAddItem")) != nullptr; }));
    EXPECT_NE(shown(QStringLiteral("refundDeskAddOnsEmpty")), nullptr);
    click(shown(QStringLiteral("refundLine0Include")));
    ASSERT_TRUE(settleUntil([&] { return shownLabelText(QStringLiteral("refundAmountValue")) == QStringLiteral("754.00"); }));

    // The picker over the catalogue: the kebab found by its name, one added, Select.
    click(shown(QStringLiteral("refundDeskAddItem")));
    QListView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        grid = shown<QListView>(QStringLiteral("pickCardsGrid"));
        return grid && grid->model()->rowCount() > 0;
    })) << toastText().toStdString();
    auto* search = shown<QLineEdit>(QStringLiteral("pickCardsSearch"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("Seekh"));
    ASSERT_TRUE(settleUntil([&] { return grid->model()->rowCount() == 1; }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    auto* lines = shown<QListView>(QStringLiteral("pickCardsLines"));
    ASSERT_TRUE(settleUntil([&] { return (lines = shown<QListView>(QStringLiteral("pickCardsLines"))) && lines->model()->rowCount() == 1; }));
    screenshot(QStringLiteral("journey_refund_desk_addon_picker"));
    click(shown(QStringLiteral("pickCardsSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundDeskAddOn0Name")) != nullptr; }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDeskAddOn0Name")), QStringLiteral("Seekh Kabab"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundDeskAddOn0Total")), QStringLiteral("1500.00"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAddOnValue")), QStringLiteral("- 1500.00"));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundNetValue")), QStringLiteral("746.00")) << "what the customer pays: 1,500 less 754";

    // The rest by card.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundPaymentMethod")) != nullptr; }));
    QWidget* summaryBar = shown(QStringLiteral("refundSummaryBar"));
    ASSERT_NE(summaryBar, nullptr);
    EXPECT_TRUE(summaryBar->isAncestorOf(shown(QStringLiteral("refundPaymentMethod"))))
        << "how the rest is paid sits in the fixed bar under the form, not in the scrolling form";
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundPaymentMethod"), QStringLiteral("CREDIT_CARD")));
    screenshot(QStringLiteral("journey_refund_desk_addon_form"));
    AppSettings::isDarkMode().set(true);
    applyAppTheme(true, true);
    settle(300ms);
    screenshot(QStringLiteral("journey_refund_desk_addon_form_dark"));
    AppSettings::isDarkMode().set(false);
    applyAppTheme(true, false);
    settle(300ms);
    click(shown(QStringLiteral("processRefundButton")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString() << " " << dialogText().toStdString();
    click(proceed);

    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "with_add_items");
    EXPECT_EQ(refund.at("reason").as_string(), "Wrong product delivered");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754);
    EXPECT_EQ(refund.at("addOnAmount").to_number<int64_t>(), 1500);
    EXPECT_EQ(refund.at("netRefund").to_number<int64_t>(), 0);
    EXPECT_EQ(refund.at("customerPaymentDue").to_number<int64_t>(), 746);
    const auto& paid = refund.at("customerPayment");
    EXPECT_EQ(paid.at("amount").to_number<int64_t>(), 746);
    EXPECT_EQ(paid.at("method").as_string(), "CREDIT_CARD");
    EXPECT_EQ(paid.at("status").as_string(), "paid");
    ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
    const auto& back = refund.at("refundLines").as_array()[0];
    EXPECT_EQ(back.at("productId").as_string(), "prd-001");
    EXPECT_EQ(back.at("name").as_string(), "Classic Beef Burger");
    EXPECT_EQ(back.at("qty").to_number<int64_t>(), 1);
    EXPECT_EQ(back.at("lineTotal").to_number<int64_t>(), 650);
    EXPECT_EQ(back.at("tax").to_number<int64_t>(), 104);
    ASSERT_EQ(refund.at("addOnLines").as_array().size(), 1u);
    const auto& added = refund.at("addOnLines").as_array()[0];
    EXPECT_EQ(added.at("productId").as_string(), "prd-017");
    EXPECT_EQ(added.at("name").as_string(), "Seekh Kabab");
    EXPECT_EQ(added.at("qty").to_number<int64_t>(), 1);
    EXPECT_EQ(added.at("unitPrice").to_number<int64_t>(), 1500);
    EXPECT_EQ(added.at("lineTotal").to_number<int64_t>(), 1500);
    EXPECT_EQ(burgersInStock(), burgersBefore + 1);
    EXPECT_EQ(get(QStringLiteral("products/prd-017")).at("stock").to_number<int64_t>(), kebabsBefore - 1);
}

// The program is killed right after "Process refund" of a whole refund. After the restart the
// order is refunded at most once: when the refund reached the back end the desk lists the order as
// refunded and offers nothing more; when it did not, it is refunded now, once.
TEST_F(RefundJourney, AWholeRefundKilledMidSendIsTakenOnceAcrossTheRestart)
{
    const auto [id, number] = deliveredSale();
    const int64_t stockBefore = burgersInStock();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
    QWidget* submit = shown(QStringLiteral("processRefundButton"));
    ASSERT_NE(submit, nullptr);
    QTest::mouseClick(submit, Qt::LeftButton);
    // The program is killed while the answer is on its way, before it has shown it.
    const bool answerShown = runUntilRefundAnswered(id);
    killProgram();

    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The restarted program resumes the owner's sign-in.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB && shown(QStringLiteral("sidebarRow_") + kRefundEntryParent);
    })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openDesk());
    // Whatever the killed program sent has landed (or never will) by the time the desk has loaded.
    const bool landed = refundPosts(id) == 1;
    // The desk says what became of the refund the program closed on.
    ASSERT_NO_FATAL_FAILURE(expectToldOfInterruptedRefund(QStringLiteral("refundDeskInterrupted"), number, landed, answerShown));
    screenshot(QStringLiteral("journey_refund_desk_interrupted"));
    if (!landed) {
        ASSERT_NO_FATAL_FAILURE(pickOrder(number));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
        click(shown(QStringLiteral("processRefundButton")));
        QAbstractButton* proceed = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }));
        click(proceed);
    } else {
        // The desk lists it under "Already Refunded", and not under "New Refund".
        click(QStringLiteral("refundDeskTab_refunded"));
        ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    }
    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "full");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 1508) << "the whole bill, its tax included";
    EXPECT_EQ(get(QStringLiteral("pos/orders/") + id).at("status").as_string(), "refunded");
    EXPECT_EQ(burgersInStock(), stockBefore + 2);
    std::cout << "[ refund journey ] the killed program's refund " << (landed ? "had landed" : "had not left")
              << (answerShown ? ", its answer shown" : ", its answer not shown") << "\n";
}

// Another till refunds the order while the desk has it open: the desk's refund is refused with
// the back end's words in the error dialog, nothing more is refunded, and the form stays.
TEST_F(RefundJourney, ARefundOfMoreThanIsLeftIsRefusedWithItsMessage)
{
    m_backend.expectRefusal({"POST", "pos/orders/*/refund", 409, "more than is left to refund"});

    const auto [id, number] = deliveredSale();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Other")));

    const boost::json::value elsewhere{{"businessId", "biz-demo-001"},
                                       {"type", "partial"},
                                       {"reason", "Other"},
                                       {"refundLines",
                                        {{{"productId", "prd-001"},
                                          {"variantKey", ""},
                                          {"qty", 1},
                                          {"disposition", "inventory"},
                                          {"inventoryQty", 1},
                                          {"wasteQty", 0}}}}};
    const auto [status, reply] = till().call("POST", QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"), &elsewhere);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const int64_t stockAfterFirst = burgersInStock();

    click(QStringLiteral("processRefundButton"));
    // The program's own words for the back end's ORDER_ALREADY_REFUNDED.
    const QString refusal = QStringLiteral("This action was already completed and cannot be repeated.");
    ASSERT_TRUE(settleUntil([&] { return dialogText() == refusal; }))
        << dialogText().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_refund_desk_refused"));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; }));
    click(ok);
    EXPECT_TRUE(
        m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/pos/orders/") + id + QStringLiteral("/refund 409")).size()
        == 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 754) << "only the other till's refund";
    EXPECT_EQ(burgersInStock(), stockAfterFirst);
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), QStringLiteral("1508.00"))
        << "the form stays for correction";
}

// A whole refund of a taxed cash sale gives back the whole bill: the desk shows it with the tax in
// it on its own line and no note of anything kept; the back end records the bill as the refund,
// its tax apart, and the refunded order says the same when it is opened again.
TEST_F(RefundJourney, AWholeRefundOfATaxedBillGivesBackTheBillWithItsTaxOnItsOwnLine)
{
    const auto [id, number] = deliveredSale();
    const boost::json::value sold = get(QStringLiteral("pos/orders/") + id);
    const int64_t tax = sold.at("totals").at("tax").to_number<int64_t>();
    const int64_t total = sold.at("totals").at("total").to_number<int64_t>();
    int64_t items = 0;
    for (const auto& l : sold.at("lines").as_array())
        items += l.at("lineTotal").to_number<int64_t>();
    ASSERT_GT(tax, 0) << "the demo's cash sale is taxed";
    ASSERT_EQ(items + tax, total);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    // Nothing chosen yet: a replay arrow over the prompt to choose an order.
    {
        auto* icon = dynamic_cast<kitcards::GlyphIcon*>(shown(QStringLiteral("refundEmptyIcon")));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->icon(), MaterialIcon(0xe042));
        EXPECT_EQ(shownLabelText(QStringLiteral("refundEmptyTitle")), QStringLiteral("Select items to refund"));
    }
    // The channel cannot change while the list reloads.
    {
        auto* channel = shown<kit::ProfessionalFilterDropdown>(QStringLiteral("refundDeskChannel"));
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(settleUntil([&] { return channel->isEnabled(); }));
        // Pressed without letting the reply in, so the look is taken while the reload runs
        // however quickly the back end answers.
        auto* refresh = shown<QAbstractButton>(QStringLiteral("refundDeskRefresh"));
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        EXPECT_FALSE(channel->isEnabled()) << "the reload has begun";
        EXPECT_TRUE(settleUntil([&] { return channel->isEnabled(); }));
    }
    // At 1280×800 with the side menu open the order's number, its moment with its year, its
    // channel, its table or reference and its amount in whole units read whole on its row.
    m_window->resize(1280, 800);
    settle();
    ASSERT_TRUE(settleUntil([&] { return ordersTable() && ordersTable()->model()->rowCount() > 0; }));
    {
        grid::DataTableView* t = ordersTable();
        const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(t->itemDelegate());
        ASSERT_NE(cells, nullptr);
        // The channel keeps to its narrow column on one line, cut there and whole on hover.
        const struct {
            int column;
            const char* pattern;
            bool whole;
        } shownCells[] = {{0, "^#0*\\d+$", true},
                          {1, "^\\d\\d [A-Z][a-z]{2} \\d{4}, \\d\\d:\\d\\d [AP]M$", true},
                          {3, "^Point of Sale$", false},
                          {4, "^\u2014$", true},
                          {6, "^Rs\\. \\d+$", true}};
        for (const auto& w : shownCells) {
            const QModelIndex at = t->model()->index(0, w.column);
            const std::optional<grid::GridCell> cell = grid::gridCellAt(at);
            ASSERT_TRUE(cell.has_value()) << w.column;
            EXPECT_FALSE(t->horizontalHeader()->isSectionHidden(w.column)) << w.column;
            if (w.whole) {
                EXPECT_FALSE(cells->cutsText(*cell, t->horizontalHeader()->sectionSize(w.column)))
                    << w.column << " " << grid::GridCellDelegate::cellText(*cell).toStdString();
            }
            EXPECT_TRUE(
                QRegularExpression(QString::fromUtf8(w.pattern)).match(grid::GridCellDelegate::cellText(*cell)).hasMatch())
                << grid::GridCellDelegate::cellText(*cell).toStdString();
        }
    }
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    const QString totalText = Decimal::fromInt(total).toFixed(2);
    EXPECT_EQ(shownLabelText(QStringLiteral("refundAmountValue")), totalText);
    EXPECT_EQ(shown(QStringLiteral("refundTaxValue")), nullptr);
    EXPECT_EQ(shownLabelText(QStringLiteral("refundNetValue")), totalText);
    {
        // The bar under the form holds the figures and the submit button, nothing else.
        QWidget* bar = shown(QStringLiteral("refundSummaryBar"));
        QWidget* submit = shown(QStringLiteral("processRefundButton"));
        ASSERT_TRUE(bar && submit);
        QStringList said;
        for (const QLabel* label : bar->findChildren<QLabel*>())
            if (label->isVisibleTo(bar) && !submit->isAncestorOf(label) && !label->text().isEmpty())
                said << label->text();
        EXPECT_EQ(said, (QStringList{QStringLiteral("Refund amount"), totalText, QStringLiteral("Net refund"), totalText}));
    }
    // The type drop-down names the four kinds as the desk shows them.
    auto* types = shown<QComboBox>(QStringLiteral("refundType"));
    ASSERT_NE(types, nullptr);
    QStringList typeTexts;
    for (int i = 0; i < types->count(); ++i)
        typeTexts << types->itemText(i);
    EXPECT_EQ(typeTexts,
              (QStringList{QStringLiteral("Full refund"), QStringLiteral("Partial refund"),
                           QStringLiteral("Partial + replacement"), QStringLiteral("Refund + add items")}));
    screenshot(QStringLiteral("journey_refund_desk_taxed_full"));

    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
    click(QStringLiteral("processRefundButton"));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);

    EXPECT_EQ(refundPosts(id), 1);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + id + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "full");
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), total);
    EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), tax);
    EXPECT_EQ(refund.at("netRefund").to_number<int64_t>(), total);
    EXPECT_EQ(refund.at("payout").at("amount").to_number<int64_t>(), total);
    ASSERT_EQ(refund.at("refundLines").as_array().size(), 1u);
    EXPECT_EQ(refund.at("refundLines").as_array()[0].at("qty").to_number<int64_t>(), 2);
    EXPECT_EQ(refund.at("refundLines").as_array()[0].at("lineTotal").to_number<int64_t>(), items);
    EXPECT_EQ(refund.at("refundLines").as_array()[0].at("tax").to_number<int64_t>(), tax);
    EXPECT_EQ(get(QStringLiteral("pos/orders/") + id).at("status").as_string(), "refunded");

    // The refunded order, opened again to tell the customer what came back, says the same.
    ASSERT_NO_FATAL_FAILURE(pickOrder(number));
    ASSERT_TRUE(settleUntil([&] { return !shownLabelText(QStringLiteral("refundedAmount")).isEmpty(); }));
    EXPECT_EQ(shownLabelText(QStringLiteral("refundedAmount")),
              TranslationKeys::textRefundAmount() + QStringLiteral(": ") + AppUtils::formatCurrency(Decimal::fromInt(total)));
    EXPECT_EQ(shown(QStringLiteral("refundedTax")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("refundedNotRefunded")), nullptr);
    screenshot(QStringLiteral("journey_refund_desk_taxed_refunded"));
}

} // namespace

// The desk's search goes to the back end, which answers with the orders whose number it finds;
// clearing it loads the lists whole again, so no order stays hidden behind an old search.
TEST_F(RefundJourney, TheDeskSearchesTheBackEndAndAClearedSearchBringsEveryOrderBack)
{
    const auto [firstId, first] = deliveredSale();
    const auto [secondId, second] = deliveredSale();
    ASSERT_FALSE(firstId.isEmpty());
    ASSERT_FALSE(secondId.isEmpty());
    ASSERT_NE(first, second);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openDesk());
    const auto listedNumbers = [&] {
        std::vector<QString> out;
        grid::DataTableView* table = ordersTable();
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            out.push_back(table->model()->data(table->model()->index(r, 0)).toString());
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<QString> both{AppUtils::formatOrderNumberWithHash(first), AppUtils::formatOrderNumberWithHash(second)};
    std::sort(both.begin(), both.end());
    ASSERT_TRUE(settleUntil([&] { return listedNumbers() == both; }));
    const QString listing = QStringLiteral("REQ GET /api/v1/pos/orders 200");
    const auto listings = [&] { return m_backend.lines().filter(listing).size(); };
    const qsizetype before = listings();

    QLineEdit* search = nullptr;
    for (QWidget* w : m_window->findChildren<QWidget*>())
        if (auto* box = dynamic_cast<kit::CustomSearchField*>(w); box && box->isVisible() && box->hintText() == QStringLiteral("Search..."))
            search = box->input();
    ASSERT_NE(search, nullptr);
    search->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(search, QStringLiteral("#") + QString::number(second).rightJustified(6, u'0'));
    const std::vector<QString> onlySecond{AppUtils::formatOrderNumberWithHash(second)};
    ASSERT_TRUE(settleUntil([&] { return listedNumbers() == onlySecond; }))
        << "the back end's answer for the number, the other sale left out";
    EXPECT_EQ(listings(), before + 1) << "one search sent once typing paused";

    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(settleUntil([&] { return listedNumbers() == both; })) << "a cleared search shows every order again";
    EXPECT_EQ(listings(), before + 2) << "the lists are loaded whole again";
}
