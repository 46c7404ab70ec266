/*
 * Builds the widgets of the phone's table list, detail and form pages from kit parts, with the
 * controllers holding the state. Each page function finds its controller in the route context,
 * wraps it in a Page that keeps it alive, and fills an options record with callbacks that read the
 * controller or spawn its coroutines. The list and detail bodies name the values they watch and
 * are drawn again when one of them changes, so a card may depend only on watched state. The
 * callbacks capture the raw controller pointer and rely on the Page for its lifetime.
 */
#include "app/modules/manage_tables/mobile/table_mob_views.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/manage_tables/mobile/table_mob_controllers.h"
#include "app/modules/manage_tables/shared/views/table_form_section.h"
#include "app/modules/manage_tables/shared/views/table_merge_action.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "app/theme/app_colors.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace table_mob_views {
namespace {

namespace card = kit::listing_card;
using theme::TextRole;

// A page that keeps its controller as long as it is shown.
class Page : public QWidget {
public:
    // The page is created without a parent, so whoever receives it from the page function takes it
    // over.
    Page(std::shared_ptr<void> controller, const QString& name) : m_controller(std::move(controller))
    {
        setObjectName(name);
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    }
    // The cast holds because the constructor installs a QVBoxLayout; giving the page another kind
    // of layout would break it.
    QVBoxLayout* column() { return static_cast<QVBoxLayout*>(layout()); }

private:
    // Held as void so that one class serves all three controllers; a shared_ptr still destroys the
    // object as the type it was made with. The callbacks' raw pointers depend on this member.
    std::shared_ptr<void> m_controller;
};

// Makes an id usable in an object name: "A 1/b" becomes "A_1_b". Different ids can end up alike
// ("a.b" and "a/b" both give "a_b"), so the result is for naming widgets and not for identifying
// tables. The copy is needed because replace() changes the string in place.
QString keyOf(const QString& id)
{
    return QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

QWidget* tableRow(ManageTablesMobController* c, const RestaurantTable& t, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("tableRow_") + keyOf(t.id), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    // Read while the row is built, so the tick follows a tap only because the list watches
    // mergeSelectedIds and draws its cards again.
    const bool chosen = c->mergeSelectedIds.value().contains(t.id);
    h->addWidget(card::well(chosen ? QStringLiteral("✓") : QStringLiteral("▤"), box));
    auto* texts = new QVBoxLayout;
    texts->addWidget(card::text(t.tableName, TextRole::BodyStrong, box));
    texts->addWidget(card::muted(c->getTableTypeLabel(t.tableType) + QStringLiteral(" — Capacity: ") + QString::number(t.capacity)
                                     + QStringLiteral(" — ") + c->getStatusLabel(t.status),
                                 TextRole::Label, box));
    h->addLayout(texts, 1);
    h->addWidget(card::text(QStringLiteral("›"), TextRole::Chevron, box));
    card::passClicks(box);
    // The table is copied into the callback, as the reference points into the list returned by
    // pageRows(), which is gone once the cards are built. With the box as context, the connection
    // ends when the box is destroyed.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, t] { fw::spawn(c->navigateToTableDetail(t), QStringLiteral("tables.mob.open")); });
    return box;
}

// While the tables load: a short bar where the count stands, then ten cards, each a square where
// the icon tile sits and two bars for the name and the detail line.
QWidget* listSkeleton(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("tablesMobSkeleton"));
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new ShimmerBox(90, 16, 4, holder), 0, Qt::AlignLeft);
    // Ten matches the controller's starting rowsPerPage, so the first full page takes about the
    // place its skeleton held.
    for (int i = 0; i < 10; ++i) {
        QFrame* box = card::plain(holder);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(new ShimmerListRow(box), 1);
        v->addWidget(box);
    }
    // Takes up the spare height so that the cards keep their own size at the top.
    v->addStretch(1);
    return holder;
}

