// A scrolling page with a block that scrolls up with what stands above it, then stays at the top
// of the view, whole, while the body scrolls beneath it.
#include "app/custom_widgets/layout/pinned_block_scroll.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page 300 x 400: 120 above the block, a block 80 high, a body 1000 high.
struct Page {
    kit::PinnedBlockScroll scroll;
    QWidget* above = new QWidget;
    QWidget* block = new QWidget;
    QWidget* body = new QWidget;

    explicit Page(int aboveHeight = 120)
    {
        above->setFixedHeight(aboveHeight);
        body->setFixedHeight(1000);
        scroll.above()->addWidget(above);
        scroll.below()->addWidget(body);
        scroll.setPinned(block, 80);
        scroll.resize(300, 400);
        scroll.show();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void scrollTo(int value)
    {
        scroll.verticalScrollBar()->setValue(value);
        settle();
    }
    // Where the body and the block stand in the view.
    int bodyTop() const { return body->mapTo(scroll.viewport(), QPoint(0, 0)).y(); }
    QRect blockInView() const { return QRect(block->mapTo(scroll.viewport(), QPoint(0, 0)), block->size()); }
    // The view's topmost child, the one drawn last.
    QWidget* topmost() const
    {
        QWidget* last = nullptr;
        for (QObject* child : scroll.viewport()->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible())
                last = w;
        return last;
    }
};

TEST(PinnedBlockScroll, TheBlockScrollsUpWithWhatIsAboveThenStaysAtTheTopWhole)
{
    struct Row {
        const char* what;
        int scrolled;
        int blockTop; // in the view
        int bodyTop;  // in the view
    };
    const Row rows[] = {
        {"at the top", 0, 120, 200},
        {"part of what is above gone", 50, 70, 150},
        {"what is above just gone", 120, 0, 80},
        {"the body under the block", 400, 0, -200},
        {"at the end", 100000, 0, 400 - 1000},
        {"back at the top", 0, 120, 200},
    };
    Page page;
    ASSERT_EQ(page.scroll.pinnedTop(), 120) << "at the top, under what stands above it";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        page.scrollTo(row.scrolled);
        EXPECT_EQ(page.scroll.pinnedTop(), row.blockTop);
        EXPECT_EQ(page.blockInView(), QRect(0, row.blockTop, page.scroll.viewport()->width(), 80))
            << "the block keeps its height and the view's width";
        EXPECT_EQ(page.bodyTop(), row.bodyTop);
        // Nothing of the content is drawn over the block: its ground is the view's topmost child.
        ASSERT_TRUE(page.topmost());
        EXPECT_TRUE(page.topmost()->isAncestorOf(page.block));
    }
}

// What stands above changes height (a strip that comes in once loaded, or goes): the block moves
// with its place at once, and the page scrolls that much further before it pins.
TEST(PinnedBlockScroll, TheBlockFollowsItsPlaceWhenWhatIsAboveChanges)
{
    struct Row {
        const char* what;
        int aboveHeight;
        bool aboveShown;
        int blockTopAtTheTop;
    };
    const Row rows[] = {
        {"nothing above", 0, true, 0},
        {"a strip above", 345, true, 345},
        {"the strip hidden", 345, false, 0},
        {"a shorter strip", 60, true, 60},
    };
    Page page(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        page.above->setFixedHeight(row.aboveHeight);
        page.above->setVisible(row.aboveShown);
        page.settle();
        page.scrollTo(0);
        EXPECT_EQ(page.scroll.pinnedTop(), row.blockTopAtTheTop);
        EXPECT_EQ(page.blockInView().y(), row.blockTopAtTheTop);
        page.scrollTo(row.blockTopAtTheTop + 30);
        EXPECT_EQ(page.blockInView().y(), 0) << "pinned once scrolled past its place";
    }
}

// A wider or narrower view: the block spans it.
TEST(PinnedBlockScroll, TheBlockSpansTheViewAsItsWidthChanges)
{
    Page page;
    for (const int width : {390, 1280, 300}) {
        page.scroll.resize(width, 400);
        page.settle();
        EXPECT_EQ(page.block->width(), page.scroll.viewport()->width()) << width;
    }
    // A new block replaces the one before.
    QPointer<QWidget> before = page.block;
    auto* next = new QWidget;
    page.scroll.setPinned(next, 60, [] { return QColor(Qt::white); });
    page.settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(page.scroll.pinned(), next);
    EXPECT_EQ(next->height(), 60);
    // The ground under the block is the colour given, across the block's whole height.
    const QImage drawn = page.scroll.viewport()->grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(5, 120 + 30)), QColor(Qt::white));
    EXPECT_EQ(page.bodyTop(), 120 + 60);
}

} // namespace
