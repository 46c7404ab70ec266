#include "app/modules/manage_tables/mobile/table_mob_views.h"

#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/manage_tables/mobile/table_mob_controllers.h"
#include "app/modules/manage_tables/shared/views/table_form_section.h"
#include "app/modules/manage_tables/shared/views/table_merge_action.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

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
    Page(std::shared_ptr<void> controller, const QString& name) : m_controller(std::move(controller))
    {
        setObjectName(name);
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    }
    QVBoxLayout* column() { return static_cast<QVBoxLayout*>(layout()); }

private:
    std::shared_ptr<void> m_controller;
};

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
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, t] { fw::spawn(c->navigateToTableDetail(t), QStringLiteral("tables.mob.open")); });
    return box;
}

} // namespace

QWidget* listPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<ManageTablesMobController>();
    ManageTablesMobController* c = controller.get();
    auto* page = new Page(controller, QStringLiteral("ManageTablesMobView"));
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("tablesMob"), QStringLiteral("Manage Tables"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("tables.mob.back"));
    });
    o.actionsRow = true;
    const kit::ListingAction merge = tableMergeAction(c, QStringLiteral("tablesMobMerge"), QStringLiteral("tables.mob.merge"));
    o.actions = {merge,
                 {QStringLiteral("⟳ Refresh"), QStringLiteral("tablesMobRefresh"),
                  [c] { fw::spawn(c->fetchTables(), QStringLiteral("tables.mob.load")); }},
                 {QStringLiteral("+ Add New"), QStringLiteral("tablesMobAdd"),
                  [c] { fw::spawn(c->navigateToAddNewTable(), QStringLiteral("tables.mob.add")); }}};
    o.onSearch = [c](const QString& text) { c->onSearch(text); };
    o.searchText = &c->searchText;
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->visibleTables.value().empty(); };
    o.loadingText = QStringLiteral("Loading tables…");
    o.emptyText = QStringLiteral("No Record Found\nNo tables found. Create your first table to get started.");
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
            QObject::connect(cancel, &QPushButton::clicked, cancel, [c] { c->toggleMergeMode(); });
            h->addWidget(cancel);
            into->addWidget(banner);
        }
        QLabel* count =
            card::text(QStringLiteral("Tables (%1)").arg(c->visibleTables.value().size()), TextRole::BodyStrong, holder);
        count->setObjectName(QStringLiteral("tablesMobCount"));
        into->addWidget(count);
        for (const RestaurantTable& t : c->pageRows())
            into->addWidget(tableRow(c, t, holder));
    };
    o.pager = [c] {
        kit::ListingPager p;
        p.shown = !c->isLoading.value() && !c->visibleTables.value().empty();
        p.page = c->pageIndex.value();
        p.pages = std::max(c->pageCount(), 1);
        return p;
    };
    o.onPage = [c](int index) { c->setPage(index); };
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->visibleTables).watch(c->isLoading).watch(c->pageIndex).watch(c->isMergeMode).watch(c->mergeSelectedIds);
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
    o.isLoading = [] { return false; };
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        const RestaurantTable& t = c->detailTable.value();
        QFrame* hero = card::plain(holder);
        hero->setObjectName(QStringLiteral("tableDetailHero"));
        auto* h = new QHBoxLayout(hero);
        h->addWidget(card::well(QStringLiteral("▤"), hero));
        auto* texts = new QVBoxLayout;
        QLabel* name = card::text(t.tableName, TextRole::PageTitle, hero);
        name->setObjectName(QStringLiteral("tableDetailName"));
        texts->addWidget(name);
        texts->addWidget(card::muted(c->getStatusLabel(t.status), TextRole::Label, hero, 600));
        h->addLayout(texts, 1);
        into->addWidget(hero);
        into->addWidget(card::text(QStringLiteral("Table Info"), TextRole::BodyStrong, holder));
        QFrame* info = card::plain(holder);
        auto* v = new QVBoxLayout(info);
        v->addLayout(card::captionOver(QStringLiteral("Table Type"), c->getTableTypeLabel(t.tableType), info));
        v->addLayout(card::captionOver(QStringLiteral("Capacity"),
                                       QStringLiteral("Up to ") + QString::number(t.capacity) + QStringLiteral(" persons"),
                                       info));
        v->addLayout(card::captionOver(QStringLiteral("Floor"), QStringLiteral("Floor ") + QString::number(t.floorNumber), info));
        into->addWidget(info);
        if (t.isMergePrimary) {
            QPushButton* split =
                kit::primaryButton(QStringLiteral("Split merged tables"), QStringLiteral("tableDetailSplit"), holder);
            QObject::connect(split, &QPushButton::clicked, split,
                             [c] { fw::spawn(c->splitMergedGroup(), QStringLiteral("tables.detail.split")); });
            into->addWidget(split);
        }
        if (RestaurantTableFloorUtil::canTransfer(t)) {
            QPushButton* move = kit::primaryButton(QStringLiteral("Transfer order to another table"),
                                                   QStringLiteral("tableDetailTransfer"), holder);
            QObject::connect(move, &QPushButton::clicked, move,
                             [c] { fw::spawn(c->transferActiveOrder(), QStringLiteral("tables.detail.transfer")); });
            into->addWidget(move);
        }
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
    f.title = c->fromPosTablePicker() ? QStringLiteral("Add new table")
        : c->isCreate                 ? QStringLiteral("Add Table")
                                      : QStringLiteral("Edit Table");
    f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("tables.form.back")); };
    f.group = &c->form;
    f.sections = {tableFormSection(*c)};
    auto busy = std::make_shared<fw::Rx<bool>>(false);
    f.primary = kit::FormAction{c->fromPosTablePicker() ? QStringLiteral("Save") : QStringLiteral("Save Table"),
                                QStringLiteral("tableMobSave"),
                                [c] { fw::spawn(c->saveTableForMobile(), QStringLiteral("tables.form.save")); },
                                busy,
                                {}};
    page->column()->addWidget(kit::form(std::move(f), page));
    return page;
}

} // namespace table_mob_views