// One row of the detail's info card: an icon tile, the label, and the value under it.
QLayout* infoRow(const QString& glyph, const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    // The layout has no parent yet and belongs to the caller's layout once added there, while the
    // labels are children of the given parent. The object name goes on the value label, so a
    // lookup by name finds the value and not its caption.
    auto* h = new QHBoxLayout;
    h->setSpacing(theme::space::l);
    h->addWidget(card::well(glyph, parent));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    texts->addWidget(card::muted(label, TextRole::Label, parent));
    QLabel* shown = card::text(value, TextRole::BodyStrong, parent);
    shown->setObjectName(name);
    texts->addWidget(shown);
    h->addLayout(texts, 1);
    return h;
}

// The dividers share one object name, so a search for it finds several and cannot tell them apart.
QFrame* rowDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("tableDetailInfoDivider"));
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace

QWidget* listPage(const fw::RouteContext& ctx)
{
    // The controller is looked up, not made: the route's row creates it when the page opens.
    auto controller = ctx.find<ManageTablesMobController>();
    ManageTablesMobController* c = controller.get();
    auto* page = new Page(controller, QStringLiteral("ManageTablesMobView"));
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("tablesMob"), QStringLiteral("Manage Tables"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("tables.mob.back"));
    });
    o.actionsRow = true;
    // The merge button comes from a shared helper, which gets this page's object name and task
    // name.
    const kit::ListingAction merge = tableMergeAction(c, QStringLiteral("tablesMobMerge"), QStringLiteral("tables.mob.merge"));
    o.actions = {merge,
                 {QStringLiteral("⟳ Refresh"), QStringLiteral("tablesMobRefresh"),
                  [c] { fw::spawn(c->fetchTables(), QStringLiteral("tables.mob.load")); }},
                 {QStringLiteral("+ Add New"), QStringLiteral("tablesMobAdd"),
                  [c] { fw::spawn(c->navigateToAddNewTable(), QStringLiteral("tables.mob.add")); }}};
    o.onSearch = [c](const QString& text) { c->onSearch(text); };
    // The page is given the address of the controller's own search text, so there is no second
    // copy to keep in step.
    o.searchText = &c->searchText;
    o.isLoading = [c] { return c->isLoading.value(); };
    // Tests the visible tables, not the loaded ones, so a search without a match shows the empty
    // text too.
    o.isEmpty = [c] { return c->visibleTables.value().empty(); };
    o.skeleton = listSkeleton;
    o.emptyText = QStringLiteral("No Record Found\nNo tables found. Create your first table to get started.");
    // Runs again for each redraw and reads the controller afresh, so nothing read from it should
    // be kept between runs.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        if (c->isMergeMode.value()) {
            QFrame* banner = card::plain(holder);
            banner->setObjectName(QStringLiteral("tablesMobMergeBanner"));
            auto* h = new QHBoxLayout(banner);
            QLabel* text =
                card::text(QStringLiteral("Merge mode: tap 2+ available tables, then tap Merge."), TextRole::Body, banner);
            text->setWordWrap(true);
            h->addWidget(text, 1);
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), banner);
            cancel->setObjectName(QStringLiteral("tablesMobMergeCancel"));
            // The banner is there only in merge mode, so toggling from here switches the mode off.
            QObject::connect(cancel, &QPushButton::clicked, cancel, [c] { c->toggleMergeMode(); });
            h->addWidget(cancel);
            into->addWidget(banner);
        }
        // Counts the visible tables across all pages: with 25 of them at ten a page, each page
        // says "Tables (25)".
        QLabel* count =
            card::text(QStringLiteral("Tables (%1)").arg(c->visibleTables.value().size()), TextRole::BodyStrong, holder);
        count->setObjectName(QStringLiteral("tablesMobCount"));
        into->addWidget(count);
        for (const RestaurantTable& t : c->pageRows())
            into->addWidget(tableRow(c, t, holder));
    };
    // The pagination bar with its rows per page: a new size starts again at the first page.
    o.pages = kit::ListingTablePages{&c->pageIndex, &c->rowsPerPage, [c] { return c->pageCount(); },
                                     [c](int rows) { c->setRowsPerPage(rows); }};
    o.compactPages = true;
    // Covers what the cards read: the tables, the page and its size, the merge mode and the chosen
    // ids. A value left out would change without being shown; without mergeSelectedIds, for
    // example, a tap in merge mode would not draw its tick.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->visibleTables)
            .watch(c->isLoading)
            .watch(c->pageIndex)
            .watch(c->rowsPerPage)
            .watch(c->isMergeMode)
            .watch(c->mergeSelectedIds);
    };
    page->column()->addWidget(kit::listingPage(std::move(o), page));
    return page;
}

