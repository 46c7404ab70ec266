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
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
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
    QLabel* l = card::elided(text, role, parent);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// Glyphs of the bundled icon font the kit's list does not name.
constexpr auto kClearAllIcon = static_cast<MaterialIcon>(0xe0b8);
constexpr auto kEyeIcon = static_cast<MaterialIcon>(0xe8f4);
constexpr auto kDeleteIcon = static_cast<MaterialIcon>(0xe872);

// A round well of the primary colour's tint with a person in it: the supplier's avatar.
QWidget* personAvatar(int size, QWidget* parent)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 0,
                                          .radius = customSizeScaler(size) / 2,
                                          .fill = kitcards::ModeColor{colourAtOpacity(AppColors::primary(), 0.10),
                                                                      colourAtOpacity(AppColors::primary(), 0.22)}},
                                         parent);
    box->setFixedSize(qRound(customSizeScaler(size)), qRound(customSizeScaler(size)));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new kitcards::GlyphIcon(MaterialIcon::person, size / 2, {AppColors::primary(), AppColors::primary()}), 0,
                      Qt::AlignCenter);
    return box;
}

// A supplier on the phone: the person icon, the name, the contact person when there is one and
// the phone, and a chevron; a tap opens the supplier's details.
QWidget* vendorRow(ManageVendorsWebController* c, const VendorInfo& vendor, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("vendor_") + card::nameKey(vendor.id), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::m);
    h->addWidget(kit::iconWell(char16_t(MaterialIcon::person), 40, 22, box));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(theme::space::xs);
    texts->addWidget(vendorCell(vendor.name, box, TextRole::BodyStrong));
    if (!vendor.contactPersonName.isEmpty())
        texts->addWidget(card::elided(vendor.contactPersonName, TextRole::Label, box, true));
    texts->addWidget(vendorCell(vendor.phoneNo, box, TextRole::Label));
    h->addLayout(texts, 1);
    h->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, kit::formMutedInk()), 0, Qt::AlignVCenter);
    card::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, vendor] { fw::spawn(c->openDetail(vendor), QStringLiteral("vendors.detail")); });
    return box;
}

// The phone list's placeholder while the suppliers load: fifteen rows.
QWidget* vendorRowsSkeleton(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(qRound(customSizeScaler(10)));
    for (int i = 0; i < 15; ++i)
        v->addWidget(new ShimmerListRow(holder, true));
    v->addStretch(1);
    return holder;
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

// A supplier as a card of the grid: the eye (its details) at the top left, the bin at the top
// right, then the avatar, the name, the contact person when there is one and the phone; a tap
// elsewhere opens the supplier in the form.
QWidget* vendorCard(ManageVendorsWebController* c, const VendorInfo& vendor, QWidget* holder)
{
    const QString key = card::nameKey(vendor.id);
    QPushButton* box = card::tappable(QStringLiteral("vendorCard_") + key, holder);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::m, theme::space::s, theme::space::m, theme::space::m);
    v->setSpacing(theme::space::xs);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    QToolButton* eye = kit::cardIconButton(kEyeIcon, AppColors::primary(), TranslationKeys::textViewDetails(),
                                      QStringLiteral("vendorCardView_") + key, box);
    QObject::connect(eye, &QToolButton::clicked, eye,
                     [c, vendor] { fw::spawn(c->openDetail(vendor), QStringLiteral("vendors.detail")); });
    eye->setVisible(c->canOpenDetail());
    top->addWidget(eye);
    top->addStretch(1);
    QToolButton* bin = kit::cardIconButton(kDeleteIcon, AppColors::instance().danger, TranslationKeys::textDelete(),
                                      QStringLiteral("vendorCardDelete_") + key, box);
    QObject::connect(bin, &QToolButton::clicked, bin,
                     [c, vendor] { fw::spawn(c->deleteVendor(vendor), QStringLiteral("vendors.delete")); });
    top->addWidget(bin);
    v->addLayout(top);
    v->addWidget(personAvatar(48, box), 0, Qt::AlignHCenter);
    for (QLabel* line : {vendorCell(vendor.name, box, TextRole::BodyStrong),
                         vendor.contactPersonName.isEmpty() ? nullptr
                                                            : card::elided(vendor.contactPersonName, TextRole::Label, box, true),
                         vendorCell(vendor.phoneNo, box, TextRole::Label)}) {
        if (!line)
            continue;
        line->setAlignment(Qt::AlignHCenter);
        v->addWidget(line);
    }
    card::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, vendor] { fw::spawn(c->editVendor(vendor), QStringLiteral("vendors.edit")); });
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

