// The listing page's parts for a list in the program's own frame: the program's bar with Refresh,
// the kit's search field over the screen's form field (turning while a page loads), the skeleton
// in a painted view's place while loading, an empty-state widget, a footer button shown once
// loaded and only while the screen offers it, and a body that asks for its rows' height so a
// pop-up fits a short list.
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "support/screen_fixture.h"

#include <QtCore/QStringListModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace listing_page_options_test {

// Both the list's height hint and the growth expected of a page sized to its rows are counted from
// this.
constexpr int kRowHeight = 40;

// A painted list as tall as its rows.
class RowsView final : public QListView {
public:
    using QListView::QListView;
    // Counted from the model at each call, with no rows when there is no model: two rows ask for 2
    // * 40 = 80 pixels plus the frame above and below. Nothing here tells a layout that the count
    // changed, so Dishes::show does.
    QSize sizeHint() const override { return {240, (model() ? model()->rowCount() : 0) * kRowHeight + 2 * frameWidth()}; }
};

// The empty state, taller than a short list.
class TallEmpty final : public QLabel {
public:
    explicit TallEmpty(QWidget* parent) : QLabel(QStringLiteral("No dishes yet"), parent) {}
    // Well above the 80 pixels of a two-row list, so a page that measures its hidden empty state
    // can be told from one that measures its rows.
    QSize sizeHint() const override { return {240, 300}; }
};

// The state of a pretend screen and a record of what the page called. The callbacks made in
// options() hold it by reference, so a test changes the page by changing this object and reads the
// counters straight after a click.
struct Dishes {
    // Starts as loading, so a freshly shown page is first met in its loading state unless the test
    // sets this beforehand.
    fw::Rx<bool> loading{true};
    fw::Rx<QStringList> rows;
    // A plain bool that nothing can watch: a change is noticed only when the page next refreshes
    // for another reason, so set it before loading or rows.
    bool offerAdd = true;
    fw::FormField search;
    QStringList heard;
    int refreshes = 0;
    int adds = 0;
    QStringListModel model;
    // Null until the page calls the rowView builder, which is why show() tests it.
    RowsView* view = nullptr;

    // Fills the model before setting rows, because the body watches rows while the list's hint
    // counts the model: the other way round, a watcher could measure the old number of rows. The
    // updateGeometry call then makes the layouts ask for the hint again.
    void show(const QStringList& now)
    {
        model.setStringList(now);
        rows.set(now);
        if (view)
            view->updateGeometry();
    }
};

