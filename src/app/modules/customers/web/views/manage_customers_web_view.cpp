/*
 * Lays out the customers screen: a listing shown as a table or as cards, with a bulk upload panel
 * stacked behind it, beside a form that edits one customer. Nearly all state sits in the
 * controller. Widgets read its observable values, redraw through watched regions or subscriptions,
 * and send taps back to it, with the asynchronous calls started through fw::spawn. Choosing a row
 * or card loads that customer into the form, and the id then selected drives both the address
 * section and the split between list and form. The form builder also serves a route and a picker
 * pane, so its caller supplies the bag that holds its subscriptions. Callbacks hold the controller
 * as a raw pointer, so it must outlive the widgets.
 */
#include "app/modules/customers/web/views/manage_customers_web_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/nothing_card.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <utility>

namespace manage_customers_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// Ids that tie a row's menu entries to the handler: rowActions hands them out and onRowAction
// compares against them, so both sides must use these constants.
const QString kViewDetails = QStringLiteral("view_details");
const QString kDelete = QStringLiteral("delete");

// Glyphs of the bundled icon font the kit's list does not name.
constexpr auto kClearAllIcon = static_cast<MaterialIcon>(0xe0b8);
constexpr auto kEyeIcon = static_cast<MaterialIcon>(0xe8f4);
constexpr auto kDeleteIcon = static_cast<MaterialIcon>(0xe872);

// Makes an id fit for use inside an object name: each character other than a letter, digit,
// underscore or hyphen becomes an underscore, so "a+b/1" gives "a_b_1". Ids that differ only in
// such characters share a key, so use it to name widgets and not to find a customer.
QString rowKey(const CustomerInfo& c)
{
    // The id is copied first because replace edits the string in place.
    return QString(c.id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

// The customer on the table's row `row` of the page shown (none past its end).
const CustomerInfo* customerOnRow(const ManageCustomersWebController* c, int row)
{
    // The pointer handed back reaches into this list, so use it at once and do not store it: new
    // rows would leave it pointing at nothing valid.
    const std::vector<CustomerInfo>& rows = c->customers.rows.value();
    // With three rows, row 2 gives the last customer, while 3 and -1 both give null, which the
    // callers must check.
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

// A row of the table: the placeholder avatar (no picture is loaded), the name, the phone as
// stored and the walk-in tags.
grid::DataGridRow customerTableRow(const CustomerInfo& customer)
{
    using grid::TableDesignUtil;
    // The cells go in under the same names and in the same order as the columns declared in
    // customerTable; change the two together.
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::imageDataGridCell());
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), customer.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("phoneNo"), customer.phoneNo));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("posTags"),
                                                                 CustomerManagementLogic::formatPosCustomerTags(customer)));
    return row;
}

// Describes the table through callbacks that read the controller when called, so no customer is
// copied into the setup and a new page of rows needs no new table.
kit::ListingTable customerTable(ManageCustomersWebController* c)
{
    kit::ListingTable t;
    t.objectName = QStringLiteral("customersTable");
    t.columns = {{grid::TableDesignUtil::kImageColumn, QStringLiteral("Image"), 100},
                 {QStringLiteral("name"), QStringLiteral("Name"), 250},
                 {QStringLiteral("phoneNo"), QStringLiteral("Phone No"), 200},
                 // An all-capital header reads in word case, as the other tables' headers do.
                 {QStringLiteral("posTags"), QStringLiteral("Pos"), 160}};
    t.rowCount = [c] { return int(c->customers.rows.value().size()); };
    // An index past the current rows yields an empty row, so a request made just as the page
    // shrinks does not read outside the list.
    t.rowAt = [c](int row) {
        const CustomerInfo* customer = customerOnRow(c, row);
        return customer ? customerTableRow(*customer) : grid::DataGridRow{};
    };
    // The table gets the address of the controller's own flag and follows it live, with no copy to
    // keep in step.
    t.loading = &c->customers.loading;
    // A tap on any cell but the actions loads the customer into the form.
    t.onRowTap = [c](int row) {
        // The row is looked up at the moment of the tap; if it has gone by then, nothing happens.
        if (const CustomerInfo* customer = customerOnRow(c, row))
            fw::spawn(c->updateCustomer(*customer), QStringLiteral("customers.edit"));
    };
    // The row index is ignored because every customer has the same two actions.
    t.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{{kViewDetails, grid::ActionIcon::ViewDetails, QStringLiteral("View Details")},
                                                  {kDelete, grid::ActionIcon::Delete, QStringLiteral("Delete"), true}};
    };
    t.actionsAsMenu = true;
    t.actionsWidth = 68;
    // Finds the customer again from the row index at the time of the choice, then branches on the
    // id. Opening the details is a plain call, while deleting is a task and has to be spawned. An
    // id that matches neither constant does nothing.
    t.onRowAction = [c](int row, const QString& id) {
        const CustomerInfo* customer = customerOnRow(c, row);
        if (!customer)
            return;
        if (id == kViewDetails)
            c->openCustomerDetail(*customer);
        else if (id == kDelete)
            fw::spawn(c->deleteCustomerInfo(*customer), QStringLiteral("customers.delete"));
    };
    // Beside the form the columns share the panel's width, never pushed out of sight.
    t.fitWidth = true;
    t.headerHeight = 50;
    t.rowHeight = 50;
    // New rows, a change of the loading flag and a change of page each refresh the rows.
    t.watch = [c](fw::Region& rows) { rows.watch(c->customers.rows).watch(c->customers.loading).watch(c->customers.page); };
    return t;
}

