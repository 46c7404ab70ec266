// The split bill sheets on screen: the set-up sheet opened for a sale at checkout, driven through
// its buttons, the collect sheet over a placed order and the collect bar that opens it, each
// photographed in light and dark.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_pay_controller.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_checkout_section.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_pay_sheet.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheet.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// Shared between a test and the coroutine that awaits the sheet. An empty result alone can't tell
// a sheet that is still open from one that was cancelled, so done marks the close separately.
struct SheetOutcome {
    bool done = false;
    std::optional<PosSplitBillConfigResult> result;
};

// The parameters are taken by value because a coroutine outlives the call that starts it, and
// references to the caller's temporaries would dangle. The 3 passed to the sheet is the guest
// count it opens with. The result is stored before done is set, so a test that sees done can read
// the result.
QCoro::Task<> openForCheckout(std::shared_ptr<SheetOutcome> outcome, std::vector<jsonio::JsonMap> lines,
                              int64_t total = 2400)
{
    auto sheet = PosSplitBillSheet::showCheckoutConfig(std::move(lines), 3, Decimal::fromInt(total));
    outcome->result = co_await std::move(sheet);
    outcome->done = true;
}

class SplitSheetView : public testsupport::ScreenTest {
protected:
    QString text(const QString& name) { return find<QLabel>(name)->text(); }
    // Runs even after a failed ASSERT, so a test that stops while the dark theme is on does not
    // hand it to the next one.
    void TearDown() override { applyAppTheme(true, false); }
};

