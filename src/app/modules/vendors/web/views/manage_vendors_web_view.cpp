#include "app/core/utils/phone_number_utils.h"
#include "app/modules/vendors/web/views/manage_vendors_web_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace manage_vendors_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

QLabel* vendorCell(const QString& text, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text.trimmed().isEmpty() ? QStringLiteral("—") : text, role, parent);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// Below this width a supplier's card puts its details one under the other and its buttons on a
// line of their own, so the name, phone and email read whole on a phone.
constexpr int kCardRowFrom = 600;
// The row's shares of the width: who, and how to reach them (the phone over the email, so an
// address keeps its room beside the form on the desktop).
constexpr std::array<int, 2> kRowShares{1, 1};

// Turns the card's two boxes from a row into a column as its width crosses kCardRowFrom.
class CardStacker final : public QObject {
public:
    CardStacker(QWidget* card, QBoxLayout* outer, QBoxLayout* details) : QObject(card), m_outer(outer), m_details(details)
    {
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const bool row = static_cast<QWidget*>(watched)->width() >= kCardRowFrom;
            const auto direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
            if (m_outer->direction() != direction) {
                m_outer->setDirection(direction);
                m_details->setDirection(direction);
                // The shares of the row's width; one under the other, each line keeps its height.
                for (int i = 0; i < m_details->count(); ++i)
                    m_details->setStretch(i, row ? kRowShares[size_t(i)] : 0);
                m_outer->setStretch(0, row ? 1 : 0);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QBoxLayout* m_outer;
    QBoxLayout* m_details;
};

// The supplier's View, Edit and Delete, each as far as the role may, named <prefix>View_<key> and
// so on, then room to the right. The grid's narrow card shows Delete as the bin alone, with its tip.
QHBoxLayout* vendorActions(ManageVendorsWebController* c, const VendorInfo& vendor, const QString& prefix, int spacing,
                           bool binOnly, QWidget* box)
{
    struct Action {
        bool allowed;
        QString text;
        QString tip;
        QString name;
        std::function<void()> run;
    };
    const std::vector<Action> actions = {
        {c->canOpenDetail(), QStringLiteral("View"), QString(), QStringLiteral("View_"),
         [c, vendor] { fw::spawn(c->openDetail(vendor), QStringLiteral("vendors.detail")); }},
        {c->canUpdate(), QStringLiteral("✎ Edit"), QString(), QStringLiteral("Edit_"),
         [c, vendor] { fw::spawn(c->editVendor(vendor), QStringLiteral("vendors.edit")); }},
        {c->canDelete(), binOnly ? QStringLiteral("🗑") : QStringLiteral("🗑 Delete"),
         binOnly ? QStringLiteral("Delete") : QString(), QStringLiteral("Delete_"),
         [c, vendor] { fw::spawn(c->deleteVendor(vendor), QStringLiteral("vendors.delete")); }},
    };
    const QString key = card::nameKey(vendor.id);
    auto* h = new QHBoxLayout();
    h->setSpacing(spacing);
    for (const Action& a : actions) {
        if (!a.allowed)
            continue;
        auto* button = new QToolButton(box);
        button->setText(a.text);
        if (!a.tip.isEmpty())
            button->setToolTip(a.tip);
        button->setObjectName(prefix + a.name + key);
        QObject::connect(button, &QToolButton::clicked, button, a.run);
        h->addWidget(button);
    }
    h->addStretch(1);
    return h;
}

QWidget* vendorRow(ManageVendorsWebController* c, const VendorInfo& vendor, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("vendor_") + card::nameKey(vendor.id));
    // Narrow until the first resize says otherwise: a card never starts wider than its room.
    auto* outer = new QBoxLayout(QBoxLayout::TopToBottom, box);
    outer->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    outer->setSpacing(theme::space::l);
    auto* details = new QBoxLayout(QBoxLayout::TopToBottom);
    details->setSpacing(theme::space::l);
    auto* who = new QVBoxLayout();
    who->addWidget(vendorCell(vendor.name, box, TextRole::BodyStrong));
    who->addWidget(card::muted(vendor.contactPersonName.trimmed().isEmpty() ? QStringLiteral("—") : vendor.contactPersonName,
                               TextRole::Label, box));
    details->addLayout(who);
    auto* reach = new QVBoxLayout();
    reach->addWidget(vendorCell(vendor.phoneNo, box));
    reach->addWidget(vendorCell(vendor.email, box, TextRole::Label));
    details->addLayout(reach);
    outer->addLayout(details);
    outer->addLayout(vendorActions(c, vendor, QStringLiteral("vendor"), theme::space::l, false, box));
    new CardStacker(box, outer, details);
    return box;
}

const QString kViewDetails = QStringLiteral("view_details");
const QString kDelete = QStringLiteral("delete");

// The supplier on the table's row `row` of the page shown (none past its end).
const VendorInfo* vendorOnRow(const ManageVendorsWebController* c, int row)
{
    const std::vector<VendorInfo>& rows = c->vendors.rows.value();
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

// A row of the table: the placeholder avatar, then the supplier's texts in the columns' order.
grid::DataGridRow vendorTableRow(const VendorInfo& v)
{
    using grid::TableDesignUtil;
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::imageDataGridCell());
    for (const auto& [key, text] :
         {std::pair{QStringLiteral("name"), v.name}, std::pair{QStringLiteral("contactPersonName"), v.contactPersonName},
          std::pair{QStringLiteral("phoneNo"), v.phoneNo}, std::pair{QStringLiteral("email"), v.email},
          std::pair{QStringLiteral("address"), v.address}})
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(key, text));
    return row;
}