// A customer as a card: the eye (its details) at the top left, the bin at the top right, the
// avatar, the name, the phone ("-" when blank) and the walk-in tags; a tap elsewhere loads the
// customer into the form.
QWidget* customerCard(ManageCustomersWebController* c, const CustomerInfo& customer, QWidget* holder)
{
    const QString key = rowKey(customer);
    // The whole card is a button, with the eye and the bin as smaller buttons inside it. Each of
    // the three has its own click handler.
    QPushButton* box = card::tappable(QStringLiteral("customerCard_") + key, holder);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::m, theme::space::s, theme::space::m, theme::space::m);
    v->setSpacing(theme::space::xs);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    QToolButton* eye = kit::cardIconButton(kEyeIcon, AppColors::primary(), QStringLiteral("View Details"),
                                      QStringLiteral("customerCardView_") + key, box);
    // The handler keeps its own copy of the customer, since the list the reference came from may
    // be replaced while the card still stands. The bin and the card itself do the same.
    QObject::connect(eye, &QToolButton::clicked, eye, [c, customer] { c->openCustomerDetail(customer); });
    top->addWidget(eye);
    top->addStretch(1);
    QToolButton* bin = kit::cardIconButton(kDeleteIcon, AppColors::instance().danger, QStringLiteral("Delete"),
                                      QStringLiteral("customerCardDelete_") + key, box);
    // The bin is also the connection's context object, so the handler goes away together with the
    // button.
    QObject::connect(bin, &QToolButton::clicked, bin,
                     [c, customer] { fw::spawn(c->deleteCustomerInfo(customer), QStringLiteral("customers.delete")); });
    top->addWidget(bin);
    v->addLayout(top);
    v->addWidget(kit::iconWell(char16_t(MaterialIcon::person), 48, 24, box), 0, Qt::AlignHCenter);
    QLabel* name = card::elided(customer.name, TextRole::BodyStrong, box);
    name->setObjectName(QStringLiteral("customerCardName_") + key);
    // Trimming serves only the test for blank: a number made of spaces shows "-", while any other
    // is shown exactly as stored.
    QLabel* phone = card::elided(customer.phoneNo.trimmed().isEmpty() ? QStringLiteral("-") : customer.phoneNo,
                                 TextRole::Label, box, true);
    phone->setObjectName(QStringLiteral("customerCardPhone_") + key);
    for (QLabel* line : {name, phone}) {
        line->setAlignment(Qt::AlignHCenter);
        v->addWidget(line);
    }
    // Either flag is enough for the tag line; a customer with neither gets no label at all, so no
    // empty line is left under the phone.
    if (customer.walkInCounterCustomer || customer.defaultWalkInCounterCustomer) {
        // The card joins the tags with a dash; the table with a dot.
        QLabel* tags =
            card::muted(CustomerManagementLogic::formatPosCustomerTags(customer, QStringLiteral(" - ")), TextRole::Label, box);
        tags->setObjectName(QStringLiteral("customerCardTags_") + key);
        tags->setWordWrap(true);
        tags->setAlignment(Qt::AlignHCenter);
        // Limits wrapped tags to two lines plus 2 pixels of slack: a line spacing of 16 gives 16 *
        // 2 + 2 = 34.
        tags->setMaximumHeight(tags->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(tags);
    }
    // Called once all the lines are in the box, so that it finds every one of them; a new line
    // belongs above this call.
    card::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, customer] { fw::spawn(c->updateCustomer(customer), QStringLiteral("customers.edit")); });
    // A button's own size hint knows nothing of the lines inside it.
    box->setMinimumHeight(v->sizeHint().height());
    return box;
}

