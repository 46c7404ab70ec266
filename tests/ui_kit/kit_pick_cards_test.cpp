// The kit picker's card form: a tap on a card or on a part of a line reaches the owner with the
// key and the action the part stands for; a typed box keeps what the owner's rule keeps; the grid
// and the panel show the owner's empty texts, its loading word and its tabs as the owner publishes
// them.
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/custom_widgets/pickers/pick_cards_shimmer.h"
#include "app/theme/app_colors.h"
#include "framework/list_model.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

namespace kit_pick_cards_test {

// What the owner's actions were told, in order of arrival. The page is given callbacks that write
// here, so a test reads these fields instead of looking into the picker.
struct Heard {
    QStringList cards;
    std::vector<std::pair<QString, kit::PickLineAction>> lines;
    QStringList typed;
    int selects = 0;
    int cancels = 0;
    QStringList tabs;
};

// Holds one picker page over a state the test can republish. A test calls open() first, then taps
// or sets values on the state, and settles before it reads widgets.
class KitPickCards : public testsupport::ScreenTest {
protected:
    // Publishes two cards and two lines, then shows the page with actions that record into heard.
    // It may be called again in one test: the state is new each time, but heard keeps what it
    // already has. The ASSERT inside ends only this helper, not the test that called it.
    void open(kit::PickLineStyle style, kit::PickCardMark mark, bool outlinedCount = false)
    {
        state = std::make_shared<kit::PickCardsState>();
        state->loading.set(false);
        state->cards.set({{QStringLiteral("c1"), QStringLiteral("Fries"), QStringLiteral("Rs. 250")},
                          {QStringLiteral("c2"), QStringLiteral("Burger"), QStringLiteral("Rs. 650")}});
        // The second line sends an empty last field. The first line's "7" is the text its typed
        // box opens with.
        state->lines.set({{QStringLiteral("l1"), QStringLiteral("Fries"), {}, {}, 2, QStringLiteral("7")},
                          {QStringLiteral("l2"), QStringLiteral("Burger"), {}, {}, 1, {}}});
        kit::PickCardsSetup setup;
        setup.name = QStringLiteral("cardsUnderTest");
        setup.title = QStringLiteral("Pick");
        setup.panelTitle = QStringLiteral("Chosen");
        setup.lineStyle = style;
        setup.mark = mark;
        setup.outlinedCount = outlinedCount;
        kit::PickCardsActions actions;
        actions.tapCard = [this](const QString& key) { heard.cards << key; };
        actions.line = [this](const QString& key, kit::PickLineAction a) { heard.lines.emplace_back(key, a); };
        // The owner keeps digits only, at most three of them.
        actions.typeQuantity = [this](const QString& key, const QString& typed) {
            // Gets the box's whole text, not the last key, and the answer becomes the box's text.
            // "2a" gives "2", and "2501" gives "250" because a fourth digit is dropped.
            QString kept;
            for (QChar ch : typed)
                if (ch.isDigit() && kept.size() < 3)
                    kept += ch;
            // Records the kept text, not the raw one, so the last entry shows what the rule
            // answered.
            heard.typed << key + QLatin1Char('=') + kept;
            return kept;
        };
        actions.chooseTab = [this](int index) { heard.tabs << QString::number(index); };
        actions.select = [this] { ++heard.selects; };
        actions.cancel = [this] { ++heard.cancels; };
        // A local copy lets the page builder hold this state by value. When open() runs again and
        // replaces the member, the earlier page still has its own state.
        auto st = state;
        ASSERT_NE(showPage([setup, st, actions] { return kit::pickCards(setup, st, actions); }), nullptr);
        // A fixed window size, laid out by settle(), so the row rectangles read afterwards are the
        // final ones.
        window()->resize(1100, 720);
        settle();
    }

    // Clicks a point measured from the row's own top left corner, the same origin that the zone
    // functions use. visualRect() answers in viewport coordinates, so the click must go to the
    // viewport and not to the view around it.
    void tapIn(const QString& list, int row, QPoint at)
    {
        auto* view = find<QListView>(list);
        ASSERT_NE(view, nullptr);
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.topLeft() + at);
        settle();
    }
    // The laid-out size of a line, from which pickLineZones() works out where its parts are. It is
    // meaningful only after open() has shown and settled the page.
    QSize lineSize(int row)
    {
        auto* view = find<QListView>(QStringLiteral("pickCardsLines"));
        return view->visualRect(view->model()->index(row, 0)).size();
    }

