// The owner reads the waste history on the desktop at 1280×800 with the side menu open, after
// seventeen saves of catalogue waste made at another till: the page reads from its figures and
// charts down to the rows and their pager as one page. The charts stand at their full height, the
// figures whole, the table as high as its page's rows (it never scrolls by itself, a wheel over it
// scrolls the page), the pager under it reached by scrolling the page, nothing cut or piled up;
// the second page's two rows give a table two rows high. A search narrows the figures to the
// entries the back end recorded for what it matches, and one that matches nothing says so in
// place of the report; the focused search field leaves the export buttons in sight.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "e2e/program_journey.h"
#include "app/core/utils/app_utils.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"

#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>

#include <set>

namespace {

// The saves the other till makes: one bundle each, of a burger or a pizza, under three reasons.
constexpr int kSaves = 17;

// The other till's saves: one bundle of each of the first `count` products, under three reasons.
void saveAtTill(const QString& apiRoot, int count)
{
    e2e::SecondTill owner(apiRoot);
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    static const char* const reasons[] = {"001", "002", "005"};
    for (int i = 0; i < count; ++i) {
        const std::string product = "prd-0" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"reasonCode", reasons[i % 3]},
                                      {"bundles",
                                       {{{"bundleQuantity", 1 + i % 4},
                                         {"sourceProductId", product},
                                         {"sourceKind", "general"},
                                         {"lines", {{{"productId", product}, {"quantityPerBundle", 1}}}}}}}};
        const auto [status, reply] = owner.call("POST", QStringLiteral("wastes/complete"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }
}

class WasteHistoryPageJourney : public journey::ProgramJourney {
protected:
    // The nearest scrolling area around `w`: what a person scrolls to reach it.
    static QAbstractScrollArea* scrolledBy(const QWidget* w)
    {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
                return area;
        return nullptr;
    }
    // All of `w` on screen now: nothing of it under a fold or past an edge.
    static bool wholeOnScreen(QWidget* w) { return w && w->isVisible() && w->visibleRegion().boundingRect() == w->rect(); }