// The grid's columns for the list's width: 4 from 600, 3 from 400, 2 from 300, else 1.
int gridColumns(int width)
{
    // Tested from the widest down, so the first match wins: 600 gives 4, 599 gives 3 and 299 gives
    // 1. The result is never 0, which CardGrid::place relies on when it divides by it.
    return width >= 600 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

// Cards in as many equal columns as the grid's width gives them, placed again whenever a resize
// changes that number; 10 apart between cards and between rows.
class CardGrid : public QWidget {
public:
    // Takes the cards over by making itself their parent, so Qt deletes them with the grid. Their
    // order in the vector is the order on screen.
    CardGrid(std::vector<QWidget*> cards, QWidget* parent) : QWidget(parent), m_cards(std::move(cards))
    {
        m_grid = kit::flatLayout<QGridLayout>(this, qRound(customSizeScaler(10)));
        for (QWidget* card : m_cards)
            card->setParent(this);
        // The grid has no laid-out width of its own yet, so the parent's width gives the first
        // column count, or one column without a parent. resizeEvent corrects it once the real
        // width is known.
        place(gridColumns(parent ? parent->width() : 0));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Cards move only when a breakpoint is crossed: going from 650 to 610 keeps 4 columns and
        // does nothing, while going from 610 to 590 places them again in 3.
        if (const int columns = gridColumns(width()); columns != m_columns)
            place(columns);
    }

private:
    // Takes every card out of the layout and puts it back at its new cell. `columns` must be at
    // least 1.
    void place(int columns)
    {
        m_columns = columns;
        // removeWidget only takes the card out of the layout; the card itself lives on as a child
        // of the grid and is added again below.
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        // All four possible columns are set, not just those in use: after a change from 4 to 2,
        // columns 2 and 3 must drop to stretch 0 or they would go on claiming width. The 4 is the
        // most gridColumns can return.
        for (int col = 0; col < 4; ++col)
            m_grid->setColumnStretch(col, col < columns ? 1 : 0);
        // Fills row by row: with 3 columns, card 5 lands in row 5 / 3 = 1, column 5 % 3 = 2. The
        // top alignment lets a short card keep its height beside a taller one.
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], int(i) / columns, int(i) % columns, Qt::AlignTop);
    }

    std::vector<QWidget*> m_cards;
    QGridLayout* m_grid = nullptr;
    // The count last placed, compared in resizeEvent; the constructor sets it through place.
    int m_columns = 0;
};

// Builds a card for each customer on the current page. The cards start as children of `holder` and
// move to the grid in its constructor. The width of `holder` also gives the grid its first column
// count.
QWidget* customerGrid(ManageCustomersWebController* c, QWidget* holder)
{
    std::vector<QWidget*> cards;
    for (const CustomerInfo& customer : c->customers.rows.value())
        cards.push_back(customerCard(c, customer, holder));
    auto* grid = new CardGrid(std::move(cards), holder);
    grid->setObjectName(QStringLiteral("customersGrid"));
    return grid;
}

// While the cards load: fifteen placeholder cards in the grid's columns, each a picture block
// over three bars.
QWidget* gridSkeleton(QWidget* parent)
{
    // Uses the same CardGrid as the real cards, so the placeholders break into columns at the same
    // widths.
    std::vector<QWidget*> cards;
    for (int i = 0; i < 15; ++i) {
        QFrame* box = card::plain(parent);
        auto* v = new QVBoxLayout(box);
        v->addWidget(new ShimmerBox(0, 150, 8, box));
        for (const int width : {120, 80, 60})
            v->addWidget(new ShimmerBox(width, 12, 4, box), 0, Qt::AlignLeft);
        cards.push_back(box);
    }
    auto* grid = new CardGrid(std::move(cards), parent);
    grid->setObjectName(QStringLiteral("customersGridSkeleton"));
    return grid;
}

