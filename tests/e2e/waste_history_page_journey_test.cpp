// The owner reads the waste history on the desktop at 1280×800 with the side menu open, after
// seventeen saves of catalogue waste made at another till: the page reads from its figures and
// charts down to the rows and their pager as one page. The charts stand at their full height, the
// figures whole, the table as high as its page's rows (it never scrolls by itself, a wheel over it
// scrolls the page), the pager under it reached by scrolling the page, nothing cut or piled up;
// the second page's two rows give a table two rows high.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>

namespace {

// The saves the other till makes: one bundle each, of a burger or a pizza, under three reasons.
constexpr int kSaves = 17;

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
    QString pagesText()
    {
        auto* label = shown<QLabel>(QStringLiteral("wasteHistoryPagerPages"));
        return label ? label->text() : QString();
    }
};

TEST_F(WasteHistoryPageJourney, TheHistoryReadsAsOnePageFromItsChartsDownToThePagerUnderItsRows)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        static const char* const reasons[] = {"001", "002", "005"};
        for (int i = 0; i < kSaves; ++i) {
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
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_WASTE"),
                         [&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteReportButton")); }));
    click(QStringLiteral("wasteReportButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* entries = shown<QLabel>(QStringLiteral("wasteHistoryFigure0"));
        grid::DataTableView* table = batchTable();
        return route() == Routes::WASTE_HISTORY_WEB && entries && entries->text() == QString::number(kSaves) && table
            && table->model()->rowCount() == 15 && shown(QStringLiteral("wasteHistoryTopChart"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    settle();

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

} // namespace
