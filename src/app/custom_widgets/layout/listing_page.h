// The listing page: an app bar (back, title, actions), a search field, a strip of tabs, the body
// (cards, or the loading, failure and empty messages in their place) and a pager under it, all
// from one description. A screen says what it lists and what each control does; the page lays it
// out and redraws the body (through fw::Region) when the observables it was told to watch change.
//
//     kit::ListingPageOptions o;
//     o.names = QStringLiteral("movements");          // movementsSearchField, movementsPager, …
//     o.title = c->screenTitle.value();
//     o.cards = [c](QVBoxLayout* into, QWidget* holder) { … one card per row … };
//     kit::followListing(o, c->listing);              // states, pager, search from an fw::Listing
//     layout->addWidget(kit::listingPage(std::move(o), this));
//
// The parts' object names come from `names`: <names>Title, <names>SearchField, <names>Tab_<id>,
// <names>Message, <names>Pager, <names>PagerRange, <names>PagerPages, <names>PrevPage,
// <names>NextPage, so tests and the route walk find them the same way on every listing.
#pragma once

#include "app/custom_widgets/menus/app_bar_menu.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/listing.h"
#include "framework/region.h"

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>

#include <functional>
#include <optional>
#include <vector>

enum class MaterialIcon : char16_t;

class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class CustomAppBarCustom;
class CustomButtonNew;
enum class BadgeTone;
namespace fw {
class FormField;
}

namespace kit {

struct ListingAction {
    QString text;
    QString objectName;
    std::function<void()> onClick;
    // The page's main action, filled in the primary colour (Add Stock); the others are outlined.
    bool primary = false;
    // A text that follows the screen's state (a display switch naming the mode shown), read again
    // whenever the body is redrawn; `text` is the first one.
    std::function<QString()> liveText;
    // Read again with every redraw of the body too: shown only while `shownWhen` says so (a save
    // with nothing to save is not offered), and filled as the chosen one of a pair while `chosen`
    // says so (Grid and List, the mode shown filled).
    std::function<bool()> shownWhen;
    std::function<bool()> chosen;
    // An icon before the text, in the text's colour (white on a filled action).
    std::optional<MaterialIcon> icon;
    // Shown on hover (the pair of a display switch: "View as"); none when empty.
    QString tooltip;
    // Read again with every redraw of the body: while this says so, a small progress ring
    // (<objectName>Spinner) stands in the icon's place and a click does nothing (an export that
    // runs).
    std::function<bool()> busy;
    // Valid: filled in this colour with white words and icon instead of the primary colour (a
    // red action that deletes, a green one that approves).
    QColor fill;
    // An icon that follows the screen's state like `liveText` (a display switch's list or grid
    // mark), read again whenever the body is redrawn; it takes the place of `icon`.
    std::function<MaterialIcon()> liveIcon;
};

struct ListingTab {
    QString id;
    QString label;
    // Above 0: the red count badge after the label (<prefix><id>Badge), unseen items of the tab.
    int badge = 0;
};

struct ListingPager {
    bool shown = false;
    int page = 0; // from 0
    int pages = 1;
    QString range; // "1–10 of 23" at the left; empty: the pager stands in the middle
};

// A strip of tabs, one chosen, redrawn when what `watch` watches changes: the listing page's own
// strip, and one a screen shows apart (a product list's categories). Object names <prefix><id>.
struct ListingTabs {
    QString prefix;
    std::function<std::vector<ListingTab>()> tabs;
    std::function<QString()> selected;
    std::function<void(const QString&)> onTab;
    std::function<void(fw::Region& tabs)> watch;
    // Tabs that do not fit the strip's width go on to a further row instead of past its edge.
    bool wrap = false;
    // One row of tabs held in the middle of the strip (otherwise at its start).
    bool centred = false;
};
QWidget* listingTabs(ListingTabs tabs, QWidget* parent = nullptr);

// One column of a listing's table, said once: its key (the cells name it), its header and its
// design width.
struct ListingColumn {
    QString key;
    QString title;
    int width = 120;
    // With `fitWidth`: the width the column keeps however narrow the table; the other columns
    // give up that room. 0: none.
    int minWidth = 0;
    // With `fitWidth`: every cell of the column is kept whole however narrow the table (an
    // amount, a date read at a glance). Amounts, states and actions drawn by their own cells are
    // kept whole without it.
    bool whole = false;
    // With `fitWidth`: above 0, the column folds away when the table is too narrow for all of
    // its columns, the highest number first; its values then show on hover over the row.
    int fold = 0;
    // Set: the column stands only while this says so, read again whenever the table's `watch`
    // fires (a tick column on the one tab that ticks rows); the rows' cells for it are then left
    // out. None: always.
    std::function<bool()> shownWhen;
};

// The desktop pager under a table: pages of a chosen size ("Rows per page").
struct ListingTablePages {
    fw::Rx<int>* page = nullptr; // from 0
    const fw::Rx<int>* rowsPerPage = nullptr;
    std::function<int()> totalPages;
    std::function<void(int)> onRowsPerPage;
    // Set: a page the user moves to goes here instead of into `page` (a listing that loads it).
    std::function<void(int page)> onPage;
    // Set: the pager shows only while this says so too (a search over the fetched rows hides it).
    std::function<bool()> shown;
};

// That pager over an fw::Listing that pages on the back end: its page, its page size as the rows
// per page, its count of pages; a new size loads the first page again.
template <typename Row>
ListingTablePages listingTablePages(fw::Listing<Row>& l)
{
    fw::Listing<Row>* listing = &l;
    // A page turn goes through the listing, which loads that page: the bar alone would only move
    // its own marker over the rows of the page before.
    return ListingTablePages{&listing->page, &listing->pageSize, [listing] { return listing->pageCount(); },
                             [listing](int rows) { listing->setPageSize(rows); },
                             [listing](int page) { listing->setPage(page); }};
}

// One action of a table's actions column: the id the handler gets, its icon, and its label (the
// menu text and accessible name). `danger` draws it in the warning colour. The kit asks nothing
// before it reports an action: a handler that removes something asks first (the controllers ask
// through their dialogs port), so a question is never asked twice.
struct ListingRowAction {
    QString id;
    grid::ActionIcon icon = grid::ActionIcon::Edit;
    QString label;
    bool danger = false;
    // Its colours as a worded button (ListingTable::actionsWorded).
    grid::ButtonTone tone = grid::ButtonTone::Neutral;
};

// A table as a listing's body: the columns, the rows painted by the table's delegate (never a
// widget per row), a tap on a row, the skeleton while `loading` is set, and the desktop pager.
// What `watch` is told to watch repaints the rows and the pager in the same event.
struct ListingTable {
    QString objectName;
    std::vector<ListingColumn> columns;
    std::function<int()> rowCount;
    std::function<grid::DataGridRow(int row)> rowAt;
    const fw::Rx<bool>* loading = nullptr;
    std::function<void(int row)> onRowTap; // from 0, the first row shown
    // Instead of onRowTap where the column matters: the row (from 0) and the column's key.
    std::function<void(int row, const QString& column)> onCellTap;
    // A press held on a row (from 0, the first row shown); not on the actions column.
    std::function<void(int row)> onRowLongPress;
    std::optional<ListingTablePages> pages;
    std::function<void(fw::Region& rows)> watch;

