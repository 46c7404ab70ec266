#include "app/modules/inventory/mobile/views/manage_inventory_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/theme/app_colors.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

using theme::TextRole;
namespace card = kit::listing_card;

QString phoneStockTypeLabel(const QString& type)
{
    return fw::codeName(type, {{"RM", "Raw Material"}, {"CP", "Composite Product"}, {"G", "General"}});
}

// "Stock:" over the quantity and its unit, "Type:" over the kind, side by side, as both cards show.
template <typename Quantity>
QHBoxLayout* stockAndType(Quantity quantity, const QString& unit, const QString& type, QWidget* box)
{
    auto* cols = new QHBoxLayout;
    cols->addLayout(card::captionOver(QStringLiteral("Stock:"), QString::number(quantity) + QLatin1Char(' ') + unit, box), 1);
    cols->addLayout(card::captionOver(QStringLiteral("Type:"), phoneStockTypeLabel(type), box), 1);
    return cols;
}

// The top line of both cards: the item's name, strong and named `objectName`, taking the row's
// room; the caller adds what stands at its right.
QHBoxLayout* nameRow(const QString& name, const QString& objectName, QWidget* box)
{
    auto* top = new QHBoxLayout;
    QLabel* label = card::text(name, TextRole::BodyStrong, box);
    label->setObjectName(objectName);
    top->addWidget(label, 1);
    return top;
}

void openMovements(fw::ArgMap args)
{
    if (fw::Navigator* n = fw::Navigator::root())
        (void)n->toNamed(Routes::INVENTORY_INGREDENTS_S2, std::any(std::move(args)));
}

// One stock card: the item's well, name and state, its stock and type; a tap opens its movements.
QWidget* stockCard(const InventoryInfoData& row, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("stockCard_") + row.productId, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::m, theme::space::l);
    h->addWidget(card::well(QStringLiteral("📦"), box));
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xs);
    QHBoxLayout* top = nameRow(row.productName, QStringLiteral("stockCardName"), box);
    const InventoryStockStatusView status = InventoryStockStatusUtil::viewFor(row.totalQuantity, row.lowInventoryAlert);
    const ResolvedStatusPillColors pill = resolveStatusPillColors(status.background, status.text, status.dot);
    top->addWidget(card::pill(status.label, pill.background, pill.foreground, box));
    v->addLayout(top);
    v->addLayout(stockAndType(row.totalQuantity, row.productUnitCode, row.productType, box));
    h->addLayout(v, 1);
    h->addWidget(card::text(QStringLiteral("›"), TextRole::Chevron, box));
    card::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box, [tapped = row] {
        fw::ArgMap args;
        args[QStringLiteral("fetchAll")] = false;
        args[QStringLiteral("inventory_data")] = tapped;
        openMovements(std::move(args));
    });
    return box;
}

// One stock-in: the item's name and day, its supplier, the quantity and type.
QWidget* movementCard(const InventoryHistory& h, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    row->addWidget(card::well(QStringLiteral("🧺"), box), 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    QHBoxLayout* top = nameRow(h.productName, QStringLiteral("movementName"), box);
    top->addWidget(card::muted(BusinessDateTime::formatQt(h.createdDate, QStringLiteral("MMM d, yyyy")), TextRole::Caption, box));
    v->addLayout(top);
    v->addWidget(card::muted(QStringLiteral("Supplier ") + h.vendorInfo.name, TextRole::Label, box, 600));
    v->addLayout(stockAndType(h.quantity, h.productUnitCode, h.productType, box));
    row->addLayout(v, 1);
    return box;
}

QVBoxLayout* pageLayout(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    return root;
}

} // namespace

