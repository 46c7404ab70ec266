#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_page_looks.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace kit {

using theme::TextRole;
namespace space = theme::space;
namespace radius = theme::radius;

using listing_looks::setRole;

namespace {

// Keeps a header scroll area at its content's height, but never above `share` of the page's.
class HeaderCap : public QObject {
public:
    HeaderCap(QScrollArea* area, QWidget* page, double share) : QObject(area), m_area(area), m_page(page), m_share(share)
    {
        page->installEventFilter(this);
        area->widget()->installEventFilter(this);
    }
    void fit()
    {
        const int wanted = m_area->widget()->sizeHint().height() + 2 * m_area->frameWidth();
        const int cap = std::max(1, int(m_page->height() * m_share));
        m_area->setFixedHeight(std::min(wanted, cap));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea* m_area;
    QWidget* m_page;
    double m_share;
};

QWidget* cappedHeader(QWidget* header, QWidget* page, double share)
{
    auto* area = new QScrollArea(page);
    area->setObjectName(header->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->setWidget(header);
    (new HeaderCap(area, page, share))->fit();
    return area;
}

// The parts of a stack other than the one shown ask for no height, so the stack is as high as
// what it shows.
void sizeStackToShown(const std::function<QWidget*(int)>& part, int count, int shown)
{
    for (int i = 0; i < count; ++i) {
        QWidget* w = part(i);
        QSizePolicy policy = w->sizePolicy();
        policy.setVerticalPolicy(i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        w->setSizePolicy(policy);
        w->updateGeometry();
    }
}

// Tells the widgets from `watched` up to the scroll area's column that `watched` asks for another
// height whenever its layout is asked to be redone (a child's hint changed), so the column grows
// or shrinks with it: a layout that is redone does not tell the layouts around it by itself.
class TellAncestorsOfNewHeight final : public QObject {
public:
    explicit TellAncestorsOfNewHeight(QWidget* watched) : QObject(watched), m_watched(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    for (QWidget* w = m_watched;
                         w && w->parentWidget() && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget());
                         w = w->parentWidget())
                        w->updateGeometry();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_watched;
};

// A listing's table at the height of all the rows it holds (one page of them), its header
// included, for a page that scrolls as one: a wheel over it scrolls the page, and no row is left
// under a fold of its own. Its skeleton and empty view ask no height while the rows show.
void tableAtRowsHeight(QWidget* holder)
{
    auto* area = holder->findChild<grid::DataTableArea*>();
    if (!area)
        return;
    grid::DataTableView* view = area->table();
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    if (auto* parts = qobject_cast<QStackedLayout*>(view->parentWidget()->layout())) {
        auto fit = [parts](int shown) { sizeStackToShown([parts](int i) { return parts->widget(i); }, parts->count(), shown); };
        fit(parts->currentIndex());
        QObject::connect(parts, &QStackedLayout::currentChanged, area, fit);
    }
    // Never squeezed below the rows: the page scrolls instead.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A table whose rows changed lays itself out anew, but the stacks between it and the page's
    // column keep the height they measured before: fewer rows (a last page) would leave a gap
    // above the pager. Each is told its part asks for another height.
    new TellAncestorsOfNewHeight(view->parentWidget());
}

// A table of a page that scrolls as one, at a fixed height: its rows scroll within it, and the
// page never squeezes it.
void tableAtHeight(QWidget* holder, int height)
{
    auto* area = holder->findChild<grid::DataTableArea*>();
    if (!area)
        return;
    area->setFixedHeight(height);
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The page's main action (or the chosen one of a pair) filled in the primary colour, the others
// outlined.
// The property holding an action's icon, drawn again in the text's colour with each look.
constexpr char kActionIconProperty[] = "kitListingActionIcon";

void actionLook(QToolButton* b, bool filled, const QColor& fill = QColor())
{
    if (fill.isValid())
        filled = true;
    const QColor colour = fill.isValid() ? fill : AppColors::primary();
    if (const QVariant icon = b->property(kActionIconProperty); icon.isValid()) {
        const int side = qRound(customSizeScaler(18));
        b->setIconSize({side, side});
        b->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(icon.toUInt()), side,
                                               filled ? AppColors::whiteStatic() : colour, b->devicePixelRatioF())));
    }
    b->setStyleSheet(filled ? QStringLiteral("QToolButton{color:white;background:%1;border:1px solid %1;"
                                             "border-radius:%2px;padding:%3px %4px;}")
                                  .arg(colour.name())
                                  .arg(radius::action)
                                  .arg(space::xs)
                                  .arg(space::l)
                            : QStringLiteral("QToolButton{color:%1;border:1px solid %1;border-radius:%2px;padding:%3px %4px;}")
                                  .arg(AppColors::primary().name())
                                  .arg(radius::action)
                                  .arg(space::xs)
                                  .arg(space::l));
}

QToolButton* actionButton(const ListingAction& action, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(action.objectName);
    b->setText(action.text);
    b->setToolButtonStyle(action.icon || action.liveIcon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    if (action.liveIcon)
        b->setProperty(kActionIconProperty, uint(action.liveIcon()));
    else if (action.icon)
        b->setProperty(kActionIconProperty, uint(*action.icon));
    if (!action.tooltip.isEmpty())
        b->setToolTip(action.tooltip);
    if (action.busy) {
        auto* centre = new QHBoxLayout(b);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* ring = new KitSpinner(customSizeScaler(16), 2, AppColors::primary(), b);
        ring->setObjectName(action.objectName + QStringLiteral("Spinner"));
        ring->setVisible(false);
        centre->addWidget(ring, 0, Qt::AlignCenter);
    }
    actionLook(b, action.primary || (action.chosen && action.chosen()), action.fill);
    if (action.shownWhen)
        b->setVisible(action.shownWhen());
    QObject::connect(b, &QToolButton::clicked, b, [on = action.onClick] {
        if (on)
            on();
    });
    return b;
}

QToolButton* pagerButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    setRole(b, TextRole::Chevron);
    return b;
}

void pagerLook(QToolButton* b, bool active)
{
    b->setStyleSheet(QStringLiteral("QToolButton{color:%1;}")
                         .arg(active ? AppColors::primary().name() : AppColors::instance().shade400.name()));
}

// The search text of a page whose screen holds none, kept as long as the search box shows it.
class FieldHolder final : public QObject {
public:
    using QObject::QObject;
    fw::FormField field;
};

// Keeps the bar's search field between the title and the actions while the bar has room for all
// of them, and moves it to a line of its own under the bar when it has not: squeezed under their
// smallest widths, the field ran under "Refresh" in a listing beside a detail panel at 1280.
class BarSearchPlacer : public QObject {
public:
    BarSearchPlacer(QWidget* page, QBoxLayout* outer, QBoxLayout* root, QHBoxLayout* bar, QBoxLayout* below, QWidget* search)
        : QObject(page),
          m_page(page),
          m_outer(outer),
          m_root(root),
          m_bar(bar),
          m_below(below),
          m_search(search),
          m_at(bar->indexOf(search))
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        if (!m_search)
            return;
        // What the bar needs with the field in it: every shown item at its smallest width, the
        // field at its own, and the gaps between them.
        int needed = m_bar->contentsMargins().left() + m_bar->contentsMargins().right() + m_search->minimumWidth();
        int items = 1;
        for (int i = 0; i < m_bar->count(); ++i) {
            QLayoutItem* item = m_bar->itemAt(i);
            if (item->widget() == m_search || item->isEmpty())
                continue;
            needed += item->minimumSize().width();
            ++items;
        }
        needed += std::max(0, m_bar->spacing()) * (items - 1);
        int room = m_page->width() - m_outer->contentsMargins().left() - m_outer->contentsMargins().right();
        if (m_root != m_outer)
            room -= m_root->contentsMargins().left() + m_root->contentsMargins().right();
        const bool inBar = needed <= room;
        if (inBar == m_inBar)
            return;
        m_inBar = inBar;
        if (inBar) {
            m_below->removeWidget(m_search);
            m_bar->insertWidget(m_at, m_search);
        } else {
            m_bar->removeWidget(m_search);
            m_below->addWidget(m_search);
        }
    }

