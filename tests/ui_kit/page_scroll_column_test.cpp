// A page that scrolls down one column on the page's colour: it scrolls up and down only, its
// content follows the page's width, the column keeps the margins and spacing asked, and the page
// and the content show the page background, in the light theme and the dark.
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace page_scroll_column_test {

// A block of fixed height and no width of its own, so the content's width is the page's.
QWidget* block(int height)
{
    auto* out = new QWidget;
    out->setFixedHeight(height);
    return out;
}

class PageScrollColumn : public testsupport::ScreenTest {
protected:
    ~PageScrollColumn() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // A page of two blocks, 300 and 900 high, in the column of the given margins and spacing.
    QWidget* showColumn(const QString& name, const QMargins& margins, int spacing, QScrollArea** area, QWidget** content,
                        QWidget** first, QWidget** second)
    {
        return showPage([=] {
            auto* page = new QWidget;
            auto* into = new QVBoxLayout(page);
            into->setContentsMargins(0, 0, 0, 0);
            const QPalette palette = kit::fillWithPageColour(page);
            const kit::PageScrollColumn laid = kit::pageScrollColumn(name, palette, margins, spacing);
            *first = block(300);
            *second = block(900);
            laid.column->addWidget(*first);
            laid.column->addWidget(*second);
            laid.column->addStretch();
            into->addWidget(laid.area);
            *area = laid.area;
            *content = laid.content;
            return page;
        });
    }
};

TEST_F(PageScrollColumn, ScrollsDownOnlyWithTheContentAtThePagesWidthAndTheColumnAsAsked)
{
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    QWidget* page = showColumn(QStringLiteral("stockScroll"), QMargins(15, 12, 25, 32), 10, &area, &content, &first, &second);
    ASSERT_NE(page, nullptr);
    settle();
    EXPECT_EQ(area->objectName(), QStringLiteral("stockScroll"));
    EXPECT_EQ(area->widget(), content);
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    // 12 + 300 + 10 + 900 + 32 of content in a page of 800 at most: it scrolls down.
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(content->width(), area->viewport()->width());
    EXPECT_EQ(first->geometry(), QRect(15, 12, content->width() - 40, 300));
    EXPECT_EQ(second->geometry().top(), 12 + 300 + 10);
    EXPECT_EQ(second->width(), content->width() - 40);

    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();
    EXPECT_LT(content->mapTo(area->viewport(), QPoint(0, 0)).y(), 0);
    screenshot("page_scroll_column");
}

TEST_F(PageScrollColumn, ThePageAndItsContentShowThePageBackgroundInEitherTheme)
{
    std::vector<QColor> shown;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        QScrollArea* area = nullptr;
        QWidget* content = nullptr;
        QWidget* first = nullptr;
        QWidget* second = nullptr;
        QWidget* page = showColumn(QString(), QMargins(20, 20, 20, 20), 0, &area, &content, &first, &second);
        ASSERT_NE(page, nullptr);
        settle();
        EXPECT_TRUE(area->objectName().isEmpty());
        const QColor expected = AppColors::instance().pageBackground;
        EXPECT_TRUE(page->autoFillBackground());
        EXPECT_TRUE(content->autoFillBackground());
        EXPECT_EQ(page->palette().color(QPalette::Window), expected);
        EXPECT_EQ(content->palette().color(QPalette::Window), expected);
        // The margin of the column, where no block lies, is painted in the page colour.
        const QImage shot = content->grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, 5 * shot.devicePixelRatio()).rgb(), expected.rgb());
        shown.push_back(expected);
    }
    // The colour is the theme's of the moment, not one kept from the first page.
    EXPECT_NE(shown.front(), shown.back());
}

// In a holder whose height is capped (a dialog), an area asked to want its whole height takes
// all the room its content needs up to the cap and scrolls past it; a plain one asks for a few
// lines and leaves its content cramped in a holder that would have given it more.
TEST_F(PageScrollColumn, AnAreaThatAsksItsWholeHeightFillsItsHolderUpToTheCap)
{
    struct Row {
        const char* name;
        bool asksWholeHeight;
        int cap;
        int expectedHeight; // 0: well below its content's
    };
    const Row rows[] = {
        {"whole height under a high cap", true, 2000, 12 + 300 + 10 + 900 + 32},
        {"whole height under a low cap", true, 700, 700},
        {"plain", false, 2000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QScrollArea* area = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* into = new QVBoxLayout(page);
            into->setContentsMargins(0, 0, 0, 0);
            auto* holder = new QWidget;
            auto* inHolder = new QVBoxLayout(holder);
            inHolder->setContentsMargins(0, 0, 0, 0);
            const kit::PageScrollColumn laid =
                kit::pageScrollColumn(QString(), kit::fillWithPageColour(page), QMargins(15, 12, 25, 32), 10, row.asksWholeHeight);
            laid.column->addWidget(block(300));
            laid.column->addWidget(block(900));
            inHolder->addWidget(laid.area);
            holder->setMaximumHeight(row.cap);
            into->addWidget(holder, 0, Qt::AlignTop);
            into->addStretch(1);
            area = laid.area;
            page->setMinimumHeight(2200);
            return page;
        });
        settle();
        ASSERT_NE(area, nullptr);
        if (row.expectedHeight > 0) {
            EXPECT_EQ(area->height(), row.expectedHeight);
        } else {
            EXPECT_LT(area->height(), 600);
        }
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, area->height() < 12 + 300 + 10 + 900 + 32);
    }
}

} // namespace page_scroll_column_test
