#include "app/modules/vendors/web/views/supplier_demands_web_views.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace supplier_demand_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

QString demandKey(const QString& id)
{
    return QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

BadgeTone toneOf(const QString& status)
{
    if (status == QLatin1String("fulfilled") || status == QLatin1String("partially_fulfilled"))
        return BadgeTone::success;
    if (status == QLatin1String("cancelled"))
        return BadgeTone::danger;
    if (status == QLatin1String("submitted"))
        return BadgeTone::primary;
    return BadgeTone::neutral;
}

QLabel* statusPill(const SupplierDemand& d, QWidget* parent)
{
    const QColor c = badgeToneColour(toneOf(d.status));
    QLabel* pill = card::pill(d.statusLabel(), colourAtOpacity(c, kBadgeToneFillOpacity), c, parent);
    pill->setObjectName(QStringLiteral("demandStatus_") + demandKey(d.id));
    return pill;
}

QString createdText(const SupplierDemand& d)
{
    return d.createdDate ? BusinessDateTime::formatDateTime(d.createdDate, QStringLiteral("MMM d, yyyy · hh:mm a"))
                         : QStringLiteral("—");
}

QWidget* demandRow(ManageSupplierDemandsWebController* c, const SupplierDemand& d, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("demand_") + demandKey(d.id), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    auto* who = new QVBoxLayout();
    who->addWidget(card::text(d.demandNumber, TextRole::BodyStrong, box));
    who->addWidget(card::muted(d.vendorInfo ? d.vendorInfo->name : QStringLiteral("—"), TextRole::Label, box));
    h->addLayout(who, 3);
    h->addWidget(statusPill(d, box), 0, Qt::AlignVCenter);
    h->addWidget(
        card::text(QStringLiteral("Items: %1 · Qty: %2").arg(d.totalLines).arg(d.totalRequestedQty), TextRole::Label, box), 2);
    h->addWidget(card::muted(createdText(d), TextRole::Label, box), 2);
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, d] { fw::spawn(c->openDemandDetail(d), QStringLiteral("supplierDemands.detail")); });
    return box;
}