// Fills in the options of the shared listing page and lets it build the panel. The body has two
// forms, the table and the card grid, and the controller's display mode picks between them.
QWidget* listPanel(ManageCustomersWebController* c, QWidget* parent)
{
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customers"), QStringLiteral("Manage Customers"), {},
                                                    QStringLiteral("customersListPanel"));
    kit::ListingAction mode{QStringLiteral("☰ List"), QStringLiteral("customersDisplayMode"),
                            [c] { c->handleChangeDisplayMode(); }};
    // The label names the mode now shown, not the one a click leads to. Any value other than
    // "LIST" counts as the grid, the same test showRowView makes below, so the label and the body
    // agree.
    mode.liveText = [c] {
        return c->displayMode.value() == QStringLiteral("LIST") ? QStringLiteral("☰ List") : QStringLiteral("▦ Grid");
    };
    o.actions = {
        {QStringLiteral("⬆ Import Customers"), QStringLiteral("customersImport"), [c] { c->handleImportCustomersClick(); }},
        std::move(mode),
        {QStringLiteral("⟳ Refresh"), QStringLiteral("customersRefresh"),
         [c] { fw::spawn(c->customers.reload(), QStringLiteral("customers.load")); }}};
    // The body has to follow the display mode, or a click on the mode button would leave the old
    // view standing.
    o.watchBody = [c](fw::Region& body) { body.watch(c->displayMode); };
    kit::followListing(o, c->customers);
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    // Paging goes through o.pages further down, so the listing's own pager and page handler are
    // left empty. This stays after followListing, so that nothing set there comes back.
    o.pager = {};
    o.onPage = {};
    // The pagination bar's page, kept with the listing's both ways: a page button loads that page.
    auto page = std::make_shared<fw::Rx<int>>(c->customers.page.value());
    // Holds both directions of the link. Pressing page 3 sets `page` to 3, which calls setPage(3);
    // a page changed in the controller travels back through the first subscription. That one
    // captures `page` weakly, so a callback registered with the controller does not keep it alive.
    auto keep = std::make_shared<fw::SubscriptionBag>();
    *keep += c->customers.page.subscribe([weak = std::weak_ptr(page)](int p) {
        if (auto shown = weak.lock())
            shown->set(p);
    });
    *keep += page->subscribe([c](int p) { c->customers.setPage(p); });
    o.table = customerTable(c);
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    // Builds the card view: a scroll area around a region that makes the whole grid again whenever
    // the rows change.
    o.rowView = [c](QWidget* parent) -> QWidget* {
        auto* scroll = new QScrollArea(parent);
        scroll->setObjectName(QStringLiteral("customersGridArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The content takes the width of the viewport, and that is how a resize of the window
        // reaches CardGrid and changes its columns.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Capturing `scroll` as a raw pointer works because the region is its child and cannot
        // outlive it.
        auto* cards = new fw::Region(
            [c, scroll](QVBoxLayout* into) {
                into->addWidget(customerGrid(c, scroll->viewport()));
                // The stretch takes the spare height, so a few cards stay at the top and do not
                // spread down the area.
                into->addStretch(1);
            },
            scroll);
        cards->watch(c->customers.rows);
        scroll->setWidget(cards);
        return scroll;
    };
    o.showRowView = [c] { return c->displayMode.value() != QStringLiteral("LIST"); };
    o.skeleton = gridSkeleton;
    o.skeletonOverRowView = true;
    // The page count is raised to at least 1, so an empty listing with a count of 0 still has one
    // page to stand on. `page` is passed as a raw pointer, so something else has to keep it alive
    // for as long as the panel uses it.
    o.pages = kit::ListingTablePages{page.get(), &c->customers.pageSize, [c] { return std::max(c->customers.pageCount(), 1); },
                                     [c](int rows) { c->customers.setPageSize(rows); }};
    QWidget* panel = kit::listingPage(std::move(o), parent);
    // The page and its subscriptions live as long as the panel.
    QObject::connect(panel, &QObject::destroyed, [page, keep] {});
    return panel;
}

// The phone input's end: nothing while the number is short; once complete a search button that
// looks the number up, a small spinner in its place while the lookup runs.
QWidget* phoneLookup(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("customerPhoneLookup"));
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Search"));
    button->setAccessibleName(QStringLiteral("Search"));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button,
                     [c] { fw::spawn(c->fetchCustomerByPhone(), QStringLiteral("customers.lookup")); });
    // The subscriptions sit in the caller's bag and may outlast the button, so `follow` checks
    // this guard before touching it.
    QPointer<QToolButton> guard(button);
    // Ignores the value it is given and reads both flags afresh, so one function can serve both
    // subscriptions, whichever flag changed.
    auto follow = [guard, c](bool) {
        if (!guard)
            return;
        guard->setVisible(c->isPhoneComplete.value());
        // Disabled while a lookup runs, so a second click cannot start another one beside it.
        guard->setEnabled(!c->isPhoneLookupRunning.value());
        guard->setText(c->isPhoneLookupRunning.value() ? QStringLiteral("⟳") : QStringLiteral("🔍"));
    };
    // Sets the button's first look from the current flags; the argument has no meaning here.
    follow(true);
    bindings += c->isPhoneComplete.subscribe(follow);
    bindings += c->isPhoneLookupRunning.subscribe(follow);
    return button;
}