// The cards' placeholder while the suppliers load: fifteen shimmering cards in the cards' columns.
QWidget* vendorCardsSkeleton(QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("vendorsGridSkeleton"));
    auto* g = kit::flatLayout<QGridLayout>(grid, theme::space::m);
    const int columns = gridColumns(parent->width());
    for (int i = 0; i < 15; ++i)
        g->addWidget(new ShimmerBox(0, 150, 12, grid), i / columns, i % columns);
    for (int col = 0; col < columns; ++col)
        g->setColumnStretch(col, 1);
    return grid;
}

QWidget* vendorFormPanel(ManageVendorsWebController* c, const std::shared_ptr<VendorFormController>& f, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, 0);
    // The panel's bar: its title and Clear, which starts a new supplier.
    // Clear as its clear-all icon (named "Clear" to the pointer and to screen readers): beside the
    // panel's title there is no room for its word as well.
    auto* clear = new QToolButton(panel);
    const int iconSize = qRound(customSizeScaler(22));
    clear->setIcon(QIcon(materialicons::pixmap(kClearAllIcon, iconSize, AppColors::primary(), 2.0)));
    clear->setIconSize(QSize(iconSize, iconSize));
    clear->setAutoRaise(true);
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setAccessibleName(QStringLiteral("Clear"));
    clear->setCursor(Qt::PointingHandCursor);
    clear->setObjectName(QStringLiteral("vendorClear"));
    QObject::connect(clear, &QToolButton::clicked, clear, [c] { c->clearVendorData(); });
    CustomAppBarOptions barOptions;
    barOptions.showBackButton = false;
    barOptions.addActionButtonsPadding = false;
    barOptions.actions = {clear};
    auto* bar = new CustomAppBarCustom({}, QStringLiteral("Add/Update Supplier"), std::move(barOptions), panel);
    bar->setObjectName(QStringLiteral("vendorFormAppBar"));
    column->addWidget(bar);

    // The form's own bar stays hidden: no title and no way back.
    kit::FormSetup setup = kit::pageForm(QStringLiteral("vendorForm"), QString(), {}, &f->form);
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
    QWidget* form = kit::form(std::move(setup), panel);
    column->addWidget(form, 1);
    // The busy look follows the save for as long as this form is shown.
    auto* keep = new fw::SubscriptionBag;
    *keep += c->isSaving.subscribe([busy](bool on) { busy->set(on); });
    QObject::connect(form, &QObject::destroyed, [keep] { delete keep; });
    return panel;
}

} // namespace
} // namespace manage_vendors_view

ManageVendorsWebView::ManageVendorsWebView(std::shared_ptr<ManageVendorsWebController> controller, std::function<void()> onBack,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("manageVendorsWebView"), parent)
{
    ManageVendorsWebController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("vendors"), QStringLiteral("Manage Suppliers"),
                                                    std::move(onBack), QStringLiteral("vendorsListPanel"));
    if (!c->formBeside()) {
        // The phone: one action, then a row per supplier that opens its details, a page at a time.
        o.actions.push_back({QStringLiteral("+ Add New Supplier"), QStringLiteral("vendorsAdd"),
                             [c] { fw::spawn(c->addVendor(), QStringLiteral("vendors.add")); }, true});
        o.skeleton = [](QWidget* parent) { return manage_vendors_view::vendorRowsSkeleton(parent); };
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            into->setSpacing(qRound(customSizeScaler(10)));
            for (const VendorInfo& vendor : c->vendors.rows.value())
                into->addWidget(manage_vendors_view::vendorRow(c, vendor, holder));
        };
        // The pager of the rows per page under the rows, "Previous" and "Next" in words.
        o.pages = kit::listingTablePages(c->vendors);
        // A reply that counts no pages still holds its rows: one page of them.
        o.pages->totalPages = [listing = &c->vendors] {
            return listing->pageCount() > 0 ? listing->pageCount() : listing->isEmpty() ? 0 : 1;
        };
        o.compactPages = true;
        o.compactPagesWords = true;
        kit::followListing(o, c->vendors);
        auto* phoneLayout = new QHBoxLayout(this);
        phoneLayout->setContentsMargins(0, 0, 0, 0);
        phoneLayout->addWidget(kit::listingPage(std::move(o), this));
        return;
    }
    kit::ListingAction mode{QStringLiteral("☰ List"), QStringLiteral("vendorsDisplayMode"), [c] { c->handleChangeDisplayMode(); }};
    mode.liveText = [c] {
        return c->displayMode.value() == QStringLiteral("GRID") ? QStringLiteral("▦ Grid") : QStringLiteral("☰ List");
    };
    o.actions.push_back(std::move(mode));
    // The cards' own placeholder while loading: the table's skeleton only stands in the table.
    o.skeleton = [](QWidget* parent) { return manage_vendors_view::vendorCardsSkeleton(parent); };
    o.skeletonOverRowView = true;
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("vendorsRefresh"),
                         [c] { fw::spawn(c->vendors.reload(), QStringLiteral("vendors.load")); }});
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