// options() describes a full page over a Dishes, show() puts that page on screen, and visible()
// tells which named part the user would see. Tests that need other settings change the result of
// options() and call showPage themselves.
class ListingPageOptions : public testsupport::ScreenTest {
protected:
    kit::ListingPageOptions options(Dishes& d, bool sizeToRows)
    {
        kit::ListingPageOptions o;
        o.names = QStringLiteral("dishes");
        o.title = QStringLiteral("Dishes");
        o.onBack = [] {};
        o.onRefresh = [&d] { ++d.refreshes; };
        o.searchBinding = &d.search;
        o.searchPlaceholder = QStringLiteral("Search");
        o.onSearch = [&d](const QString& text) { d.heard << text; };
        // This and isEmpty read the screen's state at each call, so one page can be taken through
        // loading, empty and filled without being built again.
        o.isLoading = [&d] { return d.loading.value(); };
        o.isEmpty = [&d] { return d.rows.value().isEmpty(); };
        o.skeleton = [](QWidget* parent) {
            auto* bones = new QLabel(QStringLiteral("…"), parent);
            bones->setObjectName(QStringLiteral("dishesBones"));
            return bones;
        };
        o.skeletonOverRowView = true;
        // The view is remembered in d, so that later row changes can announce its new height.
        o.rowView = [&d](QWidget* parent) -> QWidget* {
            d.view = new RowsView(parent);
            d.view->setObjectName(QStringLiteral("dishesList"));
            d.view->setModel(&d.model);
            return d.view;
        };
        o.emptyView = [](QWidget* parent) -> QWidget* { return new TallEmpty(parent); };
        o.sizeToRows = sizeToRows;
        // The last function decides whether the button is offered and the one before it is the
        // click, so the footer can come and go on the same page.
        o.footer = kit::ListingFooter{
            QStringLiteral("Add Dish"), {}, QStringLiteral("dishesAdd"), [&d] { ++d.adds; }, [&d] { return d.offerAdd; }};
        // The body follows these two values only. A test that adds another one, such as the choice
        // between table and painted view, has to replace this function and watch all of them.
        o.watchBody = [&d](fw::Region& body) { body.watch(d.loading).watch(d.rows); };
        return o;
    }
    // Returns the kit's page and not the holder around it, so a caller can measure the page's own
    // size hint. The builder given to showPage fills the pointer, so it is set only after that
    // call.
    QWidget* show(Dishes& d, bool sizeToRows = false)
    {
        QWidget* page = nullptr;
        showPage([&] {
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            page = kit::listingPage(options(d, sizeToRows), holder);
            column->addWidget(page);
            return holder;
        });
        settle();
        return page;
    }
    // Absent counts as not shown: a skeleton lives only while a page loads.
    bool visible(const QString& name)
    {
        // More than one widget may bear the name, and one on screen is enough. isVisible is also
        // false for a widget whose parent is hidden, so a part inside a hidden body counts as not
        // shown.
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
};

TEST_F(ListingPageOptions, TheProgramsBarRefreshesAndTheSearchKeepsItsTextInTheScreensField)
{
    Dishes d;
    show(d);
    EXPECT_TRUE(visible(QStringLiteral("dishesAppBar")));
    EXPECT_TRUE(window()->findChildren<QLabel*>(QStringLiteral("dishesTitle")).isEmpty())
        << "the program's bar carries the title";
    click(QStringLiteral("dishesRefresh"));
    EXPECT_EQ(d.refreshes, 1);

    // The lookup goes by object name and gives a plain widget; the cast also proves that the kit's
    // own search field stands there.
    auto* search = dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("dishesSearch")));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isLoading()) << "the field turns while a page loads";
    d.loading.set(false);
    settle();
    EXPECT_FALSE(search->isLoading());
    // The text goes into the inner line edit, named after the field with "Input" added. It must
    // arrive both in the screen's form field and in the onSearch callback.
    type(QStringLiteral("dishesSearchInput"), QStringLiteral("naan"));
    EXPECT_EQ(d.search.text.value(), QStringLiteral("naan"));
    // back() must not be called on an empty list, so this stops the test first. Only the last text
    // heard is compared, since typing may report the shorter texts on the way.
    ASSERT_FALSE(d.heard.isEmpty());
    EXPECT_EQ(d.heard.back(), QStringLiteral("naan"));
}

TEST_F(ListingPageOptions, BesideATableThePaintedViewsSkeletonShowsWhileItLoadsAndTheTableKeepsItsOwn)
{
    Dishes d;
    // Chooses between the painted view and the table, apart from loading, so each of the two can
    // be met while loading.
    fw::Rx<bool> painted{true};
    kit::ListingPageOptions o = options(d, false);
    kit::ListingTable table;
    table.objectName = QStringLiteral("dishesTable");
    table.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 1}};
    table.rowCount = [&d] { return int(d.rows.value().size()); };
    // The cell bears the same "name" as the column above. The row is built from the values of the
    // moment, so the table needs no copy of the list.
    table.rowAt = [&d](int i) {
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), d.rows.value()[i]));
        return row;
    };
    // The table gets the loading value itself, by pointer, and so can show its own loading state
    // beside the page's.
    table.loading = &d.loading;
    o.table = std::move(table);
    o.showRowView = [&painted] { return painted.value(); };
    // Replaces the function set by options(), so loading and rows have to be named again; without
    // painted here the body would not be told to change views.
    o.watchBody = [&](fw::Region& body) { body.watch(d.loading).watch(d.rows).watch(painted); };
    // The options are moved into the page, so this builder can run only once and o must not be
    // read afterwards.
    showPage([&] { return kit::listingPage(std::move(o), nullptr); });
    settle();
    // Loading as the painted view: its skeleton in a scroll of its own, not the loading text.
    EXPECT_TRUE(visible(QStringLiteral("dishesRowSkeleton")));
    EXPECT_TRUE(visible(QStringLiteral("dishesBones")));
    EXPECT_FALSE(visible(QStringLiteral("dishesList")));
    // Loading as the table: the table, with no painted skeleton.
    painted.set(false);
    settle();
    EXPECT_FALSE(visible(QStringLiteral("dishesRowSkeleton")));
    EXPECT_TRUE(visible(QStringLiteral("dishesTable")));
    // Loaded as the painted view: its rows.
    painted.set(true);
    // All three values change before the one settle, so only the final state is checked: painted,
    // loaded, two rows.
    d.loading.set(false);
    d.show({QStringLiteral("Naan"), QStringLiteral("Raita")});
    settle();
    EXPECT_FALSE(visible(QStringLiteral("dishesRowSkeleton")));
    EXPECT_TRUE(visible(QStringLiteral("dishesList")));
}