    // The row actions: a last column holding what `rowActions` gives for each row (none: no
    // column), as icons side by side or, with `actionsAsMenu`, behind one three-dot button. A press
    // reports the row (from 0, the first row shown) and the action's id to `onRowAction`; a tap on
    // the column opens no row.
    std::function<std::vector<ListingRowAction>(int row)> rowActions;
    // Instead of `rowActions`: the row's actions cell as one of the table's shared action cells
    // (grid::TableDesignUtil::updateDeleteActionsDataGridCell and its kin) builds it; none gives
    // the row a blank cell. Its presses reach `onRowAction` with the ids the cell was built with.
    std::function<std::optional<grid::GridCell>(int row)> actionsCell;
    std::function<void(int row, const QString& id)> onRowAction;
    bool actionsAsMenu = false;
    // Or as rounded buttons showing their labels in their tones, side by side (not with
    // `actionsAsMenu`).
    bool actionsWorded = false;
    QString actionsTitle;
    int actionsWidth = 68;
    // Set: the actions column's width of the moment instead of `actionsWidth`, read again whenever
    // `watch` fires (more buttons on one tab than on the others).
    std::function<int()> actionsWidthNow;
    // The columns fit the table's width by their content, so none is pushed out of sight and
    // the table never scrolls sideways while its columns can fit: headers, amounts, states and
    // actions stay whole, text wraps or is elided (whole on hover), and columns with a `fold`
    // number fold away on a narrow table. Where everything fits, the room left is shared in the
    // design proportions.
    bool fitWidth = false;
    // The header's and the rows' heights, in design units (the table scales them).
    qreal headerHeight = 50;
    qreal rowHeight = 50;
    // Every heading centred over its column (otherwise at the column's start).
    bool centredHeadings = false;
    // The heading band in the primary colour with light titles (otherwise the kit's grey).
    bool primaryHeadings = false;
    // Rows shaded by turns.
    bool alternateRows = false;
    // The text typed into a row's click-to-edit cell (an input cell of `rowAt`), by row and column
    // key; true when it was taken.
    std::function<bool(int row, const QString& column, const QString& text)> onCellEdit;
};

// The table on its own (a detail panel's history); `listingPage` places it as the body.
QWidget* listingTable(ListingTable table, QWidget* parent = nullptr);

// A button under the body (Add New Business), in the widget <names>Footer.
struct ListingFooter {
    QString text;
    QIcon icon;
    QString objectName;
    std::function<void()> onClick;
    // Shown once loaded, and only while this says so (none: always); read with every redraw.
    std::function<bool()> shownWhen;
    QMargins margins;
};

struct ListingPageOptions {
    QString objectName; // the page's
    QString names;      // the prefix of the parts' object names
    QString title;
    std::function<void()> onBack; // none: no back button
    std::vector<ListingAction> actions;
    // A part of the page's frame right under the bar (a report's period chips and its period
    // line), above the header; with `scrollAsOne` it stays in place while everything under it
    // scrolls, and while the `pageSkeleton` stands it goes with the rest of the page.
    std::function<QWidget*(QWidget* parent)> frameHeader;
    // A part of the screen's own between the app bar and the search field (summary figures).
    std::function<QWidget*(QWidget* parent)> header;
    // Above 0: the header takes its full height up to this share of the page's, and scrolls on
    // its own past it, so charts in it keep their height and the body keeps its room.
    double headerMaxShare = 0;
    // Everything under the bar scrolls as one (<names>PageScroll): the header whole, then the
    // tabs, the body (a table at the height of its page's rows, so it never scrolls by itself)
    // and the pager under it, as a report reads from its figures down to its rows. Without it
    // the body alone scrolls under a fixed header. `headerMaxShare` does not apply.
    bool scrollAsOne = false;
    // With `scrollAsOne`: the table keeps this height and scrolls its rows within it (a report's
    // orders area of a fixed height under its figures); 0: the height of its page's rows.
    int tableHeight = 0;
    // While `isLoading` says so, this (built anew each time) stands in place of everything under
    // the bar (<names>PageSkeleton): the page's whole shape while it loads, or a report's first
    // wait (kit::loadingNotice). With or without `scrollAsOne`.
    std::function<QWidget*(QWidget* parent)> pageSkeleton;
    // Set: the page skeleton stands while this says so instead of while `isLoading` does (a
    // report's first wait only, before it has figures); watched through `watchBody`.
    std::function<bool()> pageSkeletonWhile;