void buildScreen(ManageInventoryView& view)
{
    view.setObjectName(QStringLiteral("ManageInventoryView"));
    InventoryListingController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("inventory"), QStringLiteral("Inventory"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.manage.back"));
    });
    o.actions = {{QStringLiteral("🕘 History"), QStringLiteral("historyAction"),
                  [] {
                      fw::ArgMap args;
                      args[QStringLiteral("fetchAll")] = true;
                      openMovements(std::move(args));
                  }},
                 {QStringLiteral("+ Add More"), QStringLiteral("addMoreAction"),
                  [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.manage.add")); }}};
    o.onSearch = [c](const QString& t) { c->filter(t); };
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& [id, label] : InventoryStockTab::tabs())
            tabs.push_back({id, label});
        return tabs;
    };
    o.selectedTab = [c] { return InventoryStockTab::tabDefForFilterKey(c->stockFilter()).first; };
    o.onTab = [c](const QString& id) { c->onTabClicked(id); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.error = [c] { return c->loadError.value(); };
    o.isEmpty = [c] { return c->rows.value().empty(); };
    o.loadingText = QStringLiteral("Loading stock…");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const InventoryInfoData& row : c->rows.value())
            into->addWidget(stockCard(row, holder));
    };
    o.pager = [c] {
        const int total = c->totalRows.value();
        kit::ListingPager p;
        p.shown = !c->isLoading.value() && total > 0 && c->loadError.value().isEmpty();
        const int size = c->effectiveRowsPerPage();
        p.page = c->page.value();
        p.pages = std::max(c->totalPages.value(), 1);
        const int count = int(c->rows.value().size());
        p.range = QStringLiteral("%1\u2013%2 of %3").arg(size * p.page + 1).arg(std::min(size * p.page + count, total)).arg(total);
        return p;
    };
    o.onPage = [c](int page) {
        if (!c->isLoading.value())
            c->setPage(page);
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->rows).watch(c->loadError).watch(c->totalRows); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab); };
    pageLayout(&view)->addWidget(kit::listingPage(std::move(o), &view));
}

InventoryMovementsView::InventoryMovementsView(std::shared_ptr<InventoryMovementsController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("InventoryMovementsView"), parent)
{
    InventoryMovementsController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("movements"), c->screenTitle.value(), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.movements.back"));
    });
    o.actions = {{QStringLiteral("⚲ Filter"), QStringLiteral("movementsFilter"), [this] { showFilter(); }}};
    o.onSearch = [c](const QString& t) { c->onSearchChanged(t); };
    o.loadingText = QStringLiteral("Loading movements…");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const InventoryHistory& h : c->rows.value())
            into->addWidget(movementCard(h, holder));
    };
    o.pager = [c] { return kit::ListingPager{c->showsPager(), c->page.value(), std::max(c->pageCount(), 1), QString()}; };
    kit::followListing(o, c->listing);
    pageLayout(this)->addWidget(kit::listingPage(std::move(o), this));
}

InventoryMovementsView::~InventoryMovementsView() = default;

void InventoryMovementsView::showFilter()
{
    if (auto* search = findChild<QLineEdit*>(QStringLiteral("movementsSearchField")))
        search->clear();
    ScreenPopupOptions options;
    options.showCenter = true;
    options.desktopWebPopupWidthFraction = 0.9;
    std::shared_ptr<InventoryMovementsController> keep = m_controller;
    showScreenDesignInPopup(
        [keep](const fw::RouteContext& ctx) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("movementsFilterPopup"));
            auto* v = new QVBoxLayout(w);
            auto* head = new QHBoxLayout;
            head->addWidget(card::text(QStringLiteral("Apply filters"), TextRole::SheetTitle, w), 1);
            auto* close = new QToolButton(w);
            close->setText(QStringLiteral("✕"));
            close->setAutoRaise(true);
            head->addWidget(close);
            v->addLayout(head);
            const QDate today = BusinessDateTime::today();
            auto dateField = [&](const QString& caption, const QString& name, const QDate& value) {
                v->addWidget(card::text(caption, TextRole::Label, w));
                auto* d = new QDateEdit(value, w);
                d->setObjectName(name);
                d->setCalendarPopup(true);
                d->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
                d->setDateRange(today.addDays(-180), today);
                v->addWidget(d);
                return d;
            };
            QDateEdit* from = dateField(QStringLiteral("From"), QStringLiteral("movementsFromDate"),
                                        BusinessDateTime::dateOf(keep->fromDate.value()));
            QDateEdit* to = dateField(QStringLiteral("To"), QStringLiteral("movementsToDate"),
                                      BusinessDateTime::dateOf(keep->toDate.value()));
            auto* buttons = new QHBoxLayout;
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), w);
            cancel->setObjectName(QStringLiteral("movementsFilterCancel"));
            QPushButton* confirm = kit::primaryButton(QStringLiteral("Confirm"), QStringLiteral("movementsFilterConfirm"), w);
            buttons->addWidget(cancel);
            buttons->addWidget(confirm);
            v->addLayout(buttons);
            const fw::DialogHandle dialog = ctx.dialog();
            QObject::connect(close, &QToolButton::clicked, w, [dialog] { dialog.close(); });
            QObject::connect(cancel, &QPushButton::clicked, w, [dialog] { dialog.close(); });
            QObject::connect(confirm, &QPushButton::clicked, w, [keep, from, to, dialog] {
                if (keep->applyRange(from->date(), to->date()))
                    dialog.close();
            });
            return w;
        },
        options);
}