    // Shared with the page on show: setting a value here is how a test plays the owner publishing
    // something new.
    std::shared_ptr<kit::PickCardsState> state;
    Heard heard;
};

TEST_F(KitPickCards, EachPartOfASteppingLineAndEachCardReachTheOwner)
{
    open(kit::PickLineStyle::Stepper, kit::PickCardMark::Add);
    using A = kit::PickLineAction;
    // The style must match the one given to open(), or the points would be those of a different
    // layout. The size is that of row 1, the row tapped below.
    const kit::PickLineZones z = kit::pickLineZones(kit::PickLineStyle::Stepper, lineSize(1));
    const struct {
        const char* name;
        QPoint at;
        // Without a value, the tap must reach nobody.
        std::optional<A> action;
    } rows[] = {
        {"edit", z.edit.center(), A::Edit}, {"remove", z.remove.center(), A::Remove},    {"minus", z.minus.center(), A::Less},
        {"plus", z.plus.center(), A::More}, {"the title", QPoint(80, 20), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied before each tap, so the size check below counts this tap alone and an earlier
        // one cannot satisfy it.
        heard.lines.clear();
        tapIn(QStringLiteral("pickCardsLines"), 1, row.at);
        if (!row.action) {
            EXPECT_TRUE(heard.lines.empty());
            continue;
        }
        // A fatal check, since the next lines index the first entry and would read past an empty
        // vector.
        ASSERT_EQ(heard.lines.size(), 1u);
        EXPECT_EQ(heard.lines[0].first, QStringLiteral("l2"));
        EXPECT_EQ(heard.lines[0].second, *row.action);
    }
    // Anywhere on a card adds, the "+" too.
    auto* grid = find<QListView>(QStringLiteral("pickCardsGrid"));
    ASSERT_NE(grid, nullptr);
    // The add zone is worked out from this second card's size and then tapped on the first, which
    // relies on both cards being the same size.
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    tapIn(QStringLiteral("pickCardsGrid"), 1, QPoint(second.width() / 2, 20));
    tapIn(QStringLiteral("pickCardsGrid"), 0, kit::pickCardAddZone(second.size()).center());
    // The second card was tapped first, so the keys must come back in the order of the taps, not
    // of the grid.
    EXPECT_EQ(heard.cards, (QStringList{QStringLiteral("c2"), QStringLiteral("c1")}));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickCardsSelect"))->icon().isNull()) << "its check-list icon";
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickCardsCancel"))->icon().isNull()) << "its close icon";
    click(QStringLiteral("pickCardsSelect"));
    click(QStringLiteral("pickCardsCancel"));
    EXPECT_EQ(heard.selects, 1);
    EXPECT_EQ(heard.cancels, 1);
}

TEST_F(KitPickCards, ATypedLineTakesItsBoxThroughTheOwnersRuleAndItsTickTakesItOff)
{
    open(kit::PickLineStyle::TypedQuantity, kit::PickCardMark::Tick);
    const kit::PickLineZones z = kit::pickLineZones(kit::PickLineStyle::TypedQuantity, lineSize(0));
    // A tap on the box's place in the line is what puts the editor to use, so the line edit is
    // looked up after it.
    tapIn(QStringLiteral("pickCardsLines"), 0, z.box.center());
    auto* box = find<QLineEdit>(QStringLiteral("pickCardsQuantity"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("7")); // what the line holds
    // With the old text selected, the first key replaces "7". Typed after it instead, the digits
    // would give "725".
    box->selectAll();
    // The text goes "2", "2a" cut back to "2", "25", "250", then "2501" and "2509" are each cut
    // back to "250".
    QTest::keyClicks(box, QStringLiteral("2a5019"));
    EXPECT_EQ(box->text(), QStringLiteral("250"));
    EXPECT_EQ(heard.typed.last(), QStringLiteral("l1=250"));
    tapIn(QStringLiteral("pickCardsLines"), 1, z.untick.center());
    // Exactly one entry also shows that tapping the box and typing in it sent no line action.
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], std::make_pair(QStringLiteral("l2"), kit::PickLineAction::Untick));
}