    bool searchField = true;
    // The search field in the app bar, between the title and the actions (a desktop listing),
    // instead of its own row under it.
    bool searchInBar = false;
    QString searchPlaceholder = QStringLiteral("Search...");
    std::function<void(const QString&)> onSearch;
    // The search as the screen holds it: a text the screen sets (a refresh that clears it) shows
    // in the field.
    const fw::Rx<QString>* searchText = nullptr;
    // The search is the kit's search box (<names>Search, its clear button <names>SearchClear),
    // turning while `isLoading` says so; `onSearch` hears each edit and the clear. Its text is
    // this form field the screen holds (its input <names>SearchInput; not with `searchInBar`),
    // or, when none is given, one that lives with the page (its input <names>SearchField).
    fw::FormField* searchBinding = nullptr;
    // With `searchBinding`: the field's spinner turns while this says so instead of while
    // `isLoading` does (a list that keeps its rows shown while it loads again).
    std::function<bool()> searchBusy;
    // A control at the search field's right (a phone's type picker); not with `searchInBar`.
    std::function<QWidget*(QWidget* parent)> besideSearch;
    // With `besideSearch`: the field and the control share their row in these parts of its
    // width, the control as high as the field; on a row narrower than `stackBelow` logical
    // pixels the field stands above the control, both full width (<names>SearchRow). None: the
    // field takes what the control leaves.
    struct SearchRowSplit {
        int search = 8;
        int beside = 2;
        int stackBelow = 640;
    };
    std::optional<SearchRowSplit> besideSearchSplit;
    // The actions in a row of their own under the title (a phone's narrow bar).
    bool actionsRow = false;
    // The three-dot menu at the bar's end (<names>Menu; none when empty), after the actions.
    std::vector<AppBarMenuEntry> menu;
    // Set: the program's app bar in place of the page's own row (the back arrow, the title and
    // "Refresh" at its end, which runs this; <names>AppBar, <names>Refresh), and everything under
    // it within `contentMargins`, `spacing` apart. `actions` and `menu` are not drawn with it.
    std::function<void()> onRefresh;
    // Set (and `onRefresh` not): the screen's own bar in place of the page's row, across the
    // page's whole width (a phone tab's brand-coloured bar with its subtitle), and everything
    // under it within `contentMargins`, `spacing` apart. `onBack`, `title`, `actions` and `menu`
    // are not drawn with it; not with `searchInBar`.
    std::function<QWidget*(QWidget* parent)> appBar;
    // Without the program's bar: the room around the whole page, its own bar included (a phone
    // page that no shell frames).
    QMargins contentMargins;
    std::optional<int> spacing; // between the parts (none: the theme's space::m)

