// The pagination bar on a page: which buttons it shows and enables, what a click writes back to
// the owner's notifiers, the rows-per-page fallback after a frame, loading, the narrow layout and
// the empty state; screenshots in light and dark.
#include "app/custom_widgets/tables/pagination_bar.h"

#include <QtTest/QTest>
#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace pagination_bar_test {

class PaginationBarTest : public testsupport::ScreenTest {
protected:
    PaginationBarTest() { fw::setAnimationsEnabled(false); }
    ~PaginationBarTest() override
    {
        fw::setAnimationsEnabled(true);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
    }
    grid::QdPaginationBar* place(int width = 1100, std::optional<bool> compact = false, std::optional<bool> words = {})
    {
        grid::QdPaginationBar::Options options;
        options.look.sizeFactor = 1;
        options.compact = compact;
        options.wordsWhenCompact = words;
        showPage([&] {
            auto* page = new QWidget;
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, appThemeIsDarkMode().value() ? QColor::fromRgb(0x0F172A) : QColor(Qt::white));
            page->setPalette(palette);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(20, 20, 20, 20);
            m_bar = new grid::QdPaginationBar(
                currentPage, rowsPerPage, [this] { return pages; }, [this](int size) { picked.push_back(size); }, options);
            m_bar->setFixedWidth(width);
            column->addWidget(m_bar);
            column->addStretch(1);
            return page;
        });
        settle();
        return m_bar;
    }
    QAbstractButton* button(const QString& name) { return find<QAbstractButton>(name); }
    // The page numbers shown, in order, "..." for a gap.
    QStringList shownWindow()
    {
        QStringList shown;
        for (QWidget* child : m_bar->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(m_bar))
                continue;
            if (child->objectName().startsWith(QStringLiteral("paginationPage_")))
                shown << qobject_cast<QAbstractButton*>(child)->text();
            else if (child->objectName() == QStringLiteral("paginationEllipsis"))
                shown << qobject_cast<QLabel*>(child)->text();
        }
        return shown;
    }

    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};
    int pages = 10;
    std::vector<int> picked;
    grid::QdPaginationBar* m_bar = nullptr;
};

struct EdgeRow {
    const char* name;
    int pages;
    int page;
    bool previous;
    bool next;
    const char* window;
};

class PaginationEdges : public PaginationBarTest, public ::testing::WithParamInterface<EdgeRow> {};