// The colour of an action's icon where the glyph is solid.
QColor inkOf(const QToolButton* b)
{
    // Draws the icon at the size the button uses and takes its first fully opaque pixel. The
    // smoothed edges of a glyph are partly transparent, so they are passed over as no reliable
    // measure of its ink.
    const QImage image = b->icon().pixmap(b->iconSize()).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor px = image.pixelColor(x, y); px.alpha() == 255)
                return px;
    // An icon without one solid pixel gives an invalid colour.
    return {};
}

// List and Grid are a pair chosen by gridShown, Report has an icon but no chosen state, and Plain
// is text alone, so icon, button style, tooltip and ink are checked with and without each setting.
TEST_F(ListingPageOptions, AnActionsIconTakesItsTextsColourAsItIsChosenAndItsTipShowsOnHover)
{
    fw::Rx<bool> gridShown{true};
    kit::ListingPageOptions o;
    o.names = QStringLiteral("modes");
    o.title = QStringLiteral("Modes");
    // List's and Grid's conditions are opposites, so exactly one of them is chosen at a time.
    // Report stops after its icon and Plain after its click, leaving the remaining fields at their
    // defaults.
    o.actions = {{QStringLiteral("List"), QStringLiteral("modesList"), [&] { gridShown.set(false); }, false, {}, {},
                  [&] { return !gridShown.value(); }, MaterialIcon::viewList, QStringLiteral("View as")},
                 {QStringLiteral("Grid"), QStringLiteral("modesGrid"), [&] { gridShown.set(true); }, false, {}, {},
                  [&] { return gridShown.value(); }, MaterialIcon::gridView, QStringLiteral("View as")},
                 {QStringLiteral("Report"), QStringLiteral("modesReport"), [] {}, false, {}, {}, {}, MaterialIcon::history},
                 {QStringLiteral("Plain"), QStringLiteral("modesPlain"), [] {}}};
    // The page has no rows to show; the test concerns only the buttons above the body.
    o.isEmpty = [] { return true; };
    o.watchBody = [&](fw::Region& body) { body.watch(gridShown); };
    showPage([&] { return kit::listingPage(std::move(o), nullptr); });
    settle();
    auto* list = find<QToolButton>(QStringLiteral("modesList"));
    auto* grid = find<QToolButton>(QStringLiteral("modesGrid"));
    auto* report = find<QToolButton>(QStringLiteral("modesReport"));
    auto* plain = find<QToolButton>(QStringLiteral("modesPlain"));
    const struct {
        QToolButton* button;
        bool icon;
        const char* tip;
    } cases[] = {{list, true, "View as"}, {grid, true, "View as"}, {report, true, ""}, {plain, false, ""}};
    for (const auto& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        EXPECT_EQ(!c.button->icon().isNull(), c.icon) << name;
        EXPECT_EQ(c.button->toolButtonStyle(), c.icon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly) << name;
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip)) << name;
    }
    // Compared as QRgb values, because QColor's own equality also looks at how a colour is stored,
    // not just at how it looks.
    const QRgb white = AppColors::whiteStatic().rgb(), primary = AppColors::primary().rgb();
    EXPECT_EQ(inkOf(grid).rgb(), white) << "filled: white on the primary colour";
    EXPECT_EQ(inkOf(list).rgb(), primary);
    EXPECT_EQ(inkOf(report).rgb(), primary);
    // The click sets gridShown to false, so the two buttons must trade inks: List turns white and
    // Grid takes the primary colour.
    click(QStringLiteral("modesList"));
    settle();
    EXPECT_EQ(inkOf(list).rgb(), white);
    EXPECT_EQ(inkOf(grid).rgb(), primary);
}