    grid::DataTableView* batchTable()
    {
        QWidget* area = shown(QStringLiteral("wasteHistoryBatchTable"));
        return area ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString pagesText()
    {
        auto* label = shown<QLabel>(QStringLiteral("wasteHistoryPagerPages"));
        return label ? label->text() : QString();
    }
};

TEST_F(WasteHistoryPageJourney, TheHistoryReadsAsOnePageFromItsChartsDownToThePagerUnderItsRows)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(saveAtTill(m_backend.apiRoot(), kSaves));
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_WASTE"),
                         [&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteReportButton")); }));
    click(QStringLiteral("wasteReportButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* entries = shown<QLabel>(QStringLiteral("wasteHistoryFigure0"));
        return route() == Routes::WASTE_HISTORY_WEB && entries && entries->text() == QString::number(kSaves)
            && shown(QStringLiteral("wasteHistoryTopChart")) && shown(QStringLiteral("wasteHistoryTotalsTable"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    settle();
    EXPECT_EQ(labelText(QStringLiteral("wasteHistoryTitle")), QStringLiteral("Waste Report"));
    // Four figures: the seventeen saves were of seventeen products, each its own source.
    EXPECT_EQ(labelText(QStringLiteral("wasteHistoryFigureSkus")), QString::number(kSaves));
    const auto headingOf = [&](const char* name) {
        QWidget* section = shown(QString::fromLatin1(name));
        auto* title = section ? section->findChild<QLabel*>(QStringLiteral("reportSectionTitle")) : nullptr;
        auto* line = section ? section->findChild<QLabel*>(QStringLiteral("reportSectionSubtitle")) : nullptr;
        return (title ? title->text() : QStringLiteral("<none>")) + u'|' + (line ? line->text() : QStringLiteral("<none>"));
    };
    EXPECT_EQ(headingOf("wasteHistoryOverviewTitle"), QStringLiteral("Overview|Simple charts of waste for this tab and date range."));
    // The detail opens on the totals of every source, the same seventeen the figures count.
    EXPECT_EQ(headingOf("wasteHistoryDetailTitle"), QStringLiteral("Totals by source|How much of each product was wasted."));
    {
        QWidget* area = shown(QStringLiteral("wasteHistoryTotalsTable"));
        auto* totals = area ? area->findChild<grid::DataTableView*>() : nullptr;
        ASSERT_NE(totals, nullptr);
        // Its own pager pages them by ten: ten on the first page, the other seven on the second.
        ASSERT_TRUE(settleUntil([&] { return totals->model()->rowCount() == 10; })) << totals->model()->rowCount();
        EXPECT_EQ(totals->horizontalScrollBar()->maximum(), 0);
        QWidget* totalsPager = shown(QStringLiteral("wasteHistoryTotalsTablePager"));
        ASSERT_NE(totalsPager, nullptr);
        auto* history = dynamic_cast<WasteHistoryView*>(shown(QStringLiteral("WasteHistoryWebView")));
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->controller()->totalsPageCount(), 2);
        const auto press = [&](const char* name) {
            auto* button = totalsPager->findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            scrollIntoView(button);
            settle();
            click(button);
        };
        ASSERT_NO_FATAL_FAILURE(press("paginationNext"));
        ASSERT_TRUE(settleUntil([&] { return totals->model()->rowCount() == kSaves - 10; })) << totals->model()->rowCount();
        ASSERT_NO_FATAL_FAILURE(press("paginationPrevious"));
        ASSERT_TRUE(settleUntil([&] { return totals->model()->rowCount() == 10; }));
    }
    EXPECT_EQ(shown(QStringLiteral("wasteHistoryPager")), nullptr) << "the entry log's pager waits with the log";
    // The entry log: the saves a page at a time under its own heading.
    click(QStringLiteral("wasteHistoryDetailTab_1"));
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableView* table = batchTable();
        return table && table->isVisible() && table->model()->rowCount() == 15;
    }));
    settle();
    EXPECT_EQ(headingOf("wasteHistoryDetailTitle"), QStringLiteral("Entry logs|Each waste entry for this tab and filters."));

    QWidget* page = shown(QStringLiteral("WasteHistoryWebView"));
    ASSERT_NE(page, nullptr);
    // The side menu stands open beside the page, in the window every screen has to fit.
    EXPECT_EQ(page->window()->size(), QSize(1280, 800));
    EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);
    auto* reasons = shown<QdDonutChartCard>(QStringLiteral("wasteHistoryReasonChart"));
    auto* top = shown<QdBarLineChartCard>(QStringLiteral("wasteHistoryTopChart"));
    QWidget* figures = shown(QStringLiteral("wasteHistoryFigures"));
    grid::DataTableView* table = batchTable();
    QWidget* pager = shown(QStringLiteral("wasteHistoryPager"));
    ASSERT_TRUE(reasons && top && top->chartView() && figures && table && pager);

    // One scroll for the page: the charts, the figures, the table and its pager all move with it,
    // and the page is taller than the window, so it does scroll.
    QAbstractScrollArea* pageScroll = scrolledBy(figures);
    ASSERT_NE(pageScroll, nullptr);
    EXPECT_EQ(pageScroll->objectName(), QStringLiteral("wasteHistoryPageScroll"));
    EXPECT_EQ(scrolledBy(reasons), pageScroll);
    EXPECT_EQ(scrolledBy(top), pageScroll);
    EXPECT_EQ(scrolledBy(table), pageScroll);
    EXPECT_EQ(scrolledBy(pager), pageScroll);
    QScrollBar* bar = pageScroll->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);

