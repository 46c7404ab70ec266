// The desktop waste report as the owner sees it at 1280 x 800 with the side menu open (a page of
// about 1,020): its title, four figures, the overview under its heading, and the detail under the
// charts, whose two tabs show the tab's totals or its entry log under their own headings; the
// orders tab shows its saves under "Orders" alone.
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/theme/app_colors.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "inventory/inventory_fixture.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QMenu>
#include "app/theme/custom_font_style.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;

// Two catalogue saves (a deal of two lines, a pizza) and one save from an order.
const std::string kScreenEntries = invtest::envelope(
    R"J({"Wastes":[)J"
    R"J({"id":"o1","createdDate":"2026-12-20T10:00:00Z","productId":"prd-001","productName":"Burger","wasteQuantity":2,"wasteAmount":650,)J"
    R"J("reasonCode":"003","wasteBatchId":"ob1","sourceProductId":"prd-001","sourceProductName":"Burger","sourceKind":"general",)J"
    R"J("wasteSource":"order_full","orderId":"ord-1","orderNo":42,"customerName":"Ayesha"},)J"
    R"J({"id":"w2","createdDate":"2026-12-18T09:00:00Z","productId":"prd-008","productName":"Pizza","wasteQuantity":3,"wasteAmount":1800,)J"
    R"J("reasonCode":"002","wasteBatchId":"b2","sourceProductId":"prd-008","sourceProductName":"Pizza","sourceKind":"general","wasteSource":"manual"},)J"
    R"J({"id":"w1a","createdDate":"2026-12-17T09:00:00Z","productId":"rm-001","productName":"Bun","wasteQuantity":2,"wasteAmount":40,)J"
    R"J("reasonCode":"005","wasteBatchId":"b1","sourceProductId":"deal-1","sourceProductName":"Family Deal","sourceKind":"deal","wasteSource":"manual"},)J"
    R"J({"id":"w1b","createdDate":"2026-12-17T09:00:00Z","productId":"prd-022","productName":"Cola","wasteQuantity":2,"wasteAmount":120,)J"
    R"J("reasonCode":"005","wasteBatchId":"b1","sourceProductId":"deal-1","sourceProductName":"Family Deal","sourceKind":"deal","wasteSource":"manual"})J"
    R"J(]})J");

// The summary of those four lines: 4 entries, 4 products, 9 units, Rs. 7020.
const std::string kScreenSummary = invtest::envelope(
    R"J({"WasteReportSummary":{"totals":{"entries":4,"uniqueSkus":4,"sumQty":9,"sumValue":7020},)J"
    R"J("byReason":{"002":{"value":5400,"qty":3},"003":{"value":1300,"qty":2},"005":{"value":320,"qty":4}},)J"
    R"J("byProduct":[{"productId":"prd-008","productName":"Pizza","totalQty":3,"totalValue":5400}],)J"
    R"J("bySourceProduct":[{"sourceProductId":"prd-008","sourceProductName":"Pizza","totalQty":3,"totalValue":5400},)J"
    R"J({"sourceProductId":"prd-001","sourceProductName":"Burger","totalQty":2,"totalValue":1300},)J"
    R"J({"sourceProductId":"deal-1","sourceProductName":"Family Deal","totalQty":4,"totalValue":320}],)J"
    R"J("graphs":{"waste":{"data":[{"day":"2026-12-17","amount":320},{"day":"2026-12-18","amount":5400},)J"
    R"J({"day":"2026-12-20","amount":1300}]}}}})J");

// A period without waste.
const std::string kNoSummary = invtest::envelope(
    R"J({"WasteReportSummary":{"totals":{"entries":0,"uniqueSkus":0,"sumQty":0,"sumValue":0},"byReason":{},)J"
    R"J("byProduct":[],"bySourceProduct":[],"graphs":{"waste":{"data":[]}}}})J");

