/*
 * Builds the desktop table page: a list panel showing cards or the floor plan, beside the form
 * that adds or edits a table. Everything is read from one controller, and user actions go back to
 * it as calls, with its coroutines started through fw::spawn under a tag. Cards, chips and form
 * are rebuilt when the values they watch change, while the canvas is built once and fed new nodes
 * through subscriptions. The callbacks hold the bare controller pointer, so the controller must
 * outlive these widgets.
 */
#include "app/modules/manage_tables/web/views/manage_tables_web_view.h"

#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/floor/floor_plan_canvas.h"
#include "app/custom_widgets/floor/restaurant_table_card_shimmer.h"
#include "app/custom_widgets/floor/table_card.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/manage_tables/web/controllers/manage_tables_web_controller.h"
#include "app/modules/manage_tables/shared/views/table_form_section.h"
#include "app/modules/manage_tables/shared/views/table_merge_action.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace manage_tables_view {
namespace {

using C = ManageTablesWebController;
namespace card = kit::listing_card;

// Turns each character other than letters, digits, "_" and "-" into "_", so "a/b:1" becomes
// "a_b_1". Different ids can end up with the same key, so use the real id to find a table.
QString keyOf(const QString& id)
{
    return QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

// Describes one card from the table and the controller's present state. It is a snapshot: the card
// changes only when the list body is rebuilt, so whatever is read here must also be watched in
// listPanel.
kit::TableCardFace cardSpec(C* c, const RestaurantTable& t)
{
    kit::TableCardFace s;
    s.key = keyOf(t.id);
    s.name = t.tableName;
    s.statusCode = t.status;
    s.statusLabel = c->getStatusLabel(t.status);
    s.typeLabel = c->getTableTypeLabel(t.tableType);
    s.inactive = !t.isActive;
    // An inactive table does not count as occupied on its card, so it shows no guests, split
    // progress or transfer, whatever order it may still hold.
    s.occupied = t.isActive && PosTableOccupancyUtil::isOccupied(t);
    s.seats = QString::number(t.capacity) + QStringLiteral(" seats");
    // An occupied table with 4 guests shows "4"; a free one, or an occupied one with no guest
    // count, shows the dash.
    s.guests = s.occupied && t.guestCount > 0 ? QString::number(t.guestCount) : QStringLiteral("—");
    const QString progress = c->splitProgressForTable(t);
    const bool transferable = s.occupied && RestaurantTableFloorUtil::canTransfer(t);
    if (s.occupied && !progress.isEmpty() && !s.inactive)
        s.splitLine = QStringLiteral("Split: ") + progress;
    // A card is marked for either of two reasons: it is open in the form, or it is chosen for a
    // merge. The edited id counts only outside create mode.
    s.selected = (!c->isCreateMode.value() && c->editingId.value() == t.id) || c->mergeSelectedIds.value().contains(t.id);
    // Within a merged group the secondary tables get no QR button; the primary keeps its own and
    // is the one that offers Split.
    s.showQr = t.isActive && !t.isMergedSecondary();
    s.showSplit = t.isActive && t.isMergePrimary;
    s.showTransfer = t.isActive && transferable;
    // Each handler takes its own copy of the table, so it does not depend on the list that was
    // being read when the card was made.
    s.onTap = [c, t] { fw::spawn(c->onTableCardTapped(t), QStringLiteral("tables.tap")); };
    s.onQr = [c, t] { fw::spawn(c->showTableQr(t), QStringLiteral("tables.qr")); };
    s.onSplit = [c, t] { fw::spawn(c->confirmAndSplit(t), QStringLiteral("tables.split")); };
    s.onTransfer = [c, t] { fw::spawn(c->promptTransferOrder(t), QStringLiteral("tables.transfer")); };
    return s;
}

QWidget* mergeBanner(C* c, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("tablesMergeBanner"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    QLabel* text = card::text(QStringLiteral("⇹ Merge mode: tap 2+ available tables on the same floor, then tap Merge again."),
                              theme::TextRole::Body, box);
    text->setWordWrap(true);
    h->addWidget(text, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), box);
    cancel->setObjectName(QStringLiteral("tablesMergeCancel"));
    // The button is also the connection's context, so the handler goes when a rebuild removes the
    // banner.
    QObject::connect(cancel, &QPushButton::clicked, cancel, [c] { c->toggleMergeMode(); });
    h->addWidget(cancel);
    return box;
}

// The grid: "Floor Info", then each floor's heading and its cards, three a row.
void gridCards(C* c, QVBoxLayout* into, QWidget* holder)
{
    if (c->isMergeMode.value())
        into->addWidget(mergeBanner(c, holder));
    into->addWidget(card::text(QStringLiteral("Floor Info"), theme::TextRole::BodyStrong, holder));
    for (const ManageTablesFloorGroup& group : c->floorGroups()) {
        QLabel* heading =
            card::text(QStringLiteral("Floor #") + QString::number(group.floorNumber), theme::TextRole::BodyStrong, holder);
        heading->setObjectName(QStringLiteral("tablesFloorHeading_%1").arg(group.floorNumber));
        into->addWidget(heading);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(14);
        // Counting starts afresh on each floor, so its first card is at the left. Card 4 lands in
        // row 1, column 1, both counted from zero.
        int i = 0;
        for (const RestaurantTable& t : group.tables) {
            grid->addWidget(new kit::TableCard(cardSpec(c, t), holder), i / 3, i % 3);
            ++i;
        }
        // All three columns share the width even when a floor has fewer tables, so a single card
        // takes a third of the row instead of all of it.
        for (int col = 0; col < 3; ++col)
            grid->setColumnStretch(col, 1);
        into->addLayout(grid);
    }
}

// Turns the active floor's tables into what the canvas draws. It runs again on every change the
// canvas subscribes to, moves included.
std::vector<kit::FloorNode> nodesOf(C* c)
{
    std::vector<kit::FloorNode> nodes;
    // The whole loaded list, needed for the merge badge, whose label is worked out from more than
    // the one table.
    const std::vector<RestaurantTable>& all = c->loadedTables.value();
    for (const RestaurantTable& t : c->tablesForActiveFloorLayout()) {
        kit::FloorNode n;
        n.id = t.id;
        // A table without a place is drawn at the origin, and a width or height of zero or less
        // becomes 120, so each node has a size that can be seen and tapped.
        n.x = t.coordinates ? t.coordinates->x : 0;
        n.y = t.coordinates ? t.coordinates->y : 0;
        n.width = t.layout.width > 0 ? t.layout.width : 120;
        n.height = t.layout.height > 0 ? t.layout.height : 120;
        n.round = t.layout.shape == QLatin1String("ROUND");
        // Unlike on the cards, isActive is not asked here: an inactive table that is occupied is
        // coloured as inactive, yet it cannot be dragged and still gets its occupancy line.
        const bool occupied = PosTableOccupancyUtil::isOccupied(t);
        using K = table_look::NodeKind;
        // The first match wins, so a reserved merge primary is drawn as reserved; its badge is set
        // separately below and still shows.
        n.kind = !t.isActive                        ? K::Inactive
            : occupied                              ? K::Occupied
            : t.status == QLatin1String("RESERVED") ? K::Reserved
            : t.isMergePrimary                      ? K::MergePrimary
                                                    : K::Free;
        n.selected = c->mergeSelectedIds.value().contains(t.id);
        n.draggable = !occupied;
        n.title = t.tableName;
        n.seats = QString::number(t.capacity) + QStringLiteral(" seats");
        if (t.isMergePrimary)
            n.badge = RestaurantTableFloorUtil::mergeBadgeLabel(t, all);
        if (occupied)
            n.occupancy = PosTableOccupancyUtil::occupiedSubtitle(t);
        nodes.push_back(std::move(n));
    }
    return nodes;
}

// The floor plan: the merge banner, the floor chips and the canvas. Built once; the canvas is
// given new nodes in place, so a drag under way survives every move it reports.
QWidget* floorPlan(C* c, QWidget* parent, fw::SubscriptionBag& bindings)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("tablesFloorPlan"));
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(theme::space::xl);
    // The banner and chips sit in a region of their own, so rebuilding them leaves the canvas
    // beside it untouched.
    auto* chips = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            if (c->isMergeMode.value())
                into->addWidget(mergeBanner(c, holder));
            auto* row = new QHBoxLayout;
            row->setSpacing(theme::space::s);
            for (const ManageTablesFloorGroup& group : c->floorGroups()) {
                const bool chosen = group.floorNumber == c->activeFloorNumber.value();
                auto* chip = new QPushButton((chosen ? QStringLiteral("✓ ") : QString()) + QStringLiteral("Floor #")
                                                 + QString::number(group.floorNumber),
                                             holder);
                chip->setObjectName(QStringLiteral("tablesFloorChip_%1").arg(group.floorNumber));
                chip->setCheckable(true);
                chip->setChecked(chosen);
                // Copied out because the click handler outlives the loop and its group.
                const int64_t floor = group.floorNumber;
                QObject::connect(chip, &QPushButton::clicked, chip, [c, floor] { c->setActiveFloor(floor); });
                row->addWidget(chip);
            }
            row->addStretch(1);
            into->addLayout(row);
        },
        area);
    // These are the values the chips are drawn from: the groups, the ticked floor and the banner.
    // One left out would leave the row stale.
    chips->watch(c->visibleTables).watch(c->activeFloorNumber).watch(c->isMergeMode);
    v->addWidget(chips);
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("floorPlanScroll"));
    // The canvas keeps its own size and is scrolled, instead of being stretched or squeezed to the
    // visible area.
    scroll->setWidgetResizable(false);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new kit::FloorPlanCanvas;
    scroll->setWidget(canvas);
    v->addWidget(scroll, 1);
    canvas->onMoved = [c](const QString& id, double x, double y) { c->onTableMovedOnCanvas(id, x, y); };
    canvas->onTap = [c](const QString& id) {
        const RestaurantTable* t = c->tableById(id);
        // The list may have changed since the node was drawn, so the id need not be found.
        if (!t)
            return;
        // Copied at once, because the pointer leads into the loaded list and the tap's coroutine
        // may replace that list while it runs.
        const RestaurantTable table = *t;
        fw::spawn(c->onTableCardTapped(table), QStringLiteral("tables.tap"));
    };
    // The subscriptions belong to the view's bag and not to the canvas, so one may fire after the
    // canvas is deleted; the QPointer is null by then and the refresh does nothing.
    QPointer<kit::FloorPlanCanvas> guard(canvas);
    // Accepts any arguments, so the same lambda serves four values of different types and the
    // direct call below, which passes none.
    auto refresh = [guard, c](const auto&...) {
        if (guard)
            guard->setNodes(nodesOf(c), c->isMergeMode.value());
    };
    // Fills the canvas for the first time, without waiting for a value to change.
    refresh();
    // Subscribes to what nodesOf and setNodes read. Moves reported by the canvas come back this
    // way too, through loadedTables.
    bindings += c->loadedTables.subscribe(refresh);
    bindings += c->activeFloorNumber.subscribe(refresh);
    bindings += c->mergeSelectedIds.subscribe(refresh);
    bindings += c->isMergeMode.subscribe(refresh);
    return area;
}