kit::ListingTable vendorTable(ManageVendorsWebController* c)
{
    kit::ListingTable t;
    t.objectName = QStringLiteral("vendorsTable");
    t.columns = {{grid::TableDesignUtil::kImageColumn, QStringLiteral("Image"), 100},
                 // Who the supplier is and how to call them are read whole beside the form; the
                 // address and then the e-mail give way first (shown on hover over the row).
                 {QStringLiteral("name"), QStringLiteral("Supplier Name"), 200, 0, true},
                 // Its header is the longest: kept whole beside the form.
                 {QStringLiteral("contactPersonName"), QStringLiteral("Contact Person Name"), 180, 128},
                 {QStringLiteral("phoneNo"), QStringLiteral("Phone Number"), 160, 0, true},
                 {QStringLiteral("email"), QStringLiteral("Email"), 200, 0, false, 1},
                 {QStringLiteral("address"), QStringLiteral("Address"), 200, 0, false, 2}};
    t.rowCount = [c] { return int(c->vendors.rows.value().size()); };
    t.rowAt = [c](int row) {
        const VendorInfo* v = vendorOnRow(c, row);
        return v ? vendorTableRow(*v) : grid::DataGridRow{};
    };
    t.loading = &c->vendors.loading;
    // A tap on any cell but the actions opens the supplier in the form beside the list.
    t.onRowTap = [c](int row) {
        if (const VendorInfo* v = vendorOnRow(c, row))
            fw::spawn(c->editVendor(*v), QStringLiteral("vendors.edit"));
    };
    t.rowActions = [c](int) {
        std::vector<kit::ListingRowAction> actions;
        if (c->canOpenDetail())
            actions.push_back({kViewDetails, grid::ActionIcon::ViewDetails, TranslationKeys::textViewDetails()});
        // The controller asks before it deletes and checks the right.
        if (c->canDelete())
            actions.push_back({kDelete, grid::ActionIcon::Delete, TranslationKeys::textDelete(), true});
        return actions;
    };
    t.actionsAsMenu = true;
    t.actionsWidth = 68;
    // Beside the form the six columns share what is left: text wraps or is elided, never pushed
    // out of sight.
    t.fitWidth = true;
    t.onRowAction = [c](int row, const QString& id) {
        const VendorInfo* v = vendorOnRow(c, row);
        if (!v)
            return;
        if (id == kViewDetails)
            fw::spawn(c->openDetail(*v), QStringLiteral("vendors.detail"));
        else if (id == kDelete)
            fw::spawn(c->deleteVendor(*v), QStringLiteral("vendors.delete"));
    };
    t.watch = [c](fw::Region& rows) { rows.watch(c->vendors.rows).watch(c->vendors.loading).watch(c->vendors.page); };
    return t;
}