// A card's count badge is filled with primary, or, when the owner asks, drawn on the card's
// surface inside a primary border; a card without a count has no badge.
TEST_F(KitPickCards, TheCountBadgeIsFilledOrOutlinedAsTheOwnerAsks)
{
    // Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
    // against white. Alpha is left out. For example (10, 20, 30) and (20, 20, 0) are 40 apart.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined ? "outlined" : "filled");
        open(kit::PickLineStyle::Stepper, kit::PickCardMark::Add, outlined);
        kit::PickCard counted{QStringLiteral("c1"), QStringLiteral("Fries"), QStringLiteral("Rs. 250")};
        counted.count = 3;
        // Published after the page is up, so the badge has to appear through an update. The second
        // card keeps the default count and serves as the one without a badge.
        state->cards.set({counted, {QStringLiteral("c2"), QStringLiteral("Burger"), QStringLiteral("Rs. 650")}});
        settle();
        QListView* grid = nullptr;
        // On the second pass the first pass's page may still be in the window, so a lookup by name
        // could return its grid. Taking a visible list that is not the lines' one finds the grid
        // on show.
        for (QListView* v : window()->findChildren<QListView*>())
            if (v->isVisible() && v->objectName() != QLatin1String("pickCardsLines"))
                grid = v;
        ASSERT_NE(grid, nullptr);
        const QImage shot = grid->viewport()->grab().toImage();
        // The grabbed image is in device pixels while the rectangles are in logical ones. At a
        // ratio of 1.5 the point (10, 6) is read at pixel (15, 9).
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](QPoint p) { return shot.pixelColor(QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio))); };
        // Repeats the card painter's geometry, so a change to the margins, the 74 kept under the
        // image or the badge's size must be made here too. A 200 by 232 cell at the origin gives
        // an image at (14, 14) of 172 by 138, whose right() is 185, and so a badge at (151, 20) of
        // 28 by 22.
        const auto pillOf = [&](int row) {
            const QRect box = grid->visualRect(grid->model()->index(row, 0)).adjusted(6, 6, -6, -6);
            const QRect image(box.left() + 8, box.top() + 8, box.width() - 16, box.height() - 8 - 74);
            return QRect(image.right() - 34, image.top() + 6, 28, 22);
        };
        const QColor primary = AppColors::primary();
        const QColor surface = AppColors::instance().cardSurface;
        const QRect pill = pillOf(0);
        // Five pixels in, at mid height, lies inside the border and samples the fill. The next
        // point, one pixel in, samples the border itself.
        const QColor inside = at(QPoint(pill.left() + 5, pill.center().y()));
        const QColor edge = at(QPoint(pill.left() + 1, pill.center().y()));
        if (outlined) {
            EXPECT_LT(distance(inside, surface), 30) << inside.name().toStdString();
            // Compared with both colours instead of a fixed limit, because a thin, smoothed border
            // may blend with the surface. It passes as long as primary is the nearer one.
            EXPECT_LT(distance(edge, primary), distance(edge, surface)) << edge.name().toStdString();
        } else {
            EXPECT_LT(distance(inside, primary), 30) << inside.name().toStdString();
        }
        // The same spot on the card without a count. A wide gap from primary is asked for, so a
        // faint or partly drawn badge would fail too.
        const QRect none = pillOf(1);
        EXPECT_GT(distance(at(QPoint(none.left() + 5, none.center().y())), primary), 60) << "no count, no badge";
        if (outlined)
            screenshot(QStringLiteral("kit_pick_cards_outlined_count"));
    }
}