class WasteHistoryScreen : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // The orders tab asks for order waste only: the one save from an order.
        RemoteFixture::backend.onRequest("GET", "/api/v1/wastes", [this](const testsupport::RecordedRequest& r) {
            if (periodIsEmpty)
                return ScriptedReply::json(200, invtest::envelope(R"J({"Wastes":[]})J"));
            if (r.target.find("wasteSource=order") == std::string::npos)
                return ScriptedReply::json(200, kScreenEntries);
            const std::string all = kScreenEntries;
            const auto second = all.find(R"J(,{"id":"w2")J");
            return ScriptedReply::json(200, all.substr(0, second) + "]}}");
        });
        RemoteFixture::backend.onRequest("GET", "/api/v1/wastes/report-summary", [this](const testsupport::RecordedRequest&) {
            return ScriptedReply::json(200, periodIsEmpty ? kNoSummary : kScreenSummary);
        });
        // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
        window()->setFixedSize(1020, 800);
    }
    WasteHistoryController* open()
    {
        controller = std::make_shared<WasteHistoryController>(business, false);
        testsupport::await(controller->reload());
        auto shared = controller;
        showPage([shared] { return new WasteHistoryView(shared); });
        settle();
        return controller.get();
    }
    void settleLoads()
    {
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return !controller->entries.loading.value() && !controller->summaryLoading.value(); }));
        settle();
        settle();
    }
    // A section's heading and line as shown.
    std::pair<QString, QString> heading(const QString& name)
    {
        QWidget* section = find<QWidget>(name);
        if (!section)
            return {};
        auto* title = section->findChild<QLabel*>(QStringLiteral("reportSectionTitle"));
        auto* line = section->findChild<QLabel*>(QStringLiteral("reportSectionSubtitle"));
        return {title ? title->text() : QStringLiteral("<none>"), line ? line->text() : QStringLiteral("<none>")};
    }
    QString text(const QString& name)
    {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The page scrolled so the detail's heading stands at the top, for the screenshots.
    void scrollToDetail()
    {
        auto* page = find<QScrollArea>(QStringLiteral("wasteHistoryPageScroll"));
        QWidget* title = find<QWidget>(QStringLiteral("wasteHistoryDetailTitle"));
        if (!page || !title)
            return;
        page->verticalScrollBar()->setValue(title->mapTo(page->widget(), QPoint(0, 0)).y());
        settle();
    }
    grid::DataTableView* tableIn(const QString& name)
    {
        QWidget* area = find<QWidget>(name);
        return area && area->isVisible() ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    // Every texts the visible empty panel shows.
    QStringList zeroTexts()
    {
        QStringList texts;
        for (QWidget* zero : window()->findChildren<QWidget*>(QStringLiteral("reportNoRecords")))
            if (zero->isVisible())
                for (QLabel* l : zero->findChildren<QLabel*>())
                    if (l->isVisible() && !l->text().isEmpty())
                        texts << l->text();
        return texts;
    }
    bool shows(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    std::shared_ptr<WasteHistoryController> controller;
    bool periodIsEmpty = false;
};

TEST_F(WasteHistoryScreen, TheReportShowsItsFiguresOverviewAndTheTabsTotalsOrEntryLog)
{
    WasteHistoryController* c = open();
    EXPECT_EQ(text(QStringLiteral("wasteHistoryTitle")), QStringLiteral("Waste Report"));
    // Four figures from the summary of the rows below; the sources are those the totals list, the
    // deal's bun and cola within one of them.
    EXPECT_EQ(text(QStringLiteral("wasteHistoryFigure0")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("wasteHistoryFigureSkus")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("wasteHistoryFigure1")), QStringLiteral("9"));
    EXPECT_EQ(text(QStringLiteral("wasteHistoryFigure2")), QStringLiteral("Rs. 7020"));
    QWidget* figures = find<QWidget>(QStringLiteral("wasteHistoryFigures"));
    ASSERT_NE(figures, nullptr);
    EXPECT_TRUE(figures->findChildren<QLabel*>().size() >= 8);
    bool sources = false;
    for (QLabel* l : figures->findChildren<QLabel*>())
        sources = sources || l->text() == QStringLiteral("Sources");
    EXPECT_TRUE(sources) << "the product tabs count sources";
    EXPECT_EQ(heading(QStringLiteral("wasteHistoryOverviewTitle")),
              std::make_pair(QStringLiteral("Overview"), QStringLiteral("Simple charts of waste for this tab and date range.")));

    // The detail opens on the totals: one row per source, its quantity and value.
    EXPECT_EQ(heading(QStringLiteral("wasteHistoryDetailTitle")),
              std::make_pair(QStringLiteral("Totals by source"), QStringLiteral("How much of each product was wasted.")));
    auto* totalsTab = find<QAbstractButton>(QStringLiteral("wasteHistoryDetailTab_0"));
    auto* logTab = find<QAbstractButton>(QStringLiteral("wasteHistoryDetailTab_1"));
    ASSERT_NE(totalsTab, nullptr);
    ASSERT_NE(logTab, nullptr);
    EXPECT_EQ(totalsTab->text(), QStringLiteral("Totals by source"));
    EXPECT_EQ(logTab->text(), QStringLiteral("Entry logs"));
    grid::DataTableView* totals = tableIn(QStringLiteral("wasteHistoryTotalsTable"));
    ASSERT_NE(totals, nullptr);
    ASSERT_EQ(totals->model()->rowCount(), 3);
    const QStringList headers{totals->model()->headerData(0, Qt::Horizontal).toString(),
                              totals->model()->headerData(1, Qt::Horizontal).toString(),
                              totals->model()->headerData(2, Qt::Horizontal).toString()};
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Source product"), QStringLiteral("Qty"), QStringLiteral("Line value")}));
    EXPECT_EQ(totals->model()->index(0, 0).data().toString(), QStringLiteral("Pizza"));
    EXPECT_EQ(totals->model()->index(0, 2).data().toString(), QStringLiteral("Rs. 5400"));
    EXPECT_EQ(totals->model()->index(2, 1).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(totals->horizontalScrollBar()->maximum(), 0) << "every column in sight beside the side menu";
    // The totals' own pager, right under them.
    QWidget* totalsPager = find<QWidget>(QStringLiteral("wasteHistoryTotalsTablePager"));
    ASSERT_NE(totalsPager, nullptr);
    EXPECT_TRUE(totalsPager->isVisible());
    EXPECT_GE(totalsPager->mapTo(window(), QPoint(0, 0)).y(), totals->mapTo(window(), QPoint(0, totals->height())).y());
    EXPECT_EQ(tableIn(QStringLiteral("wasteHistoryBatchTable")), nullptr) << "the entry log waits behind its tab";
    screenshot(QStringLiteral("waste_report_top_desktop"));
    scrollToDetail();
    screenshot(QStringLiteral("waste_report_totals_desktop"));

    // The entry log: its own heading, the saves of the period, and its pager.
    click(QStringLiteral("wasteHistoryDetailTab_1"));
    settle();
    EXPECT_EQ(c->detailSubTab.value(), 1);
    EXPECT_EQ(heading(QStringLiteral("wasteHistoryDetailTitle")),
              std::make_pair(QStringLiteral("Entry logs"), QStringLiteral("Each waste entry for this tab and filters.")));
    grid::DataTableView* log = tableIn(QStringLiteral("wasteHistoryBatchTable"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->model()->rowCount(), 3);
    EXPECT_EQ(tableIn(QStringLiteral("wasteHistoryTotalsTable")), nullptr);
    {
        // The log stands right under the detail tabs: the totals' height leaves no gap above it.
        QWidget* tabs = find<QWidget>(QStringLiteral("wasteHistoryDetailTabs"));
        ASSERT_NE(tabs, nullptr);
        const int tabsBottom = tabs->mapTo(window(), QPoint(0, tabs->height())).y();
        const int logTop = log->mapTo(window(), QPoint(0, 0)).y();
        EXPECT_GE(logTop, tabsBottom);
        EXPECT_LT(logTop - tabsBottom, 40);
    }
    scrollToDetail();
    screenshot(QStringLiteral("waste_report_entry_log_desktop"));

    // A raw tab from the family panel: back on its totals, now of raw items, counted as products.
    click(QStringLiteral("wasteHistoryFamily_raw"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_EQ(c->activeTab().key, QStringLiteral("5"));
    EXPECT_EQ(c->detailSubTab.value(), 0) << "a family chosen opens on the totals";
    EXPECT_EQ(heading(QStringLiteral("wasteHistoryDetailTitle")),
              std::make_pair(QStringLiteral("Totals by product"), QStringLiteral("How much of each raw material was wasted.")));
    totals = tableIn(QStringLiteral("wasteHistoryTotalsTable"));
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Product"));
    EXPECT_EQ(totals->model()->rowCount(), 1);
    bool products = false;
    for (QLabel* l : find<QWidget>(QStringLiteral("wasteHistoryFigures"))->findChildren<QLabel*>())
        products = products || l->text() == QStringLiteral("Products");
    EXPECT_TRUE(products) << "a raw tab counts products";
    EXPECT_EQ(text(QStringLiteral("wasteHistoryFigureSkus")), QStringLiteral("4")) << "the raw items the summary counts";
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("wasteHistoryDetailTab_0"))->text(), QStringLiteral("Totals by product"));

    // The orders tab: its saves under "Orders", no detail tabs and no totals.
    click(QStringLiteral("wasteHistoryFamily_orders"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_EQ(heading(QStringLiteral("wasteHistoryDetailTitle")),
              std::make_pair(QStringLiteral("Orders"), QStringLiteral("Each Save from Waste from Order, newest first.")));
    QWidget* detailTabs = find<QWidget>(QStringLiteral("wasteHistoryPageScroll"))->findChild<QWidget*>(QStringLiteral("wasteHistoryDetailTabs"));
    EXPECT_TRUE(detailTabs == nullptr || !detailTabs->isVisible());
    grid::DataTableView* orders = tableIn(QStringLiteral("wasteHistoryOrdersTable"));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->model()->rowCount(), 1);
    scrollToDetail();
    screenshot(QStringLiteral("waste_report_orders_desktop"));
}

// The report's frame holds the period: the five presets and the days they cover (start – end)
// stand under the bar, above the family panels, and stay in place while the report scrolls under
// them; a preset chosen reads its own days.
TEST_F(WasteHistoryScreen, ThePeriodPresetsAndItsDaysStandInTheFrameAboveTheFamilies)
{
    WasteHistoryController* c = open();
    auto* scroll = find<QScrollArea>(QStringLiteral("wasteHistoryPageScroll"));
    QWidget* family = find<QWidget>(QStringLiteral("wasteHistoryFamily_product"));
    QLabel* days = find<QLabel>(QStringLiteral("wasteHistoryPeriod"));
    ASSERT_TRUE(scroll && family && days);
    EXPECT_EQ(days->text(), c->periodText());
    EXPECT_FALSE(days->text().startsWith(QStringLiteral("Period"))) << days->text().toStdString();
    const int familyTop = family->mapTo(window(), QPoint(0, 0)).y();
    std::vector<std::pair<QWidget*, int>> frame{{days, days->mapTo(window(), QPoint(0, 0)).y()}};
    for (const char* preset : {"today", "week", "month", "year", "custom"}) {
        QWidget* chip = find<QWidget>(QStringLiteral("wastePeriod_") + QString::fromLatin1(preset));
        ASSERT_NE(chip, nullptr) << preset;
        EXPECT_TRUE(chip->isVisible()) << preset;
        EXPECT_FALSE(scroll->isAncestorOf(chip)) << preset << " scrolls with the report";
        const int top = chip->mapTo(window(), QPoint(0, 0)).y();
        EXPECT_LT(top, days->mapTo(window(), QPoint(0, 0)).y()) << preset << " stands under its days";
        frame.push_back({chip, top});
    }
    EXPECT_FALSE(scroll->isAncestorOf(days));
    EXPECT_LT(days->mapTo(window(), QPoint(0, days->height())).y(), familyTop) << "the days stand below the families";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    for (const auto& [part, top] : frame)
        EXPECT_EQ(part->mapTo(window(), QPoint(0, 0)).y(), top) << part->objectName().toStdString() << " moved with the report";

    click(QStringLiteral("wastePeriod_today"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_EQ(c->periodKey.value(), QStringLiteral("today"));
    const QString today = QLocale::c().toString(fw::Clock::instance().now().toTimeZone(BusinessDateTime::zoneOf(business)).date(),
                                                QStringLiteral("MMM d, yyyy"));
    EXPECT_EQ(text(QStringLiteral("wasteHistoryPeriod")), today + QStringLiteral(" \u2013 ") + today);
}

// A period without waste says so in the report's empty panel, in the words of the tab and the
// filters: the period's on a kind of product, the order waste's on the orders tab, and the
// filters' own with a reason chosen, each with its tip. The orders tab has no strip of kinds,
// not even an empty band where it would stand.
TEST_F(WasteHistoryScreen, AnEmptyPeriodSaysSoInTheTabsWordsAndTheOrdersTabHasNoKindStrip)
{
    periodIsEmpty = true;
    WasteHistoryController* c = open();
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    ASSERT_FALSE(c->hasData());
    EXPECT_TRUE(shows(QStringLiteral("wasteHistoryTabStrip"))) << "the products' kinds";
    const QString tab = c->activeTab().label;
    struct Case {
        const char* what;
        const char* family; // null: stay
        const char* reason;
        QString title;
        QString message;
        QString tip;
        bool kindStrip;
    };
    const Case cases[] = {
        {"a kind of product", nullptr, "", QStringLiteral("No data for this period"),
         QStringLiteral("There are no waste entries in the selected date range for the \u201c") + tab
             + QStringLiteral("\u201d tab. Try different dates above or add waste from Manage Waste."),
         QStringLiteral("Tip: Use Refresh after changing the period."), true},
        {"the orders", "orders", "", QStringLiteral("No data for this period"),
         QStringLiteral("There is no order waste in the selected date range. Try different dates or waste items from an order."),
         QStringLiteral("Tip: Use Refresh after changing the period."), false},
        {"the orders narrowed to a reason", nullptr, "002", QStringLiteral("No matching results"),
         QStringLiteral("Nothing matches your search or reason filter for order waste. Clear search or set Reason to "
                        "\u201cAll reasons\u201d."),
         QStringLiteral("Tip: Clear filters to see all entries in this period."), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.family) {
            click(QStringLiteral("wasteHistoryFamily_") + QString::fromLatin1(k.family));
            ASSERT_NO_FATAL_FAILURE(settleLoads());
        }
        c->setReasonFilter(QString::fromLatin1(k.reason));
        ASSERT_NO_FATAL_FAILURE(settleLoads());
        const QStringList texts = zeroTexts();
        const QString all = texts.join(u'|');
        EXPECT_TRUE(texts.contains(k.title)) << all.toStdString();
        EXPECT_TRUE(texts.contains(k.message)) << all.toStdString();
        EXPECT_TRUE(all.contains(k.tip)) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("No Record Found"))) << "the report's own words, not a listing's";
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryTabStrip")), k.kindStrip);
    }
    screenshot(QStringLiteral("waste_report_empty_orders_filtered_desktop"));
    c->setReasonFilter(QString());
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    screenshot(QStringLiteral("waste_report_empty_orders_desktop"));
}

// The filter toolbar under the kinds: the search and the reason side by side 8 : 2 on a room of 640
// and more, stacked full width below it, the reason as high as the field; it stands while there is
// something to narrow or a filter to clear, and the reason shows the filter however it was set.
TEST_F(WasteHistoryScreen, TheFilterToolbarSharesItsRowOrStacksAndStandsWhileThereIsDataOrAFilter)
{
    WasteHistoryController* c = open();
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    QWidget* toolbar = find<QWidget>(QStringLiteral("wasteHistorySearchRow"));
    auto* field = dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("wasteHistorySearch")));
    auto* reason = find<QComboBox>(QStringLiteral("wasteHistoryReason"));
    ASSERT_TRUE(toolbar && field && reason);
    ASSERT_TRUE(toolbar->isAncestorOf(field) && toolbar->isAncestorOf(reason));
    EXPECT_EQ(field->hintText(), c->searchPlaceholder());
    // Under the kind tabs and above the figures.
    QWidget* kinds = find<QWidget>(QStringLiteral("wasteHistoryTabStrip"));
    QWidget* figures = find<QWidget>(QStringLiteral("wasteHistoryFigures"));
    ASSERT_TRUE(kinds && figures);
    const auto top = [this](QWidget* w) { return w->mapTo(window(), QPoint(0, 0)).y(); };
    EXPECT_LT(top(kinds), top(toolbar));
    EXPECT_LT(top(toolbar), top(figures));

    // The page's margins around the toolbar, so each case sets the toolbar's own room.
    const int margins = window()->width() - toolbar->width();
    struct Width {
        int room;
        bool stacked;
    };
    for (const Width& w : {Width{1020, false}, Width{640, false}, Width{639, true}, Width{600, true}}) {
        SCOPED_TRACE(w.room);
        window()->setFixedSize(w.room + margins, 800);
        settle();
        settle();
        ASSERT_EQ(toolbar->width(), w.room) << "the page fits its room, nothing holds it wider";
        // The family panels share a row from 720 and stack under it.
        QWidget* products = find<QWidget>(QStringLiteral("wasteHistoryFamily_product"));
        QWidget* orders = find<QWidget>(QStringLiteral("wasteHistoryFamily_orders"));
        ASSERT_TRUE(products && orders);
        EXPECT_EQ(top(products) == top(orders), w.room >= 720);
        EXPECT_EQ(reason->height(), 52);
        EXPECT_EQ(field->height(), 52);
        const QRect f = field->geometry();
        const QRect r = reason->geometry();
        if (w.stacked) {
            EXPECT_GE(r.top(), f.bottom()) << "the reason under the field";
            EXPECT_EQ(f.width(), w.room);
            EXPECT_EQ(r.width(), w.room);
        } else {
            EXPECT_EQ(r.top(), f.top()) << "one row";
            EXPECT_GT(r.left(), f.right());
            // 8 : 2 of what the row gives them (one gap between).
            EXPECT_NEAR(double(f.width()) / double(r.width()), 4.0, 0.15) << f.width() << " / " << r.width();
        }
        screenshot(QStringLiteral("waste_report_toolbar_%1_desktop").arg(w.room));
    }
    window()->setFixedSize(1020, 800);
    settle();

    // With and without data and filters: the toolbar stands while either holds.
    struct Case {
        const char* what;
        bool emptyPeriod;
        const char* search;
        const char* reason;
        bool toolbar;
        QString reasonShown;
    };
    const Case cases[] = {
        {"data, no filter", false, "", "", true, QStringLiteral("All reasons")},
        {"data narrowed to a reason", false, "", "FROM_REFUND", true, QStringLiteral("From Refund")},
        // A code the list lacks is not shown as "All reasons".
        {"data narrowed to an unlisted reason", false, "", "002", true, QString()},
        {"no data, no filter", true, "", "", false, QStringLiteral("All reasons")},
        {"no data, a search", true, "zzz", "", true, QStringLiteral("All reasons")},
        {"no data, a reason", true, "", "FROM_REFUND", true, QStringLiteral("From Refund")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        periodIsEmpty = k.emptyPeriod;
        // Set on the report, not through the toolbar: a search and reason of the moment show in it.
        c->setSearch(QString::fromLatin1(k.search));
        c->setReasonFilter(QString::fromLatin1(k.reason));
        testsupport::await(c->reload());
        ASSERT_NO_FATAL_FAILURE(settleLoads());
        EXPECT_EQ(c->hasData(), !k.emptyPeriod);
        EXPECT_EQ(toolbar->isVisible(), k.toolbar);
        if (k.toolbar) {
            EXPECT_EQ(reason->height(), 52) << "as high as the field, shown again too";
        }
        EXPECT_EQ(reason->currentText(), k.reasonShown);
        EXPECT_EQ(field->input()->text(), QString::fromLatin1(k.search));
        if (k.emptyPeriod) {
            EXPECT_FALSE(zeroTexts().isEmpty()) << "the empty state under it";
        }
        QString shot = QString::fromLatin1(k.what);
        shot.replace(QStringLiteral(", "), QStringLiteral("_")).replace(u' ', u'_');
        screenshot(QStringLiteral("waste_report_toolbar_") + shot + QStringLiteral("_desktop"));
    }

    // A reason chosen in the toolbar narrows the report; "All reasons" clears it.
    periodIsEmpty = false;
    c->setSearch(QString());
    c->setReasonFilter(QString());
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    const int at = reason->findData(QStringLiteral("FROM_REFUND"));
    ASSERT_GT(at, 0);
    reason->setCurrentIndex(at);
    Q_EMIT reason->activated(at);
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_EQ(c->reasonFilter.value(), QStringLiteral("FROM_REFUND"));
    reason->setCurrentIndex(0);
    Q_EMIT reason->activated(0);
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_EQ(c->reasonFilter.value(), QString());
    EXPECT_EQ(reason->itemText(0), QStringLiteral("All reasons"));
    EXPECT_TRUE(reason->itemData(0).toString().isEmpty());
}

// A switch of the look while the report is open draws its headings again in the new look's ink.
TEST_F(WasteHistoryScreen, TheHeadingsReadInTheLookSwitchedTo)
{
    installed_theme::apply(false);
    open();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        installed_theme::apply(dark);
        settle();
        settle();
        for (const char* name : {"wasteHistoryOverviewTitle", "wasteHistoryDetailTitle"}) {
            QWidget* section = find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(section, nullptr) << name;
            auto* title = section->findChild<QLabel*>(QStringLiteral("reportSectionTitle"));
            ASSERT_NE(title, nullptr) << name;
            EXPECT_EQ(title->palette().color(QPalette::WindowText), AppColors::instance().black) << name;
        }
        if (dark)
            screenshot(QStringLiteral("waste_report_dark_desktop"));
    }
}


// The figures stand as four cards, each with its icon and its own accent, in a grid of one column
// per 180 of width (two to four), each card 2.4 times as wide as high; no line of reasons under
// them. The three family panels carry their icons. The formats to export are one menu, offered
// while there is data.
TEST_F(WasteHistoryScreen, TheFiguresAreFourCardsInAGridAndTheExportsOneMenuOfferedWithData)
{
    open();
    struct Card {
        const char* card;
        const char* value;
        const char* title;
        const char* shown;
    };
    const Card cards[] = {
        {"wasteHistoryKpi0", "wasteHistoryFigure0", "Entries", "4"},
        {"wasteHistoryKpiSkus", "wasteHistoryFigureSkus", "Sources", "3"},
        {"wasteHistoryKpi1", "wasteHistoryFigure1", "Total quantity", "9"},
        {"wasteHistoryKpi2", "wasteHistoryFigure2", "Total value", "Rs. 7020"},
    };
    QWidget* grid = find<QWidget>(QStringLiteral("wasteHistoryFigures"));
    ASSERT_NE(grid, nullptr);
    std::vector<QWidget*> shownCards;
    QSet<QRgb> accents;
    for (const Card& k : cards) {
        SCOPED_TRACE(k.card);
        QWidget* card = grid->findChild<QWidget*>(QString::fromLatin1(k.card));
        ASSERT_NE(card, nullptr);
        shownCards.push_back(card);
        auto* title = card->findChild<QLabel*>(QStringLiteral("wasteHistoryKpiTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromLatin1(k.title));
        EXPECT_EQ(text(QString::fromLatin1(k.value)), QString::fromUtf8(k.shown));
        auto* icon = card->findChild<QLabel*>(QStringLiteral("wasteHistoryKpiIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull()) << "each card has its icon";
        // The accent's bar at the card's left edge, half-way down.
        accents.insert(card->grab().toImage().pixel(qRound(2 * card->devicePixelRatioF()),
                                                    qRound(card->height() / 2 * card->devicePixelRatioF())));
    }
    EXPECT_EQ(shownCards.size(), size_t(4));
    EXPECT_EQ(accents.size(), 4) << "each card in its own accent";
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("wasteHistoryByReason")), nullptr);
    for (QLabel* l : window()->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().startsWith(QStringLiteral("By reason:"))) << l->text().toStdString();

    // The grid's columns by its width, in units of 180 (scaled).
    const int unit = qRound(customSizeScaler(180));
    struct Width {
        int width;
        int columns;
    };
    const Width widths[] = {{unit, 2}, {3 * unit - 1, 2}, {3 * unit, 3}, {4 * unit - 1, 3}, {4 * unit, 4}, {6 * unit, 4}};
    for (const Width& w : widths) {
        SCOPED_TRACE(w.width);
        grid->setFixedWidth(w.width);
        settle();
        int columns = 0;
        for (QWidget* card : shownCards)
            columns += card->y() == shownCards.front()->y() ? 1 : 0;
        EXPECT_EQ(columns, w.columns);
        for (QWidget* card : shownCards)
            EXPECT_NEAR(card->height(), card->width() / 2.4, 1.0) << card->objectName().toStdString();
    }
    grid->setMinimumWidth(0);
    grid->setMaximumWidth(QWIDGETSIZE_MAX);
    settle();

    for (const char* family : {"product", "raw", "orders"}) {
        auto* panel = find<QAbstractButton>(QStringLiteral("wasteHistoryFamily_") + QString::fromLatin1(family));
        ASSERT_NE(panel, nullptr) << family;
        EXPECT_FALSE(panel->icon().isNull()) << family;
    }

    // One menu, in the order PDF, Excel, CSV; no export buttons of their own.
    auto* menu = find<QToolButton>(QStringLiteral("wasteHistoryMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled()) << "offered with data";
    auto* popup = menu->findChild<QMenu*>(QStringLiteral("wasteHistoryMenuPopup"));
    ASSERT_NE(popup, nullptr);
    QStringList entries;
    for (QAction* a : popup->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Export PDF"), QStringLiteral("Export Excel"), QStringLiteral("Export CSV")}));
    for (const char* name : {"wasteExportCSV", "wasteExportExcel", "wasteExportPDF"}) {
        auto* button = window()->findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(button == nullptr || !button->isVisible()) << name;
    }
    screenshot(QStringLiteral("waste_report_figures_desktop"));

    // A period without waste: the menu stays, not offered.
    periodIsEmpty = true;
    testsupport::await(controller->reload());
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    ASSERT_FALSE(controller->hasData());
    menu = find<QToolButton>(QStringLiteral("wasteHistoryMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled());
}

// The flat entry log of a raw tab: when, product, quantity, line total and reason, the moment in
// the business's time as "yyyy-MM-dd hh:mm AM".
TEST_F(WasteHistoryScreen, TheFlatEntryLogListsWhenProductQtyLineTotalAndReason)
{
    business.addressInfo.countryCode = QStringLiteral("PK");
    session->business = business;
    WasteHistoryController* c = open();
    click(QStringLiteral("wasteHistoryFamily_raw"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    click(QStringLiteral("wasteHistoryDetailTab_1"));
    settle();
    ASSERT_EQ(c->detailSubTab.value(), 1);
    grid::DataTableView* log = tableIn(QStringLiteral("wasteHistoryTable"));
    ASSERT_NE(log, nullptr);
    QStringList headers;
    for (int i = 0; i < log->model()->columnCount(); ++i)
        headers << log->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("When"), QStringLiteral("Product"), QStringLiteral("Qty"),
                                    QStringLiteral("Line total"), QStringLiteral("Reason")}));
    struct Row {
        const char* when;
        const char* product;
        const char* qty;
        const char* total;
    };
    const Row rows[] = {
        {"2026-12-20 03:00 PM", "Burger", "2", "Rs. 1300"},
        {"2026-12-18 02:00 PM", "Pizza", "3", "Rs. 5400"},
        {"2026-12-17 02:00 PM", "Bun", "2", "Rs. 80"},
        {"2026-12-17 02:00 PM", "Cola", "2", "Rs. 240"},
    };
    ASSERT_EQ(log->model()->rowCount(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log->model()->index(i, 0).data().toString(), QString::fromLatin1(rows[i].when));
        EXPECT_EQ(log->model()->index(i, 1).data().toString(), QString::fromLatin1(rows[i].product));
        EXPECT_EQ(log->model()->index(i, 2).data().toString(), QString::fromLatin1(rows[i].qty));
        EXPECT_EQ(log->model()->index(i, 3).data().toString(), QString::fromLatin1(rows[i].total));
    }
    scrollToDetail();
    screenshot(QStringLiteral("waste_report_raw_entry_log_desktop"));
}

// Refresh turns and takes no tap while either half of the report loads; back to its text after.
TEST_F(WasteHistoryScreen, RefreshIsBusyAndRefusedWhileTheReportLoads)
{
    WasteHistoryController* c = open();
    settleLoads();
    auto* refresh = find<QToolButton>(QStringLiteral("wasteHistoryRefresh"));
    ASSERT_NE(refresh, nullptr);
    const QString text = refresh->text();
    EXPECT_FALSE(text.isEmpty());
    const struct {
        bool summary;
        bool rows;
    } states[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& st : states) {
        SCOPED_TRACE(testing::Message() << "summary " << st.summary << " rows " << st.rows);
        c->summaryLoading.set(st.summary);
        c->entries.loading.set(st.rows);
        settle();
        const bool busy = st.summary || st.rows;
        EXPECT_EQ(refresh->isEnabled(), !busy);
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryRefreshSpinner")), busy);
        EXPECT_EQ(refresh->text(), busy ? QString() : text);
    }
    // A tap on it while idle loads the report again.
    RemoteFixture::backend.clearRequests();
    click(QStringLiteral("wasteHistoryRefresh"));
    settleLoads();
    EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/wastes/report-summary").size(), 1u);
}

// The report's first wait (loading, nothing counted yet) is the spinner over "Loading waste
// report…" in the place of the whole page under its bar; a reload while figures stand keeps them.
TEST_F(WasteHistoryScreen, TheFirstWaitIsASpinnerOverWhatLoadsInThePagesPlace)
{
    const struct {
        const char* name;
        bool counted; // the summary counts entries
        bool summary, rows;
        bool notice;
    } cases[] = {{"first wait for the summary", false, true, false, true},
                 {"first wait for the rows", false, false, true, true},
                 {"nothing counted and loaded", false, false, false, false},
                 {"reload over figures", true, true, true, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        periodIsEmpty = !k.counted;
        WasteHistoryController* c = open();
        settleLoads();
        c->summaryLoading.set(k.summary);
        c->entries.loading.set(k.rows);
        settle();
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryLoadingSpinner")), k.notice);
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryLoadingText")), k.notice);
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryPageScroll")), !k.notice) << "the page stands aside while it waits";
        if (k.notice) {
            EXPECT_EQ(text(QStringLiteral("wasteHistoryLoadingText")), QStringLiteral("Loading waste report…"));
            screenshot(QStringLiteral("waste_history_first_wait_desktop"));
        }
        c->summaryLoading.set(false);
        c->entries.loading.set(false);
        settle();
        EXPECT_FALSE(shows(QStringLiteral("wasteHistoryLoadingSpinner")));
    }
}

// The phone's waste list: "Waste Management" with Filter and Add Waste in its bar (no Refresh, no
// exports, no period line), the kinds over the search, the note on the products' overview only,
// and two cards, the number of entries and their amount as a plain number.
TEST_F(WasteHistoryScreen, ThePhonesListHasItsBarTabsNoteAndTwoCards)
{
    window()->setFixedSize(412, 860);
    controller = std::make_shared<WasteHistoryController>(business, true);
    testsupport::await(controller->reload());
    auto shared = controller;
    showPage([shared] { return new WasteHistoryView(shared); });
    settleLoads();

    // It opens on the business's last 180 days and the 30 to come.
    EXPECT_EQ(controller->from.value(), controller->today().addDays(-180));
    EXPECT_EQ(controller->to.value(), controller->today().addDays(30));
    QStringList labels;
    for (const QLabel* l : window()->findChildren<QLabel*>())
        if (l->isVisible())
            labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Waste Management"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Waste Report")));
    auto* filter = find<QAbstractButton>(QStringLiteral("wasteHistoryFilter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->text(), QStringLiteral("Filter"));
    auto* add = find<QAbstractButton>(QStringLiteral("wasteAddButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("+ Add Waste"));
    for (const char* gone : {"wasteHistoryRefresh", "wasteHistoryMenu", "wasteHistoryPeriod", "wasteHistoryFigure2"})
        EXPECT_FALSE(shows(QString::fromLatin1(gone))) << gone;

    // The kinds stand over the search.
    QWidget* strip = find<QWidget>(QStringLiteral("wasteHistoryTabStrip"));
    QWidget* search = find<QWidget>(QStringLiteral("wasteHistorySearchField"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_LT(strip->mapTo(window(), QPoint(0, 0)).y(), search->mapTo(window(), QPoint(0, 0)).y());

    const struct {
        const char* tab;
        bool note;
    } tabs[] = {{"0", true}, {"1", false}, {"5", false}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        controller->setTab(QString::fromLatin1(t.tab));
        settleLoads();
        EXPECT_EQ(shows(QStringLiteral("wasteHistoryRawNotice")), t.note);
        if (t.note) {
            screenshot(QStringLiteral("waste_history_phone_products"));
            auto* notice = find<QWidget>(QStringLiteral("wasteHistoryRawNotice"));
            ASSERT_NE(notice, nullptr);
            ASSERT_NE(notice->findChild<QLabel*>(), nullptr);
            EXPECT_EQ(notice->findChild<QLabel*>()->text(), QStringLiteral("Raw materials are not included in this list."));
            // Under the kinds, over the search.
            const int noticeTop = notice->mapTo(window(), QPoint(0, 0)).y();
            EXPECT_GT(noticeTop, strip->mapTo(window(), QPoint(0, strip->height())).y() - 1);
            EXPECT_LT(notice->mapTo(window(), QPoint(0, notice->height())).y(), search->mapTo(window(), QPoint(0, 0)).y());
            // Under the cards the pager with rows per page, "Previous" and "Next" in words.
            QWidget* pages = find<QWidget>(QStringLiteral("wasteHistoryPages"));
            ASSERT_NE(pages, nullptr);
            EXPECT_TRUE(pages->isVisible());
            for (const char* part : {"paginationPrevious", "paginationNext", "paginationRowsPerPage"}) {
                auto* button = pages->findChild<QAbstractButton*>(QString::fromLatin1(part));
                ASSERT_TRUE(button && button->isVisible()) << part;
            }
            EXPECT_EQ(pages->findChild<QAbstractButton*>(QStringLiteral("paginationNext"))->text(), QStringLiteral("Next"));
            EXPECT_EQ(pages->findChild<QAbstractButton*>(QStringLiteral("paginationPrevious"))->text(), QStringLiteral("Previous"));
        }
        const struct {
            const char* card;
            const char* value;
            const char* caption;
            const char* shown;
        } cards[] = {{"wasteHistoryCard0", "wasteHistoryFigure0", "Total no. of Waste", "4"},
                     {"wasteHistoryCard1", "wasteHistoryFigure1", "Total Amount", "7020"}};
        for (const auto& k : cards) {
            SCOPED_TRACE(k.card);
            QWidget* card = find<QWidget>(QString::fromLatin1(k.card));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(text(QString::fromLatin1(k.value)), QString::fromLatin1(k.shown));
            QStringList inside;
            for (const QLabel* l : card->findChildren<QLabel*>())
                inside << l->text();
            EXPECT_TRUE(inside.contains(QString::fromLatin1(k.caption))) << inside.join(QLatin1Char('|')).toStdString();
        }
    }
    // A raw tab's entry: its product, "Stock:" over the quantity, "Date" over the day, and
    // "Reason" over the reason.
    QWidget* entry = find<QWidget>(QStringLiteral("wasteEntry_w2"));
    ASSERT_NE(entry, nullptr);
    screenshot(QStringLiteral("waste_history_phone_raw_tab"));
    QStringList inside;
    for (const QLabel* l : entry->findChildren<QLabel*>())
        inside << l->text();
    for (const char* shown : {"Pizza", "Stock:", "3", "Date", "18 Dec 2026", "Reason"})
        EXPECT_TRUE(inside.contains(QString::fromLatin1(shown))) << shown << ": " << inside.join(QLatin1Char('|')).toStdString();
}

} // namespace
