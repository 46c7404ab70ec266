// The refund desk's right panel at 1280 x 800 with the side menu open: the order's card and its
// activity, and the lines table as each refund type shows it (its columns, the check box, the
// quantity, where the goods go and the amount), then what each control of a line does to it.
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "app/modules/refund/web/views/refund_web_view.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>

#include <set>
#include <string_view>

namespace {

// The till's record of the sale: three burgers at 500 and one tea at 150.
class RdpGateway final : public RefundGateway {
public:
    // Answers for whatever id it is given, with the same two lines each time, so pos-8 holds the
    // same goods as pos-7. Only the id is echoed. The orderNo stays 7 for both, so the "#000008"
    // expected for the second order cannot come from this record.
    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool) override
    {
        // Each lineTotal must stay qty times sellingPrice: 3 x 500 = 1500 and 1 x 150 = 150. The
        // sum, 1650, is the refund expected for the "full" type, so a change here means changing
        // the amounts in the tests too.
        boost::json::array lines{
            {{"productId", "burger"}, {"name", "Burger"}, {"qty", 3}, {"sellingPrice", 500}, {"lineTotal", 1500}},
            {{"productId", "tea"}, {"name", "Tea"}, {"qty", 1}, {"sellingPrice", 150}, {"lineTotal", 150}}};
        co_return boost::json::object{
            {"id", orderId.toStdString()}, {"businessId", "biz-1"}, {"orderNo", 7}, {"lines", std::move(lines)}};
    }
    QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString, QString, bool) override { co_return std::nullopt; }
    // Every refund sent ends in a local NETWORK failure, so a test built on this gateway cannot
    // reach the success path.
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest) override
    {
        co_return remote::ApiResult<jsonio::JsonMap>::failure(
            remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No answer.")));
    }
    // Hands out a copy, so the fixture's own vector stays intact for choose(), which indexes into
    // it later.
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString, QString) override { co_return std::vector<Order>(listed); }
    QCoro::Task<std::optional<RefundModel>> refundOf(QString) override { co_return std::nullopt; }
    std::vector<Order> listed;
};

// Answers every dialog at once and without a window, so no test waits for a person. A confirmation
// is declined and the add-on picker returns nothing chosen.
class RdpDialogs final : public RefundDialogs {
public:
    QCoro::Task<void> error(QString, QString, QString) override { co_return; }
    QCoro::Task<void> success(QString, QString) override { co_return; }
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product>, Business) override
    {
        co_return std::nullopt;
    }
};

// Builds a delivered till order of business biz-1. The number goes into serialNo, which the card
// shows padded to six digits, so 7 reads "#000007". With logs at 0 the loop adds no activity at
// all.
Order rdpOrder(const QString& id, int64_t number, const QString& customer, int logs)
{
    Order o = Order::empty();
    o.id = id;
    o.sourceOrderId = id;
    o.serialNo = number;
    o.orderType = QStringLiteral("OFFLINE");
    o.currentState = QStringLiteral("DELIVERED");
    o.senderInfo.id = QStringLiteral("biz-1");
    o.receiverInfo.name = customer;
    // The time is given in UTC. 09:05 UTC still falls on 20 December in local zones from UTC-9 to
    // UTC+14.
    o.createdDate = QDateTime(QDate(2026, 12, 20), QTime(9, 5), Qt::UTC);
    for (int i = 0; i < logs; ++i) {
        OrderStatusLog log;
        // The first log is PENDING and each later one DELIVERED, a minute apart: two logs give
        // 09:05 and 09:06.
        log.orderStatus = i == 0 ? QStringLiteral("PENDING") : QStringLiteral("DELIVERED");
        log.userName = QStringLiteral("Ali");
        log.orderStatusModifiedDate = QDateTime(QDate(2026, 12, 20), QTime(9, 5 + i), Qt::UTC);
        o.statusLogs.push_back(log);
    }
    return o;
}