// Sets up the list side: the header's actions, the search and a body that is either cards or the
// floor plan. The bag is passed on to the floor plan, whose subscriptions must last as long as the
// view.
QWidget* listPanel(C* c, QWidget* parent, fw::SubscriptionBag& bindings)
{
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("tables"), QStringLiteral("Manage Tables"), {}, QStringLiteral("tablesListPanel"));
    const auto floorShown = [c] { return c->viewMode.value() == ManageTablesViewMode::floorPlan; };
    kit::ListingAction view{QStringLiteral("▦ Grid"), QStringLiteral("tablesViewMode"), [c, floorShown] {
                                c->setViewMode(floorShown() ? ManageTablesViewMode::grid : ManageTablesViewMode::floorPlan);
                            }};
    // The label names the view now shown, and a tap goes to the other one.
    view.liveText = [floorShown] { return floorShown() ? QStringLiteral("🗺 Floor plan") : QStringLiteral("▦ Grid"); };
    const kit::ListingAction merge = tableMergeAction(c, QStringLiteral("tablesMerge"), QStringLiteral("tables.merge"));
    kit::ListingAction save{QStringLiteral("💾 Save layout"), QStringLiteral("tablesSaveLayout"),
                            [c] { fw::spawn(c->saveActiveFloorLayout(), QStringLiteral("tables.layout")); }};
    // Shown only on the floor plan and only while some floor has unsaved moves, be it the active
    // floor or another. Going back to the grid hides the button but keeps the moves.
    save.shownWhen = [c, floorShown] { return floorShown() && c->isFloorLayoutDirty(); };
    save.chosen = [] { return true; };
    kit::ListingAction refresh{QStringLiteral("⟳ Refresh"), QStringLiteral("tablesRefresh"),
                               [c] { fw::spawn(c->fetchTables(), QStringLiteral("tables.load")); }};
    o.actions = {view, merge, save, refresh};
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.searchText = &c->searchText;
    // While the tables load, the grid's place holds the outlines of the cards to come.
    o.isEmpty = [c] { return !c->isLoading.value() && c->visibleTables.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nNo tables found. Create your first table to get started.");
    // Loading is tested first, so the outlines take the place of old cards during a reload as
    // well.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        if (c->isLoading.value())
            into->addWidget(new ManageTablesDashboardShimmer(holder));
        else
            gridCards(c, into, holder);
    };
    // The page's row view slot holds the floor plan, and showRowView switches to it by the view
    // mode. The bag is captured by reference, so it must still exist when the page calls this.
    o.rowView = [c, &bindings](QWidget* p) { return floorPlan(c, p, bindings); };
    o.showRowView = floorShown;
    // Lists what the body is drawn from besides the tables themselves: create mode and the edited
    // id move the selected mark, and split progress fills the split line. Add to it whenever
    // cardSpec starts reading another value.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->visibleTables)
            .watch(c->isLoading)
            .watch(c->viewMode)
            .watch(c->isMergeMode)
            .watch(c->mergeSelectedIds)
            .watch(c->isCreateMode)
            .watch(c->editingId)
            .watch(c->splitProgressByTableId)
            .watch(c->dirtyFloors);
    };
    return kit::listingPage(std::move(o), parent);
}