// Walks one sheet through its three tabs. The guest count set on the first tab carries over to the
// others: lowering it from 3 to 2 gives "Guests: 2", two amounts of 1200 and a seatCount of 2 in
// the result.
TEST_F(SplitSheetView, TheCashierSetsUpASplitByItemForTheCheckout)
{
    std::vector<jsonio::JsonMap> lines;
    // The markup in the name and the quantities 3, 2 and 1 each serve a check below: plain text
    // display, a line that can be divided over guests, and a line of one that can't.
    lines.emplace_back(jsonio::Object{{"name", "Chicken Karahi <b>Special</b> with an extra long name"}, {"qty", 3}});
    lines.emplace_back(jsonio::Object{{"name", "Garlic Naan"}, {"qty", 2}});
    lines.emplace_back(jsonio::Object{{"name", "Mint Lemonade"}, {"qty", 1}});
    auto outcome = std::make_shared<SheetOutcome>();
    // Spawned rather than awaited, since the coroutine ends only when the sheet closes and the
    // test has to press the buttons in the meantime.
    fw::spawn(openForCheckout(outcome, std::move(lines)), QStringLiteral("test.split.open"));
    settle();

    EXPECT_EQ(text(QStringLiteral("splitOrderTotal")), QStringLiteral("Order total: Rs. 2,400.00"));
    EXPECT_EQ(text(QStringLiteral("splitEqualCount")), QStringLiteral("3"));
    // 2400 over 3 guests is 800 each.
    EXPECT_EQ(text(QStringLiteral("splitEstimate")), QStringLiteral("~ Rs. 800.00 each"));
    click(QStringLiteral("splitMinus"));
    EXPECT_EQ(text(QStringLiteral("splitEqualCount")), QStringLiteral("2"));
    // Two guests is the lowest count, so one step down from 3 already disables the minus button.
    EXPECT_FALSE(find(QStringLiteral("splitMinus"))->isEnabled());
    screenshot(QStringLiteral("split_sheet_equal_light"));

    click(QStringLiteral("splitTabsTab1"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(text(QStringLiteral("splitAmountGuests")), QStringLiteral("Guests: 2"));
    // Fields are numbered from zero, so this is the second and last guest, who takes the rest:
    // 2400 - 1200 = 1200.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("splitAmount1"))->text(), QStringLiteral("1200"));

    click(QStringLiteral("splitTabsTab2"));
    settle(std::chrono::milliseconds(400));
    // With plain text the label shows the <b> in the item name as typed instead of rendering it.
    EXPECT_EQ(find<QLabel>(QStringLiteral("splitLineName0"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(text(QStringLiteral("splitLineSubtitle0")), QStringLiteral("Qty: 3"));
    // The second cart line starts out on the second guest before anyone has chosen.
    EXPECT_EQ(find<QComboBox>(QStringLiteral("splitLineGuest1"))->currentText(), QStringLiteral("Guest 2"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("splitLineQty2")), nullptr) << "a line of one has no quantity split";

    click(QStringLiteral("splitLineQty0"));
    // Cleared first so that the typed figure is all the field holds. The two entries, 2 and 1, add
    // up to the line's quantity of 3.
    find<QLineEdit>(QStringLiteral("splitQtyField0"))->clear();
    type(QStringLiteral("splitQtyField0"), QStringLiteral("2"));
    find<QLineEdit>(QStringLiteral("splitQtyField1"))->clear();
    type(QStringLiteral("splitQtyField1"), QStringLiteral("1"));
    screenshot(QStringLiteral("split_sheet_qty_light"));
    click(QStringLiteral("splitQtyApply"));
    settle();
    // The subtitle was "Qty: 3" before, so the new wording shows that Apply reached the line
    // behind the dialog's fields.
    EXPECT_EQ(text(QStringLiteral("splitLineSubtitle0")), QStringLiteral("Qty 3.0 · split across guests"));
    screenshot(QStringLiteral("split_sheet_by_item_light"));
    // The theme changes while the sheet is open, so the dark picture shows the same split on
    // widgets that were built in light.
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("split_sheet_by_item_dark"));

    click(QStringLiteral("splitConfirm"));
    // Settling inside the condition lets pending work run between checks, which the coroutine
    // needs in order to resume and set done.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return outcome->done;
    }));
    // An ASSERT, because the lines below dereference the optional and must not run when it is
    // empty.
    ASSERT_TRUE(outcome->result);
    // The mode matches the tab that was open when Confirm was pressed.
    EXPECT_EQ(outcome->result->mode, QStringLiteral("by_item"));
    EXPECT_EQ(outcome->result->seatCount, 2);
}

// The amount fields open with the total over the guests rounded to whole units for every guest
// but the last, who takes the rest; a new guest count prefills them again by the same rule.
TEST_F(SplitSheetView, TheAmountFieldsOpenWithTheRoundedShareAndTheRestOnTheLastGuest)
{
    auto outcome = std::make_shared<SheetOutcome>();
    // 3980 does not divide evenly by 3 or 7 but does by 4, so the cases below cover shares rounded
    // up as well as an exact one. No cart lines are needed for amounts.
    fw::spawn(openForCheckout(outcome, {}, 3980), QStringLiteral("test.split.amounts"));
    settle();
    click(QStringLiteral("splitTabsTab1"));
    settle(std::chrono::milliseconds(400));
    // Collects fields by index until the first one missing. The list's length is therefore checked
    // too: a field left over from a larger guest count would make the comparison fail.
    const auto fields = [&] {
        QStringList texts;
        for (int i = 0; auto* edit = window()->findChild<QLineEdit*>(QStringLiteral("splitAmount%1").arg(i)); ++i)
            texts << edit->text();
        return texts;
    };
    EXPECT_EQ(text(QStringLiteral("splitAmountGuests")), QStringLiteral("Guests: 3"));
    // 3980 / 3 = 1326.67, rounded to 1327. Two guests take 2654, which leaves 1326 for the last.
    EXPECT_EQ(fields(), (QStringList{"1327", "1327", "1326"}));
    screenshot(QStringLiteral("split_sheet_by_amount_light"));

    click(QStringLiteral("splitTabsTab0"));
    // Raises the count from 3 to 4, and 3980 / 4 is exactly 995, so the last guest pays the same
    // as the others.
    click(QStringLiteral("splitPlus"));
    click(QStringLiteral("splitTabsTab1"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(fields(), (QStringList{"995", "995", "995", "995"}));
    click(QStringLiteral("splitTabsTab0"));
    // Three more steps make 7 guests. 3980 / 7 = 568.57 rounds to 569, six of those come to 3414,
    // and the last guest gets 566.
    for (int i = 0; i < 3; ++i)
        click(QStringLiteral("splitPlus"));
    click(QStringLiteral("splitTabsTab1"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(fields(), (QStringList{"569", "569", "569", "569", "569", "569", "566"}));
    // Closes the sheet so that the spawned coroutine can finish before the test ends.
    click(QStringLiteral("splitCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return outcome->done;
    }));
}

TEST_F(SplitSheetView, CancelGivesNoSplit)
{
    auto outcome = std::make_shared<SheetOutcome>();
    fw::spawn(openForCheckout(outcome, {}), QStringLiteral("test.split.cancel"));
    settle();
    click(QStringLiteral("splitTabsTab2"));
    settle(std::chrono::milliseconds(400));
    // An empty cart gives the by-item tab a message in place of its lines.
    EXPECT_EQ(text(QStringLiteral("splitNoLines")), QStringLiteral("No cart lines"));
    click(QStringLiteral("splitCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return outcome->done;
    }));
    // The wait above has already proved done, so the empty result here means cancelled and not
    // still open.
    EXPECT_FALSE(outcome->result);
}

TEST_F(SplitSheetView, TheCheckoutBlockFollowsTheConfiguredFlagAndSummary)
{
    // Both passes go through the same steps, so the only difference is whether the collect button
    // may appear.
    for (const bool canCollect : {false, true}) {
        SCOPED_TRACE(canCollect);
        // The section gets pointers to these two values, and its callbacks capture the counters by
        // reference, so all four have to outlive its page.
        fw::Rx<bool> configured{false};
        fw::Rx<QString> summary;
        int configures = 0;
        int collects = 0;
        auto* section = static_cast<PosSplitBillCheckoutSection*>(showPage([&]() -> QWidget* {
            return new PosSplitBillCheckoutSection({.visible = true,
                                                    .configured = &configured,
                                                    .summary = &summary,
                                                    .configure = [&] { ++configures; },
                                                    .canCollect = canCollect,
                                                    .collect = [&] { ++collects; }});
        }));
        ASSERT_TRUE(section);
        // Gives an empty string for a button that is missing and for one that is hidden, so the
        // checks hold either way. isHidden looks at the widget's own state and does not depend on
        // whether its parents are on screen.
        const auto label = [&](const char* name) {
            auto* w = static_cast<CustomButtonNew*>(section->findChild<QWidget*>(QString::fromUtf8(name)));
            return w && !w->isHidden() ? w->label() : QString();
        };
        EXPECT_EQ(label("splitConfigure"), QStringLiteral("Configure split"));
        // Without a configured split there is nothing to collect, even in the pass where
        // canCollect is true.
        EXPECT_EQ(label("splitCollect"), QString());
        click(QStringLiteral("splitConfigure"));
        EXPECT_EQ(configures, 1);

        // Only the observed values change here. The section is not built again by the test, so the
        // new labels show that it follows them.
        configured.set(true);
        summary.set(QStringLiteral("3 guests · configured"));
        settle();
        EXPECT_EQ(label("splitConfigure"), QStringLiteral("Reconfigure split"));
        EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("splitSummary"))->text(), QStringLiteral("3 guests · configured"));
        // The collect button needs both the configured flag and canCollect.
        EXPECT_EQ(label("splitCollect"), canCollect ? QStringLiteral("Collect split payments") : QString());
        if (canCollect) {
            screenshot(QStringLiteral("split_checkout_block_light"), section);
            click(QStringLiteral("splitCollect"));
            EXPECT_EQ(collects, 1);
        }
        // Leaves the page while the values it points to still exist, before the next pass shows
        // its own.
        navigator().back();
        settle();
    }
    fw::Rx<bool> configured{true};
    fw::Rx<QString> summary{QStringLiteral("Split configured")};
    // Here visible is false although a split is configured, which shows that visible decides
    // first: the configure button is not even created. Declared after the two values, the section
    // is destroyed before them.
    PosSplitBillCheckoutSection hidden({.visible = false, .configured = &configured, .summary = &summary});
    EXPECT_TRUE(hidden.isHidden());
    EXPECT_EQ(hidden.findChild<QWidget*>(QStringLiteral("splitConfigure")), nullptr);
}

// The collect sheet reads a placed order over HTTP, so it needs the REST fixture's back end.
class SplitPaySheetView : public areatest::AreaTest, public testsupport::ScreenFixture {
protected:
    // This override replaces the one in AreaTest, so that one has to be called by name for its
    // clean-up to run.
    void TearDown() override
    {
        applyAppTheme(true, false);
        areatest::AreaTest::TearDown();
    }
};

// The outer optional stays empty while the sheet is open, and the bool inside is the sheet's
// answer once it has closed.
QCoro::Task<> openPaySheet(std::shared_ptr<std::optional<bool>> closed)
{
    // With the empty third argument the payment goes out as CASH, as the body check at the end of
    // the test below shows.
    auto sheet = PosSplitBillPaySheet::show(QStringLiteral("b1"), QStringLiteral("o1"), QString());
    *closed = co_await std::move(sheet);
}

TEST_F(SplitPaySheetView, PaysAPartAndShowsWhatIsLeft)
{
    // Guest 1 still owes 1000 - 400 = 600 and Guest 2 is settled, with 1000 + 800 making up the
    // total of 1800. The markup in the second label is there for the plain text check.
    const char* open = R"({"id":"o1","splitMode":"equal","totals":{"total":1800},"splits":[
        {"id":"a","label":"Guest 1","status":"open","allocatedTotal":1000,"paidAmount":400},
        {"id":"b","label":"<i>Guest 2</i>","status":"paid","allocatedTotal":800,"paidAmount":800}]})";
    AreaTest::backend.on("GET", "/api/v1/pos/orders/o1", testsupport::ScriptedReply::json(200, areatest::envelope(open)));
    // The order read keeps answering with an open part, so it is the allPaid in this reply that
    // goes with the sheet closing on true.
    AreaTest::backend.on("POST", "/api/v1/pos/orders/o1/splits/a/pay",
                         testsupport::ScriptedReply::json(200, areatest::envelope(R"({"allPaid":true})")));
    auto closed = std::make_shared<std::optional<bool>>();
    fw::spawn(openPaySheet(closed), QStringLiteral("test.pay.open"));
    // The header exists but stays hidden at first, so the wait is for it to be shown and not
    // merely to be found.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !find<QLabel>(QStringLiteral("splitPayHeader"))->isHidden();
    }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("splitPayHeader"))->text(), QStringLiteral("Total Rs. 1,800.00 · 1/2 paid"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("splitPartAmounts0"))->text(), QStringLiteral("Rs. 400.00 / Rs. 1,000.00"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("splitPartLabel1"))->textFormat(), Qt::PlainText);
    // The button offers what is left of the part, 1000 - 400, not its full share.
    EXPECT_EQ(static_cast<CustomButtonNew*>(find(QStringLiteral("splitPartPay0")))->label(), QStringLiteral("Pay Rs. 600.00"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("splitPartPay1")), nullptr) << "a paid part has no button";
    screenshot(QStringLiteral("split_pay_sheet_light"));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("split_pay_sheet_dark"));

    click(QStringLiteral("splitPartPay0"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return closed->has_value();
    }));
    EXPECT_TRUE(**closed);
    const auto paid = AreaTest::backend.requestsTo("POST", "/api/v1/pos/orders/o1/splits/a/pay");
    // One press must send one payment, and the ASSERT also keeps paid[0] from being read on an
    // empty list.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(areatest::canonicalJson(paid[0].body),
              areatest::canonicalJson(R"({"businessId":"b1","amount":600,"method":"CASH"})"));
}