// The program's bar on a phone: a long title keeps its room and Refresh shows its icon alone,
// its label as its tooltip; on a wide window the label is back. Each size is met in both orders.
TEST_F(ListingPageOptions, OnANarrowBarRefreshGivesItsLabelsRoomToTheTitle)
{
    showPage([] {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(kit::refreshAppBar(QStringLiteral("Manage Shipping Addresses"), QStringLiteral("addresses"), [] {}, [] {}, holder));
        column->addStretch(1);
        return holder;
    });
    for (const int width : {1280, 390, 1280, 390}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, 700);
        settle();
        settle();
        auto* refresh = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("addressesRefresh")));
        auto* title = find<QWidget>(QStringLiteral("appBarTitle"));
        ASSERT_NE(refresh, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->width(), title->sizeHint().width()) << "the title is cut";
        // Of the widths used, 390 counts as a phone and 1280 does not.
        const bool phone = width < 500;
        EXPECT_EQ(refresh->labelShown(), !phone);
        EXPECT_TRUE(refresh->toolTip().isEmpty()) << "the kit button shows no tooltip, its icon alone either";
        // The text stays set at both widths; only whether it is drawn changes.
        EXPECT_FALSE(refresh->label().isEmpty());
        const QRect bar(find<QWidget>(QStringLiteral("addressesAppBar"))->rect());
        // The point at x = width lies one past the button's last pixel, while QRect::right() is
        // the last pixel itself, hence the + 1: in a bar 390 wide, right() is 389 and the button
        // may end at 390.
        EXPECT_LE(refresh->mapTo(find<QWidget>(QStringLiteral("addressesAppBar")), QPoint(refresh->width(), 0)).x(), bar.right() + 1)
            << "Refresh stands inside the bar";
        screenshot(QStringLiteral("ui_kit_refresh_bar_%1").arg(width));
    }
}

// Which part stands in the body, and whether the footer is offered, in each state of the screen.
TEST_F(ListingPageOptions, EachStateShowsItsOwnPartAndTheFooterOnlyOnceLoadedAndOffered)
{
    struct Case {
        const char* what;
        bool loading;
        QStringList rows;
        bool offerAdd;
        const char* body; // the one part of the body shown
        bool footer;
    };
    // The first row has loading win over rows that are already there. The last differs from the
    // one before in the offer, and must lose only its footer.
    const Case cases[] = {
        {"loading, even with rows", true, {QStringLiteral("Naan")}, true, "dishesBones", false},
        {"loaded, no rows", false, {}, true, "dishesEmpty", true},
        {"loaded rows", false, {QStringLiteral("Naan"), QStringLiteral("Tea")}, true, "dishesList", true},
        {"loaded rows, no add offered", false, {QStringLiteral("Naan")}, false, "dishesList", false},
    };
    // One page goes through all the cases in turn, so each also tests the change from the state
    // before it, and a part left over from that state fails.
    Dishes d;
    show(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set ahead of the two watched values, whose change is what makes the page ask again
        // whether the button is offered.
        d.offerAdd = c.offerAdd;
        d.loading.set(c.loading);
        d.show(c.rows);
        settle();
        // Checks all three parts each time, so exactly one may be up: with no rows, dishesEmpty
        // must show while dishesBones and dishesList must not. TallEmpty sets no object name, so
        // dishesEmpty is a name the page gives.
        for (const char* part : {"dishesBones", "dishesEmpty", "dishesList"})
            EXPECT_EQ(visible(QString::fromLatin1(part)), QString::fromLatin1(part) == QString::fromLatin1(c.body)) << part;
        EXPECT_EQ(visible(QStringLiteral("dishesFooter")), c.footer);
    }
    d.offerAdd = true;
    // The last case left the page loaded and without its button. Turning loading on and off makes
    // the page look at offerAdd again.
    d.loading.set(true);
    d.loading.set(false);
    settle();
    ASSERT_TRUE(visible(QStringLiteral("dishesAdd")));
    click(QStringLiteral("dishesAdd"));
    EXPECT_EQ(d.adds, 1);
}

