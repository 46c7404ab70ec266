// A listing page that scrolls as one (a report): under its bar one scroll area holds the header
// at its full height, the table at the height of its page's rows, which follows the rows shown,
// and the pager under the last row; cards stand in the same column and a list that loads more
// hears the page's scroll. Without the option the page keeps its look: the body alone scrolls.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace listing_page_scroll_test {

constexpr int kHeaderHeight = 500;
// Between the last row and the pager: the table's inset and the page's spacing, no more.
constexpr int kGapUnderRows = 48;

struct Stock {
    fw::Rx<bool> loading{false};
    fw::Rx<int> rows{30};
    int nearEnd = 0;
};

class ListingPageScroll : public testsupport::ScreenTest {
protected:
    kit::ListingPageOptions options(Stock& s, bool asOne, bool table)
    {
        kit::ListingPageOptions o;
        o.names = QStringLiteral("stock");
        o.title = QStringLiteral("Stock");
        o.searchField = false;
        o.scrollAsOne = asOne;
        o.header = [](QWidget* parent) -> QWidget* {
            auto* figures = new QLabel(QStringLiteral("Figures"), parent);
            figures->setObjectName(QStringLiteral("stockFigures"));
            figures->setFixedHeight(kHeaderHeight);
            return figures;
        };
        o.isLoading = [&s] { return s.loading.value(); };
        o.isEmpty = [&s] { return s.rows.value() == 0; };
        o.pager = [&s] { return kit::ListingPager{s.rows.value() > 0, 0, 2, QString()}; };
        o.onPage = [](int) {};
        o.watchBody = [&s](fw::Region& body) { body.watch(s.loading).watch(s.rows); };
        if (table) {
            kit::ListingTable t;
            t.objectName = QStringLiteral("stockTable");
            t.columns = {{QStringLiteral("item"), QStringLiteral("Item"), 200},
                         {QStringLiteral("qty"), QStringLiteral("Qty"), 80}};
            t.fitWidth = true;
            t.loading = &s.loading;
            t.rowCount = [&s] { return s.rows.value(); };
            t.rowAt = [](int i) {
                grid::DataGridRow r;
                r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("item"), QString::number(i)));
                r.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("qty"), QStringLiteral("1")));
                return r;
            };
            t.watch = [&s](fw::Region& rows) { rows.watch(s.rows); };
            o.table = std::move(t);
        } else {
            o.cards = [&s](QVBoxLayout* into, QWidget* holder) {
                for (int i = 0; i < s.rows.value(); ++i) {
                    auto* card = new QLabel(QString::number(i), holder);
                    card->setObjectName(QStringLiteral("stockCard_%1").arg(i));
                    card->setFixedHeight(60);
                    into->addWidget(card);
                }
            };
            o.onNearEnd = [&s] { ++s.nearEnd; };
        }
        return o;
    }
    QWidget* show(Stock& s, bool asOne, bool table = true)
    {
        QWidget* page = nullptr;
        showPage([&] {
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            page = kit::listingPage(options(s, asOne, table), holder);
            column->addWidget(page);
            return holder;
        });
        settle();
        return page;
    }
    grid::DataTableView* view() { return window()->findChild<grid::DataTableView*>(); }
    QScrollArea* pageScroll() { return window()->findChild<QScrollArea*>(QStringLiteral("stockPageScroll")); }
    // Where `w` stands in the page's scrolling column (its y from the column's top).
    int inColumn(QWidget* w) { return w->mapTo(pageScroll()->widget(), QPoint(0, 0)).y(); }
};

TEST_F(ListingPageScroll, AsOneTheHeaderTheRowsAndThePagerStandInOneScrollAndTheTableFollowsItsRows)
{
    Stock s;
    show(s, true);
    QScrollArea* scroll = pageScroll();
    ASSERT_NE(scroll, nullptr);
    QWidget* figures = find<QWidget>(QStringLiteral("stockFigures"));
    QWidget* pager = find<QWidget>(QStringLiteral("stockPager"));
    grid::DataTableView* table = view();
    ASSERT_TRUE(figures && pager && table);
    EXPECT_EQ(figures->height(), kHeaderHeight) << "the header is never squeezed or capped";
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "thirty rows under the header make the page scroll";

    // The table holds all thirty rows in sight of its own frame: it never scrolls by itself.
    const int row = table->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(table->verticalHeader()->length(), 30 * row);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(table->viewport()->height(), 30 * row);
    const int tall = table->height();
    // Figures, rows, pager, in that order down the one column.
    EXPECT_LT(inColumn(figures) + figures->height(), inColumn(table) + 1);
    EXPECT_GE(inColumn(pager), inColumn(table) + table->height());
    EXPECT_LE(inColumn(pager), inColumn(table) + table->height() + kGapUnderRows) << "no room is left under the last row";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(pager->visibleRegion().boundingRect(), pager->rect()) << "at the page's end the pager is whole";

    // Three rows: the table is as high as three, and the page shorter by the other twenty-seven.
    const int longPage = scroll->widget()->height();
    s.rows.set(3);
    settle();
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->height(), tall - 27 * row);
    EXPECT_GE(table->viewport()->height(), 3 * row);
    EXPECT_LT(scroll->widget()->height(), longPage);
    EXPECT_GE(inColumn(pager), inColumn(table) + table->height());
    EXPECT_LE(inColumn(pager), inColumn(table) + table->height() + kGapUnderRows) << "no room is left under the last row";

    // While loading the skeleton stands in the rows' place; back with rows the table fits them again.
    s.loading.set(true);
    settle();
    s.rows.set(12);
    s.loading.set(false);
    settle();
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->height(), tall - 18 * row);
}

TEST_F(ListingPageScroll, WithoutTheOptionTheBodyAloneScrollsUnderTheHeader)
{
    Stock s;
    show(s, false);
    EXPECT_EQ(pageScroll(), nullptr);
    grid::DataTableView* table = view();
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table->verticalScrollBar()->maximum(), 0) << "thirty rows scroll inside the table";
    QWidget* pager = find<QWidget>(QStringLiteral("stockPager"));
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->visibleRegion().boundingRect(), pager->rect()) << "the pager stays in sight under the table";
}

TEST_F(ListingPageScroll, AsOneCardsStandInTheColumnAndTheNearEndIsTheColumnsEnd)
{
    Stock s;
    show(s, true, false);
    QScrollArea* scroll = pageScroll();
    ASSERT_NE(scroll, nullptr);
    QWidget* last = find<QWidget>(QStringLiteral("stockCard_29"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(window()->findChildren<QScrollArea*>().size(), 1) << "the cards have no scroll of their own";
    EXPECT_EQ(s.nearEnd, 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(s.nearEnd, 1);
    EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect());
}

} // namespace listing_page_scroll_test