// One delivery address: its label, the name, the number, the address, and Update.
QWidget* addressCard(ManageCustomersWebController* c, const ShippingAddress& address, int index, QWidget* parent)
{
    // The index goes only into the object names. The address itself is copied into the Update
    // handler, so the card does not depend on the list it was built from.
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("customerAddress_%1").arg(index));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    v->setSpacing(theme::space::xs);
    auto* top = new QHBoxLayout;
    top->setSpacing(theme::space::m);
    // A blank label, contact number or address line is left out altogether, so the card shrinks
    // and shows no gaps.
    if (!address.label.trimmed().isEmpty())
        top->addWidget(card::muted(QStringLiteral("🏷 ") + address.label.trimmed(), TextRole::Label, box, 600));
    top->addWidget(card::text(address.fullName, TextRole::BodyStrong, box), 1);
    // The kit's outlined button: its ink follows the light or dark look.
    QPushButton* update =
        kit::outlinedButton(QStringLiteral("Update"), QStringLiteral("customerAddressUpdate_%1").arg(index), box);
    QObject::connect(update, &QPushButton::clicked, update,
                     [c, address] { fw::spawn(c->openShippingAddressForm(address), QStringLiteral("customers.address")); });
    top->addWidget(update);
    v->addLayout(top);
    if (!address.contactNo.trimmed().isEmpty())
        v->addWidget(card::muted(address.contactNo.trimmed(), TextRole::Body, box));
    if (const QString line = address.displayLine(); !line.isEmpty()) {
        QLabel* text = card::text(line, TextRole::Body, box);
        text->setWordWrap(true);
        // At most two lines of the address are shown, with the same height rule as the tags on a
        // customer card.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(text);
    }
    return box;
}

// The delivery addresses of the customer in the form, with Add New Address.
QWidget* addressesSection(ManageCustomersWebController* c, QWidget* parent)
{
    // The section is one region, emptied and built again as a whole when any value watched at the
    // end changes. Nothing inside it needs its own subscription, and no widget made here should be
    // kept elsewhere.
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            auto* head = new QHBoxLayout;
            // The title takes a second line in a narrow panel; the button stays whole.
            QLabel* heading = card::text(QStringLiteral("Shipping address"), TextRole::BodyStrong, holder);
            heading->setWordWrap(true);
            heading->setMinimumWidth(1);
            head->addWidget(heading, 1);
            QPushButton* add =
                kit::outlinedButton(QStringLiteral("+ Add New Address"), QStringLiteral("customerAddressAdd"), holder);
            // Passing no address asks for a new one; addressCard passes an existing address to the
            // same call to update it.
            QObject::connect(add, &QPushButton::clicked, add,
                             [c] { fw::spawn(c->openShippingAddressForm(std::nullopt), QStringLiteral("customers.address")); });
            head->addWidget(add);
            into->addLayout(head);
            const CustomerInfo& record = c->customer();
            // The note appears in two cases: the customer has no id yet, or there are addresses
            // still waiting to be saved, even for a customer already stored.
            if (record.id.trimmed().isEmpty() || !c->addresses.pending.value().empty()) {
                QLabel* note = card::muted(QStringLiteral("Addresses are saved with the customer when you tap Save."),
                                           TextRole::Label, holder);
                note->setObjectName(QStringLiteral("customerAddressPendingNote"));
                note->setWordWrap(true);
                into->addWidget(note);
            }
            // Returns before the list is read, so "No shipping address added yet" does not flash
            // up while addresses are on their way. The heading, the add button and the note above
            // stay visible.
            if (c->addresses.isLoading.value()) {
                // A small spinner in the list's place while the addresses load.
                auto* wait = new KitSpinner(customSizeScaler(20), customSizeScaler(2), AppColors::primary(), holder);
                wait->setObjectName(QStringLiteral("customerAddressLoading"));
                into->addWidget(wait, 0, Qt::AlignHCenter);
                return;
            }
            const std::vector<ShippingAddress> shown = c->addresses.forDisplay(record);
            if (shown.empty()) {
                into->addWidget(
                    card::nothingCard(QStringLiteral("customerAddressNone"), QStringLiteral("No shipping address added yet"), holder));
                return;
            }
            // Counts from 0 in display order, giving each card and its Update button a distinct
            // object name.
            int i = 0;
            for (const ShippingAddress& address : shown)
                into->addWidget(addressCard(c, address, i++, holder));
        },
        parent);
    region->setObjectName(QStringLiteral("customerAddresses"));
    // The selected id is watched as well as the addresses, because the record read above belongs
    // to whichever customer is in the form.
    region->watch(c->addresses.saved).watch(c->addresses.pending).watch(c->addresses.isLoading).watch(c->selectedId);
    return region;
}

} // namespace
} // namespace manage_customers_view