// Each test gets a fresh fixture whose page is already shown with order 0 chosen. The tests act on
// the page's widgets by object name or on the controller directly, and settle before reading the
// result.
class RefundDeskPanel : public testsupport::ScreenTest {
protected:
    // The order matters: the box is opened, the clock set and the gateway's list filled before the
    // controller and the page exist, and an order is chosen last, once there is a page to show it.
    // If the box does not open, the assertion ends the set-up and the test body is not run.
    void SetUp() override
    {
        // The activity reads the signed-in user's role from the program's box.
        ASSERT_TRUE(testsupport::openTestBox(m_store, m_dir.path() + QStringLiteral("/appdata")));
        // A fixed time, a day after the orders were made, keeps the real date out of the results.
        clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(10, 0), Qt::UTC));
        // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
        window()->setFixedSize(1020, 800);
        // The two orders differ on purpose: the first has a customer and two logs, the second has
        // neither and so gives the empty activity case.
        gateway->listed = {rdpOrder(QStringLiteral("pos-7"), 7, QStringLiteral("Sana"), 2),
                           rdpOrder(QStringLiteral("pos-8"), 8, QString(), 0)};
        controller = std::make_shared<RefundWebController>(gateway, std::make_shared<RdpDialogs>(), std::any());
        // The lambda holds its own shared pointer to the controller, not the fixture's this.
        auto shared = controller;
        showPage([shared] { return new RefundWebView(shared); });
        settle();
        choose(0);
    }
    // Waits for the selection to finish, then lets the page catch up. The index is not checked and
    // must be below the size of the gateway's list.
    void choose(size_t index)
    {
        (void)testsupport::await(controller->selectOrder(gateway->listed[index]));
        settle();
    }
    QString label(const QString& name)
    {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // What the line's cell shows: a drop-down's current entry, else the label's text.
    QString cell(const QString& name)
    {
        // The same name may sit on a drop-down in one state and on a plain label in another, so
        // every widget of that name is tried and other kinds are passed over.
        for (QWidget* w : window()->findChildren<QWidget*>(name)) {
            if (auto* box = qobject_cast<QComboBox*>(w))
                return box->currentText();
            if (auto* l = qobject_cast<QLabel*>(w))
                return l->text();
        }
        return QStringLiteral("<none>");
    }
    // Chooses an entry as a user would. A failed assertion leaves only this helper, not the
    // calling test, which then goes on with the old choice.
    void pick(const QString& name, const QString& text)
    {
        auto* box = find<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        // findText returns -1 for an entry that is not there, and setting that index would clear
        // the box, so the next line stops first.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's own choice, not for setCurrentIndex, so it is sent
        // by hand to reach handlers tied to that signal.
        Q_EMIT box->activated(index);
        settle();
    }
    // Runs before the fixture's members are destroyed, so the store and the folder still exist
    // while the box service is reset.
    void TearDown() override { HiveServiceProbe::reset(); }
    // Members are destroyed in reverse order, so the folder, declared first, is removed after the
    // controller, the gateway and the store have gone.
    QTemporaryDir m_dir;
    InMemorySecureStore m_store;
    std::shared_ptr<RdpGateway> gateway = std::make_shared<RdpGateway>();
    std::shared_ptr<RefundWebController> controller;
};

} // namespace