QWidget* detailPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<TableDetailMobController>();
    TableDetailMobController* c = controller.get();
    auto* page = new Page(controller, QStringLiteral("TableDetailMobView"));
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("tableDetail"), QStringLiteral("Table Details"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("tables.detail.back"));
    });
    o.searchField = false;
    o.actionsRow = true;
    o.actions = {{QStringLiteral("▦ QR"), QStringLiteral("tableDetailQr"),
                  [c] { fw::spawn(c->showTableQr(c->detailTable.value()), QStringLiteral("tables.detail.qr")); }},
                 {QStringLiteral("🗑 Delete"), QStringLiteral("tableDetailDelete"),
                  [c] { fw::spawn(c->deleteTable(), QStringLiteral("tables.detail.delete")); }},
                 {QStringLiteral("✎ Edit"), QStringLiteral("tableDetailEdit"),
                  [c] { fw::spawn(c->editTable(), QStringLiteral("tables.detail.edit")); }}};
    // Nothing has to load before the page can be drawn, since the table comes with the route. Only
    // the split-bill progress arrives later, and it adds its own part to the cards.
    o.isLoading = [] { return false; };
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        // The reference serves only while the cards are built. The buttons below capture the
        // controller instead and read the table when they are tapped.
        const RestaurantTable& t = c->detailTable.value();
        // The hero is tinted with the brand colour whatever the table's state.
        QFrame* hero = card::tinted(AppColors::primary(), holder);
        hero->setObjectName(QStringLiteral("tableDetailHero"));
        auto* h = new QHBoxLayout(hero);
        h->addWidget(card::well(QStringLiteral("▤"), hero));
        auto* texts = new QVBoxLayout;
        QLabel* name = card::text(t.tableName, TextRole::PageTitle, hero);
        name->setObjectName(QStringLiteral("tableDetailName"));
        texts->addWidget(name);
        // The pill uses the brand colour twice, at 12 % opacity for its ground and in full for its
        // text, so the label stays readable on it.
        QLabel* status = card::pill(c->getStatusLabel(t.status), colourAtOpacity(AppColors::primary(), 0.12),
                                    AppColors::primary(), hero);
        status->setObjectName(QStringLiteral("tableDetailStatus"));
        texts->addWidget(status, 0, Qt::AlignLeft);
        h->addLayout(texts, 1);
        into->addWidget(hero);
        into->addWidget(card::text(QStringLiteral("Table Info"), TextRole::BodyStrong, holder));
        QFrame* info = card::plain(holder);
        info->setObjectName(QStringLiteral("tableDetailInfo"));
        auto* v = new QVBoxLayout(info);
        v->addLayout(infoRow(QStringLiteral("▤"), QStringLiteral("Table Type"), c->getTableTypeLabel(t.tableType),
                             QStringLiteral("tableDetailType"), info));
        v->addWidget(rowDivider(info));
        v->addLayout(infoRow(QStringLiteral("👥"), QStringLiteral("Capacity"),
                             QStringLiteral("Up to ") + QString::number(t.capacity) + QStringLiteral(" persons"),
                             QStringLiteral("tableDetailCapacity"), info));
        v->addWidget(rowDivider(info));
        v->addLayout(infoRow(QStringLiteral("⌂"), QStringLiteral("Floor"), QStringLiteral("Floor ") + QString::number(t.floorNumber),
                             QStringLiteral("tableDetailFloor"), info));
        into->addWidget(info);
        // Offered on the group's primary table only. splitMergedGroup() applies its own canSplit()
        // check, so the button can be there and still answer with a message that the group cannot
        // be split right now.
        if (t.isMergePrimary) {
            QPushButton* split =
                kit::primaryButton(QStringLiteral("Split merged tables"), QStringLiteral("tableDetailSplit"), holder);
            QObject::connect(split, &QPushButton::clicked, split,
                             [c] { fw::spawn(c->splitMergedGroup(), QStringLiteral("tables.detail.split")); });
            into->addWidget(split);
        }
        // The same test that transferActiveOrder() repeats on the tap, so the button is shown only
        // when that first check would pass for this table.
        if (RestaurantTableFloorUtil::canTransfer(t)) {
            QPushButton* move = kit::primaryButton(QStringLiteral("Transfer order to another table"),
                                                   QStringLiteral("tableDetailTransfer"), holder);
            QObject::connect(move, &QPushButton::clicked, move,
                             [c] { fw::spawn(c->transferActiveOrder(), QStringLiteral("tables.detail.transfer")); });
            into->addWidget(move);
        }
        // The progress text doubles as the flag for a split under way: refreshSplitBillProgress()
        // leaves it empty when there is none or the order could not be read, and then neither the
        // line nor the button appears.
        if (!c->splitBillProgress.value().isEmpty()) {
            QLabel* progress = card::text(QStringLiteral("Split bill: ") + c->splitBillProgress.value(), TextRole::Body, holder);
            progress->setObjectName(QStringLiteral("tableDetailSplitProgress"));
            into->addWidget(progress);
            QPushButton* collect =
                kit::primaryButton(QStringLiteral("Collect split payments"), QStringLiteral("tableDetailCollect"), holder);
            QObject::connect(collect, &QPushButton::clicked, collect,
                             [c] { fw::spawn(c->collectSplitPayments(), QStringLiteral("tables.detail.collect")); });
            into->addWidget(collect);
        }
    };
    // The progress is read after the page is up, so watching it is what brings the collect button
    // in, and takes it away again after the last payment. The split and transfer buttons depend on
    // the table alone.
    o.watchBody = [c](fw::Region& body) { body.watch(c->detailTable).watch(c->splitBillProgress); };
    page->column()->addWidget(kit::listingPage(std::move(o), page));
    return page;
}