    // The tabs above the search row instead of under it (a report's type tabs over its filters).
    bool tabsAboveSearch = false;
    // A part of the screen's own between the search and tabs and the body (a report's figures and
    // charts over its rows); it scrolls with the page when `scrollAsOne` is set.
    std::function<QWidget*(QWidget* parent)> aboveBody;
    // No tabs when `tabs` is empty.
    std::function<std::vector<ListingTab>()> tabs;
    std::function<QString()> selectedTab;
    std::function<void(const QString&)> onTab;
    // The strip (<names>TabStrip) shows only while this says so, read with every redraw of the
    // body (none: always).
    std::function<bool()> tabsShown;
    // While `isLoading` says so, a shimmering row of as many pills as there are tabs stands in
    // the strip's place (<names>TabSkeleton), so no tab is chosen while a load runs.
    bool tabsSkeletonWhileLoading = false;
    // The tabs take a further row where the page is too narrow for them (ListingTabs::wrap).
    bool wrapTabs = false;
    // The tabs' row held in the middle of the page (ListingTabs::centred).
    bool centreTabs = false;
    // A part at the right end of the tabs' row (the period a list covers, beside its tabs).
    std::function<QWidget*(QWidget* parent)> besideTabs;

    std::function<bool()> isLoading;
    std::function<QString()> error; // non-empty: shown instead of the rows
    std::function<bool()> isEmpty;
    QString loadingText;
    // Or a skeleton in the cards' place while loading, built anew each time (none: `loadingText`).
    std::function<QWidget*(QWidget* parent)> skeleton;
    // Shown, while `isEmpty` says so, in the kit's empty view (<names>NoRecord, a CustomNoRecord):
    // the first line is its title, the rest its subtitle.
    QString emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    // Or the empty text of the moment (a filter's own words while one is set), read with every redraw.
    std::function<QString()> emptyTextNow;
    // An icon in the empty view's picture place (<names>EmptyIcon), in the muted ink; none: the
    // kit's picture.
    std::optional<MaterialIcon> emptyIcon;
    // Or an empty-state widget of the screen's own in the empty view's place (built once; <names>Empty).
    std::function<QWidget*(QWidget* parent)> emptyView;
    // Fills the column of cards (only when there are rows to show).
    std::function<void(QVBoxLayout* into, QWidget* holder)> cards;
    // Or a table in the cards' place: shown while loading (its skeleton) and with its rows;
    // the message takes its place on a failure, or when `isEmpty` says so.
    std::optional<ListingTable> table;
    // A painted view of the rows (a list or a grid of cards drawn by a delegate over a list model,
    // for lists too long for a widget per row): built once by `rowView`, and shown in the body's
    // place whenever `showRowView` says so (none: always), so a display switch moves between it
    // and the table. It shows while loading too; the message takes its place as it does the table's.
    std::function<QWidget*(QWidget* parent)> rowView;
    std::function<bool()> showRowView;
    // The `skeleton` stands in the painted view's place too while loading (else: `loadingText`),
    // also beside a table, whose own skeleton shows while the table is the form shown.
    bool skeletonOverRowView = false;
    // The body asks for the height of what it shows (the painted view's own size hint), so a
    // pop-up fits a short list; without it the body asks what a scroll area does.
    bool sizeToRows = false;