// Builds the same fields and subscriptions for all three places, then wraps them differently: the
// route gets the bare form with its title and Back, the picker a header with Clear and Save, the
// side panel a bar with Clear over a form that has its own Save. `bindings` must stay valid while
// the form builds its phone input and must live as long as the form is to follow the controller.
QWidget* customerFormPanel(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings,
                           CustomerFormPlace place)
{
    using namespace manage_customers_view;
    kit::FormSetup f;
    f.names = QStringLiteral("customerForm");
    f.look = kit::FormLook::Page;
    // Beside the list the panel's own bar carries the title and Clear; the form's bar stays empty.
    f.title = place == CustomerFormPlace::phoneRoute ? QStringLiteral("Add/Update Customer") : QString();
    if (place == CustomerFormPlace::phoneRoute)
        f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("customers.form.back")); };
    f.group = &c->form;
    f.columnWidth = 420;
    // The form of its own (the route, the picker's pane) words the walk-in switches at length;
    // beside the list, briefly.
    const bool phone = place != CustomerFormPlace::sidePanel;
    // The order of these rows matters, because later steps address them by position: 1 is the
    // phone, 2 and 3 are the switches, and the last is the addresses.
    kit::FormSection main;
    main.rows = {kit::textRow(c->nameField, QStringLiteral("customerName"), QStringLiteral("Name")),
                 kit::phoneRow(c->phoneNumberField, QStringLiteral("customerPhone"), QStringLiteral("Phone Number"),
                               PhoneNumberUtils::getPlaceholder()),
                 kit::toggleRow(c->walkIn, QStringLiteral("customerWalkIn"), QStringLiteral("Walk-in / counter customer"),
                                QStringLiteral("Phone optional — for POS sales without a number")),
                 kit::toggleRow(c->defaultWalkIn, QStringLiteral("customerDefaultWalkIn"), QStringLiteral("Default POS walk-in"),
                                QStringLiteral("Only one per business; used when POS opens")),
                 kit::customRow(QStringLiteral("customerAddressesRow"), [c](QWidget* p) { return addressesSection(c, p); })};
    // Only the side panel comes in here; despite its name, `phone` is true for the picker's pane
    // as well.
    if (!phone) {
        // Beside the list the two switches stand in one framed row, worded briefly.
        kit::FormRow walkIn = kit::toggleRow(c->walkIn, QStringLiteral("customerWalkIn"),
                                             QStringLiteral("Walk-in / counter customer"), QStringLiteral("Phone optional"));
        kit::FormRow defaultWalkIn = kit::toggleRow(c->defaultWalkIn, QStringLiteral("customerDefaultWalkIn"),
                                                    QStringLiteral("Default POS walk-in"), QStringLiteral("One per business"));
        // Removes rows 2 and 3, the half-open range from 2 to 4, and puts the framed pair at 2,
        // leaving name, phone, switches, addresses. The phone stays at 1 and the addresses stay
        // last, as the steps below expect. The insert asks for begin() again because erase
        // invalidates the earlier iterators.
        main.rows.erase(main.rows.begin() + 2, main.rows.begin() + 4);
        main.rows.insert(main.rows.begin() + 2, kit::framedSwitchesRow(std::move(walkIn), std::move(defaultWalkIn)));
    }
    // Walk-in customers have no delivery addresses.
    main.rows.back().visibleWhen = [c] { return c->walkIn.text.value() != QStringLiteral("true"); };
    // The visibility rule above depends on the walk-in switch, so the form has to watch that
    // switch to show or hide the addresses as it is flipped.
    f.watch = {kit::watching(c->walkIn.text)};
    {
        // The phone input: the dial code before the number, the lookup at its end.
        kit::TextInputOptions phoneInput;
        phoneInput.name = QStringLiteral("customerPhone");
        phoneInput.labelText = QStringLiteral("Phone Number");
        phoneInput.hintText = PhoneNumberUtils::getPlaceholder();
        phoneInput.prefixText = QStringLiteral("(") + PhoneNumberUtils::getDialCode() + QStringLiteral(") ");
        // Captures the bag by reference and runs when the form builds the input, adding the lookup
        // button's subscriptions to the same bag as the rest.
        phoneInput.suffixIcon = [c, &bindings](QWidget* p) { return phoneLookup(c, p, bindings); };
        // Row 1 is the phone row, in the side panel too. Its input is replaced here, while `main`
        // can still be changed.
        main.rows[1].input = std::make_shared<const kit::TextInputOptions>(std::move(phoneInput));
    }
    // This copies `main`, so any change to its rows has to come before this line.
    f.sections = {main};
    // A shared mirror of the controller's isSaving, needed because the Save buttons take a shared
    // pointer while the controller holds a plain member. The subscription refers to it weakly, so
    // the button using it decides how long it lives.
    auto saving = std::make_shared<fw::Rx<bool>>(false);
    bindings += c->isSaving.subscribe([weak = std::weak_ptr(saving)](bool on) {
        if (auto s = weak.lock())
            s->set(on);
    });
    // The picker's pane has Save in its header, so its form gets none; otherwise there would be
    // two.
    if (place != CustomerFormPlace::pickerPane)
        f.primary = kit::FormAction{QStringLiteral("Save"),
                                    QStringLiteral("customerSave"),
                                    [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("customers.save")); },
                                    saving,
                                    {}};
    bindings += c->phoneNumberField.text.subscribe([c](const QString& text) { c->onPhoneChanged(text); });
    // A switch keeps its state as text: "true" means on, and anything else means off.
    bindings += c->walkIn.text.subscribe([c](const QString& on) { c->setWalkIn(on == QStringLiteral("true")); });
    // The default walk-in switch can be used only while the walk-in switch is on. This changes
    // whether it is enabled and leaves its value alone.
    auto followDefault = [c](const QString& on) { c->defaultWalkIn.enabled.set(on == QStringLiteral("true")); };
    // Applied once by hand for the state the form opens with; the subscription then follows later
    // changes.
    followDefault(c->walkIn.text.value());
    bindings += c->walkIn.text.subscribe(followDefault);
    // The route needs no wrapper. This return stays below the subscriptions, since all three
    // places depend on them.
    if (place == CustomerFormPlace::phoneRoute)
        return kit::form(std::move(f), parent);
    if (place == CustomerFormPlace::pickerPane) {
        // Beside the picker's list: the title and Save in a header row over the fields.
        auto* pane = new QWidget(parent);
        pane->setObjectName(QStringLiteral("customerPickerFormPane"));
        auto* column = kit::flatLayout<QVBoxLayout>(pane, 0);
        auto* header = new QWidget(pane);
        header->setObjectName(QStringLiteral("customerFormHeader"));
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
        QLabel* title = card::elided(QStringLiteral("Add/Update Customer"), TextRole::PageTitle, header);
        title->setObjectName(QStringLiteral("customerFormTitle"));
        row->addWidget(title, 1);
        // Clear stays: the till empties the pane this way to add a customer while another is chosen.
        CustomButtonOptions clearLook;
        clearLook.buttonPadding = QMargins(12, 6, 12, 6);
        clearLook.expandWidth = false;
        auto* clear = new CustomButtonNew(QStringLiteral("Clear"), [c] { c->clearCustomerData(); }, clearLook, header);
        clear->setObjectName(QStringLiteral("customerClear"));
        row->addWidget(clear);
        CustomButtonOptions saveLook;
        saveLook.buttonPadding = QMargins(16, 6, 16, 6);
        saveLook.expandWidth = false;
        // The same mirror the form's own Save uses elsewhere, so this button shows the running
        // save in the same way.
        saveLook.isLoading = saving;
        auto* save = new CustomButtonNew(
            QStringLiteral("Save"), [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("customers.save")); }, saveLook,
            header);
        save->setObjectName(QStringLiteral("customerSave"));
        row->addWidget(save);
        column->addWidget(header);
        QWidget* form = kit::form(std::move(f), pane);
        // Ignoring the width hint lets the pane decide how wide the form is, so wide fields cannot
        // push the pane out. The vertical policy is kept as it was.
        form->setSizePolicy(QSizePolicy::Ignored, form->sizePolicy().verticalPolicy());
        column->addWidget(form, 1);
        return pane;
    }
    // Beside the list: the panel's bar with its title and Clear, which starts a new customer.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("customerFormPanel"));
    auto* column = kit::flatLayout<QVBoxLayout>(panel, 0);
    const int iconSize = qRound(customSizeScaler(18));
    CustomButtonOptions clearLook;
    clearLook.buttonPadding = QMargins(12, 6, 12, 6);
    clearLook.icon = QIcon(materialicons::pixmap(kClearAllIcon, iconSize, Qt::white, 2.0));
    clearLook.iconSize = iconSize;
    clearLook.iconPadding = QMargins(0, 0, 6, 0);
    clearLook.expandWidth = false;
    // Created without a parent because the bar does not exist yet; it is handed to the bar further
    // down, which then owns it.
    auto* clear = new CustomButtonNew(QStringLiteral("Clear"), [c] { c->clearCustomerData(); }, clearLook);
    clear->setObjectName(QStringLiteral("customerClear"));
    auto* bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("customerFormAppBar"));
    auto* head = new QHBoxLayout(bar);
    head->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    // The panel is as wide as its share of the page: the title takes a second line, Clear stays
    // whole.
    QLabel* title = card::text(QStringLiteral("Create/Update Customer"), TextRole::PageTitle, bar);
    title->setWordWrap(true);
    // Lets the wrapped title shrink below its own minimum width, so it gives way before the Clear
    // button does.
    title->setMinimumWidth(1);
    title->setObjectName(QStringLiteral("customerFormTitle"));
    head->addWidget(title, 1);
    clear->setParent(bar);
    head->addWidget(clear);
    column->addWidget(bar);
    QWidget* form = kit::form(std::move(f), panel);
    // As in the picker's pane, the form takes the width it is given; here that keeps the split's
    // shares from being upset by the fields.
    form->setSizePolicy(QSizePolicy::Ignored, form->sizePolicy().verticalPolicy());
    column->addWidget(form, 1);
    return panel;
}