    // The table as high as its fifteen rows and their header: nothing of it scrolls by itself.
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table->viewport()->height(), table->verticalHeader()->length());
    EXPECT_EQ(table->verticalHeader()->length(), 15 * table->verticalHeader()->defaultSectionSize());

    // From the top: the figures whole, then each chart whole at its own height, its plot included,
    // as the page is scrolled down to it.
    bar->setValue(0);
    settle();
    EXPECT_TRUE(wholeOnScreen(figures));
    for (QWidget* chart : {static_cast<QWidget*>(reasons), static_cast<QWidget*>(top), static_cast<QWidget*>(top->chartView())}) {
        scrollIntoView(chart);
        settle();
        EXPECT_TRUE(wholeOnScreen(chart)) << chart->objectName().toStdString() << " shows "
                                          << chart->visibleRegion().boundingRect().height() << " of " << chart->height();
    }
    EXPECT_GE(top->chartView()->plotRect().height(), 100);
    EXPECT_EQ(top->height(), top->sizeHint().height());
    EXPECT_EQ(reasons->height(), reasons->sizeHint().height());
    EXPECT_EQ(testsupport::layoutFaults(page, page->window()).join(QLatin1Char('\n')).toStdString(), "");

    // A wheel over the table scrolls the page: the table has nothing of its own to scroll.
    bar->setValue(0);
    settle();
    scrollIntoView(table);
    bar->setValue(bar->value() - 200);
    settle();
    const int before = bar->value();
    ASSERT_GT(before, 0);
    ASSERT_LT(before, bar->maximum());
    const QPoint over = table->viewport()->rect().center();
    QWheelEvent wheel(over, table->viewport()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    settle();
    EXPECT_GT(bar->value(), before);

    // At the page's end the pager stands whole under the last row; its next page holds the two
    // saves left, and the table is two rows high.
    bar->setValue(bar->maximum());
    settle();
    EXPECT_TRUE(wholeOnScreen(pager));
    EXPECT_GE(pager->mapTo(page, QPoint(0, 0)).y(), table->mapTo(page, QPoint(0, table->height())).y());
    EXPECT_EQ(pagesText(), QStringLiteral("1/2"));
    screenshot(QStringLiteral("waste_history_page_end"));
    click(QStringLiteral("wasteHistoryNextPage"));
    ASSERT_TRUE(settleUntil([&] {
        grid::DataTableView* t = batchTable();
        return pagesText() == QStringLiteral("2/2") && t && t->model()->rowCount() == kSaves - 15;
    })) << pagesText().toStdString();
    settle();
    table = batchTable();
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table->viewport()->height(), table->verticalHeader()->length());
    EXPECT_LE(table->viewport()->height(), table->verticalHeader()->length() + table->verticalHeader()->defaultSectionSize());
    pager = shown(QStringLiteral("wasteHistoryPager"));
    ASSERT_NE(pager, nullptr);
    scrollIntoView(pager);
    settle();
    EXPECT_TRUE(wholeOnScreen(pager));
    // Right under the last row, as the rows of a short page leave no room behind them.
    EXPECT_LE(pager->mapTo(page, QPoint(0, 0)).y(), table->mapTo(page, QPoint(0, table->height())).y() + 48);
    EXPECT_EQ(testsupport::layoutFaults(page, page->window()).join(QLatin1Char('\n')).toStdString(), "");
    screenshot(QStringLiteral("waste_history_page_two"));
}