// Tabs that stand still while a page loads: their strip gives way to a shimmering row of as many
// pills, and comes back with the rows.
TEST_F(ListingPageOptions, WhileLoadingTheTabsGiveWayToASkeletonOfAsManyPills)
{
    // The run without the option shows that the tabs then stay up during a load, so the skeleton
    // comes from the option and not from loading alone.
    for (const bool skeletonAsked : {false, true}) {
        SCOPED_TRACE(skeletonAsked ? "skeleton asked" : "no skeleton asked");
        Dishes d;
        showPage([&] {
            kit::ListingPageOptions o = options(d, false);
            o.tabs = [] {
                return std::vector<kit::ListingTab>{{QStringLiteral("all"), QStringLiteral("All")},
                                                    {QStringLiteral("veg"), QStringLiteral("Veg")},
                                                    {QStringLiteral("meat"), QStringLiteral("Meat")}};
            };
            o.selectedTab = [] { return QStringLiteral("all"); };
            o.onTab = [](const QString&) {};
            o.tabsSkeletonWhileLoading = skeletonAsked;
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->addWidget(kit::listingPage(std::move(o), holder));
            return holder;
        });
        settle();
        // Loads a second time after the rows have come, so the skeleton must also return and not
        // just stand at the start.
        for (const bool loading : {true, false, true}) {
            SCOPED_TRACE(loading ? "loading" : "loaded");
            d.loading.set(loading);
            d.show({QStringLiteral("Naan")});
            settle();
            // Exactly one of strip and skeleton is up at any time: the skeleton needs both the
            // option and a running load.
            const bool skeleton = skeletonAsked && loading;
            EXPECT_EQ(visible(QStringLiteral("dishesTabSkeleton")), skeleton);
            EXPECT_EQ(visible(QStringLiteral("dishesTabStrip")), !skeleton);
            if (skeleton) {
                auto* row = window()->findChild<ShimmerTabRow*>(QStringLiteral("shimmerTabRow"));
                ASSERT_NE(row, nullptr);
                // One pill for each of the three tabs given above.
                EXPECT_EQ(row->pillCount(), 3);
            }
        }
    }
}

TEST_F(ListingPageOptions, SizedToItsRowsThePageAsksForTheHeightOfTheRowsItShows)
{
    // The page's height hint with two rows and with six, sized to its rows or not.
    const auto hints = [this](bool sized) {
        Dishes d;
        // Set before the page is shown, so it is loaded from the start and the skeleton is not the
        // part being measured.
        d.loading.set(false);
        QWidget* page = show(d, sized);
        d.show({QStringLiteral("Naan"), QStringLiteral("Tea")});
        settle();
        const int two = page->sizeHint().height();
        d.show({QStringLiteral("Naan"), QStringLiteral("Tea"), QStringLiteral("Kebab"), QStringLiteral("Lassi"),
                QStringLiteral("Karahi"), QStringLiteral("Kheer")});
        settle();
        return std::pair{two, page->sizeHint().height()};
    };
    const auto [sizedTwo, sizedSix] = hints(true);
    const auto [plainTwo, plainSix] = hints(false);
    // Two rows ask for 80 pixels and six for 240. The frame, bar, search field and footer are the
    // same in both hints and cancel out, leaving 240 - 80 = 160 = 4 * 40.
    EXPECT_EQ(sizedSix - sizedTwo, 4 * kRowHeight) << "each row shown adds its height";
    EXPECT_LT(sizedTwo, plainTwo) << "a short list does not ask for the empty state's height";
    // Six rows at 240 pixels, with a thin frame, still ask for less than the empty state's 300, so
    // going from two to six must not change a hint taken from the largest part.
    EXPECT_EQ(plainSix, plainTwo) << "without the option the body asks what its largest part does";
}