void demandDetail(ManageSupplierDemandsWebController* c, QVBoxLayout* into, QWidget* holder)
{
    const std::optional<SupplierDemand> chosen = c->selected.value();
    if (!chosen) {
        QLabel* hint = card::note(QStringLiteral("Choose a demand to see its products."), holder);
        hint->setObjectName(QStringLiteral("demandDetailHint"));
        into->addWidget(hint);
        into->addStretch();
        return;
    }
    const SupplierDemand& d = *chosen;
    auto* head = new QHBoxLayout();
    QLabel* title = card::text(QStringLiteral("Demand ") + d.demandNumber, TextRole::SheetTitle, holder);
    title->setObjectName(QStringLiteral("demandDetailTitle"));
    head->addWidget(title, 1);
    head->addWidget(statusPill(d, holder));
    auto* close = new QPushButton(QStringLiteral("✕"), holder);
    close->setObjectName(QStringLiteral("demandDetailClose"));
    close->setToolTip(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, close, [c] { c->closeRightPanel(); });
    head->addWidget(close);
    into->addLayout(head);
    into->addWidget(card::muted(QStringLiteral("Supplier: ") + (d.vendorInfo ? d.vendorInfo->name : QStringLiteral("—")),
                                TextRole::Body, holder, 600));
    into->addWidget(card::muted(QStringLiteral("Created: ") + createdText(d), TextRole::Label, holder));
    if (!d.notes.trimmed().isEmpty())
        into->addWidget(card::muted(QStringLiteral("Notes: ") + d.notes, TextRole::Label, holder));
    if (c->isDetailLoading.value())
        into->addWidget(card::muted(QStringLiteral("Loading products…"), TextRole::Label, holder));
    auto* header = new QHBoxLayout();
    header->addWidget(card::muted(QStringLiteral("Product"), TextRole::Caption, holder), 3);
    header->addWidget(card::muted(QStringLiteral("Requested"), TextRole::Caption, holder), 1);
    header->addWidget(card::muted(QStringLiteral("Received"), TextRole::Caption, holder), 1);
    into->addLayout(header);
    for (const SupplierDemandLine& line : d.lines) {
        QFrame* row = card::plain(holder);
        row->setObjectName(QStringLiteral("demandLine_") + demandKey(line.productId));
        auto* h = new QHBoxLayout(row);
        h->addWidget(card::text(line.productName, TextRole::Body, row), 3);
        h->addWidget(card::text(QString::number(line.requestedQty), TextRole::Figure, row), 1);
        h->addWidget(card::text(QString::number(line.fulfilledQty), TextRole::Figure, row), 1);
        into->addWidget(row);
    }
    into->addWidget(card::text(QStringLiteral("Total Qty: %1").arg(d.totalRequestedQty), TextRole::BodyStrong, holder));
    auto* exports = new QHBoxLayout();
    using Format = ManageSupplierDemandsWebController::ExportFormat;
    const std::pair<const char*, Format> formats[] = {{"Export PDF", Format::pdf}, {"Export Excel", Format::excel}};
    for (const auto& [text, format] : formats) {
        auto* button =
            new QPushButton(c->isExporting().value() ? QStringLiteral("Exporting…") : QString::fromLatin1(text), holder);
        button->setObjectName(QStringLiteral("demand") + QString::fromLatin1(text).remove(QLatin1Char(' ')));
        // One export at a time: both wait while one runs.
        button->setEnabled(!c->isExporting().value());
        QObject::connect(button, &QPushButton::clicked, button,
                         [c, f = format] { fw::spawn(c->exportDemand(f), QStringLiteral("supplierDemands.export")); });
        exports->addWidget(button);
    }
    exports->addStretch();
    into->addLayout(exports);
    if (d.status == QLatin1String("draft")) {
        auto* actions = new QHBoxLayout();
        QPushButton* submit = kit::primaryButton(QStringLiteral("Submit to Supplier"), QStringLiteral("demandSubmit"), holder);
        submit->setEnabled(!c->isActionRunning.value());
        QObject::connect(submit, &QPushButton::clicked, submit,
                         [c] { fw::spawn(c->submitExistingDemand(), QStringLiteral("supplierDemands.submit")); });
        auto* cancel = new QPushButton(QStringLiteral("Cancel Demand"), holder);
        cancel->setObjectName(QStringLiteral("demandCancel"));
        cancel->setEnabled(!c->isActionRunning.value());
        QObject::connect(cancel, &QPushButton::clicked, cancel,
                         [c] { fw::spawn(c->cancelDemand(), QStringLiteral("supplierDemands.cancel")); });
        actions->addWidget(submit);
        actions->addWidget(cancel);
        actions->addStretch();
        into->addLayout(actions);
    } else if (d.isOpenForStockIn()) {
        into->addWidget(card::muted(QStringLiteral("Receive it with Add Stock in Inventory: choose this demand there."),
                                    TextRole::Label, holder));
    }
    into->addStretch();
}

QColor stockColour(const QString& status)
{
    if (status == QLatin1String("OUT_OF_STOCK"))
        return badgeToneColour(BadgeTone::danger);
    return badgeToneColour(status == QLatin1String("LOW_STOCK") ? BadgeTone::primary : BadgeTone::neutral);
}

QString stockText(const QString& status)
{
    if (status == QLatin1String("OUT_OF_STOCK"))
        return QStringLiteral("Out of stock");
    if (status == QLatin1String("LOW_STOCK"))
        return QStringLiteral("Low stock");
    return status.isEmpty() ? QStringLiteral("In stock") : status;
}