TEST_F(KitPickCards, TheGridAndThePanelShowWhatTheOwnerPublishes)
{
    open(kit::PickLineStyle::Stepper, kit::PickCardMark::Add);
    auto* status = find<QLabel>(QStringLiteral("pickCardsStatus"));
    auto* empty = find<QLabel>(QStringLiteral("pickCardsEmpty"));
    auto* tabs = find<QTabBar>(QStringLiteral("pickCardsTabs"));
    ASSERT_TRUE(status && empty && tabs);
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(tabs->isVisible()); // no tabs published

    // While the catalogue loads, the placeholder cards stand in the grid's place; no line says so.
    state->loading.set(true);
    settle();
    auto* shimmer = find<QWidget>(QStringLiteral("pickCardsShimmer"));
    ASSERT_NE(shimmer, nullptr);
    EXPECT_TRUE(shimmer->isVisible());
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pickCardsGrid"))->isVisible());
    // The placeholder's own layout function is asked for its frames at the width on screen, so the
    // checks below need no pixels.
    const std::vector<SkeletonCard> cards = PickCardsShimmer::cards(shimmer->width(), 0.86);
    ASSERT_EQ(cards.size(), size_t(PickCardsShimmer::kCards));
    // Taken from the grid's own rule, so the two cannot drift apart unnoticed. With four columns,
    // card 3 must share the top of card 0 and card 4 must start below it.
    const int columns = kit::CardGridView::columnsFor(shimmer->width());
    EXPECT_EQ(cards[size_t(columns - 1)].frame.top(), cards[0].frame.top()) << "as many to a row as the grid";
    EXPECT_GT(cards[size_t(columns)].frame.top(), cards[0].frame.bottom()) << "then a new row";
    // A card's cell (the card and the 6 around it) has the grid's width to height.
    EXPECT_NEAR((cards[0].frame.width() + 12) / (cards[0].frame.height() + 12), 0.86, 0.001) << "in the cards' own shape";

    // The tabs, the chosen tab, the empty text, the empty list and the end of loading are
    // published together and settled once, so the checks see their joint result. The status line
    // needs the last two: no cards, and loading over.
    state->tabs.set({QStringLiteral("All"), QStringLiteral("Karahi & BBQ")});
    state->tab.set(1);
    state->gridEmptyText.set(QStringLiteral("No products"));
    state->cards.set({});
    state->loading.set(false);
    settle();
    EXPECT_FALSE(shimmer->isVisible());
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Karahi && BBQ")) << "a lone & would be taken for a shortcut and hidden";
    // Setting the current tab from the state also changes the bar's index, and reporting that back
    // would make the owner answer its own publication.
    EXPECT_TRUE(heard.tabs.isEmpty()) << "publishing a tab is not a tap";
    EXPECT_EQ(status->text(), QStringLiteral("No products"));
    EXPECT_TRUE(status->isVisible());
    // Tab 1 is current at this point, so tapping tab 0 is a real change of tab.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(heard.tabs, QStringList{QStringLiteral("0")});

    state->panelEmptyText.set(QStringLiteral("Nothing chosen"));
    state->lines.set({});
    settle();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("Nothing chosen"));
    EXPECT_FALSE(find<QListView>(QStringLiteral("pickCardsLines"))->isVisible());
}

TEST(KitCardGrid, ColumnsFollowTheWidth)
{
    // Each step is checked on both sides: 399 and 400 for the third column, 549 and 550 for the
    // fourth. The width of 1200 shows that much more room still gives four.
    const std::pair<int, int> rows[] = {{399, 2}, {400, 3}, {549, 3}, {550, 4}, {1200, 4}};
    for (const auto& [width, columns] : rows)
        EXPECT_EQ(kit::CardGridView::columnsFor(width), columns) << width;
}