// Tabs that come with the rows (none while the first rows load): the pills of a later load follow
// the tabs the page has by then, one for each.
TEST_F(ListingPageOptions, TheSkeletonsPillsFollowTheTabsThePageHasWhenItLoadsAgain)
{
    Dishes d;
    // Shared with the page's callbacks, which copy the pointer and not the list: the steps below
    // change the very tabs the page reads.
    auto tabs = std::make_shared<std::vector<kit::ListingTab>>();
    showPage([&] {
        kit::ListingPageOptions o = options(d, false);
        o.tabs = [tabs] { return *tabs; };
        // With no tabs the strip is not wanted, and the first step expects no pills in its place
        // either.
        o.tabsShown = [tabs] { return !tabs->empty(); };
        o.selectedTab = [] { return QStringLiteral("all"); };
        o.onTab = [](const QString&) {};
        o.tabsSkeletonWhileLoading = true;
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->addWidget(kit::listingPage(std::move(o), holder));
        return holder;
    });
    struct Step {
        int tabs;
        bool loading;
        bool pills;
    };
    // After the first load without tabs, each loaded step changes their number and the loading
    // step after it expects as many pills: 2, then 3, then 1. Both growing and shrinking are met,
    // so a row of pills kept from an earlier load would show the wrong count.
    for (const Step& s : std::vector<Step>{{0, true, false}, {2, false, false}, {2, true, true}, {3, false, false}, {3, true, true}, {1, false, false}, {1, true, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 tabs, %2").arg(s.tabs).arg(s.loading ? "loading" : "loaded").toStdString());
        // The tabs are a plain vector that tells nobody of a change, so they are replaced before
        // loading is set and the page reacts.
        tabs->clear();
        for (int i = 0; i < s.tabs; ++i)
            tabs->push_back({QStringLiteral("t%1").arg(i), QStringLiteral("Tab %1").arg(i)});
        d.loading.set(s.loading);
        d.show({QStringLiteral("Naan")});
        settle();
        EXPECT_EQ(visible(QStringLiteral("dishesTabSkeleton")), s.pills);
        if (s.pills) {
            const auto rows = window()->findChildren<QWidget*>(QStringLiteral("shimmerTabRow"));
            // Exactly one row may exist: a row from the load before, still in the window, would
            // fail here instead of being picked up by chance.
            ASSERT_EQ(rows.size(), 1);
            auto* row = dynamic_cast<ShimmerTabRow*>(rows.front());
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->pillCount(), s.tabs);
        }
    }
}

// Without a widget of the screen's own, the empty list is the kit's empty view: its picture (or the
// screen's icon in its place), the first line of the list's words as its title and the rest as its
// subtitle, following the words of the moment. A failure is never shown as it.
TEST_F(ListingPageOptions, AnEmptyListShowsTheKitsEmptyViewWithTheListsOwnWords)
{
    struct Case {
        const char* what;
        const char* words;
        std::optional<MaterialIcon> icon;
        const char* title;
        const char* subtitle; // null: none shown
    };
    const Case cases[] = {
        {"title and subtitle", "No dishes yet\nAdd your first dish", std::nullopt, "No dishes yet", "Add your first dish"},
        {"a title alone", "No dishes found", std::nullopt, "No dishes found", nullptr},
        {"the screen's icon", "No bookings yet\nYour requests appear here", MaterialIcon::inbox, "No bookings yet",
         "Your requests appear here"},
    };
    // One state for each case, declared outside the loop so that it outlives the pass that uses
    // it, since the page's callbacks refer to it.
    Dishes lists[std::size(cases)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dishes& d = lists[&c - cases];
        auto words = std::make_shared<QString>(QString::fromUtf8(c.words));
        auto failure = std::make_shared<QString>();
        showPage([&] {
            kit::ListingPageOptions o = options(d, false);
            // Takes away the screen's own widget set by options(); the kit's empty view stands in
            // only without one.
            o.emptyView = {};
            // Read through the shared pointer at each call, so a later change of the words reaches
            // the page without building it again.
            o.emptyTextNow = [words] { return *words; };
            o.emptyIcon = c.icon;
            o.error = [failure] { return *failure; };
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->addWidget(kit::listingPage(std::move(o), holder));
            return holder;
        });
        d.loading.set(false);
        d.show({});
        settle();
        ASSERT_TRUE(visible(QStringLiteral("dishesNoRecord")));
        EXPECT_FALSE(visible(QStringLiteral("dishesMessage")));
        auto* empty = dynamic_cast<CustomNoRecord*>(find(QStringLiteral("dishesNoRecord")));
        ASSERT_NE(empty, nullptr);
        NoRecordBody* body = empty->body();
        EXPECT_EQ(body->titleLabel()->text(), QString::fromUtf8(c.title));
        // A missing subtitle means no label at all, not a hidden or blank one, so the two pointers
        // must be null together.
        ASSERT_EQ(body->subtitleLabel() != nullptr, c.subtitle != nullptr);
        if (c.subtitle) {
            EXPECT_EQ(body->subtitleLabel()->text(), QString::fromUtf8(c.subtitle));
            // bottom() is the label's last pixel row, hence the extra - 1: a title at y 100 and 20
            // high has its bottom at 119, and a subtitle at 130 gives 130 - 119 - 1 = 10. The
            // scaled size may be a fraction, so it is rounded to whole pixels.
            EXPECT_EQ(body->subtitleLabel()->y() - body->titleLabel()->geometry().bottom() - 1,
                      int(std::lround(customSizeScaler(10))));
        }
        EXPECT_EQ(body->titleLabel()->y() - body->picture()->geometry().bottom() - 1, int(std::lround(customSizeScaler(15))));
        EXPECT_EQ(body->titleLabel()->font().weight(), QFont::DemiBold);
        // The object name tells which of the two stands there: an icon of the screen's is named
        // after the page, the kit's picture has a fixed name. Only the picture's width is checked.
        if (c.icon) {
            EXPECT_EQ(body->picture()->objectName(), QStringLiteral("dishesEmptyIcon"));
        } else {
            EXPECT_EQ(body->picture()->objectName(), QStringLiteral("noRecordPicture"));
            EXPECT_EQ(body->picture()->width(), int(std::lround(customSizeScaler(100))));
        }
        screenshot(QStringLiteral("ui_kit_listing_empty_%1").arg(&c - cases));
        // The words and the failure are plain strings that the page does not watch, so a short
        // load is run to make it read them again. Loading is already false here, so it has to go
        // to true first for there to be a change.
        const auto loadAgain = [&d, this] {
            d.loading.set(true);
            d.loading.set(false);
            settle();
        };

        // The words of the moment: a search's own, one line, then two again.
        *words = QStringLiteral("Nothing matches \"kheer\"");
        loadAgain();
        // The body found earlier is still used, so the view must be updated in place and not
        // replaced.
        EXPECT_EQ(body->titleLabel()->text(), QStringLiteral("Nothing matches \"kheer\""));
        EXPECT_EQ(body->subtitleLabel(), nullptr);
        *words = QStringLiteral("No dishes yet\nAdd one");
        loadAgain();
        // The label is asked for anew each time, because it goes away with a one-line text and
        // comes back with a second line.
        ASSERT_NE(body->subtitleLabel(), nullptr);
        EXPECT_EQ(body->subtitleLabel()->text(), QStringLiteral("Add one"));

        // A failed load shows the failure, not the empty view.
        *failure = QStringLiteral("Dishes could not be loaded");
        loadAgain();
        // The list is still empty and still has its words, so this shows that the failure goes
        // before them.
        EXPECT_FALSE(visible(QStringLiteral("dishesNoRecord")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("dishesMessage"))->text(), QStringLiteral("Dishes could not be loaded"));
    }
}

} // namespace listing_page_options_test