    std::function<ListingPager()> pager; // none: no pager
    std::function<void(int page)> onPage;
    // Or the desktop pager with rows per page under the body (<names>Pages), shown while there are
    // rows whichever view shows them (a table's own `pages` goes with the table alone);
    // `compactPages` draws it narrow (icons only; with `compactPagesWords` "Previous" and "Next"
    // keep their words).
    std::optional<ListingTablePages> pages;
    bool compactPages = false;
    bool compactPagesWords = false;
    // A "load more" button under the body (<names>More), shown while `hasMore` says so and the
    // rows are shown; `moreText` may follow the screen (its own "Loading…" while a page loads).
    std::function<bool()> hasMore;
    std::function<void()> onMore;
    std::function<QString()> moreText;
    std::function<bool()> moreBusy; // the button takes no press while a page loads
    // While `moreBusy` says so a centred spinner (<names>MoreSpinner) stands in the button's place.
    bool moreSpinner = false;
    // With a painted view: the button and the spinner, in one part (<names>MoreRow), are handed to
    // the view to show after its last row, so they scroll with the rows (none: under the body).
    std::function<void(QWidget* more)> moreAfterRows;
    // Runs when the cards are scrolled to within `nearEndMargin` pixels of their end (a list that
    // loads its next page before the user reaches the end).
    std::function<void()> onNearEnd;
    int nearEndMargin = 160;
    // A button under everything else (none: no footer).
    std::optional<ListingFooter> footer;
    // Or a part of the screen's own under everything else (a row of two channel buttons); it
    // shows what it builds, and hides itself as the screen needs.
    std::function<QWidget*(QWidget* parent)> belowBody;