    QWidget* m_page;
    QBoxLayout* m_outer;
    QBoxLayout* m_root;
    QHBoxLayout* m_bar;
    QBoxLayout* m_below;
    QPointer<QWidget> m_search;
    int m_at;
    bool m_inBar = true;
};

// The search field and the control beside it: one row in their shares of its width, or, on a
// row too narrow for both, one above the other at full width. The control takes the field's
// height, whatever its own look would give it.
class SplitSearchRow final : public QWidget {
public:
    SplitSearchRow(QWidget* search, QWidget* beside, ListingPageOptions::SearchRowSplit split, QWidget* parent)
        : QWidget(parent),
          m_search(search),
          m_beside(beside),
          m_split(split)
    {
        m_row = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->addWidget(search, split.search);
        if (beside) {
            beside->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            m_row->addWidget(beside, split.beside);
            search->installEventFilter(this);
            matchHeight();
        }
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        arrange(event->size().width());
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shown again (a row hidden while there was nothing to search) it matches again: its
        // height was taken from a hidden field's hint.
        if (watched == m_search
            && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            matchHeight();
        return QWidget::eventFilter(watched, event);
    }

private:
    void matchHeight()
    {
        const int height = m_search->height() > 0 && m_search->isVisible()
                               ? m_search->height()
                               : m_search->sizeHint().expandedTo(m_search->minimumSize()).height();
        if (m_beside && m_beside->height() != height)
            m_beside->setFixedHeight(height);
    }
    void arrange(int width)
    {
        const bool stacked = width < m_split.stackBelow;
        const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (m_row->direction() == direction)
            return;
        m_row->setDirection(direction);
        // Stacked, each takes the row's whole width and its own height.
        m_row->setStretchFactor(m_search, stacked ? 0 : m_split.search);
        if (m_beside)
            m_row->setStretchFactor(m_beside, stacked ? 0 : m_split.beside);
    }
    QWidget* m_search;
    QWidget* m_beside;
    ListingPageOptions::SearchRowSplit m_split;
    QBoxLayout* m_row = nullptr;
};

} // namespace

// Where the bar is too narrow for its title and a labelled Refresh (a phone), Refresh shows its
// icon alone, so the title keeps its room; with room again, the label comes back. The title and
// Refresh share what the bar leaves them, so the choice does not change the room it is made in.
class RefreshLabelFit final : public QObject {
public:
    RefreshLabelFit(CustomAppBarCustom* bar, CustomButtonNew* refresh) : QObject(bar), m_bar(bar), m_refresh(refresh)
    {
        m_full = refresh->sizeHint().width();
        bar->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the bar's layout has placed the title and the button at the new size.
        if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        auto* title = m_bar->findChild<QWidget*>(QStringLiteral("appBarTitle"));
        if (!title || !m_refresh)
            return;
        const int room = title->width() + m_refresh->width();
        const bool shown = title->sizeHint().width() + m_full <= room;
        if (shown == m_refresh->labelShown())
            return;
        m_refresh->setLabelShown(shown);
        // The actions' strip scrolls its content, so it is not told of the new size by itself:
        // each holder up to the bar is asked again, and the title gets the room given up.
        for (QWidget* w = m_refresh->parentWidget(); w && w != m_bar; w = w->parentWidget()) {
            if (w->layout())
                w->layout()->invalidate();
            w->updateGeometry();
        }
        if (m_bar->layout())
            m_bar->layout()->activate();
    }