TEST_F(RefundDeskPanel, TheOrdersCardNamesItsOrderAndShowsItsActivityOnDemand)
{
    EXPECT_EQ(label(QStringLiteral("refundOrderNo")), QStringLiteral("#000007"));
    EXPECT_EQ(label(QStringLiteral("refundBillTo")), QStringLiteral("Sana"));
    // Only the date is compared; the time after the comma is left open.
    EXPECT_TRUE(label(QStringLiteral("refundOrderDate")).startsWith(QStringLiteral("20 Dec 2026, ")))
        << label(QStringLiteral("refundOrderDate")).toStdString();
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("orderActivityCard")), nullptr);
    click(QStringLiteral("refundViewActivity"));
    ASSERT_NE(find<QWidget>(QStringLiteral("orderActivityCard")), nullptr);
    // Entries count from 0, so the presence of number 1 means the second log is there.
    EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("orderActivityEntry1")), nullptr) << "both logs listed";
    click(QStringLiteral("refundViewActivity"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("orderActivityCard")), nullptr);
    // Open again, then another order: its card starts closed, and an order without logs says so.
    click(QStringLiteral("refundViewActivity"));
    choose(1);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("orderActivityCard")), nullptr);
    EXPECT_EQ(label(QStringLiteral("refundOrderNo")), QStringLiteral("#000008"));
    click(QStringLiteral("refundViewActivity"));
    EXPECT_NE(find<QWidget>(QStringLiteral("orderActivityEmpty")), nullptr);
    screenshot(QStringLiteral("refund_desk_panel_activity"));
}

TEST_F(RefundDeskPanel, EachRefundTypeShowsItsColumnsAndItsLinesDefaults)
{
    struct Case {
        const char* type;
        const char* firstHead;
        bool ticked;
        bool tickable;
        const char* qty;
        const char* disposition;
        const char* amount;
        const char* refund;
        bool addOnFigure;
    };
    // Full takes everything: 3 of 3 burgers for 1500 plus the tea for 150 makes 1650. The other
    // types start with nothing taken, hence 0 of 3 and 0.00.
    const Case cases[] = {
        {"full", "Include", true, false, "3 / 3", "Inventory", "1500.00", "1650.00", false},
        {"partial", "Include", false, true, "0 / 3", "-", "-", "0.00", false},
        {"partial_with_replacement", "Action", false, false, "0 / 3", "-", "-", "0.00", false},
        {"with_add_items", "Include", false, true, "0 / 3", "-", "-", "0.00", true},
    };
    // All rows run on one page in turn, so "partial" after "full" also shows that the ticks and
    // quantities of the earlier type do not carry over.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        controller->typeChoice.input(QString::fromLatin1(k.type));
        settle();
        QStringList heads;
        for (int col = 0; col < 5; ++col)
            heads << label(QStringLiteral("refundLinesHead%1").arg(col));
        EXPECT_EQ(heads, (QStringList{QString::fromLatin1(k.firstHead), QStringLiteral("Product"), QStringLiteral("Qty"),
                                      QStringLiteral("Disposition"), QStringLiteral("Amount")}));
        auto* include = window()->findChild<QCheckBox*>(QStringLiteral("refundLine0Include"));
        // The string_view compares the characters; == on two const char pointers would compare
        // addresses.
        if (std::string_view(k.firstHead) == "Action") {
            EXPECT_EQ(include, nullptr);
            EXPECT_EQ(cell(QStringLiteral("refundLine0Action")), QStringLiteral("Skip"));
        } else {
            ASSERT_NE(include, nullptr);
            EXPECT_EQ(include->isChecked(), k.ticked);
            EXPECT_EQ(include->isEnabled(), k.tickable);
            EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("refundLine0Action")), nullptr);
        }
        EXPECT_EQ(label(QStringLiteral("refundLine0Qty")), QString::fromLatin1(k.qty));
        EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QString::fromLatin1(k.disposition));
        EXPECT_EQ(label(QStringLiteral("refundLine0Amount")), QString::fromLatin1(k.amount));
        EXPECT_EQ(label(QStringLiteral("refundAmountValue")), QString::fromLatin1(k.refund));
        EXPECT_EQ(label(QStringLiteral("refundNetValue")), QString::fromLatin1(k.refund));
        auto* addOn = window()->findChild<QLabel*>(QStringLiteral("refundAddOnValue"));
        // The label must exist under every type; only its visibility changes. isVisible is also
        // false when a parent is hidden, so the page has to be on show.
        ASSERT_NE(addOn, nullptr);
        EXPECT_EQ(addOn->isVisible(), k.addOnFigure);
    }
    // The loop ends on "with_add_items", so the type is set back before the picture is taken.
    controller->typeChoice.input(QStringLiteral("full"));
    settle();
    screenshot(QStringLiteral("refund_desk_panel_full"));
}