// A supplier as a card of the grid: who, the phone, and the same actions as its row.
QWidget* vendorCard(ManageVendorsWebController* c, const VendorInfo& vendor, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("vendorCard_") + card::nameKey(vendor.id));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    v->setSpacing(theme::space::xs);
    v->addWidget(vendorCell(vendor.name, box, TextRole::BodyStrong));
    if (!vendor.contactPersonName.trimmed().isEmpty())
        v->addWidget(card::muted(vendor.contactPersonName, TextRole::Label, box));
    v->addWidget(vendorCell(vendor.phoneNo, box));
    v->addLayout(vendorActions(c, vendor, QStringLiteral("vendorCard"), theme::space::m, true, box));
    return box;
}

// The grid's columns for the list's width: 4 from 600, 3 from 400, 2 from 300, else 1.
int gridColumns(int width)
{
    return width >= 600 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

QWidget* vendorGrid(ManageVendorsWebController* c, QWidget* holder)
{
    auto* grid = new QWidget(holder);
    grid->setObjectName(QStringLiteral("vendorsGrid"));
    auto* g = kit::flatLayout<QGridLayout>(grid, theme::space::m);
    const int columns = gridColumns(holder->width());
    int i = 0;
    for (const VendorInfo& vendor : c->vendors.rows.value()) {
        g->addWidget(vendorCard(c, vendor, grid), i / columns, i % columns);
        ++i;
    }
    for (int col = 0; col < columns; ++col)
        g->setColumnStretch(col, 1);
    return grid;
}

QWidget* vendorFormPanel(ManageVendorsWebController* c, const std::shared_ptr<VendorFormController>& f, QWidget* parent)
{
    kit::FormSetup setup = kit::pageForm(QStringLiteral("vendorForm"), QStringLiteral("Add/Update Supplier"), {}, &f->form);
    kit::FormSection main;
    main.rows = {
        kit::textRow(f->name, QStringLiteral("vendorName"), QStringLiteral("Supplier Name")),
        kit::textRow(f->contactPersonName, QStringLiteral("vendorContact"), QStringLiteral("Contact Person Name")),
        kit::phoneRow(f->phoneNo, QStringLiteral("vendorPhone"), QStringLiteral("Phone Number"), PhoneNumberUtils::getPlaceholder()),
        kit::textRow(f->email, QStringLiteral("vendorEmail"), QStringLiteral("Email"), QStringLiteral("supplier@example.com")),
        kit::multiLineRow(f->address, QStringLiteral("vendorAddress"), QStringLiteral("Address")),
        kit::multiLineRow(f->notes, QStringLiteral("vendorNotes"), QStringLiteral("Notes"))};
    setup.sections = {std::move(main)};
    auto busy = std::make_shared<fw::Rx<bool>>(c->isSaving.value());
    setup.primary = kit::FormAction{QStringLiteral("Save"),
                                    QStringLiteral("vendorSave"),
                                    [c] { fw::spawn(c->saveSideForm(), QStringLiteral("vendors.save")); },
                                    busy,
                                    {},
                                    {}};
    setup.secondary =
        kit::FormAction{QStringLiteral("Clear"), QStringLiteral("vendorClear"), [c] { c->clearVendorData(); }, {}, {}, {}};
    QWidget* form = kit::form(std::move(setup), parent);
    // The busy look follows the save for as long as this form is shown.
    auto* keep = new fw::SubscriptionBag;
    *keep += c->isSaving.subscribe([busy](bool on) { busy->set(on); });
    QObject::connect(form, &QObject::destroyed, [keep] { delete keep; });
    return form;
}

} // namespace
} // namespace manage_vendors_view