QWidget* formPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<TableCreateEditMobController>();
    TableCreateEditMobController* c = controller.get();
    auto* page = new Page(controller, QStringLiteral("TableCreateEditMobView"));
    kit::FormSetup f;
    f.names = QStringLiteral("tableMobForm");
    f.look = kit::FormLook::Page;
    // Outside the point of sale the title and the button are the one text of the form's key.
    f.title = c->fromPosTablePicker() ? QStringLiteral("Add new table") : TranslationKeys::textCreateUpdateTable();
    f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("tables.form.back")); };
    // The form and its section work directly on the controller's fields, so saveTableForMobile()
    // needs no values handed over from the widgets.
    f.group = &c->form;
    f.sections = {tableFormSection(*c)};
    // The button shows the save under way; the controller's flag, kept alive with the controller.
    std::shared_ptr<fw::Rx<bool>> busy(controller, &c->isBusy);
    // The same label rule as the title, except that the till's form says "save" here. The button
    // may be tapped again during a save without harm to the table, because saveTableForMobile()
    // returns at once while isBusy is set.
    f.primary = kit::FormAction{c->fromPosTablePicker() ? TranslationKeys::textSave() : TranslationKeys::textCreateUpdateTable(),
                                QStringLiteral("tableMobSave"),
                                [c] { fw::spawn(c->saveTableForMobile(), QStringLiteral("tables.form.save")); },
                                busy,
                                {}};
    page->column()->addWidget(kit::form(std::move(f), page));
    return page;
}

} // namespace table_mob_views