TEST_F(RefundDeskPanel, ALinesControlsTakeItBackSplitItsGoodsAndLetItGo)
{
    controller->typeChoice.input(QStringLiteral("partial"));
    settle();
    click(QStringLiteral("refundLine0Include"));
    // Ticking takes one piece, not the whole ordered quantity: 1 x 500 = 500.
    EXPECT_EQ(label(QStringLiteral("refundLine0Qty")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QStringLiteral("Inventory"));
    EXPECT_EQ(label(QStringLiteral("refundLine0Amount")), QStringLiteral("500.00"));
    click(QStringLiteral("refundLine0Plus"));
    click(QStringLiteral("refundLine0Plus"));
    click(QStringLiteral("refundLine0Plus")); // at the ordered quantity: no more
    EXPECT_EQ(label(QStringLiteral("refundLine0Qty")), QStringLiteral("3"));
    EXPECT_EQ(label(QStringLiteral("refundAmountValue")), QStringLiteral("1500.00"));

    // Splitting 3 pieces starts with 2 to inventory and 1 to waste.
    pick(QStringLiteral("refundLine0Disposition"), QStringLiteral("Split"));
    EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QStringLiteral("Split"));
    EXPECT_EQ(label(QStringLiteral("refundLine0InvQty")), QStringLiteral("Inv 2"));
    EXPECT_EQ(label(QStringLiteral("refundLine0WasteQty")), QStringLiteral("Waste 1"));
    // One more to inventory makes 3 and 0. With nothing left as waste it is no longer a split, so
    // the drop-down returns to "Inventory" by itself.
    click(QStringLiteral("refundLine0InvPlus"));
    EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QStringLiteral("Inventory"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("refundLine0InvQty")), nullptr) << "the split row goes";
    pick(QStringLiteral("refundLine0Disposition"), QStringLiteral("Waste"));
    EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QStringLiteral("Waste"));

    // Three steps down, 3 to 2 to 1 to 0. Reaching zero also unticks the line and clears its
    // disposition and amount.
    for (int i = 0; i < 3; ++i)
        click(QStringLiteral("refundLine0Minus"));
    // Looked up after the clicks, so the pointer does not depend on the row's widgets outliving
    // them.
    auto* include = find<QCheckBox>(QStringLiteral("refundLine0Include"));
    ASSERT_NE(include, nullptr);
    EXPECT_FALSE(include->isChecked());
    EXPECT_EQ(label(QStringLiteral("refundLine0Qty")), QStringLiteral("0 / 3"));
    EXPECT_EQ(cell(QStringLiteral("refundLine0Disposition")), QStringLiteral("-"));
    EXPECT_EQ(label(QStringLiteral("refundAmountValue")), QStringLiteral("0.00"));

    // A replaced line shows its stepper and where its goods go, but no amount, and counts for none.
    controller->typeChoice.input(QStringLiteral("partial_with_replacement"));
    settle();
    pick(QStringLiteral("refundLine1Action"), QStringLiteral("Replace"));
    EXPECT_EQ(cell(QStringLiteral("refundLine1Action")), QStringLiteral("Replace"));
    EXPECT_EQ(label(QStringLiteral("refundLine1Qty")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("refundLine1Disposition")), QStringLiteral("Inventory"));
    EXPECT_EQ(label(QStringLiteral("refundLine1Amount")), QStringLiteral("-"));
    EXPECT_EQ(label(QStringLiteral("refundAmountValue")), QStringLiteral("0.00"));
    // With the tea replaced and one burger refunded the total is 500, not 650, so the replaced
    // line's 150 stays out.
    pick(QStringLiteral("refundLine0Action"), QStringLiteral("Refund"));
    EXPECT_EQ(label(QStringLiteral("refundLine0Amount")), QStringLiteral("500.00"));
    EXPECT_EQ(label(QStringLiteral("refundAmountValue")), QStringLiteral("500.00"));
    screenshot(QStringLiteral("refund_desk_panel_replacement"));
}