// Follows the bar through a whole payment: it reads the order, opens the sheet from its button,
// and once the sheet has closed reads the order again and swaps the button for a label.
TEST_F(SplitPaySheetView, TheCollectBarOpensTheCollectSheetAndReadsTheSplitAgainAfterIt)
{
    const char* open = R"({"id":"o1","splitMode":"equal","totals":{"total":1800},"splits":[
        {"id":"a","label":"Guest 1","status":"open","allocatedTotal":1000,"paidAmount":400},
        {"id":"b","label":"Guest 2","status":"paid","allocatedTotal":800,"paidAmount":800}]})";
    // The same order after Guest 1 has paid the remaining 600, which brings paidAmount up to 1000.
    const char* paid = R"({"id":"o1","splitMode":"equal","totals":{"total":1800},"splits":[
        {"id":"a","label":"Guest 1","status":"paid","allocatedTotal":1000,"paidAmount":1000},
        {"id":"b","label":"Guest 2","status":"paid","allocatedTotal":800,"paidAmount":800}]})";
    // The bar's read, the sheet's read, then every read after the last part was paid.
    AreaTest::backend.onSequence("GET", "/api/v1/pos/orders/o1",
                                 {testsupport::ScriptedReply::json(200, areatest::envelope(open)),
                                  testsupport::ScriptedReply::json(200, areatest::envelope(open)),
                                  testsupport::ScriptedReply::json(200, areatest::envelope(paid))});
    AreaTest::backend.on("POST", "/api/v1/pos/orders/o1/splits/a/pay",
                         testsupport::ScriptedReply::json(200, areatest::envelope(R"({"allPaid":true})")));
    auto controller =
        std::make_shared<PosSplitBillCollectBarController>(QStringLiteral("b1"), QStringLiteral("o1"), QStringLiteral("CARD"));
    QWidget* bar = showPage([controller]() -> QWidget* { return new PosSplitBillCollectBar(controller); });
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("splitCollectButton")), nullptr) << "nothing shows while loading";
    // Looks the button up afresh on every call, because the bar removes it once the split is paid
    // and a stored pointer would then be stale.
    const auto button = [&] {
        return static_cast<CustomButtonNew*>(bar->findChild<QWidget*>(QStringLiteral("splitCollectButton")));
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return button() != nullptr;
    }));
    // The amount is the order's total, not the 600 still owed.
    EXPECT_EQ(button()->label(), QStringLiteral("Split bill: 1/2 paid · Rs. 1,800.00"));
    screenshot(QStringLiteral("split_collect_bar_light"), bar);
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("split_collect_bar_dark"), bar);
    // Back to light so that the later picture of the paid bar is taken in the theme its name
    // gives.
    applyAppTheme(true, false);
    settle();

    click(QStringLiteral("splitCollectButton"));
    // The sheet makes its own read of the order, so its pay button appears only after that reply.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return window()->findChild<QWidget*>(QStringLiteral("splitPartPay0")) != nullptr;
    }));
    click(QStringLiteral("splitPartPay0"));
    // This label depends on the third reply, so waiting for it covers the payment, the sheet
    // closing and the bar's second read.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return bar->findChild<QLabel*>(QStringLiteral("splitFullyPaid")) != nullptr;
    }));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("splitFullyPaid"))->text(), QStringLiteral("Split bill fully paid"));
    EXPECT_EQ(button(), nullptr);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("splitPaySheet")), nullptr) << "the sheet closed";
    const auto payments = AreaTest::backend.requestsTo("POST", "/api/v1/pos/orders/o1/splits/a/pay");
    ASSERT_EQ(payments.size(), 1u);
    // CARD is the method given to the bar's controller, so this shows it was handed on to the
    // sheet's payment.
    EXPECT_EQ(areatest::canonicalJson(payments[0].body),
              areatest::canonicalJson(R"({"businessId":"b1","amount":600,"method":"CARD"})"));
    // One read by the bar, one by the sheet and one more by the bar. A further read by the sheet
    // after paying would make it four.
    EXPECT_EQ(AreaTest::backend.requestsTo("GET", "/api/v1/pos/orders/o1").size(), 3u) << "the bar read the split again";
    screenshot(QStringLiteral("split_collect_bar_paid_light"), bar);
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("split_collect_bar_paid_dark"), bar);
}

} // namespace