void supplierStep(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    into->addWidget(card::text(QStringLiteral("1. Choose the supplier"), TextRole::SheetTitle, holder));
    if (c->isSuppliersLoading.value()) {
        into->addWidget(card::muted(QStringLiteral("Loading suppliers…"), TextRole::Body, holder));
        return;
    }
    const auto shown = c->filteredVendors();
    if (shown.empty())
        into->addWidget(
            card::muted(QStringLiteral("No suppliers found. Add one under Suppliers first."), TextRole::Body, holder));
    for (const VendorInfo& v : shown) {
        QPushButton* box = card::tappable(QStringLiteral("demandSupplier_") + demandKey(v.id), holder);
        auto* h = new QHBoxLayout(box);
        h->addWidget(card::text(v.name, TextRole::BodyStrong, box), 2);
        h->addWidget(card::muted(v.phoneNo, TextRole::Label, box), 1);
        h->addWidget(card::muted(v.contactPersonName, TextRole::Label, box), 1);
        card::passClicks(box);
        QObject::connect(box, &QPushButton::clicked, box,
                         [c, v] { fw::spawn(c->selectVendor(v), QStringLiteral("supplierDemand.vendor")); });
        into->addWidget(box);
    }
}

void productsStep(CreateSupplierDemandWebController* c, QVBoxLayout* into, QWidget* holder)
{
    const std::optional<VendorInfo> vendor = c->selectedSupplier.value();
    auto* head = new QHBoxLayout();
    head->addWidget(
        card::text(QStringLiteral("2. Products for ") + (vendor ? vendor->name : QString()), TextRole::SheetTitle, holder), 1);
    auto* change = new QPushButton(QStringLiteral("Change supplier"), holder);
    change->setObjectName(QStringLiteral("demandChangeSupplier"));
    QObject::connect(change, &QPushButton::clicked, change, [c] { c->goBackToSupplierStep(); });
    head->addWidget(change);
    into->addLayout(head);
    if (c->isAnalysing.value()) {
        into->addWidget(card::muted(QStringLiteral("Reading stock levels and purchase history…"), TextRole::Body, holder));
        return;
    }
    const std::vector<SupplierDemandSuggestion> shown = c->filteredSuggestions();
    if (c->suggestions.empty())
        into->addWidget(card::muted(QStringLiteral("No product of this supplier is low on stock."), TextRole::Body, holder));
    else if (shown.empty()) {
        QLabel* none = card::muted(QStringLiteral("No match. Try a different search or filter."), TextRole::Body, holder);
        none->setObjectName(QStringLiteral("suggestionsNoMatch"));
        into->addWidget(none);
    }
    for (const SupplierDemandSuggestion& s : shown) {
        QFrame* row = card::plain(holder);
        row->setObjectName(QStringLiteral("suggestion_") + demandKey(s.productId));
        auto* h = new QHBoxLayout(row);
        auto* tick = new QCheckBox(row);
        tick->setObjectName(QStringLiteral("suggestionTick_") + demandKey(s.productId));
        tick->setChecked(c->isTicked(s.productId));
        const QString id = s.productId;
        QObject::connect(tick, &QCheckBox::toggled, tick, [c, id](bool on) { c->toggleLine(id, on); });
        h->addWidget(tick);
        auto* what = new QVBoxLayout();
        what->addWidget(card::text(s.productName, TextRole::BodyStrong, row));
        what->addWidget(card::muted(s.reasons.join(QStringLiteral(" · ")), TextRole::Label, row));
        h->addLayout(what, 3);
        const QColor tone = stockColour(s.stockStatus);
        h->addWidget(card::pill(stockText(s.stockStatus), colourAtOpacity(tone, kBadgeToneFillOpacity), tone, row));
        h->addWidget(card::muted(QStringLiteral("In stock: %1").arg(s.currentQty), TextRole::Label, row), 1);
        if (fw::FormField* qty = c->quantityField(s.productId))
            h->addWidget(new kit::TextInputField(*qty,
                                                 {.name = QStringLiteral("suggestionQty_") + demandKey(s.productId),
                                                  .labelText = QStringLiteral("Order Qty")},
                                                 row),
                         1);
        into->addWidget(row);
    }
    into->addWidget(new kit::TextInputField(
        c->notes, {.name = QStringLiteral("demandNotes"), .labelText = QStringLiteral("Notes for the supplier")}, holder));
    QPushButton* save = kit::primaryButton(QStringLiteral("Save and Submit Demand"), QStringLiteral("demandSave"), holder);
    save->setEnabled(!c->isSaving.value());
    QObject::connect(save, &QPushButton::clicked, save,
                     [c] { fw::spawn(c->saveDemand(), QStringLiteral("supplierDemand.save")); });
    into->addWidget(save, 0, Qt::AlignLeft);
}

} // namespace
} // namespace supplier_demand_views