// Builds the form for the present mode. The detail panel runs it again when a watched flag
// changes, so plain reads of isCreateMode are enough for the title, the button text and whether
// Delete is there.
void formBody(C* c, QVBoxLayout* into, QWidget* holder)
{
    // The panel's bar: its title by the form's mode and Clear at its end; the form's own stays empty.
    kit::FormSetup f = kit::pageForm(QStringLiteral("tableForm"), QString(), {}, &c->form);
    f.columnWidth = 420;
    f.sections = {tableFormSection(*c)};
    // A fresh value holding the flag as it is now; it need not follow isSaving, because a change
    // of that flag rebuilds the whole body. The Delete button's busy value works the same way.
    auto busy = std::make_shared<fw::Rx<bool>>(c->isSaving.value());
    f.primary = kit::FormAction{c->isCreateMode.value() ? QStringLiteral("+ Save") : QStringLiteral("💾 Update"),
                                QStringLiteral("tableSave"),
                                [c] { fw::spawn(c->saveTable(), QStringLiteral("tables.save")); },
                                busy,
                                {}};
    // Delete exists only while a table is being edited. The handler reads editingTable at the tap,
    // so it deletes the table the controller holds then.
    if (!c->isCreateMode.value())
        f.secondary = kit::FormAction{QStringLiteral("🗑 Delete"),
                                      QStringLiteral("tableDelete"),
                                      [c] { fw::spawn(c->deleteTable(c->editingTable), QStringLiteral("tables.delete")); },
                                      std::make_shared<fw::Rx<bool>>(c->isDeleting.value()),
                                      {}};
    auto* clear = new QPushButton(QStringLiteral("✕ Clear"), holder);
    clear->setObjectName(QStringLiteral("tableClear"));
    // Clear returns the form to create mode but leaves the panel open, unlike the panel's own
    // onClear in buildScreen.
    QObject::connect(clear, &QPushButton::clicked, clear, [c] { c->clearTableData(); });
    auto* top = new QHBoxLayout;
    QLabel* title = card::elided(c->isCreateMode.value() ? QStringLiteral("Add New Table") : QStringLiteral("Update Table"),
                                 theme::TextRole::PageTitle, holder);
    title->setObjectName(QStringLiteral("tableFormTitle"));
    top->addWidget(title, 1);
    top->addWidget(clear);
    into->addLayout(top);
    into->addWidget(kit::form(std::move(f), holder), 1);
}

} // namespace
} // namespace manage_tables_view

// Joins the two panels and fills the page with them. The list is built here at once, while the
// form is handed over as a builder so that it can be made anew.
void buildScreen(ManageTablesWebView& view)
{
    ManageTablesWebController* c = view.controller();
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("tablesSplit");
    d.list = manage_tables_view::listPanel(c, &view, view.bindings());
    d.body = [c](QVBoxLayout* into, QWidget* holder) { manage_tables_view::formBody(c, into, holder); };
    // The three flags formBody reads directly. A further flag read there must be watched here too,
    // or the form would go on showing its old state.
    d.watch = [c](fw::Region& detail) { detail.watch(c->isCreateMode).watch(c->isSaving).watch(c->isDeleting); };
    // What counts as a selection is the panel's open flag and not the edited id: updateTable sets
    // it and dismissRightPanelForNarrowLayout clears it, together with the form.
    d.hasSelection = [c] { return c->isRightPanelOpen.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->isRightPanelOpen); };
    d.onClear = [c] { c->dismissRightPanelForNarrowLayout(); };
    d.listShare = 9;
    d.detailShare = 4;
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view), kit::pageInset());
}