// The list takes nine shares of the page and the refund form the other four, and the form fits
// them: nothing pushes it wider than its panel, the type and the reason are equal halves, and
// every figure and the submit button show whole, the figures running on to further lines.
TEST_F(RefundDeskPanel, TheListTakesNineSharesAndTheFormFitsTheOtherFour)
{
    auto* split = find<QWidget>(QStringLiteral("refundDeskSplit"));
    auto* detail = find<QWidget>(QStringLiteral("refundDeskSplitDetail"));
    ASSERT_NE(split, nullptr);
    ASSERT_NE(detail, nullptr);
    // 4/13 is about 0.308, so a split 1000 pixels wide allows a form of roughly 288 to 328. The
    // cast keeps the division from being done in whole numbers, which would give 0.
    EXPECT_NEAR(double(detail->width()) / split->width(), 4.0 / 13, 0.02) << detail->width() << " of " << split->width();
    for (const char* type : {"full", "with_add_items"}) {
        SCOPED_TRACE(type);
        controller->selectRefundType(QString::fromLatin1(type));
        settle();
        auto* scroll = find<QScrollArea>(QStringLiteral("refundPanel"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << "the form is cut at the panel's edge";
        auto* kind = find<QComboBox>(QStringLiteral("refundType"));
        auto* reason = find<QComboBox>(QStringLiteral("refundReason"));
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(reason, nullptr);
        EXPECT_NEAR(kind->width(), reason->width(), 2);
        auto* bar = find<QWidget>(QStringLiteral("refundSummaryBar"));
        ASSERT_NE(bar, nullptr);
        // The add-on figure joins the list only for the type that shows it, as the loop below
        // requires every listed widget to be visible.
        std::vector<const char*> shown = {"refundAmountValue", "refundNetValue", "processRefundButton"};
        if (std::string_view(type) == "with_add_items")
            shown.push_back("refundAddOnValue");
        // Gathers the distinct top positions of the figures. The button is left out, so a button
        // on a line of its own cannot pass for wrapped figures.
        std::set<int> rows;
        for (const char* name : shown) {
            auto* w = find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_TRUE(w->isVisible()) << name;
            // Position within the bar's own coordinates; mapTo needs the bar to be an ancestor of
            // the widget.
            const QRect at(w->mapTo(bar, QPoint(0, 0)), w->size());
            EXPECT_GE(at.left(), 0) << name;
            EXPECT_LE(at.right(), bar->width()) << name;
            // A widget narrower than its size hint has too little room for its text.
            EXPECT_GE(w->width(), w->sizeHint().width()) << name << " is cut";
            if (qobject_cast<QLabel*>(w))
                rows.insert(at.top());
        }
        EXPECT_GT(rows.size(), 1u) << "the figures run on to another line";
    }
    screenshot(QStringLiteral("refund_desk_panel_nine_to_four"));
}

// The notes box is two lines high and stays so however much is written in it.
TEST_F(RefundDeskPanel, TheNotesAreTwoLinesHigh)
{
    auto* edit = find<QPlainTextEdit>(QStringLiteral("refundNotesInput"));
    ASSERT_NE(edit, nullptr);
    // Takes the document's margin off at top and bottom, then counts whole lines, as the cast
    // drops any fraction. With a spacing of 16, a room of 32 up to just under 48 counts as 2.
    const auto linesShown = [edit] {
        const qreal room = edit->viewport()->height() - 2 * edit->document()->documentMargin();
        return int(room / edit->fontMetrics().lineSpacing());
    };
    EXPECT_EQ(linesShown(), 2);
    const int before = edit->height();
    // Six lines are three times what fits, so a box that grew with its text would change height
    // here.
    edit->setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    settle();
    EXPECT_EQ(edit->height(), before);
    EXPECT_EQ(linesShown(), 2);
}