ManageVendorsWebView::ManageVendorsWebView(std::shared_ptr<ManageVendorsWebController> controller, std::function<void()> onBack,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("manageVendorsWebView"), parent)
{
    ManageVendorsWebController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("vendors"), c->formBeside() ? QStringLiteral("Manage Suppliers") : QStringLiteral("Suppliers"),
        std::move(onBack), QStringLiteral("vendorsListPanel"));
    o.searchPlaceholder = QStringLiteral("Search suppliers...");
    // Beside the list, the form itself is where a supplier is added (its Clear starts a new one).
    if (c->canCreate() && !c->formBeside())
        o.actions.push_back({QStringLiteral("+ Add Supplier"), QStringLiteral("vendorsAdd"),
                             [c] { fw::spawn(c->addVendor(), QStringLiteral("vendors.add")); }, true});
    if (c->formBeside()) {
        kit::ListingAction mode{QStringLiteral("☰ List"), QStringLiteral("vendorsDisplayMode"),
                                [c] { c->handleChangeDisplayMode(); }};
        mode.liveText = [c] {
            return c->displayMode.value() == QStringLiteral("GRID") ? QStringLiteral("▦ Grid") : QStringLiteral("☰ List");
        };
        o.actions.push_back(std::move(mode));
    }
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("vendorsRefresh"),
                         [c] { fw::spawn(c->vendors.reload(), QStringLiteral("vendors.load")); }});
    o.loadingText = QStringLiteral("Loading suppliers…");
    o.emptyText = QStringLiteral("No suppliers yet\nAdd the suppliers you buy stock from.");
    if (!c->formBeside()) {
        // The phone: a card per supplier with its own buttons, a page at a time.
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            for (const VendorInfo& vendor : c->vendors.rows.value())
                into->addWidget(manage_vendors_view::vendorRow(c, vendor, holder));
        };
        o.pager = kit::rangePager(c->vendors);
        kit::followListing(o, c->vendors);
        auto* phoneLayout = new QHBoxLayout(this);
        phoneLayout->setContentsMargins(0, 0, 0, 0);
        phoneLayout->addWidget(kit::listingPage(std::move(o), this));
        return;
    }
    // Beside the form: the table, or the cards, over the pager with rows per page.
    const fw::Listing<VendorInfo>* listing = &c->vendors;
    o.isLoading = [listing] { return listing->loading.value(); };
    o.error = [listing] { return listing->error.value(); };
    o.isEmpty = [listing] { return listing->isEmpty(); };
    o.onSearch = [c](const QString& text) { c->vendors.setSearch(text); };
    // Opening a supplier empties the box without searching again.
    o.searchText = &c->vendors.search;
    o.table = manage_vendors_view::vendorTable(c);
    // The cards: the same page of suppliers, shown while the switch says "Grid".
    o.rowView = [c](QWidget* parent) -> QWidget* {
        auto* scroll = new QScrollArea(parent);
        scroll->setObjectName(QStringLiteral("vendorsGridArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* cards = new fw::Region(
            [c, scroll](QVBoxLayout* into) {
                into->addWidget(manage_vendors_view::vendorGrid(c, scroll->viewport()));
                into->addStretch(1);
            },
            scroll);
        cards->watch(c->vendors.rows);
        scroll->setWidget(cards);
        return scroll;
    };
    o.showRowView = [c] { return c->displayMode.value() == QStringLiteral("GRID"); };
    // The pager writes the page it shows; the listing loads that page (and sets it back to the
    // first after a search or a new page size).
    o.pages = kit::ListingTablePages{&m_page, &c->vendors.pageSize, [listing] { return std::max(listing->pageCount(), 1); },
                                     [c](int rows) { c->vendors.setPageSize(rows); }};
    m_bindings += m_page.subscribe([c](int page) { c->vendors.setPage(page); });
    m_bindings += c->vendors.page.subscribe([this](int page) { m_page.set(page); });
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->vendors.rows)
            .watch(c->vendors.loading)
            .watch(c->vendors.error)
            .watch(c->vendors.total)
            .watch(c->vendors.search)
            .watch(c->displayMode);
    };
    auto* layout = kit::flatLayout<QHBoxLayout>(this, theme::space::xl);
    layout->addWidget(kit::listingPage(std::move(o), this), 9);
    // The form beside the list, made again for each supplier opened and after each save.
    auto* form = new fw::Region(
        [c](QVBoxLayout* into) {
            if (const auto f = c->sideForm.value())
                into->addWidget(manage_vendors_view::vendorFormPanel(c, f, into->parentWidget()));
        },
        this);
    form->setObjectName(QStringLiteral("vendorFormPanel"));
    form->watch(c->sideForm);
    layout->addWidget(form, 4);
}
