// The supplier demand picker as a person sees it: its header and search, the open demands as
// cards (a demand without a number shows its id, one without a supplier "Supplier"), "Load more"
// until the last page is in, the empty view, and a close that chooses nothing.
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using testsupport::ScriptedReply;

namespace supplier_demand_picker_screen_test {

// `total` open demands, 12 a page: "SD-<n>" from Fresh Farms, except the 2nd without a number
// and the 3rd without a supplier.
std::string demandsPage(int page, int total)
{
    // Rounds up: 30 demands give 41 / 12 = 3 pages, 12 give 23 / 12 = 1, and none give 0.
    const int pages = (total + 11) / 12;
    std::string list;
    // Page 3 of 30 runs from 25 to 30. With a total of 0 the loop does not run and the list stays
    // empty.
    for (int n = (page - 1) * 12 + 1; n <= std::min(total, page * 12); ++n) {
        boost::json::object d{{"id", "d" + std::to_string(n)},
                              {"demandNumber", n == 2 ? "" : "SD-" + std::to_string(n)},
                              {"status", n == 1 ? "partially_fulfilled" : "submitted"},
                              {"totalLines", 5},
                              {"totalRequestedQty", 40}};
        // For the 3rd demand the key is left out altogether, not sent as null.
        if (n != 3)
            d["vendorInfo"] = boost::json::object{{"id", "v1"}, {"name", "Fresh Farms"}};
        // The comma goes before every entry but the first, which keeps the list valid JSON.
        list += (list.empty() ? "" : ",") + boost::json::serialize(d);
    }
    return R"({"success":true,"data":[)" + list + R"(],"meta":{"pagination":{"page":)" + std::to_string(page)
        + R"(,"totalPages":)" + std::to_string(pages) + "}}}";
}

class SupplierDemandPickerScreen : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    // One handler answers every page, reading the page number from the request. The total is
    // captured by value because the handler outlives this call. Serving again with another total
    // changes what the next picker gets.
    void serve(int total)
    {
        RemoteFixture::backend.onRequest("GET", "/api/v1/supplier-demands", [total](const testsupport::RecordedRequest& r) {
            return ScriptedReply::json(200, demandsPage(invtest::pageOf(r), total));
        });
    }
    // Opens the picker over a page; the task completes with what it closes with.
    QCoro::Task<std::optional<SupplierDemand>> open()
    {
        // The picker opens over a blank page, and its task is handed back unawaited, so the test
        // can click while the picker is open.
        showPage([] { return new QWidget; });
        return SupplierDemandPickerDialog::show(QStringLiteral("b1"));
    }
    // Polls until exactly this many cards are visible, letting the screen settle before each
    // count. A failed ASSERT leaves only this helper; the calling test goes on.
    void waitForCards(int count)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return cards() == count;
        })) << cards()
            << " cards of " << count;
    }
    int cards()
    {
        int n = 0;
        // Looks through all of the application's widgets and counts only the visible ones, so
        // cards that exist but are hidden do not add to the number.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith(QLatin1String("demandCard_")) && w->isVisible())
                ++n;
        return n;
    }
    // The texts of all labels at any depth below the named widget, in the order of the widget
    // tree. The expected lists depend on that order, and the widget must already exist.
    QStringList texts(const QString& objectName)
    {
        QStringList out;
        for (const QLabel* l : find<QWidget>(objectName)->findChildren<QLabel*>())
            out << l->text();
        return out;
    }
    bool shown(const char* name)
    {
        // A widget inside a hidden parent does not count as visible, so this tells what is really
        // on the screen.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return true;
        return false;
    }
};

TEST_F(SupplierDemandPickerScreen, OpenDemandsAsCardsPagedByLoadMoreAndACloseThatChoosesNothing)
{
    // Thirty demands arrive as pages of 12, 12 and 6.
    serve(30);
    window()->resize(1280, 800);
    // The task is kept, not awaited: it completes only when the picker closes, which the click
    // near the end brings about.
    auto chosen = open();
    waitForCards(12);
    screenshot(QStringLiteral("supplier_demand_picker_1280x800"));
    const QStringList header = texts(QStringLiteral("SupplierDemandPickerView"));
    EXPECT_TRUE(header.contains(QStringLiteral("Select Supplier Demand")));
    EXPECT_TRUE(header.contains(QStringLiteral("Search by demand number and load products with quantities")));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("demandSearchField"))->placeholderText(), QStringLiteral("Search demand number..."));

    // The card's first label is skipped here and below. This card's remaining labels are compared
    // in full, the next two cards only in the labels that differ.
    EXPECT_EQ(texts(QStringLiteral("demandCard_d1")).mid(1),
              (QStringList{"SD-1", "Fresh Farms", "Partially Fulfilled", "5 items · Qty 40"}));
    EXPECT_EQ(texts(QStringLiteral("demandCard_d2")).mid(1, 2), (QStringList{"d2", "Fresh Farms"}));
    EXPECT_EQ(texts(QStringLiteral("demandCard_d3")).mid(1, 3), (QStringList{"SD-3", "Supplier", "Submitted"}));

    // Thirty demands: "Load more" until the third page is in.
    ASSERT_TRUE(shown("loadMoreDemands"));
    click(QStringLiteral("loadMoreDemands"));
    // The count grows from 12 to 24 and then 30, so a new page must be added to the cards already
    // shown, not replace them.
    waitForCards(24);
    ASSERT_TRUE(shown("loadMoreDemands"));
    click(QStringLiteral("loadMoreDemands"));
    waitForCards(30);
    EXPECT_FALSE(shown("loadMoreDemands"));
    const auto asked = RemoteFixture::backend.requestsTo("GET", "/api/v1/supplier-demands");
    // One request for each page: a page loaded twice would show here even if the cards came out
    // right.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(invtest::pageOf(asked[2]), 3);

    click(QStringLiteral("closeDemandPicker"));
    const auto result = testsupport::await(std::move(chosen)); // empty: the picker never closed
    // The outer optional says whether the picker closed, the inner one whether a demand was
    // chosen. Here it closed with none.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST_F(SupplierDemandPickerScreen, TwelveDemandsNeedNoLoadMoreAndNoneShowTheEmptyView)
{
    // Exactly one full page, the boundary where a button judged by the page being full would
    // wrongly appear.
    serve(12);
    auto chosen = open();
    waitForCards(12);
    EXPECT_FALSE(shown("loadMoreDemands"));
    // A card chosen closes the picker with its demand.
    click(QStringLiteral("demandCard_d7"));
    // Both layers must hold a value before the demand inside is read.
    const auto result = testsupport::await(std::move(chosen));
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_EQ((*result)->demandNumber, QStringLiteral("SD-7"));

    serve(0);
    auto none = open();
    // Waits for the empty view itself; waiting for 0 cards would succeed at once, before the reply
    // is in.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shown("noOpenDemands");
    }));
    screenshot(QStringLiteral("supplier_demand_picker_empty"));
    const QStringList empty = texts(QStringLiteral("noOpenDemands"));
    EXPECT_TRUE(empty.contains(QStringLiteral("No open demands"))) << empty.join(u'|').toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("Submitted or partially fulfilled demands will appear here.")));
    EXPECT_FALSE(shown("loadMoreDemands"));
    click(QStringLiteral("closeDemandPicker"));
    const auto closed = testsupport::await(std::move(none));
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(closed->has_value());
}

} // namespace supplier_demand_picker_screen_test