ManageSupplierDemandsWebView::ManageSupplierDemandsWebView(std::shared_ptr<ManageSupplierDemandsWebController> controller,
                                                           QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("manageSupplierDemandsWebView"));
    ManageSupplierDemandsWebController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.objectName = QStringLiteral("demandsListPanel");
    o.names = QStringLiteral("demands");
    o.title = QStringLiteral("Supplier Demands");
    o.searchPlaceholder = QStringLiteral("Search by demand #...");
    if (c->canCreate())
        o.actions.push_back({QStringLiteral("+ New Demand"), QStringLiteral("demandsNew"),
                             [c] { fw::spawn(c->startCreate(), QStringLiteral("supplierDemands.create")); }, true});
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("demandsRefresh"),
                         [c] { fw::spawn(c->demands.reload(), QStringLiteral("supplierDemands.load")); }});
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QString(), QStringLiteral("All")},
                                            {QStringLiteral("draft"), QStringLiteral("Draft")},
                                            {QStringLiteral("submitted"), QStringLiteral("Submitted")},
                                            {QStringLiteral("partially_fulfilled"), QStringLiteral("Partially Fulfilled")},
                                            {QStringLiteral("fulfilled"), QStringLiteral("Fulfilled")},
                                            {QStringLiteral("cancelled"), QStringLiteral("Cancelled")}};
    };
    o.loadingText = QStringLiteral("Loading supplier demands…");
    o.emptyText = QStringLiteral("No supplier demands\nTap New Demand to create your first supplier purchase request.");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const SupplierDemand& d : c->demands.rows.value())
            into->addWidget(supplier_demand_views::demandRow(c, d, holder));
    };
    o.pager = [c] {
        const fw::Listing<SupplierDemand>& l = c->demands;
        return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                 std::max(l.pageCount(), 1), l.rangeText()};
    };
    kit::followListing(o, c->demands);
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("demandsDesk");
    d.list = kit::listingPage(std::move(o), this);
    d.body = [c](QVBoxLayout* into, QWidget* holder) { supplier_demand_views::demandDetail(c, into, holder); };
    d.watch = [c](fw::Region& detail) {
        detail.watch(c->selected).watch(c->isDetailLoading).watch(c->isActionRunning).watch(c->isExporting());
    };
    d.hasSelection = [c] { return c->selected.value().has_value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selected); };
    d.onClear = [c] { c->closeRightPanel(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::detailPanel(std::move(d), this));
}