    CustomAppBarCustom* m_bar;
    QPointer<CustomButtonNew> m_refresh;
    int m_full = 0;
};

CustomButtonNew* refreshButton(const QString& text, std::function<void()> onRefresh)
{
    const int iconSize = qRound(customSizeScaler(18));
    CustomButtonOptions refreshOptions;
    refreshOptions.buttonPadding = QMargins(12, 6, 12, 6);
    refreshOptions.icon = QIcon(materialicons::pixmap(MaterialIcon::refresh, iconSize, Qt::white, 2.0));
    refreshOptions.iconSize = iconSize;
    refreshOptions.iconPadding = QMargins(0, 0, 6, 0);
    refreshOptions.expandWidth = false;
    return new CustomButtonNew(text, std::move(onRefresh), refreshOptions);
}

CustomAppBarCustom* refreshAppBar(const QString& title, const QString& names, std::function<void()> onBack,
                                  std::function<void()> onRefresh, QWidget* parent)
{
    auto* refresh = refreshButton(TranslationKeys::textRestart(), std::move(onRefresh));
    refresh->setObjectName(names + QStringLiteral("Refresh"));
    CustomAppBarOptions barOptions;
    barOptions.actions = {refresh};
    auto* bar = new CustomAppBarCustom(std::move(onBack), title, std::move(barOptions), parent);
    bar->setObjectName(names + QStringLiteral("AppBar"));
    new RefreshLabelFit(bar, refresh);
    return bar;
}

QWidget* listingPage(ListingPageOptions o, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(o.objectName);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(o.spacing.value_or(space::m));
    // Everything under the app bar: the page's own layout, or a column inside the program's bar.
    QVBoxLayout* root = outer;
    const bool programBar = bool(o.onRefresh);
    const bool ownBar = !programBar && bool(o.appBar);
    if (!programBar && !ownBar)
        outer->setContentsMargins(o.contentMargins);
    if (programBar || ownBar) {
        outer->setSpacing(0);
        outer->addWidget(programBar ? refreshAppBar(o.title, o.names, o.onBack, o.onRefresh, page) : o.appBar(page));
        root = new QVBoxLayout;
        root->setContentsMargins(o.contentMargins);
        root->setSpacing(o.spacing.value_or(space::m));
        outer->addLayout(root, 1);
    }

    // The page's own app bar.
    auto* bar = new QHBoxLayout;
    if (programBar || ownBar) {
        // That bar holds the back arrow, the title and its actions.
    } else if (o.onBack) {
        auto* back = new QToolButton(page);
        back->setObjectName(QStringLiteral("backButton"));
        back->setText(QStringLiteral("‹"));
        back->setAutoRaise(true);
        setRole(back, TextRole::BackArrow);
        QObject::connect(back, &QToolButton::clicked, back, [on = o.onBack] { on(); });
        bar->addWidget(back);
    }
    if (!programBar && !ownBar) {
        QLabel* title = listing_card::text(o.title, TextRole::PageTitle, page);
        title->setObjectName(o.names + QStringLiteral("Title"));
        // A title longer than a phone's bar (a person's name and role) takes a second line.
        title->setWordWrap(true);
        title->setMinimumWidth(0);
        bar->addWidget(title, 1);
    }
    QWidget* search = nullptr;
    CustomSearchField* boundSearch = nullptr;
    if (o.searchField) {
        // A screen that holds no search field of its own gets one that lives with the page: the
        // kit's search box either way.
        fw::FormField* text = o.searchBinding;
        FieldHolder* owned = nullptr;
        if (!text) {
            owned = new FieldHolder;
            text = &owned->field;
            if (o.searchText)
                text->text.set(o.searchText->value());
        }
        SearchFieldOptions searchOptions;
        searchOptions.name = o.names + QStringLiteral("Search");
        if (!o.searchBinding)
            searchOptions.inputName = o.names + QStringLiteral("SearchField");
        searchOptions.hintText = o.searchPlaceholder;
        searchOptions.isLoading = o.searchBusy ? o.searchBusy() : o.isLoading && o.isLoading();
        searchOptions.onChanged = o.onSearch;
        boundSearch = new CustomSearchField(text, std::move(searchOptions), page);
        search = boundSearch;
        if (owned)
            owned->setParent(boundSearch); // gone after the box's own bindings to it
        if (!o.searchBinding && o.searchText) {
            // A text the screen sets shows in the field, without coming back to it as an edit.
            auto* following = new fw::Region({}, boundSearch);
            following->hide();
            following->setOnChange([text, shown = o.searchText] {
                if (text->text.value() != shown->value())
                    text->text.set(shown->value());
            });
            following->watch(*o.searchText);
        }
        if (o.searchInBar && !programBar && !o.searchBinding) {
            boundSearch->setMinimumWidth(theme::width::barSearch);
            bar->addWidget(boundSearch);
        }
    }
    // The actions whose text follows the screen, told again with every redraw of the body.
    std::vector<std::pair<QToolButton*, ListingAction>> liveActions;
    QHBoxLayout* actionsRow = o.actionsRow ? new QHBoxLayout : bar;
    if (programBar || ownBar) {
        o.actions.clear();
        o.menu.clear();
    }
    for (const ListingAction& action : o.actions) {
        QToolButton* button = actionButton(action, page);
        if (action.liveText || action.liveIcon || action.shownWhen || action.chosen || action.busy)
            liveActions.emplace_back(button, action);
        actionsRow->addWidget(button);
    }
    if (!o.menu.empty()) {
        QToolButton* menu = appBarMenu({.objectName = o.names + QStringLiteral("Menu"), .entries = std::move(o.menu)}, page);
        bar->addWidget(menu);
    }
    if (programBar || ownBar) {
        delete bar;
    } else {
        root->addLayout(bar);
        if (search && o.searchInBar && bar->indexOf(search) >= 0) {
            auto* below = new QVBoxLayout;
            below->setContentsMargins(0, 0, 0, 0);
            root->addLayout(below);
            new BarSearchPlacer(page, outer, root, bar, below, search);
        }
    }
    if (o.actionsRow) {
        actionsRow->addStretch(1);
        root->addLayout(actionsRow);
    }
    // A page that scrolls as one: what follows goes into one column inside one scroll area.
    QScrollArea* pageScroll = nullptr;
    QStackedWidget* pageStack = nullptr;
    QWidget* skeletonHolder = nullptr;
    // A page with a whole-page skeleton puts what follows into one column too, so the skeleton
    // can stand in its place.
    if (o.scrollAsOne || o.pageSkeleton) {
        QWidget* content = nullptr;
        QWidget* column = nullptr;
        if (o.scrollAsOne) {
            pageScroll = new QScrollArea(page);
            pageScroll->setObjectName(o.names + QStringLiteral("PageScroll"));
            pageScroll->setFrameShape(QFrame::NoFrame);
            pageScroll->setWidgetResizable(true);
            pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            column = new QWidget(pageScroll);
            pageScroll->setWidget(column);
            content = pageScroll;
        } else {
            column = new QWidget(page);
            content = column;
        }
        column->setObjectName(o.names + QStringLiteral("Column"));
        auto* flow = new QVBoxLayout(column);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(root->spacing());
        if (o.frameHeader) {
            // The frame's own part stands over what scrolls, and goes with it while the page's
            // skeleton stands.
            auto* framed = new QWidget(page);
            framed->setObjectName(o.names + QStringLiteral("Framed"));
            auto* stacked = new QVBoxLayout(framed);
            stacked->setContentsMargins(0, 0, 0, 0);
            stacked->setSpacing(root->spacing());
            if (QWidget* fixed = o.frameHeader(framed))
                stacked->addWidget(fixed);
            stacked->addWidget(content, 1);
            content = framed;
        }
        if (o.pageSkeleton) {
            pageStack = new QStackedWidget(page);
            pageStack->addWidget(content);
            skeletonHolder = new QWidget(pageStack);
            skeletonHolder->setObjectName(o.names + QStringLiteral("PageSkeleton"));
            auto* skeletonColumn = new QVBoxLayout(skeletonHolder);
            skeletonColumn->setContentsMargins(0, 0, 0, 0);
            pageStack->addWidget(skeletonHolder);
            root->addWidget(pageStack, 1);
        } else {
            root->addWidget(content, 1);
        }
        root = flow;
    } else if (o.frameHeader) {
        if (QWidget* fixed = o.frameHeader(page))
            root->addWidget(fixed);
    }
    if (o.header)
        if (QWidget* header = o.header(page)) {
            if (o.headerMaxShare > 0 && !o.scrollAsOne)
                header = cappedHeader(header, page, o.headerMaxShare);
            root->addWidget(header);
        }
    const auto addSearch = [&] {
        if (!search || (o.searchInBar && !o.searchBinding && !programBar))
            return;
        if (o.besideSearch && o.besideSearchSplit) {
            auto* row = new SplitSearchRow(search, o.besideSearch(page), *o.besideSearchSplit, page);
            row->setObjectName(o.names + QStringLiteral("SearchRow"));
            root->addWidget(row);
        } else if (o.besideSearch) {
            auto* searchRow = new QHBoxLayout;
            searchRow->addWidget(search, 1);
            if (QWidget* beside = o.besideSearch(page))
                searchRow->addWidget(beside);
            root->addLayout(searchRow);
        } else {
            root->addWidget(search);
        }
    };
    QWidget* tabStrip = nullptr;
    QWidget* tabSkeleton = nullptr;
    const auto addTabs = [&] {
        if (!o.tabs)
            return;
        tabStrip = listingTabs({o.names + QStringLiteral("Tab_"), o.tabs, o.selectedTab, o.onTab, o.watchTabs, o.wrapTabs, o.centreTabs}, page);
        tabStrip->setObjectName(o.names + QStringLiteral("TabStrip"));
        QBoxLayout* tabsRow = root;
        if (o.besideTabs) {
            tabsRow = new QHBoxLayout;
            root->addLayout(tabsRow);
        }
        const int across = o.besideTabs ? 1 : 0; // the tabs take the row's room left of the part beside them
        tabsRow->addWidget(tabStrip, across);
        if (o.tabsSkeletonWhileLoading) {
            // A holder, so the pills can follow the tabs a screen has by the time it loads again.
            tabSkeleton = new QWidget(page);
            auto* pills = new QVBoxLayout(tabSkeleton);
            pills->setContentsMargins(0, 0, 0, 0);
            const int count = static_cast<int>(o.tabs().size());
            pills->addWidget(buildShimmerTabLoader(count, tabSkeleton));
            tabSkeleton->setProperty("pills", count);
            tabSkeleton->setObjectName(o.names + QStringLiteral("TabSkeleton"));
            tabSkeleton->hide();
            tabsRow->addWidget(tabSkeleton, across);
        }
        if (o.besideTabs)
            if (QWidget* beside = o.besideTabs(page))
                tabsRow->addWidget(beside, 0, Qt::AlignRight | Qt::AlignVCenter);
    };
    if (o.tabsAboveSearch) {
        addTabs();
        addSearch();
    } else {
        addSearch();
        addTabs();
    }
    if (o.aboveBody)
        if (QWidget* above = o.aboveBody(page))
            root->addWidget(above);

    // The body: the cards in a scroll area (or the table), or the message in their place.
    auto* stack = new QStackedWidget(page);
    const bool table = o.table.has_value();
    QScrollArea* scroll = nullptr;
    // The cards of a page that scrolls as one stand in the stack itself, in this holder.
    QWidget* cardsHolder = nullptr;
    if (table) {
        QWidget* tableHolder = listingTable(std::move(*o.table), stack);
        if (o.scrollAsOne && o.tableHeight > 0)
            tableAtHeight(tableHolder, o.tableHeight);
        else if (o.scrollAsOne)
            tableAtRowsHeight(tableHolder);
        stack->addWidget(tableHolder);
    } else if (o.scrollAsOne) {
        cardsHolder = new QWidget(stack);
        auto* cardsColumn = new QVBoxLayout(cardsHolder);
        cardsColumn->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(cardsHolder);
    } else {
        scroll = new QScrollArea(stack);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stack->addWidget(scroll);
    }
    if (QScrollArea* scrolled = pageScroll ? pageScroll : scroll; scrolled && !table && o.onNearEnd) {
        QScrollBar* bar = scrolled->verticalScrollBar();
        auto near = [bar, margin = o.nearEndMargin, run = o.onNearEnd](int value) {
            if (bar->maximum() > 0 && value >= bar->maximum() - margin)
                run();
        };
        QObject::connect(bar, &QScrollBar::valueChanged, scrolled, near);
    }
    // The message (loading, failure, empty) in the body's place.
    auto* messagePanel = new QWidget(stack);
    auto* messageColumn = new QVBoxLayout(messagePanel);
    messageColumn->addStretch(1);
    QLabel* message = listing_card::text(QString(), TextRole::Body, messagePanel);
    message->setObjectName(o.names + QStringLiteral("Message"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    messageColumn->addWidget(message);
    messageColumn->addStretch(1);
    stack->addWidget(messagePanel);
    QWidget* rowView = o.rowView ? o.rowView(stack) : nullptr;
    if (rowView)
        stack->addWidget(rowView);
    // Beside a table the body is hidden, so a skeleton over the painted view stands in a scroll
    // of its own in the stack.
    QScrollArea* rowSkeleton = nullptr;
    if (o.table && rowView && o.skeleton && o.skeletonOverRowView) {
        rowSkeleton = new QScrollArea(stack);
        rowSkeleton->setObjectName(o.names + QStringLiteral("RowSkeleton"));
        rowSkeleton->setFrameShape(QFrame::NoFrame);
        rowSkeleton->setWidgetResizable(true);
        rowSkeleton->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stack->addWidget(rowSkeleton);
    }
    QWidget* emptyView = o.emptyView ? o.emptyView(stack) : nullptr;
    if (emptyView) {
        emptyView->setObjectName(o.names + QStringLiteral("Empty"));
        stack->addWidget(emptyView);
    }
    // Otherwise the kit's empty view, with the list's own words (its icon in the picture's place).
    CustomNoRecord* noRecord = nullptr;
    if (!emptyView && o.isEmpty) {
        QLabel* emptyIcon = nullptr;
        if (o.emptyIcon) {
            emptyIcon = listing_card::icon(*o.emptyIcon, AppColors::instance().shade400, 56, nullptr);
            emptyIcon->setObjectName(o.names + QStringLiteral("EmptyIcon"));
        }
        noRecord = new CustomNoRecord(QString(), QString(), emptyIcon, stack);
        noRecord->setObjectName(o.names + QStringLiteral("NoRecord"));
        stack->addWidget(noRecord);
    }
    if (o.sizeToRows || o.scrollAsOne) {
        // The stack asks for the size of the part it shows: the others' heights are ignored.
        auto fit = [stack](int current) {
            sizeStackToShown([stack](int i) { return stack->widget(i); }, stack->count(), current);
            stack->updateGeometry();
        };
        fit(stack->currentIndex());
        QObject::connect(stack, &QStackedWidget::currentChanged, stack, fit);
    }
    root->addWidget(stack, 1);

    // Load more.
    QToolButton* more = nullptr;
    KitSpinner* moreSpinner = nullptr;
    // Whether the rows are shown with more to load: the button's place, which the spinner takes
    // while a page loads.
    auto moreWanted = std::make_shared<bool>(false);
    if (o.onMore) {
        ListingAction moreAction{o.moreText ? o.moreText() : QString(), o.names + QStringLiteral("More"), o.onMore};
        QWidget* moreRow = nullptr;
        QBoxLayout* moreInto = root;
        if (o.moreAfterRows && rowView) {
            moreRow = new QWidget(page);
            moreRow->setObjectName(o.names + QStringLiteral("MoreRow"));
            moreInto = new QVBoxLayout(moreRow);
            moreInto->setContentsMargins(0, 0, 0, 0);
        }
        QWidget* moreParent = moreRow ? moreRow : page;
        more = actionButton(moreAction, moreParent);
        more->hide();
        moreInto->addWidget(more, 0, Qt::AlignHCenter);
        if (o.moreSpinner && o.moreBusy) {
            moreSpinner = new KitSpinner(24, 2.5, AppColors::primary(), moreParent);
            moreSpinner->setObjectName(o.names + QStringLiteral("MoreSpinner"));
            moreSpinner->hide();
            moreInto->addWidget(moreSpinner, 0, Qt::AlignHCenter);
        }
        if (moreRow)
            o.moreAfterRows(moreRow);
    }

    // The pager with rows per page under whichever view shows the rows.
    grid::QdPaginationBar* pages = nullptr;
    if (o.pages && o.pages->page && o.pages->rowsPerPage) {
        pages = new grid::QdPaginationBar(*o.pages->page, *o.pages->rowsPerPage, o.pages->totalPages, o.pages->onRowsPerPage,
                                          grid::QdPaginationBar::Options{{}, o.compactPages, o.compactPagesWords, o.pages->onPage}, page);
        pages->setObjectName(o.names + QStringLiteral("Pages"));
        root->addWidget(pages);
    }

    // The pager.
    QWidget* footer = nullptr;
    std::function<void()> refreshPager;
    if (o.pager) {
        footer = new QWidget(page);
        footer->setObjectName(o.names + QStringLiteral("Pager"));
        auto* foot = new QHBoxLayout(footer);
        foot->setContentsMargins(space::xs, 0, space::xs, 0);
        QLabel* range = listing_card::text(QString(), TextRole::Label, footer);
        range->setObjectName(o.names + QStringLiteral("PagerRange"));
        QToolButton* prev = pagerButton(QStringLiteral("‹"), o.names + QStringLiteral("PrevPage"), footer);
        QLabel* pages = listing_card::text(QString(), TextRole::Figure, footer);
        pages->setObjectName(o.names + QStringLiteral("PagerPages"));
        QToolButton* next = pagerButton(QStringLiteral("›"), o.names + QStringLiteral("NextPage"), footer);
        QWidget* leftGap = new QWidget(footer);
        foot->addWidget(range, 1);
        foot->addWidget(leftGap, 1);
        foot->addWidget(prev);
        foot->addWidget(pages);
        foot->addWidget(next);
        foot->addStretch(1);
        auto pagerState = o.pager;
        auto onPage = o.onPage;
        refreshPager = [=] {
            const ListingPager p = pagerState();
            footer->setVisible(p.shown);
            if (!p.shown)
                return;
            // With a range the figures sit at the right; without, in the middle.
            range->setVisible(!p.range.isEmpty());
            leftGap->setVisible(p.range.isEmpty());
            foot->setStretch(5, p.range.isEmpty() ? 1 : 0);
            range->setText(p.range);
            pages->setText(QStringLiteral("%1/%2").arg(p.page + 1).arg(std::max(p.pages, 1)));
            pagerLook(prev, p.page > 0);
            pagerLook(next, p.page < p.pages - 1);
        };
        QObject::connect(prev, &QToolButton::clicked, prev, [pagerState, onPage] {
            const ListingPager p = pagerState();
            if (onPage && p.page > 0)
                onPage(p.page - 1);
        });
        QObject::connect(next, &QToolButton::clicked, next, [pagerState, onPage] {
            const ListingPager p = pagerState();
            if (onPage && p.page < std::max(p.pages, 1) - 1)
                onPage(p.page + 1);
        });
        root->addWidget(footer);
    }

    if (o.belowBody)
        outer->addWidget(o.belowBody(page));

    // The button under everything, with its own margins.
    QWidget* footerButton = nullptr;
    std::function<bool()> footerShown;
    if (o.footer) {
        footerButton = new QWidget(page);
        footerButton->setObjectName(o.names + QStringLiteral("Footer"));
        auto* footerRow = new QVBoxLayout(footerButton);
        footerRow->setContentsMargins(o.footer->margins);
        CustomButtonOptions buttonOptions;
        buttonOptions.icon = o.footer->icon;
        buttonOptions.iconSize = qRound(customSizeScaler(20));
        buttonOptions.iconPadding = QMargins(0, 0, 8, 0);
        buttonOptions.buttonHeight = qRound(customSizeScaler(50));
        auto* button = new CustomButtonNew(o.footer->text, o.footer->onClick, buttonOptions, footerButton);
        button->setObjectName(o.footer->objectName);
        footerRow->addWidget(button);
        footerShown = o.footer->shownWhen;
        outer->addWidget(footerButton);
    }

    // What must be right in the same event as the change: the pager's figures, the actions' texts.
    auto hasMore = o.hasMore;
    auto moreText = o.moreText;
    auto moreBusy = o.moreBusy;
    auto tabsShown = o.tabsShown;
    auto tabsNow = o.tabs;
    auto loadingNow = o.isLoading;
    auto searchBusy = o.searchBusy;
    auto pageSkeleton = o.pageSkeleton;
    auto pageSkeletonWhile = o.pageSkeletonWhile;
    std::function<void()> now = [refreshPager, liveActions, more, moreSpinner, moreWanted, moreText, moreBusy, tabStrip,
                                 tabsShown, tabsNow, pages, boundSearch, searchBusy,
                                 footerButton, footerShown, loadingNow, tabSkeleton, pageStack, skeletonHolder, pageSkeleton,
                                 pageSkeletonWhile] {
        const bool loading = loadingNow && loadingNow();
        if (pageStack) {
            const bool skeletonShown = pageStack->currentWidget() == skeletonHolder;
            const bool wanted = pageSkeletonWhile ? pageSkeletonWhile() : loading;
            if (wanted && !skeletonShown) {
                skeletonHolder->layout()->addWidget(pageSkeleton(skeletonHolder));
                pageStack->setCurrentWidget(skeletonHolder);
            } else if (!wanted && skeletonShown) {
                pageStack->setCurrentIndex(0);
                while (QLayoutItem* item = skeletonHolder->layout()->takeAt(0)) {
                    if (QWidget* w = item->widget())
                        w->deleteLater();
                    delete item;
                }
            }
        }
        if (boundSearch)
            boundSearch->setLoading(searchBusy ? searchBusy() : loading);
        if (footerButton)
            footerButton->setVisible(!loading && (!footerShown || footerShown()));
        if (pages)
            pages->rebuild();
        if (tabStrip && (tabsShown || tabSkeleton))
            tabStrip->setVisible((!tabsShown || tabsShown()) && !(tabSkeleton && loading));
        if (tabSkeleton) {
            const bool pillsShown = loading && (!tabsShown || tabsShown());
            if (pillsShown) {
                const int wanted = static_cast<int>(tabsNow().size());
                if (tabSkeleton->property("pills").toInt() != wanted) {
                    tabSkeleton->setProperty("pills", wanted);
                    while (QLayoutItem* item = tabSkeleton->layout()->takeAt(0)) {
                        delete item->widget();
                        delete item;
                    }
                    tabSkeleton->layout()->addWidget(buildShimmerTabLoader(wanted, tabSkeleton));
                }
            }
            tabSkeleton->setVisible(pillsShown);
        }
        if (more && moreBusy)
            more->setEnabled(!moreBusy());
        if (moreSpinner) {
            const bool busy = moreBusy();
            more->setVisible(*moreWanted && !busy);
            moreSpinner->setVisible(*moreWanted && busy);
        }
        for (const auto& [button, action] : liveActions) {
            if (action.liveText)
                button->setText(action.liveText());
            if (action.liveIcon && button->property(kActionIconProperty).toUInt() != uint(action.liveIcon())) {
                button->setProperty(kActionIconProperty, uint(action.liveIcon()));
                actionLook(button, action.primary || (action.chosen && action.chosen()), action.fill);
            }
            if (action.shownWhen)
                button->setVisible(action.shownWhen());
            if (action.busy) {
                const bool busy = action.busy();
                // The icon goes and the press is refused before the ring shows: it never stands
                // over the icon, and nothing can start a second run while it turns.
                if (busy)
                    button->setIcon(QIcon());
                else if (button->icon().isNull())
                    actionLook(button, action.primary || (action.chosen && action.chosen()), action.fill);
                button->setEnabled(!busy);
                if (auto* ring = button->findChild<KitSpinner*>(action.objectName + QStringLiteral("Spinner")))
                    ring->setVisible(busy);
            }
            if (action.chosen)
                actionLook(button, action.primary || action.chosen(), action.fill);
        }
        if (more && moreText)
            more->setText(moreText());
        if (refreshPager)
            refreshPager();
    };
    auto isLoading = o.isLoading;
    auto error = o.error;
    auto isEmpty = o.isEmpty;
    auto cards = o.cards;
    auto showRowView = o.showRowView;
    const QString loadingText = o.loadingText;
    auto skeleton = o.skeleton;
    const QString emptyText = o.emptyText;
    auto emptyTextNow = o.emptyTextNow;
    const bool skeletonOverRowView = o.skeletonOverRowView;
    const std::function<bool()> pagesShown = o.pages ? o.pages->shown : std::function<bool()>{};
    auto* body = new fw::Region(
        [=](QVBoxLayout* into) {
            into->setSpacing(space::l);
            const QString failure = error ? error() : QString();
            const bool loading = isLoading && isLoading();
            const bool painted = rowView && (!showRowView || showRowView());
            bool rowsShown = false;
            // A table shows its own skeleton while loading; cards and a painted view the text.
            if (loading && !table && (!painted || skeletonOverRowView) && skeleton) {
                into->addWidget(skeleton(into->parentWidget()));
                into->addStretch();
                stack->setCurrentIndex(0);
            } else if (loading && painted && rowSkeleton) {
                if (!rowSkeleton->widget() || stack->currentWidget() != rowSkeleton)
                    rowSkeleton->setWidget(skeleton(rowSkeleton));
                stack->setCurrentWidget(rowSkeleton);
            } else if (loading && (!table || painted)) {
                message->setText(loadingText);
                stack->setCurrentWidget(messagePanel);
            } else if (!failure.isEmpty()) {
                message->setText(failure);
                stack->setCurrentWidget(messagePanel);
            } else if (!loading && isEmpty && isEmpty() && emptyView) {
                stack->setCurrentWidget(emptyView);
            } else if (!loading && isEmpty && isEmpty()) {
                // The first line is the title, the rest its subtitle.
                const QString words = emptyTextNow ? emptyTextNow() : emptyText;
                const qsizetype cut = words.indexOf(u'\n');
                noRecord->body()->setTexts(cut < 0 ? words : words.left(cut), cut < 0 ? QString() : words.mid(cut + 1));
                stack->setCurrentWidget(noRecord);
            } else if (painted) {
                stack->setCurrentWidget(rowView);
                rowsShown = !loading;
            } else {
                if (cards)
                    cards(into, into->parentWidget());
                into->addStretch();
                stack->setCurrentIndex(0);
                rowsShown = !loading;
            }
            *moreWanted = rowsShown && hasMore && hasMore();
            if (more)
                more->setVisible(*moreWanted);
            if (pages)
                pages->setVisible(rowsShown && (!pagesShown || pagesShown()));
            now();
        },
        table             ? static_cast<QWidget*>(page)
            : cardsHolder ? cardsHolder
                          : static_cast<QWidget*>(scroll));
    body->setObjectName(o.names + QStringLiteral("Cards"));
    body->setOnChange(now);
    if (o.watchBody)
        o.watchBody(*body);
    if (table)
        body->hide(); // it only chooses between the table and the message
    else if (cardsHolder)
        cardsHolder->layout()->addWidget(body);
    else
        scroll->setWidget(body);
    return page;
}

} // namespace kit