// The refresh control: named beside its icon in the dialog's title bar, an icon button in a
// page's header; while the list loads a spinner takes the icon's place and a press does nothing.
// The panel's title stands over the lines' search unless the owner puts the search first; the
// entry beside the grid's search is an outlined button with its plus icon and reaches the owner.
TEST_F(KitPickCards, ThePanelsTitleAndSearchStandInTheOwnersOrder)
{
    for (const bool searchFirst : {false, true}) {
        SCOPED_TRACE(searchFirst ? "search first" : "title first");
        auto cards = std::make_shared<kit::PickCardsState>();
        cards->loading.set(false);
        kit::PickCardsSetup setup;
        setup.name = QStringLiteral("orderUnderTest");
        setup.title = QStringLiteral("Pick");
        setup.panelTitle = QStringLiteral("Chosen");
        setup.panelSearchFirst = searchFirst;
        setup.addNewText = QStringLiteral("Add New");
        // Counts this pass only. The action holds it by reference, so the button must be pressed
        // before the pass ends.
        int adds = 0;
        kit::PickCardsActions actions;
        actions.addNew = [&adds] { ++adds; };
        QWidget* shown = showPage([setup, cards, actions] { return kit::pickCards(setup, cards, actions); });
        ASSERT_NE(shown, nullptr);
        window()->resize(1100, 720);
        settle();
        auto* title = shown->findChild<QLabel*>(QStringLiteral("pickCardsPanelTitle"));
        auto* search = shown->findChild<QWidget*>(QStringLiteral("pickCardsLinesSearchBox"));
        auto* add = shown->findChild<QPushButton*>(QStringLiteral("pickCardsAddNew"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(search, nullptr);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Chosen"));
        // Global positions, because the two widgets need not share a parent. One comparison covers
        // both passes: the search is above the title exactly when the owner asked for that.
        EXPECT_EQ(search->mapToGlobal(QPoint(0, 0)).y() < title->mapToGlobal(QPoint(0, 0)).y(), searchFirst);
        EXPECT_EQ(add->text(), QStringLiteral("Add New"));
        EXPECT_FALSE(add->icon().isNull());
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        EXPECT_EQ(adds, 1);
    }
}

TEST_F(KitPickCards, RefreshShowsASpinnerAndWaitsWhileTheListLoads)
{
    for (const bool page : {false, true}) {
        SCOPED_TRACE(page ? "page" : "dialog");
        auto cards = std::make_shared<kit::PickCardsState>();
        cards->loading.set(false);
        kit::PickCardsSetup setup;
        setup.name = QStringLiteral("refreshUnderTest");
        setup.title = QStringLiteral("Pick");
        setup.panelTitle = QStringLiteral("Chosen");
        setup.refreshable = true;
        // This switch gives the page form, whose header shows the refresh as an icon alone.
        // Without it the picker takes the dialog form, with the word beside the icon.
        setup.onePanelAtATime = page;
        int refreshes = 0;
        kit::PickCardsActions actions;
        actions.refresh = [&refreshes] { ++refreshes; };
        QWidget* shown = showPage([setup, cards, actions] { return kit::pickCards(setup, cards, actions); });
        ASSERT_NE(shown, nullptr);
        window()->resize(1100, 720);
        settle();
        // Looked for in this picker only: the one shown before may not be gone yet.
        auto* refresh = shown->findChild<QAbstractButton*>(QStringLiteral("pickCardsRefresh"));
        auto* spinner = shown->findChild<QWidget*>(QStringLiteral("pickCardsRefreshing"));
        ASSERT_NE(refresh, nullptr);
        ASSERT_NE(spinner, nullptr);
        // The grid's search box turns its spinner while the cards load; the lines' never does.
        auto* gridSearch = dynamic_cast<kit::CustomSearchField*>(shown->findChild<QWidget*>(QStringLiteral("pickCardsSearchBox")));
        auto* linesSearch = dynamic_cast<kit::CustomSearchField*>(shown->findChild<QWidget*>(QStringLiteral("pickCardsLinesSearchBox")));
        // Null here means either that no widget has the name or that it is not a
        // CustomSearchField, as the cast fails in both cases.
        ASSERT_NE(gridSearch, nullptr);
        ASSERT_NE(linesSearch, nullptr);
        EXPECT_FALSE(gridSearch->isLoading());
        EXPECT_EQ(refresh->text().isEmpty(), page) << "the page's header has the icon alone";
        // Either source will do, so the icon-only button must still carry its name for screen
        // readers.
        EXPECT_EQ(refresh->accessibleName().isEmpty() ? refresh->text() : refresh->accessibleName(), QStringLiteral("Refresh"));
        EXPECT_FALSE(refresh->icon().isNull());
        EXPECT_FALSE(spinner->isVisible());
        QTest::mouseClick(refresh, Qt::LeftButton);
        settle();
        EXPECT_EQ(refreshes, 1);

        // The test plays the owner here: the press above only counted, and it is this flag that
        // starts the spinner and disables the button.
        cards->loading.set(true);
        settle();
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_FALSE(refresh->isEnabled());
        EXPECT_TRUE(gridSearch->isLoading());
        EXPECT_FALSE(linesSearch->isLoading());
        if (!page) {
            EXPECT_TRUE(refresh->isVisible()) << "the named button stays in place";
            EXPECT_TRUE(refresh->icon().isNull()) << "its icon gives way to the spinner";
        }
        // The button is disabled now, so the count must stay at 1.
        QTest::mouseClick(refresh, Qt::LeftButton);
        settle();
        EXPECT_EQ(refreshes, 1);

        // The way back matters as much: a button left disabled, or without its icon, would allow
        // only one refresh per picker.
        cards->loading.set(false);
        settle();
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_TRUE(refresh->isEnabled());
        EXPECT_FALSE(refresh->icon().isNull());
        EXPECT_FALSE(gridSearch->isLoading());
    }
}

} // namespace kit_pick_cards_test