TEST_P(PaginationEdges, EnablesTheArrowsAndShowsTheWindow)
{
    const EdgeRow& row = GetParam();
    pages = row.pages;
    currentPage.set(row.page);
    place();
    EXPECT_EQ(button(QStringLiteral("paginationPrevious"))->isEnabled(), row.previous);
    EXPECT_EQ(button(QStringLiteral("paginationNext"))->isEnabled(), row.next);
    EXPECT_EQ(shownWindow().join(QLatin1Char(' ')).toStdString(), row.window);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaginationEdges,
                         ::testing::Values(EdgeRow{"OnePage", 1, 0, false, false, "1"},
                                           EdgeRow{"First", 10, 0, false, true, "1 2 3 4 5 6 ... 10"},
                                           EdgeRow{"Middle", 10, 5, true, true, "1 ... 3 4 5 6 7 8 ... 10"},
                                           EdgeRow{"Last", 10, 9, true, false, "1 ... 5 6 7 8 9 10"},
                                           EdgeRow{"BeyondLast", 10, 12, true, false, "1 ... 5 6 7 8 9 10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaginationBarTest, ClicksWriteTheCurrentPageAndTheBarFollows)
{
    place();
    click(QStringLiteral("paginationNext"));
    EXPECT_EQ(currentPage.value(), 1);
    click(QStringLiteral("paginationPage_10"));
    EXPECT_EQ(currentPage.value(), 9);
    EXPECT_FALSE(button(QStringLiteral("paginationNext"))->isEnabled());
    click(QStringLiteral("paginationPrevious"));
    EXPECT_EQ(currentPage.value(), 8);
    EXPECT_TRUE(picked.empty());

    // Beyond the last page "Previous" steps back from where the owner put it.
    currentPage.set(12);
    settle();
    click(QStringLiteral("paginationPrevious"));
    EXPECT_EQ(currentPage.value(), 11);
}

TEST_F(PaginationBarTest, AnUnofferedPageSizeShowsTenAndIsReportedOnceAfterTheFrame)
{
    rowsPerPage.set(25);
    place();
    EXPECT_EQ(button(QStringLiteral("paginationRowsPerPage"))->text(), QStringLiteral("10"));
    EXPECT_EQ(picked, std::vector<int>{10});

    // The owner's answer ends it: no second report.
    rowsPerPage.set(10);
    settle();
    EXPECT_EQ(picked, std::vector<int>{10});
}

TEST_F(PaginationBarTest, PickingASizeReportsItWithoutChangingAnything)
{
    place();
    click(QStringLiteral("paginationRowsPerPage"));
    auto* menu = find<QMenu>(QStringLiteral("paginationRowsMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{"5", "10", "20", "50"}));
    menu->findChild<QAction*>(QStringLiteral("paginationRows_20"))->trigger();
    settle();
    EXPECT_EQ(picked, std::vector<int>{20});
    EXPECT_EQ(rowsPerPage.value(), 10);
    EXPECT_EQ(currentPage.value(), 0);
}

// With the keyboard the bar is three stops, whatever the number of pages: the arrows and the page
// size, each ringed as it is reached; the page numbers are for the pointer.
TEST_F(PaginationBarTest, TabVisitsTheArrowsAndThePageSizeButNotEachPageNumber)
{
    pages = 60;
    currentPage.set(3);
    place();
    button(QStringLiteral("paginationPrevious"))->setFocus(Qt::TabFocusReason);
    settle();
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (!m_bar->isAncestorOf(at))
            break;
        visited << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        settle();
    }
    EXPECT_FALSE(visited.isEmpty());
    for (const QString& name : visited)
        EXPECT_FALSE(name.startsWith(QStringLiteral("paginationPage_"))) << name.toStdString();
    EXPECT_TRUE(visited.contains(QStringLiteral("paginationPrevious")));
    EXPECT_TRUE(visited.contains(QStringLiteral("paginationNext")));

    // The arrow reached by Tab draws the kit's ring: a line of the surface colour just inside its
    // edge, over the arrow's own fill.
    QAbstractButton* previous = button(QStringLiteral("paginationPrevious"));
    // The bar is the page's only stop, so Tab came round to it again: take the focus away first.
    if (QWidget* at = QApplication::focusWidget())
        at->clearFocus();
    settle();
    const QImage plain = previous->grab().toImage();
    previous->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(kit::showsKeyboardFocus(previous));
    const QImage drawn = previous->grab().toImage();
    const QPoint inside(drawn.width() / 2, 3);
    EXPECT_NE(drawn.pixelColor(inside).rgb(), plain.pixelColor(inside).rgb());
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).rgb(), plain.pixelColor(plain.width() / 2, plain.height() / 2).rgb())
        << "the ring keeps to the edge";
}

TEST_F(PaginationBarTest, LoadingBlocksEveryButton)
{
    currentPage.set(3);
    place();
    m_bar->setLoading(true);
    settle();
    for (const char* name : {"paginationPrevious", "paginationNext", "paginationPage_1", "paginationPage_5"}) {
        EXPECT_FALSE(button(QString::fromUtf8(name))->isEnabled()) << name;
    }
    click(QStringLiteral("paginationPrevious"));
    EXPECT_EQ(currentPage.value(), 3);
    screenshot(QStringLiteral("pagination_bar_loading"), m_bar->parentWidget());
}

TEST_F(PaginationBarTest, NoPagesShowOnlyTheEmptyState)
{
    pages = 0;
    place();
    EXPECT_EQ(find<QLabel>(QStringLiteral("paginationEmpty"))->text(), QStringLiteral("No data to paginate"));
    EXPECT_TRUE(std::ranges::none_of(m_bar->findChildren<QAbstractButton*>(),
                                     [this](QAbstractButton* b) { return b->isVisibleTo(m_bar); }));
    EXPECT_TRUE(picked.empty());
}

TEST_F(PaginationBarTest, NarrowBarShowsIconsOnly)
{
    place(700, std::nullopt); // the window is 1280 wide: the bar is wide unless told
    EXPECT_NE(m_bar->findChild<QLabel*>(QStringLiteral("paginationRowsLabel")), nullptr);
    place(700, true);
    EXPECT_EQ(m_bar->findChild<QLabel*>(QStringLiteral("paginationRowsLabel")), nullptr);
    EXPECT_TRUE(button(QStringLiteral("paginationNext"))->text().isEmpty());
}

// A phone's narrow bar that keeps its words: "Previous" and "Next" in words, no "Rows per page",
// and on a phone's width the page buttons of a short list stand whole between them.
TEST_F(PaginationBarTest, ANarrowBarWithWordsKeepsPreviousAndNextWhole)
{
    pages = 2;
    place(380, true, true);
    EXPECT_EQ(m_bar->findChild<QLabel*>(QStringLiteral("paginationRowsLabel")), nullptr);
    EXPECT_EQ(button(QStringLiteral("paginationPrevious"))->text(), QStringLiteral("Previous"));
    EXPECT_EQ(button(QStringLiteral("paginationNext"))->text(), QStringLiteral("Next"));
    auto* strip = m_bar->findChild<QAbstractScrollArea*>(QStringLiteral("paginationStrip"));
    ASSERT_NE(strip, nullptr);
    for (const char* number : {"paginationPage_1", "paginationPage_2"}) {
        QWidget* page = button(QString::fromLatin1(number));
        ASSERT_NE(page, nullptr) << number;
        EXPECT_TRUE(strip->viewport()->rect().contains(QRect(page->mapTo(strip->viewport(), QPoint(0, 0)), page->size())))
            << number << " lies past the strip's edge";
    }
    EXPECT_EQ(shownWindow(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(PaginationBarTest, ABarTooNarrowForItsWholeLayoutTakesTheNarrowOne)
{
    // In a 1280 window: a table beside the open side menu leaves its bar about 390 wide.
    const struct {
        int width;
        int pages;
        bool narrow;
    } rows[] = {{380, 2, true}, {380, 10, true}, {700, 2, false}, {700, 10, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 wide, %2 pages").arg(row.width).arg(row.pages).toStdString());
        pages = row.pages;
        place(row.width, std::nullopt);
        EXPECT_EQ(m_bar->findChild<QLabel*>(QStringLiteral("paginationRowsLabel")) == nullptr, row.narrow);
        // Nothing the bar shows runs into its neighbour.
        QWidget* content = button(QStringLiteral("paginationNext"))->parentWidget();
        std::vector<QRect> parts;
        for (QWidget* w : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                parts.push_back(w->geometry());
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j]));
        for (const QRect& r : parts)
            EXPECT_LE(r.right(), content->width());
    }
}

TEST_F(PaginationBarTest, ANarrowStripScrollsTheCurrentPageIntoView)
{
    place(420, true);
    auto* strip = find<QScrollArea>(QStringLiteral("paginationStrip"));
    ASSERT_NE(strip, nullptr);
    ASSERT_LT(strip->viewport()->width(), strip->widget()->width()) << "the strip must be narrower than its buttons";
    const auto visible = [&](int number) {
        QWidget* page = strip->widget()->findChild<QWidget*>(QStringLiteral("paginationPage_%1").arg(number));
        const QRect at(page->mapTo(strip->viewport(), QPoint(0, 0)), page->size());
        return strip->viewport()->rect().contains(at);
    };
    EXPECT_TRUE(visible(1));
    currentPage.set(9);
    settle();
    strip = find<QScrollArea>(QStringLiteral("paginationStrip"));
    EXPECT_TRUE(visible(10));
    EXPECT_GT(strip->horizontalScrollBar()->value(), 0);
}

// A strip too narrow for its buttons holds the whole window, the last page and its "..." among
// them, in the window's order: nothing stands outside it, and a page past its edge is scrolled to.
struct StripRow {
    const char* name;
    int pages;
    int page;
    const char* window; // the strip's buttons in order
};

class PaginationStripWindow : public PaginationBarTest, public ::testing::WithParamInterface<StripRow> {};

TEST_P(PaginationStripWindow, HoldsEveryButtonOfTheWindowInOrder)
{
    const StripRow& row = GetParam();
    pages = row.pages;
    currentPage.set(row.page);
    place(420, true);
    auto* strip = find<QScrollArea>(QStringLiteral("paginationStrip"));
    ASSERT_NE(strip, nullptr);
    ASSERT_LT(strip->viewport()->width(), strip->widget()->width()) << "the strip must be narrower than its buttons";
    QStringList inStrip;
    for (QWidget* child : strip->widget()->findChildren<QWidget*>()) {
        if (child->objectName().startsWith(QStringLiteral("paginationPage_")))
            inStrip << qobject_cast<QAbstractButton*>(child)->text();
        else if (child->objectName() == QStringLiteral("paginationEllipsis"))
            inStrip << qobject_cast<QLabel*>(child)->text();
    }
    EXPECT_EQ(inStrip.join(QLatin1Char(' ')).toStdString(), row.window);
    EXPECT_EQ(shownWindow(), inStrip) << "a page button or \"...\" stands outside the strip";
    // The current page is in the strip's view.
    QWidget* current = strip->widget()->findChild<QWidget*>(QStringLiteral("paginationPage_%1").arg(row.page + 1));
    ASSERT_NE(current, nullptr);
    const QRect at(current->mapTo(strip->viewport(), QPoint(0, 0)), current->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(at));
}

INSTANTIATE_TEST_SUITE_P(Rows, PaginationStripWindow,
                         ::testing::Values(StripRow{"SixPagesOnTheFirst", 6, 0, "1 2 3 4 5 6"},
                                           StripRow{"TenPagesOnTheFirst", 10, 0, "1 2 3 4 5 6 ... 10"},
                                           StripRow{"TenPagesInTheMiddle", 10, 4, "1 2 3 4 5 6 7 ... 10"},
                                           StripRow{"TenPagesOnTheLast", 10, 9, "1 ... 5 6 7 8 9 10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaginationBarTest, HeightIsMarginInsetsBorderAndRow)
{
    grid::TableLook look;
    look.sizeFactor = 1;
    EXPECT_EQ(grid::QdPaginationBar::totalHeight(look), 60);
    EXPECT_EQ(place()->height(), 60);
}

// The page strip shows the bar's own surface in both themes: between its buttons it reads as the
// bar beside it does, with no box of another colour behind the numbers.
TEST_F(PaginationBarTest, ThePageStripShowsTheBarsSurface)
{
    pages = 40;
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDark(dark);
        place();
        auto* strip = find<QScrollArea>(QStringLiteral("paginationStrip"));
        ASSERT_NE(strip, nullptr);
        const QImage shot = m_bar->grab().toImage();
        QWidget* first = strip->widget()->findChild<QWidget*>(QStringLiteral("paginationPage_1"));
        ASSERT_NE(first, nullptr);
        // Inside the strip: the margin left of the first page's button, half way down.
        const QPoint inStrip = first->mapTo(m_bar, QPoint(-2, first->height() / 2));
        // Beside the strip: just right of the Next button, on the same line.
        QAbstractButton* next = button(QStringLiteral("paginationNext"));
        const QPoint beside = next->mapTo(m_bar, QPoint(next->width() + 3, next->height() / 2));
        const qreal scale = shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor((QPointF(inStrip) * scale).toPoint()), shot.pixelColor((QPointF(beside) * scale).toPoint()));
    }
}

TEST_F(PaginationBarTest, ScreenshotsInLightAndDark)
{
    currentPage.set(4);
    for (bool dark : {false, true}) {
        setDark(dark);
        place();
        screenshot(dark ? QStringLiteral("pagination_bar_dark") : QStringLiteral("pagination_bar_light"), m_bar->parentWidget());
    }
    pages = 0;
    place();
    screenshot(QStringLiteral("pagination_bar_empty_dark"), m_bar->parentWidget());
}

// Counts the widgets put anywhere under `root` while it lives.
class WidgetsAdded final : public QObject {
public:
    explicit WidgetsAdded(QWidget* root) : m_root(root) { QApplication::instance()->installEventFilter(this); }
    ~WidgetsAdded() override { QApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()
            && (receiver == m_root || (receiver->isWidgetType() && m_root->isAncestorOf(static_cast<QWidget*>(receiver)))))
            ++count;
        return false;
    }

private:
    QWidget* m_root;
};

struct HiddenRow {
    const char* name;
    bool hidePage; // the page holding the bar is hidden (a table behind the grid), not the bar itself
    bool loadingAtEnd;
};

class PaginationWhileHidden : public PaginationBarTest, public ::testing::WithParamInterface<HiddenRow> {};

// A bar out of sight builds nothing however often its pages, page size, loading or look change,
// and shows the latest of them once it is seen again; seen again with nothing changed it builds
// nothing either.
TEST_P(PaginationWhileHidden, BuildsNothingUntilShownThenShowsTheLatestState)
{
    const HiddenRow& row = GetParam();
    pages = 2;
    place();
    QWidget* hidden = row.hidePage ? m_bar->parentWidget() : m_bar;
    hidden->hide();
    settle();
    {
        WidgetsAdded added(m_bar);
        pages = 10;
        m_bar->rebuild();
        for (int page = 1; page <= 5; ++page) {
            currentPage.set(page);
            settle();
        }
        rowsPerPage.set(20);
        m_bar->setLoading(true);
        setDark(true);
        setDark(false);
        m_bar->setLoading(row.loadingAtEnd);
        settle();
        EXPECT_EQ(added.count, 0) << "widgets built for a bar nobody sees";
    }
    EXPECT_TRUE(picked.empty());

    hidden->show();
    settle();
    EXPECT_EQ(shownWindow().join(QLatin1Char(' ')).toStdString(), "1 ... 3 4 5 6 7 8 ... 10");
    EXPECT_EQ(m_bar->findChild<QAbstractButton*>(QStringLiteral("paginationRowsPerPage"))->text(), QStringLiteral("20"));
    for (const char* name : {"paginationPrevious", "paginationNext", "paginationPage_4"})
        EXPECT_EQ(button(QString::fromUtf8(name))->isEnabled(), !row.loadingAtEnd) << name;
    click(QStringLiteral("paginationNext"));
    EXPECT_EQ(currentPage.value(), row.loadingAtEnd ? 5 : 6);

    hidden->hide();
    settle();
    WidgetsAdded again(m_bar);
    hidden->show();
    settle();
    EXPECT_EQ(again.count, 0) << "a bar shown again unchanged was built again";
}

INSTANTIATE_TEST_SUITE_P(Rows, PaginationWhileHidden,
                         ::testing::Values(HiddenRow{"BarHidden", false, false}, HiddenRow{"PageHidden", true, false},
                                           HiddenRow{"BarHiddenLoading", false, true},
                                           HiddenRow{"PageHiddenLoading", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// While hidden the owner still hears of a page size the menu does not offer, as a shown bar tells it.
TEST_F(PaginationBarTest, AHiddenBarStillReportsAnUnofferedPageSize)
{
    place();
    m_bar->hide();
    settle();
    rowsPerPage.set(25);
    settle();
    EXPECT_EQ(picked, std::vector<int>{10});
}

// A narrow strip moved while hidden shows the current page once it is seen.
TEST_F(PaginationBarTest, AStripMovedWhileHiddenShowsTheCurrentPageWhenShown)
{
    place(420, true);
    m_bar->hide();
    settle();
    currentPage.set(9);
    settle();
    m_bar->show();
    settle();
    auto* strip = m_bar->findChild<QScrollArea*>(QStringLiteral("paginationStrip"));
    ASSERT_NE(strip, nullptr);
    QWidget* page = strip->widget()->findChild<QWidget*>(QStringLiteral("paginationPage_10"));
    ASSERT_NE(page, nullptr);
    const QRect at(page->mapTo(strip->viewport(), QPoint(0, 0)), page->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(at));
}

} // namespace pagination_bar_test