    // What redraws the body and the tabs.
    std::function<void(fw::Region& body)> watchBody;
    std::function<void(fw::Region& tabs)> watchTabs;
};

// The page, built at once.
QWidget* listingPage(ListingPageOptions options, QWidget* parent = nullptr);

// The program's app bar titled `title` with a back arrow and a "Refresh" button; object names
// <names>AppBar and <names>Refresh.
CustomAppBarCustom* refreshAppBar(const QString& title, const QString& names, std::function<void()> onBack,
                                  std::function<void()> onRefresh, QWidget* parent);

// The program's refresh button, as that bar shows it: the refresh glyph before `text`, filled in
// the button colour, only as wide as it needs.
CustomButtonNew* refreshButton(const QString& text, std::function<void()> onRefresh);

// Takes the states, the pager, the search and the tabs' selection from an fw::Listing, and
// redraws on its changes. What the options already say (a search of its own) is kept.
template <typename Row>
void followListing(ListingPageOptions& o, fw::Listing<Row>& l)
{
    fw::Listing<Row>* listing = &l;
    if (!o.isLoading)
        o.isLoading = [listing] { return listing->loading.value(); };
    if (!o.error)
        o.error = [listing] { return listing->error.value(); };
    if (!o.isEmpty)
        o.isEmpty = [listing] { return listing->isEmpty(); };
    if (!o.onSearch)
        o.onSearch = [listing](const QString& text) { listing->setSearch(text); };
    // A listing paged by rows per page (`pages`) has no second pager.
    if (!o.pager && !o.pages)
        o.pager = [listing] {
            return ListingPager{!listing->loading.value() && !listing->isEmpty() && listing->error.value().isEmpty(),
                                listing->page.value(), std::max(listing->pageCount(), 1), QString()};
        };
    if (!o.onPage && !o.pages)
        o.onPage = [listing](int page) { listing->setPage(page); };
    if (o.tabs && !o.selectedTab)
        o.selectedTab = [listing] { return listing->tab.value(); };
    if (o.tabs && !o.onTab)
        o.onTab = [listing](const QString& id) { listing->setTab(id); };
    auto own = std::move(o.watchBody);
    o.watchBody = [listing, own](fw::Region& body) {
        body.watch(listing->rows).watch(listing->loading).watch(listing->error).watch(listing->total).watch(listing->search);
        if (own)
            own(body);
    };
    auto ownTabs = std::move(o.watchTabs);
    o.watchTabs = [listing, ownTabs](fw::Region& tabs) {
        tabs.watch(listing->tab);
        if (ownTabs)
            ownTabs(tabs);
    };
}

// The parts a listing's cards are made of, in the theme's sizes and colours.
namespace listing_card {
// A label in a text role of the theme, plain text.
QLabel* text(const QString& text, theme::TextRole role, QWidget* parent);
// The whole card as one button (a tap anywhere opens the row); its labels let clicks through.
// Checked, it is the choice: a primary border `chosenBorder` wide on a light primary tint.
QPushButton* tappable(const QString& objectName, QWidget* parent, int chosenBorder = 1);
// The same card with its border in `border` (asked again at each change of look) instead of the
// palette's soft border.
QPushButton* tappable(const QString& objectName, QWidget* parent, std::function<QColor()> border);
// A plain row as one button: no fill, border, splash or highlight, pressed or not; a tap
// anywhere on it clicks it. Its labels let clicks through (passClicks).
QPushButton* plainTappable(const QString& objectName, QWidget* parent);
// A tap area around a card that draws its own frame: no fill or border of its own, only a press
// ink rounded by `radius`; a tap (or Return, Enter or Space while focused) runs `onTap`. Not a
// push button: the card's texts inside keep the colours they set on themselves.
QWidget* tapArea(const QString& objectName, qreal radius, std::function<void()> onTap, QWidget* parent);
// A card that is not a button.
QFrame* plain(QWidget* parent);
// The same card filled with the subtle shade: a header standing apart from the cards under it.
QFrame* subtle(QWidget* parent);
// A band across the top of a page in `fill`, square at the top and rounded at its lower corners.
QFrame* topBand(const QColor& fill, QWidget* parent);
// A card that is not a button, outlined as marked or not: a primary line 1.5 wide when `marked`
// (a line taken part in), else the plain card's grey hairline.
QFrame* outlined(bool marked, QWidget* parent);
// The square well with an emoji at the card's left.
QLabel* well(const QString& glyph, QWidget* parent);
// A card in a signal colour: filled with it at 10 %, bordered with it at 30 %.
QFrame* tinted(const QColor& colour, QWidget* parent);
// The well filled with `fill`, holding the kit's icon in white.
QLabel* iconWell(MaterialIcon icon, const QColor& fill, QWidget* parent);
// The well tinted with `colour` at 10 %, holding the kit's icon in `colour` (a figure's mark).
QLabel* tintedIconWell(MaterialIcon icon, const QColor& colour, QWidget* parent);
// The kit's icon alone, `size` across, in `colour` (a line's state mark).
QLabel* icon(MaterialIcon icon, const QColor& colour, int size, QWidget* parent);
// A caption over its value ("Stock:" over "12 kg").
QVBoxLayout* captionOver(const QString& caption, const QString& value, QWidget* parent);
// A small rounded status pill, ringed by `border` when it is valid.
QLabel* pill(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent,
             const QColor& border = {});
// The same pill with `glyph` in its ink before the words (the pill's text stays the words alone;
// the icon is its child, named "pillIcon").
QLabel* iconPill(const QString& text, MaterialIcon glyph, const QColor& background, const QColor& foreground,
                 QWidget* parent, const QColor& border = {});
// A status pill in a badge tone: the tone's ink on its tint, drawn again in the look in force
// whenever the theme changes (a pill of fixed colours made in the light look stays light).
QLabel* tonePill(const QString& text, BadgeTone tone, QWidget* parent);
// A secondary line in a muted colour (`strength` 500 or 600 of the neutral ramp).
QLabel* muted(const QString& text, theme::TextRole role, QWidget* parent, int strength = 500);
// A muted sentence that wraps at words to its panel's width ("Choose a demand to see its
// products."): a hint in a narrow detail panel reads whole on as many lines as it takes.
QLabel* note(const QString& text, QWidget* parent);
// A one-line cell that gives way in a row too narrow for all its cells: cut with an ellipsis and
// whole on hover, so the row's last cell (a "›") is never pushed past the card's edge.
QLabel* elided(const QString& text, theme::TextRole role, QWidget* parent, bool muted = false);
// A label in a text role drawn in an ink that carries meaning (a status, a failure, a cost), from
// the theme's signal colours.
QLabel* inked(const QString& text, theme::TextRole role, const QColor& ink, QWidget* parent);
// Lets clicks on the card's labels reach the card.
void passClicks(QWidget* card);
// Enter on the focused card presses it, as a click does (a push button outside a dialog takes
// only Space by itself), and the card takes the focus from the keyboard.
void pressWithEnter(QAbstractButton* card);
} // namespace listing_card

// A primary button in the theme's colours (Confirm of a filter pop-up).
QPushButton* primaryButton(const QString& text, const QString& objectName, QWidget* parent);
// Its outlined companion (Skip beside Done), in the ink and hairline of the look in force when
// it is made.
QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent);

} // namespace kit