CreateSupplierDemandWebView::CreateSupplierDemandWebView(std::shared_ptr<CreateSupplierDemandWebController> controller,
                                                         std::function<void()> back, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("createSupplierDemandWebView"));
    CreateSupplierDemandWebController* c = m_controller.get();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomAppBarCustom(std::move(back), QStringLiteral("New Supplier Demand"), {}, this));
    // The search stays out of the rebuilt part, so typing keeps its focus.
    auto* search = new kit::TextInputField(c->supplierSearch,
                                           {.name = QStringLiteral("demandSupplierSearch"),
                                            .labelText = QStringLiteral("Search suppliers"),
                                            .hintText = QStringLiteral("Name, phone or contact")},
                                           this);
    layout->addWidget(search);
    auto showSearch = [c, search] {
        search->setVisible(c->step.value() == CreateSupplierDemandWebController::Step::selectSupplier);
    };
    // The suggestions' search, priority filter and All / Clear: outside the rebuilt part too.
    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("demandSuggestionTools"));
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(theme::space::xxl, theme::space::s, theme::space::xxl, 0);
    toolRow->addWidget(new kit::TextInputField(c->productSearch,
                                               {.name = QStringLiteral("demandProductSearch"),
                                                .labelText = QStringLiteral("Search products"),
                                                .hintText = QStringLiteral("Search products...")},
                                               tools),
                       1);
    kit::FilterDropdownOptions priority;
    priority.options = {{QString(), QStringLiteral("All"), QStringLiteral("Priority")},
                        {QStringLiteral("critical"), QStringLiteral("Critical"), std::nullopt},
                        {QStringLiteral("high"), QStringLiteral("High"), std::nullopt},
                        {QStringLiteral("medium"), QStringLiteral("Medium"), std::nullopt},
                        {QStringLiteral("low"), QStringLiteral("Low"), std::nullopt}};
    priority.selectedKey = QString();
    priority.useShortLabel = true;
    priority.width = 168;
    priority.height = 44;
    priority.onChanged = [c](const QString& key) { c->setPriorityFilter(key); };
    auto* priorityBox = new kit::ProfessionalFilterDropdown(std::move(priority), tools);
    priorityBox->setObjectName(QStringLiteral("demandPriorityFilter"));
    toolRow->addWidget(priorityBox, 0, Qt::AlignBottom);
    auto* all = new QPushButton(QStringLiteral("All"), tools);
    all->setObjectName(QStringLiteral("demandSelectAll"));
    all->setToolTip(QStringLiteral("Select all"));
    QObject::connect(all, &QPushButton::clicked, all, [c] { c->selectAllSuggestions(); });
    auto* none = new QPushButton(QStringLiteral("Clear"), tools);
    none->setObjectName(QStringLiteral("demandSelectNone"));
    none->setToolTip(QStringLiteral("Clear selection"));
    QObject::connect(none, &QPushButton::clicked, none, [c] { c->deselectAllSuggestions(); });
    toolRow->addWidget(all, 0, Qt::AlignBottom);
    toolRow->addWidget(none, 0, Qt::AlignBottom);
    layout->addWidget(tools);
    auto showTools = [c, tools, priorityBox] {
        const bool products = c->step.value() == CreateSupplierDemandWebController::Step::chooseProducts;
        tools->setVisible(products && !c->suggestions.empty());
        if (c->priorityFilter.value().isEmpty())
            priorityBox->setSelectedKey(QString());
    };
    m_bindings += c->step.subscribe([showSearch, showTools](auto) {
        showSearch();
        showTools();
    });
    m_bindings += c->suggestions.subscribe([showTools](const auto&...) { showTools(); });
    m_bindings += c->priorityFilter.subscribe([showTools](const QString&) { showTools(); });
    showSearch();
    showTools();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        into->setContentsMargins(theme::space::xxl, theme::space::l, theme::space::xxl, theme::space::xxl);
        into->setSpacing(theme::space::m);
        QWidget* holder = into->parentWidget();
        if (c->step.value() == CreateSupplierDemandWebController::Step::selectSupplier)
            supplier_demand_views::supplierStep(c, into, holder);
        else
            supplier_demand_views::productsStep(c, into, holder);
        into->addStretch();
    });
    region->setObjectName(QStringLiteral("createSupplierDemandBody"));
    region->watch(c->step)
        .watch(c->isSuppliersLoading)
        .watch(c->suppliers)
        .watch(c->isAnalysing)
        .watch(c->suggestions)
        .watch(c->selection)
        .watch(c->isSaving)
        .watch(c->supplierSearch.text)
        .watch(c->productSearch.text)
        .watch(c->priorityFilter);
    scroll->setWidget(region);
    layout->addWidget(scroll, 1);
}