// Puts the screen together: a stack holding the list and the upload panel on one side, the
// customer form on the other, both driven by the view's controller. The subscriptions go into the
// view's own bag.
void buildScreen(ManageCustomersWebView& view)
{
    ManageCustomersWebController* c = view.controller();
    auto* stacked = new QStackedWidget(&view);
    stacked->setObjectName(QStringLiteral("customersLeft"));
    // The order of these two additions sets the indexes used below: 0 is the list, 1 is the upload
    // panel.
    stacked->addWidget(manage_customers_view::listPanel(c, stacked));
    stacked->addWidget(uploadBulkCustomersPanel(
        c->upload(), [c] { c->handleBackFromUpload(); }, stacked));
    // The view's bag may still hold the subscription when the stack is gone, so the stack is
    // reached through a guarded pointer.
    QPointer<QStackedWidget> left(stacked);
    auto follow = [left](bool upload) {
        if (left)
            left->setCurrentIndex(upload ? 1 : 0);
    };
    // Shows the right page from the start, in case upload mode is already on when the screen is
    // built.
    follow(c->isUploadMode.value());
    view.bindings() += c->isUploadMode.subscribe(follow);
    // The list beside the form, 9 to 4; below 720 one at a time, the form once a customer is
    // chosen, with Back under it that starts a new customer and shows the list again.
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("customersSplit");
    d.list = stacked;
    // The body builder below runs later than this line and needs the bag, so it captures a pointer
    // to the one owned by the view, not a local copy.
    fw::SubscriptionBag* bindings = &view.bindings();
    d.body = [c, bindings](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(customerFormPanel(c, holder, *bindings, CustomerFormPlace::sidePanel));
    };
    // An empty id counts as no selection, so a new customer without an id does not by itself bring
    // up the form in a narrow window.
    d.hasSelection = [c] { return !c->selectedId.value().isEmpty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selectedId); };
    // The same call as the form's Clear button, so leaving the form and clearing it end in the
    // same state.
    d.onClear = [c] { c->clearCustomerData(); };
    // Shares of 9 + 4 = 13: out of 1300 pixels, leaving any gap aside, the list gets 900 and the
    // form 400.
    d.listShare = 9;
    d.detailShare = 4;
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view), kit::pageInset());
}