TEST_F(WasteHistoryPageJourney, ASearchNarrowsTheFiguresToTheEntriesItMatchesAndNothingMatchingSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(saveAtTill(m_backend.apiRoot(), kSaves));
    // What the back end recorded, all of it: the expected figures are summed here from the
    // entries whose product or source product names the search.
    boost::json::array recorded;
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("wastes?businessId=biz-demo-001&limit=100"), nullptr);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        recorded = reply.at("data").at("Wastes").as_array();
    }
    ASSERT_EQ(int(recorded.size()), kSaves);
    struct Figures {
        int64_t entries = 0, qty = 0, value = 0;
        std::set<QString> products;
    };
    const auto matching = [&](const QString& search) {
        Figures f;
        for (const auto& v : recorded) {
            const auto& w = v.as_object();
            const QString product = QString::fromStdString(std::string(w.at("productName").as_string()));
            const auto* source = w.if_contains("sourceProductName");
            const QString sourceName =
                source && source->is_string() ? QString::fromStdString(std::string(source->as_string())) : QString();
            if (!product.contains(search, Qt::CaseInsensitive) && !sourceName.contains(search, Qt::CaseInsensitive))
                continue;
            ++f.entries;
            f.products.insert(QString::fromStdString(std::string(w.at("productId").as_string())));
            f.qty += w.at("wasteQuantity").to_number<int64_t>();
            f.value += w.at("wasteQuantity").to_number<int64_t>() * w.at("wasteAmount").to_number<int64_t>();
        }
        return f;
    };

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // This time from the side menu's reports, as the owner reads the period's reports.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_waste"));
    }));
    click(shown(QStringLiteral("reportCard_waste")));
    const auto figure = [&](int i) {
        auto* label = shown<QLabel>(QStringLiteral("wasteHistoryFigure%1").arg(i));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_WASTE_WEB && figure(0) == QString::number(kSaves); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("wasteHistoryTitle")), QStringLiteral("Waste Report"));
    QWidget* page = shown(QStringLiteral("WasteHistoryWebView"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->window()->size(), QSize(1280, 800));
    EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);

    struct Step {
        const char* search;
        bool matches;
    };
    const Step steps[] = {{"burger", true}, {"KARAHI", true}, {"no such dish", false}, {"", true}};
    for (const Step& step : steps) {
        const QString search = QString::fromLatin1(step.search);
        SCOPED_TRACE(step.search);
        typeInto(QStringLiteral("wasteHistorySearchField"), search);
        const Figures want = matching(search);
        ASSERT_EQ(want.entries > 0, step.matches) << "the saves hold what the step expects";
        if (step.matches) {
            ASSERT_TRUE(settleUntil([&] {
                return figure(0) == QString::number(want.entries) && figure(1) == QString::number(want.qty)
                    && figure(2) == AppUtils::getAmountWithCurrency(QString::number(want.value))
                    && labelText(QStringLiteral("wasteHistoryFigureSkus")) == QString::number(want.products.size());
            })) << figure(0).toStdString()
                << " / " << figure(1).toStdString() << " / " << figure(2).toStdString() << "; want " << want.entries << " / "
                << want.qty << " / " << want.value;
            EXPECT_NE(shown(QStringLiteral("wasteHistoryReasonChart")), nullptr);
            EXPECT_NE(shown(QStringLiteral("wasteHistoryTopChart")), nullptr);
            continue;
        }
        ASSERT_TRUE(settleUntil([&] {
            auto* title = shown<QLabel>(QStringLiteral("noRecordTitle"));
            return title && title->text() == QStringLiteral("No matching results");
        })) << figure(0).toStdString();
        EXPECT_EQ(shown(QStringLiteral("wasteHistoryFigures")), nullptr) << "no figures of 0 beside the message";
        EXPECT_EQ(shown(QStringLiteral("wasteHistoryReasonChart")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("wasteHistoryTopChart")), nullptr);
        EXPECT_NE(shown(QStringLiteral("wasteHistorySearchField")), nullptr) << "the search stays to be cleared";
        screenshot(QStringLiteral("waste_history_search_no_match"));
    }

    // The search field, focused with a text in it, leaves the export menu and Refresh whole and in sight.
    typeInto(QStringLiteral("wasteHistorySearchField"), QStringLiteral("burger"));
    ASSERT_TRUE(settleUntil([&] { return figure(0) == QString::number(matching(QStringLiteral("burger")).entries); }));
    auto* field = shown<QLineEdit>(QStringLiteral("wasteHistorySearchField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasFocus());
    const QRect fieldAt(field->mapTo(page->window(), QPoint(0, 0)), field->size());
    for (const char* name : {"wasteHistoryMenu", "wasteHistoryRefresh"}) {
        auto* button = shown<QToolButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        const QRect buttonAt(button->mapTo(page->window(), QPoint(0, 0)), button->size());
        EXPECT_FALSE(fieldAt.intersects(buttonAt)) << name << " lies under the search field";
        EXPECT_TRUE(page->window()->rect().contains(buttonAt)) << name;
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name;
    }
    screenshot(QStringLiteral("waste_history_search_focused"));
}

} // namespace
