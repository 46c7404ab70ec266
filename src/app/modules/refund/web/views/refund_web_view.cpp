/*
 * Builds the refund desk: an order list and, beside it, a panel that shows a prompt, a loading
 * skeleton, the refund form or the record of a finished refund. The constructor fills the kit's
 * option structs with lambdas, which read the controller when they are called. State stays in the
 * controller's observable fields; the regions and forms name the fields they depend on, and clicks
 * go back as controller calls. A click on a row runs selectOrder, and the panel follows
 * selectedOrder, isLoading and screenMode from there. Both order panels dereference the selected
 * order, so the check in the panel's body has to come before them.
 */
#include "app/modules/refund/web/views/refund_web_view.h"

#include "app/custom_widgets/controls/filter_dropdown.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/cards/order_activity_card.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "app/core/constants/routes.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"

#include <boost/json.hpp>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

using grid::TableDesignUtil;
using kit::listing_card::muted;
using kit::listing_card::text;

using refund_parts::amountText;
using refund_parts::qtyText;

// An order's row; `marked` (the selected order, or one with a table or reference) sets its number
// and its moment in the listing's emphasis.
grid::DataGridRow rwOrderRow(const Order& o, bool marked)
{
    // Cells are pushed in the order of the table's columns in the constructor: number, date,
    // customer, channel, table or reference, status, amount. A column added, dropped or moved
    // there needs the same change here.
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(o.serialNo), true, marked));
    row.cells.push_back(TableDesignUtil::dateTimeListingDataGridCell(
        QStringLiteral("dateTime"), refund_parts::momentText(o.createdDate, QString()), true, marked));
    // An order without a receiver name still gets a readable cell, so the column is not blank for
    // counter sales.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("customer"), o.receiverInfo.name.isEmpty() ? QStringLiteral("Walkin Customer") : o.receiverInfo.name));
    // Anything but exactly "ONLINE" reads as POS, an empty type included.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("channel"), o.orderType == QLatin1String("ONLINE") ? TranslationKeys::textOnline() : TranslationKeys::textPOS()));
    // Trimmed first, so a reference of blanks alone counts as none and shows the dash. The row
    // callback trims in the same way before it decides on emphasis, which keeps the dash and the
    // emphasis from contradicting each other.
    const QString reference = o.reference.trimmed();
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("tableRef"), reference.isEmpty() ? QStringLiteral("\u2014") : reference));
    // The pill is chosen from the refund flag and the current state together, so a change to
    // either can change what the row shows.
    row.cells.push_back(TableDesignUtil::statusPillDataGridCellFromConfig(
        QStringLiteral("status"), AppEnums::getStatusConfig(o.hasRefund(), o.currentState)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("amount"), AppUtils::getAmountWithCurrency(QString::number(qint64(o.cart.cartGrandTotalAmount)))));
    return row;
}

// A drop-down of fixed (value, label) entries showing `current`; a choice hands `choose` its value.
QComboBox* rwChoiceBox(const std::vector<std::pair<QString, QString>>& entries, const QString& current, const QString& name,
                       QWidget* parent, std::function<void(const QString&)> choose)
{
    // The value travels as the item's data and the label as its text, so a translated label never
    // reaches the controller.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& [value, label] : entries)
        box->addItem(label, value);
    // findData gives -1 for a value that is not among the entries, and max turns that into 0, the
    // first entry. A line whose action is empty thus shows "Skip". This changes the display alone;
    // `choose` is not called for it.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    // `activated` comes from the user's choice and not from setCurrentIndex, so building the box
    // does not call back into the controller. It also fires when the shown entry is picked again,
    // so `choose` can receive the value already set.
    QObject::connect(box, &QComboBox::activated, box, [box, choose = std::move(choose)](int index) {
        const QString value = box->itemData(index).toString();
        if (!value.isEmpty())
            choose(value);
    });
    return box;
}

// Subscriptions that end with the widget they are parented to.
class RwBindings : public QObject {
public:
    using QObject::QObject;
    // Callbacks put in here capture plain widget pointers. The object is made a child of the
    // widget they touch, or of one that contains it, so they do not outlive what they point to.
    fw::SubscriptionBag bag;
};

} // namespace

// Most of what follows is stored for later rather than run: the kit widgets call these lambdas
// when they build or rebuild. State must therefore be read inside a lambda; a value read outside
// and captured would stay as it was when the page was built.
RefundWebView::RefundWebView(std::shared_ptr<RefundWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("RefundWebView"), parent)
{
    // The lambdas capture this plain pointer, so they do not prolong the controller's life; they
    // rely on the shared pointer the view holds.
    RefundWebController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    root->setSpacing(theme::space::xl);

    kit::ListingPageOptions o;
    o.names = QStringLiteral("refundDesk");
    o.title = TranslationKeys::textToolbarRefund();
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c, parent](QVBoxLayout* into) {
                // The current value is handed over on each rebuild, and the helper decides what,
                // if anything, to show for it.
                refund_parts::addInterruptedNotice(into, c->interruptedRefund.value(), QStringLiteral("refundDeskInterrupted"),
                                                   parent);
            },
            parent);
        // Without this the notice would stay as first built when an interrupted refund appears or
        // is settled.
        region->watch(c->interruptedRefund);
        return region;
    };
    // The search on a row of its own: beside the title it would crowd the bar's actions.
    o.searchInBar = false;
    o.searchPlaceholder = TranslationKeys::textSearch();
    // The list gets the address of the controller's own field, so the search text is kept with the
    // controller and not in the page.
    o.searchText = &c->searchText;
    o.onSearch = [c](const QString& t) { c->filterBySearch(t); };
    o.actions = {{QStringLiteral("Refund Report"), QStringLiteral("refundDeskReport"),
                  [] {
                      // With no root navigator the click does nothing. The result of toNamed is
                      // dropped on purpose, since nothing here waits for the report to close.
                      if (fw::Navigator* n = fw::Navigator::root())
                          (void)n->toNamed(Routes::REFUND_REPORT_WEB);
                  }},
                 {TranslationKeys::textRestart(), QStringLiteral("refundDeskRefresh"),
                  [c] { fw::spawn(c->fetchOrders(), QStringLiteral("refund.desk.refresh")); }}};
    // The channel beside the search: every order, or the till's sales alone.
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        using Filter = RefundWebController::OrderFilter;
        kit::FilterDropdownOptions d;
        // The keys "all" and "pos" are private to this drop-down and are translated by hand in
        // three places below: the first selection, the choice and the subscription. A further
        // filter needs all three extended, because any key or filter other than "pos" falls back
        // to "all".
        d.options = {{QStringLiteral("all"), RefundWebController::orderFilterLabel(Filter::all)},
                     {QStringLiteral("pos"), RefundWebController::orderFilterLabel(Filter::pos)}};
        d.selectedKey = c->orderFilter.value() == Filter::pos ? QStringLiteral("pos") : QStringLiteral("all");
        d.onChanged = [c](const QString& key) { c->setOrderFilter(key == QLatin1String("pos") ? Filter::pos : Filter::all); };
        d.width = 150;
        d.menuWidth = 180;
        d.menuRowHeight = 48;
        auto* channel = new kit::ProfessionalFilterDropdown(std::move(d), parent);
        channel->setObjectName(QStringLiteral("refundDeskChannel"));
        // No other channel while a list loads.
        channel->setEnabled(!c->isOrdersLoading.value());
        // The drop-down is built once and then kept up to date by subscriptions, not rebuilt. The
        // line above sets the state it starts in; the subscriptions carry later changes.
        auto* keeper = new RwBindings(channel);
        keeper->bag += c->isOrdersLoading.subscribe([channel](bool loading) { channel->setEnabled(!loading); });
        // Covers a filter changed by something other than this control, which would otherwise go
        // on showing the old channel.
        keeper->bag += c->orderFilter.subscribe([channel](Filter f) {
            channel->setSelectedKey(f == Filter::pos ? QStringLiteral("pos") : QStringLiteral("all"));
        });
        return channel;
    };
    o.tabs = [] {
        // The ids "new" and "refunded" stand for screen modes 0 and 1. The label lookup here, the
        // selected tab and the click handler below each spell out that pairing and have to agree.
        return std::vector<kit::ListingTab>{{QStringLiteral("new"), RefundWebController::screenModeTabLabel(0)},
                                            {QStringLiteral("refunded"), RefundWebController::screenModeTabLabel(1)}};
    };
    o.selectedTab = [c] { return c->isAlreadyRefundedMode() ? QStringLiteral("refunded") : QStringLiteral("new"); };
    // An id other than "refunded" selects mode 0, the new refund.
    o.onTab = [c](const QString& id) { c->onScreenModeTabClicked(id == QLatin1String("refunded") ? 1 : 0); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->screenMode); };
    o.isLoading = [c] { return c->isOrdersLoading.value(); };
    // Emptiness is judged on the whole filtered list and not on the current page, so the empty
    // text speaks for the search and the filter rather than for a page position.
    o.isEmpty = [c] { return c->visibleOrders.value().empty(); };
    o.emptyText = TranslationKeys::textNoRecordFound() + u'\n' + TranslationKeys::textNoDataAvailable();
    // These are the two fields isLoading and isEmpty read. If either were left out, the body could
    // stay on its loading or empty state after the data had changed.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isOrdersLoading).watch(c->visibleOrders); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("refundOrdersTable");
    // Seven columns at their least widths; where the list's part of the window is narrower the
    // table scrolls sideways.
    table.columns = {{QStringLiteral("orderNo"), TranslationKeys::textOrderNumber(), 104},
                     {QStringLiteral("dateTime"), TranslationKeys::textDate(), 220},
                     {QStringLiteral("customer"), TranslationKeys::textCustomer(), 160},
                     {QStringLiteral("channel"), TranslationKeys::textType(), 90},
                     {QStringLiteral("tableRef"), QStringLiteral("Table / Ref"), 120},
                     {QStringLiteral("status"), TranslationKeys::textStatus(), 130},
                     {QStringLiteral("amount"), TranslationKeys::textAmount(), 110}};
    // The count and the rows both come from ordersOnPage. The row callback indexes without a check
    // of its own, so it must be asked only for rows below this count.
    table.rowCount = [c] { return int(c->ordersOnPage().size()); };
    table.rowAt = [c](int i) {
        // Taken as a copy, so the row does not depend on how long the page's vector lives.
        const Order o = c->ordersOnPage()[size_t(i)];
        const std::optional<Order>& selected = c->selectedOrder.value();
        // Selection is matched by id and not by position, so it holds when the list is sorted or
        // loaded anew. An order with the reference "T4" is emphasised even when it is not
        // selected; one whose reference is a single blank is not.
        return rwOrderRow(o, (selected && selected->id == o.id) || !o.reference.trimmed().isEmpty());
    };
    table.loading = &c->isOrdersLoading;
    // A tap and a press held on a row alike choose its order.
    const auto choose = [c](int row) {
        // The row number is checked against the page as it stands at the time of the tap. With
        // three orders on the page, rows 0 to 2 are accepted, while -1 or 3 is ignored instead of
        // reading past the end.
        const std::vector<Order> rows = c->ordersOnPage();
        if (row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->selectOrder(rows[size_t(row)]), QStringLiteral("refund.desk.select"));
    };
    table.onRowTap = choose;
    table.onRowLongPress = choose;
    table.watch = [c](fw::Region& rows) {
        // The selected order is watched along with the list and paging fields because the emphasis
        // of a row depends on it; without it the old row would stay marked after a new choice.
        rows.watch(c->visibleOrders).watch(c->selectedOrder).watch(c->ordersPage).watch(c->ordersPageSize);
    };
    kit::ListingTablePages pages;
    // Page and page size are shared by address, so the pager and ordersOnPage work from the same
    // numbers. A new page size is sent through the controller's setter instead.
    pages.page = &c->ordersPage;
    pages.rowsPerPage = &c->ordersPageSize;
    pages.totalPages = [c] { return c->ordersPageCount(); };
    pages.onRowsPerPage = [c](int rows) { c->setOrdersPageSize(rows); };
    table.pages = std::move(pages);
    // `table` is moved from here, so its columns, callbacks and pages all have to be set before
    // this line.
    o.table = std::move(table);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("refundDeskSplit");
    // The list options are moved away here, so a field of `o` set after this point would not reach
    // the list.
    d.list = kit::listingPage(std::move(o), this);
    // The two shares are a ratio: of 1300 pixels, 9 to 4 comes to 900 for the list and 400 for the
    // panel, before any spacing.
    d.listShare = 9;
    d.detailShare = 4;
    d.backLabel = TranslationKeys::textProcessRefund();
    d.body = [this, c](QVBoxLayout* into, QWidget* holder) {
        // This test has to come first: both panel builders below dereference the selected order
        // without a check, and an empty selection must never reach them.
        if (!c->selectedOrder.value()) {
            // Read while building, so the prompt follows the tab; screenMode is among the watched
            // fields for this reason too.
            const bool refunded = c->isAlreadyRefundedMode();
            auto* box = new QVBoxLayout;
            box->addStretch(1);
            // A receipt over the refunded orders' prompt, a replay arrow over the new refund's.
            auto* icon = new kitcards::GlyphIcon(refunded ? MaterialIcon::receiptLong : MaterialIcon(0xe042), 48,
                                                 {AppColors::primary(), AppColors::primary()}, holder);
            icon->setObjectName(QStringLiteral("refundEmptyIcon"));
            box->addWidget(icon, 0, Qt::AlignHCenter);
            QLabel* title = text(refunded ? TranslationKeys::textAlreadyRefunded() : TranslationKeys::textSelectItemsToRefund(),
                                 theme::TextRole::SheetTitle, holder);
            title->setObjectName(QStringLiteral("refundEmptyTitle"));
            title->setAlignment(Qt::AlignCenter);
            title->setWordWrap(true);
            box->addWidget(title);
            QLabel* line = muted(refunded ? QStringLiteral("Select a refunded order from the list to view details")
                                          : QStringLiteral("Select an order from the list to process a refund"),
                                 theme::TextRole::Body, holder);
            line->setAlignment(Qt::AlignCenter);
            // The panel is the page's smaller part: the line takes a second one there.
            line->setWordWrap(true);
            box->addWidget(line);
            box->addStretch(1);
            into->addLayout(box);
            return;
        }
        // Checked before the mode, so neither the form nor the record is built while the order's
        // data is still arriving.
        if (c->isLoading.value()) {
            // While the order's data loads, the order detail's own skeleton stands in its place.
            QWidget* wait = orderDetailLoadingSkeleton(holder);
            wait->setObjectName(QStringLiteral("refundPanelLoading"));
            into->addWidget(wait, 1);
            return;
        }
        // The same order leads to either panel, depending on the tab it was chosen under and not
        // on the order's own refund state.
        if (c->isAlreadyRefundedMode())
            refundedPanel(into, holder);
        else
            refundPanel(into, holder);
    };
    d.watch = [c](fw::Region& detail) {
        // Lists what the body and the two panels read directly: refundedPanel needs refundedRecord
        // and refundPanel needs showActivityCard. Line states, add-ons and totals are absent
        // because the parts that show them watch for themselves; adding them would rebuild the
        // whole form, notes included, at each quantity step.
        detail.watch(c->selectedOrder)
            .watch(c->isLoading)
            .watch(c->screenMode)
            .watch(c->refundedRecord)
            .watch(c->showActivityCard);
    };
    // Whether something is selected is a field apart from the order itself, so moving from one
    // order to another need not count as opening or closing the panel.
    d.hasSelection = [c] { return c->hasSelectedOrder.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->hasSelectedOrder); };
    d.onClear = [c] { c->clearSelection(); };
    root->addWidget(kit::detailPanel(std::move(d), this));
}

namespace {

// The notes: optional, two lines high.
kit::FormRow notesRow(RefundWebController* c)
{
    // The row is given the controller's own notes field, so the text does not belong to the panel,
    // which is built again whenever one of its watched fields changes.
    kit::FormRow row = kit::multiLineRow(c->notes, QStringLiteral("refundNotes"), TranslationKeys::textNotes(),
                                         TranslationKeys::textEnterNotes());
    row.lines = 2;
    return row;
}

} // namespace

// Stacks the order's facts, the optional activity card and the form in one scrolled column, with
// the summary bar below it. An order must be selected; the panel's body makes sure of that before
// it calls this.
void RefundWebView::refundPanel(QVBoxLayout* into, QWidget* holder)
{
    RefundWebController* c = m_controller.get();
    // A reference into the controller's field, good for this build only. The lambdas below do not
    // capture it, since the selection may have changed or gone by the time they run.
    const Order& o = *c->selectedOrder.value();

    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("refundPanel"));
    // Lets the body take the width of the viewport, so the form fits the panel; otherwise the body
    // would keep its own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel itself never scrolls sideways. The table of lines, the part that can be too wide,
    // brings its own horizontal scroll area.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(theme::space::xl);

    column->addWidget(orderTop(o, body));
    // Read once per build: the card appears or goes because the panel watches showActivityCard and
    // is built again.
    if (c->showActivityCard.value()) {
        auto* activity = new OrderActivityCard(o.statusLogs, Session::getLoggedInUser().role, &RefundWebController::statusConfigForLog,
                                               BusinessDateTime::offsetHoursForBusiness(), body);
        column->addWidget(activity);
    }

    kit::FormSetup f;
    f.names = QStringLiteral("refundForm");
    f.look = kit::FormLook::SheetBody;
    kit::FormSection main;
    main.name = QStringLiteral("refundFormMain");
    // Type and reason share one row. The reason alone has a placeholder, as the user has to be
    // prompted to pick one.
    main.rows = {kit::pairRow(kit::choiceRow(c->typeChoice, QStringLiteral("refundType"), TranslationKeys::textRefundType()),
                              kit::choiceRow(c->reasonChoice, QStringLiteral("refundReason"), TranslationKeys::textRefundReason(),
                                             TranslationKeys::textSelectReason())),
                 notesRow(c)};
    kit::FormSection items;
    items.name = QStringLiteral("refundFormItems");
    items.title = TranslationKeys::textSelectItemsToRefund();
    // The lines are a region of their own inside the form, so a change of quantity redraws the
    // table and leaves the fields above it alone.
    items.rows = {kit::customRow(QStringLiteral("refundLines"), [this](QWidget* parent) { return linesTable(parent); })};
    kit::FormSection addOns;
    addOns.name = QStringLiteral("refundFormAddOns");
    addOns.title = TranslationKeys::textAddItemsForCustomer();
    // The section is described in every case and shown only while the refund type calls for
    // add-ons. The form is told below to watch refundType, without which this condition would not
    // be asked again.
    addOns.visibleWhen = [c] { return c->needsAddOns(); };
    addOns.rows = {kit::customRow(QStringLiteral("refundAddOns"), [this](QWidget* parent) { return addOnsSection(parent); })};
    f.sections = {std::move(main), std::move(items), std::move(addOns)};
    f.watch = {kit::watching(c->refundType)};
    column->addWidget(kit::form(std::move(f), body));
    // Takes up the spare height, so a short form stays at the top of the viewport instead of being
    // spread over it.
    column->addStretch(1);
    scroll->setWidget(body);
    into->addWidget(scroll, 1);
    // Added to the panel and not to the scrolled column, so the totals and the submit button stay
    // in view however long the list of lines is.
    into->addWidget(summaryBar(holder));
}

// Lays the facts out as a two-column grid, label on the left and value on the right, with the
// activity link on a last row across both columns.
QWidget* RefundWebView::orderTop(const Order& o, QWidget* parent)
{
    RefundWebController* c = m_controller.get();
    auto* card = new kitcards::ThemedCard({}, parent);
    card->setObjectName(QStringLiteral("refundOrderTop"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    grid->setHorizontalSpacing(theme::space::xl);
    grid->setVerticalSpacing(theme::space::s);
    // Each entry is the label, the value and the object name of the value's label. The grid grows
    // with this list, so a further fact needs nothing more than an entry here.
    const std::vector<std::tuple<QString, QString, QString>> facts{
        {QStringLiteral("Order No:"), AppUtils::formatOrderNumberWithHash(o.serialNo), QStringLiteral("refundOrderNo")},
        {QStringLiteral("Bill to"), o.receiverInfo.name, QStringLiteral("refundBillTo")},
        {QStringLiteral("Order Date"), BusinessDateTime::formatDateTime(o.createdDate, QStringLiteral("dd MMM yyyy, hh:mm aa")),
         QStringLiteral("refundOrderDate")}};
    int r = 0;
    for (const auto& [label, value, name] : facts) {
        grid->addWidget(muted(label, theme::TextRole::Label, card), r, 0);
        QLabel* shown = text(value, theme::TextRole::BodyStrong, card);
        shown->setObjectName(name);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(shown, r, 1);
        ++r;
    }
    auto* link = new QPushButton(QStringLiteral("View Activity"), card);
    link->setObjectName(QStringLiteral("refundViewActivity"));
    kitlooks::linkButton(link);
    // The link only changes the controller's flag; the card itself is added or left out when
    // refundPanel runs again.
    QObject::connect(link, &QPushButton::clicked, link, [c] { c->toggleActivityCard(); });
    // After the loop `r` is the first free row: with three facts in rows 0 to 2 the link goes on
    // row 3.
    grid->addWidget(link, r, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return card;
}

// Returns a region that draws the whole table afresh from lineStates. Controls keep no state of
// their own: a click calls the controller, the controller changes the lines, and the table is
// built again from them.
QWidget* RefundWebView::linesTable(QWidget* parent)
{
    RefundWebController* c = m_controller.get();
    auto* region = new fw::Region(
        [c, parent](QVBoxLayout* into) {
            // Refers to the controller's own list, so it is used for this build alone; the
            // callbacks carry an index and not a reference to a line.
            const auto& lines = c->lineStates.value();
            if (lines.empty()) {
                into->addWidget(muted(TranslationKeys::textNoDataAvailable(), theme::TextRole::Body, parent));
                return;
            }
            // In a replacement the lines have three outcomes, so the first column becomes a
            // drop-down with skip, refund and replace. In other types a tick box is enough.
            const bool replacement = c->needsReplacement();
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(theme::space::l);
            grid->setVerticalSpacing(theme::space::s);
            // Five headings for columns 0 to 4. The cells below are placed by fixed column
            // numbers, so a change of order here has to be repeated for them.
            const QStringList heads{replacement ? QStringLiteral("Action") : QStringLiteral("Include"), QStringLiteral("Product"),
                                    QStringLiteral("Qty"), TranslationKeys::textDisposition(), QStringLiteral("Amount")};
            for (int col = 0; col < heads.size(); ++col) {
                QLabel* head = muted(heads[col], theme::TextRole::Caption, parent);
                head->setObjectName(QStringLiteral("refundLinesHead%1").arg(col));
                grid->addWidget(head, 0, col);
            }
            for (size_t i = 0; i < lines.size(); ++i) {
                const RefundLineState& l = lines[i];
                const int index = int(i);
                const int r = 1 + index;
                const QString base = QStringLiteral("refundLine%1").arg(index);
                if (replacement) {
                    grid->addWidget(rwChoiceBox({{QStringLiteral("none"), QStringLiteral("Skip")},
                                                 {QStringLiteral("refund"), QStringLiteral("Refund")},
                                                 {QStringLiteral("replace"), QStringLiteral("Replace")}},
                                                l.action, base + QStringLiteral("Action"), parent,
                                                [c, index](const QString& chosen) { c->setLineAction(index, chosen); }),
                                    r, 0, Qt::AlignTop);
                } else {
                    // The tick is set before the signal is connected. The other way round,
                    // setChecked on a selected line would emit `toggled` and call the controller
                    // in the middle of the build.
                    auto* include = new QCheckBox(parent);
                    include->setObjectName(base + QStringLiteral("Include"));
                    include->setChecked(l.selected);
                    // A full refund takes the whole order back, so single lines cannot be left
                    // out; the box still shows their state.
                    include->setEnabled(!c->isFullRefund());
                    QObject::connect(include, &QCheckBox::toggled, include, [c, index](bool on) { c->toggleLine(index, on); });
                    grid->addWidget(include, r, 0, Qt::AlignTop);
                }
                QLabel* name = text(l.displayLabel(), theme::TextRole::BodyStrong, parent);
                name->setObjectName(base + QStringLiteral("Name"));
                name->setWordWrap(true);
                grid->addWidget(name, r, 1, Qt::AlignTop);

                auto* qty = new QHBoxLayout;
                qty->setSpacing(theme::space::m);
                // Steps are offered only where the quantity is the user's to choose: on an active
                // line of a refund that is not full. With 2 of 5 such a line shows "2" between the
                // buttons, while a fixed one shows "2 / 5".
                const bool stepper = l.isActive() && !c->isFullRefund();
                QLabel* shown =
                    text(stepper ? qtyText(l.refundQty) : qtyText(l.refundQty) + QStringLiteral(" / ") + qtyText(l.orderedQty),
                         theme::TextRole::Body, parent);
                shown->setObjectName(base + QStringLiteral("Qty"));
                if (stepper) {
                    // Room for a three-digit count between the buttons, so they never touch it.
                    shown->setAlignment(Qt::AlignCenter);
                    shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("000")) + theme::space::m);
                    // Copied into the callbacks, so a step counts from the quantity on screen.
                    // From 3 the buttons ask for 2 or 4; at 1 the minus asks for 0. No limit is
                    // applied here, so the bounds are up to setLineQty.
                    const Decimal q = l.refundQty;
                    qty->addWidget(refund_parts::stepButton(QStringLiteral("\u2212"), base + QStringLiteral("Minus"), parent,
                                                            [c, index, q] { c->setLineQty(index, q - Decimal::fromInt(1)); }));
                    qty->addWidget(shown);
                    qty->addWidget(refund_parts::stepButton(QStringLiteral("+"), base + QStringLiteral("Plus"), parent,
                                                            [c, index, q] { c->setLineQty(index, q + Decimal::fromInt(1)); }));
                } else {
                    qty->addWidget(shown);
                }
                grid->addLayout(qty, r, 2, Qt::AlignTop);

                // Where the goods go: a drop-down on a line taken back, the split's two counts under it.
                if (l.isActive()) {
                    auto* where = new QVBoxLayout;
                    where->setSpacing(theme::space::s);
                    // A disposition other than "split" or "waste", an empty one included, is shown
                    // as Inventory. This is for display only: the line's own value is not changed
                    // until the user picks an entry.
                    const QString shownDisposition =
                        l.disposition == QLatin1String("split") || l.disposition == QLatin1String("waste") ? l.disposition
                                                                                                          : QStringLiteral("inventory");
                    where->addWidget(rwChoiceBox({{QStringLiteral("inventory"), QStringLiteral("Inventory")},
                                                  {QStringLiteral("waste"), QStringLiteral("Waste")},
                                                  {QStringLiteral("split"), QStringLiteral("Split")}},
                                                 shownDisposition, base + QStringLiteral("Disposition"), parent,
                                                 [c, index](const QString& chosen) { c->setLineDisposition(index, chosen); }));
                    if (l.disposition == QLatin1String("split")) {
                        auto* split = new QHBoxLayout;
                        split->setSpacing(theme::space::s);
                        // The two counts are stepped apart, each through its own setter. The view
                        // does not compare their sum with the line's quantity; that relation is
                        // the controller's concern.
                        const Decimal inv = l.inventoryQty;
                        const Decimal waste = l.wasteQty;
                        QLabel* invText = text(QStringLiteral("Inv ") + qtyText(inv), theme::TextRole::Label, parent);
                        invText->setObjectName(base + QStringLiteral("InvQty"));
                        split->addWidget(invText);
                        refund_parts::addQtySteps(split, base + QStringLiteral("Inv"), inv, parent,
                                                  [c, index](Decimal q) { c->setLineInventoryQty(index, q); });
                        QLabel* wasteText = text(QStringLiteral("Waste ") + qtyText(waste), theme::TextRole::Label, parent);
                        wasteText->setObjectName(base + QStringLiteral("WasteQty"));
                        split->addWidget(wasteText);
                        refund_parts::addQtySteps(split, base + QStringLiteral("Waste"), waste, parent,
                                                  [c, index](Decimal q) { c->setLineWasteQty(index, q); });
                        where->addLayout(split);
                    }
                    grid->addLayout(where, r, 3, Qt::AlignTop);
                } else {
                    // The dash carries the same object name as the drop-down it stands in for, so
                    // the cell is found under one name whether or not the line is active.
                    QLabel* none = text(QStringLiteral("-"), theme::TextRole::Body, parent);
                    none->setObjectName(base + QStringLiteral("Disposition"));
                    grid->addWidget(none, r, 3, Qt::AlignTop);
                }

                // Money is shown only for a line that is refunded. A replaced line is active as
                // well, but gets a dash, since it gives goods and not an amount. The figure is
                // worked out for refundQty, so it follows the steps.
                QLabel* amount = text(l.isActive() && l.action == QLatin1String("refund") ? amountText(l.amountOf(l.refundQty))
                                                                                          : QStringLiteral("-"),
                                      theme::TextRole::Body, parent);
                amount->setObjectName(base + QStringLiteral("Amount"));
                grid->addWidget(amount, r, 4, Qt::AlignRight | Qt::AlignTop);
            }
            // The product name takes the width left over, while the other columns stay as wide as
            // their contents.
            grid->setColumnStretch(1, 1);
            // Wider than the panel, the table scrolls sideways rather than squeezing its controls.
            auto* table = new QWidget;
            // Created without a parent, because setWidget below hands it to the scroll area, which
            // then owns it.
            table->setObjectName(QStringLiteral("refundLinesTable"));
            table->setLayout(grid);
            auto* sideways = new QScrollArea(parent);
            sideways->setObjectName(QStringLiteral("refundLinesScroll"));
            sideways->setFrameShape(QFrame::NoFrame);
            sideways->setWidgetResizable(true);
            // No vertical bar here: the area is made tall enough for all rows further down, and
            // the panel around it does the vertical scrolling.
            sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            sideways->setWidget(table);
            // The card's own colour shows through, as it does under the other sections.
            sideways->viewport()->setAutoFillBackground(false);
            // setWidget switches the background fill on for the widget it is given, so this has to
            // follow that call; set earlier, it would be undone.
            table->setAutoFillBackground(false);
            // The area may stretch the table but not press it below its preferred width. This
            // minimum is what makes the horizontal bar appear in a narrow panel.
            table->setMinimumWidth(table->sizeHint().width());
            // Leaves room for the horizontal bar under the rows: a table 180 high and a bar of 14
            // give 194. Without the bar's share it would cover part of the last row, which no
            // vertical bar could bring into view.
            sideways->setMinimumHeight(table->sizeHint().height() + sideways->horizontalScrollBar()->sizeHint().height());
            into->addWidget(sideways);
        },
        parent);
    // refundType is watched as well as the lines, because the kind of control in the first column
    // and the steppers depend on it even when the lines stay the same.
    region->watch(c->lineStates).watch(c->refundType);
    return region;
}

// Draws the add button first and then either a short notice or one row per item, all from
// addOnItems. Nothing is added or removed here directly; the rows change when the controller
// changes the list.
QWidget* RefundWebView::addOnsSection(QWidget* parent)
{
    RefundWebController* c = m_controller.get();
    auto* region = new fw::Region(
        [c, parent](QVBoxLayout* into) {
            auto* head = new QHBoxLayout;
            head->addStretch(1);
            auto* add = new QPushButton(QStringLiteral("+ Add item"), parent);
            add->setObjectName(QStringLiteral("refundDeskAddItem"));
            // The picker runs as a coroutine of its own, so the click returns at once while the
            // dialog is open.
            QObject::connect(add, &QPushButton::clicked, add,
                             [c] { fw::spawn(c->openAddOnCatalogPicker(), QStringLiteral("refund.desk.addons")); });
            head->addWidget(add);
            into->addLayout(head);
            const auto& items = c->addOnItems.value();
            // Tested after the button has been added, so the first item can be added from an empty
            // list too.
            if (items.empty()) {
                QLabel* none = muted(QStringLiteral("No add-on items yet"), theme::TextRole::Body, parent);
                none->setObjectName(QStringLiteral("refundDeskAddOnsEmpty"));
                into->addWidget(none);
                return;
            }
            for (size_t i = 0; i < items.size(); ++i) {
                const RefundAddOnItem& line = items[i];
                // The remove callback holds a position and not the item. That works because the
                // region is rebuilt whenever addOnItems changes: once row 0 is removed, the former
                // row 1 is drawn again with index 0.
                const int index = int(i);
                const QString base = QStringLiteral("refundDeskAddOn%1").arg(index);
                auto* row = new QHBoxLayout;
                auto* texts = new QVBoxLayout;
                QLabel* name = text(line.displayLabel(), theme::TextRole::BodyStrong, parent);
                name->setObjectName(base + QStringLiteral("Name"));
                texts->addWidget(name);
                // Unit price and count on one line; a price of 4.5 is written as "4.50" before the
                // multiplication sign, as the total beside it also has two decimals.
                texts->addWidget(muted(line.unitPrice.toFixed(2) + QStringLiteral(" \u00d7 ") + qtyText(line.qty),
                                       theme::TextRole::Label, parent));
                row->addLayout(texts, 1);
                QLabel* total = text(line.lineTotal.toFixed(2), theme::TextRole::BodyStrong, parent);
                total->setObjectName(base + QStringLiteral("Total"));
                row->addWidget(total);
                auto* remove = new QToolButton(parent);
                remove->setObjectName(base + QStringLiteral("Remove"));
                remove->setText(QStringLiteral("\U0001F5D1"));
                // The button's text is a picture character, so a screen reader needs a word in its
                // place.
                remove->setAccessibleName(QStringLiteral("Remove"));
                kitlooks::bareIconButton(remove);
                QObject::connect(remove, &QToolButton::clicked, remove, [c, index] {
                    fw::spawn(c->confirmRemoveAddOnItem(index), QStringLiteral("refund.desk.addons.remove"));
                });
                row->addWidget(remove);
                into->addLayout(row);
            }
        },
        parent);
    region->watch(c->addOnItems);
    return region;
}

// Builds the payment choice, the figures and the submit button once. Unlike the table above it is
// no region: new totals change the text of the existing labels, so the button and the form are not
// recreated while the user steps quantities.
QWidget* RefundWebView::summaryBar(QWidget* parent)
{
    RefundWebController* c = m_controller.get();
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("refundSummaryBar"));
    auto* stack = new QVBoxLayout(bar);
    stack->setContentsMargins(0, theme::space::m, 0, 0);
    // How the customer pays, above the figures: only for a refund with add-on items that cost
    // more than the refund.
    kit::FormSetup f;
    f.names = QStringLiteral("refundSummaryForm");
    f.look = kit::FormLook::SheetBody;
    kit::FormSection payment;
    payment.name = QStringLiteral("refundFormPayment");
    // Decimal() is zero and the test is strict: when the add-ons cost exactly what is refunded,
    // the customer owes nothing and no payment method is asked for.
    payment.visibleWhen = [c] { return c->needsAddOns() && c->customerPaysAmount.value() > Decimal(); };
    payment.rows = {
        kit::choiceRow(c->paymentChoice, QStringLiteral("refundPaymentMethod"), QStringLiteral("Customer payment method"))};
    f.sections = {std::move(payment)};
    // Both fields the condition reads. The amount alone would not do, since a new refund type can
    // end the need for add-ons.
    f.watch = {kit::watching(c->refundType), kit::watching(c->customerPaysAmount)};
    stack->addWidget(kit::form(std::move(f), bar));
    auto* row = new QHBoxLayout;
    stack->addLayout(row);
    // The figures run on to a second line when the panel is too narrow for them all in one.
    auto* figuresBox = new QWidget(bar);
    figuresBox->setObjectName(QStringLiteral("refundSummaryFigures"));
    auto* figures = new kitcards::FlowLayout(theme::space::xxl * 2, theme::space::s, figuresBox);
    figures->setContentsMargins(0, 0, 0, 0);
    // Makes one caption over one value and returns both labels, because the last figure changes
    // its caption as well. It captures this function's locals by reference, so it may be used here
    // only and must not be stored; `show`, which is stored, captures by value.
    auto figure = [&](const QString& caption, const QString& name) {
        // Caption and value share a widget, so the pair wraps as one item in the flow layout and
        // can be hidden as one through the caption's parent.
        auto* one = new QWidget(figuresBox);
        auto* pair = new QVBoxLayout(one);
        pair->setContentsMargins(0, 0, 0, 0);
        QLabel* head = muted(caption, theme::TextRole::Caption, one);
        pair->addWidget(head);
        QLabel* v = text(QString(), theme::TextRole::Figure, one);
        v->setObjectName(name);
        pair->addWidget(v);
        figures->addWidget(one);
        return std::pair{head, v};
    };
    QLabel* refund = figure(TranslationKeys::textRefundAmount(), QStringLiteral("refundAmountValue")).second;
    // `show` below captures these names with an initialiser each, as C++17 does not let a lambda
    // capture a structured binding by its plain name.
    const auto [addOnHead, addOn] = figure(TranslationKeys::textAddOnAmount(), QStringLiteral("refundAddOnValue"));
    const auto [lastHead, last] = figure(TranslationKeys::textNetRefund(), QStringLiteral("refundNetValue"));
    // The last figure is what the customer pays when the add-ons cost more, else the net refund.
    auto show = [c, refund, addOnHead = addOnHead, addOn = addOn, lastHead = lastHead, last = last] {
        refund->setText(amountText(c->refundTotalAmount.value()));
        // Hides the widget that holds both caption and value, so no empty gap or lone caption is
        // left when the refund type has no add-ons.
        addOnHead->parentWidget()->setVisible(c->needsAddOns());
        // The minus is plain text put before a positive total, to mark it as taken off the refund.
        addOn->setText(QStringLiteral("- ") + amountText(c->addOnTotalAmount.value()));
        // With a refund of 20 and add-ons of 30 the controller would hold 10 as the customer's
        // share, and the figure reads "Customer pays" with 10. With add-ons of 15 that share is
        // zero, and the net refund of 5 stands there instead.
        const bool pays = c->customerPaysAmount.value() > Decimal();
        lastHead->setText(pays ? QStringLiteral("Customer pays") : TranslationKeys::textNetRefund());
        last->setText(amountText(pays ? c->customerPaysAmount.value() : c->netRefundAmount.value()));
    };
    // Fills the labels, which were made empty, without relying on a subscription to report the
    // value it starts with.
    show();
    // The figures follow the totals for as long as the bar is shown; the bar goes with its panel.
    auto* keeper = new RwBindings(bar);
    // One recalculation may set off several of these. That does no harm, as `show` reads all
    // totals anew each time and the last run leaves the final figures.
    keeper->bag += c->refundTotalAmount.subscribe([show](const Decimal&) { show(); });
    keeper->bag += c->netRefundAmount.subscribe([show](const Decimal&) { show(); });
    keeper->bag += c->customerPaysAmount.subscribe([show](const Decimal&) { show(); });
    keeper->bag += c->addOnTotalAmount.subscribe([show](const Decimal&) { show(); });
    // Needed beside the totals: a new type can show or hide the add-on figure while the amounts
    // stay as they were.
    keeper->bag += c->refundType.subscribe([show](const QString&) { show(); });
    row->addWidget(figuresBox, 1);
    CustomButtonOptions options;
    options.expandWidth = false;
    options.buttonPadding = QMargins(theme::space::xxl, theme::space::m, theme::space::xxl, theme::space::m);
    // Points at isSubmitting but shares ownership of the whole controller, so the flag cannot be
    // destroyed while the button still holds it.
    options.isLoading = std::shared_ptr<fw::Rx<bool>>(m_controller, &c->isSubmitting);
    // The submission runs as a coroutine of its own; the button shows its progress through the
    // isSubmitting flag passed in the options.
    auto* submit = new CustomButtonNew(
        TranslationKeys::textProcessRefund(), [c] { fw::spawn(c->submitRefund(), QStringLiteral("refund.desk.submit")); },
        options, bar);
    submit->setObjectName(QStringLiteral("processRefundButton"));
    row->addWidget(submit);
    return bar;
}

// Shows a finished refund as plain lines, with nothing to edit. It needs a selected order, as
// refundPanel does, and has no region of its own: the panel watches refundedRecord and builds this
// again once the record arrives.
void RefundWebView::refundedPanel(QVBoxLayout* into, QWidget* holder)
{
    RefundWebController* c = m_controller.get();
    const Order& o = *c->selectedOrder.value();
    QLabel* head =
        text(QStringLiteral("Order No: ") + AppUtils::formatOrderNumberWithHash(o.serialNo), theme::TextRole::SheetTitle, holder);
    head->setObjectName(QStringLiteral("refundOrderNo"));
    into->addWidget(head);
    // The order number is already in place by now, so an order without a record still shows which
    // one was chosen.
    const std::optional<RefundModel>& record = c->refundedRecord.value();
    // A refund record that could not be read shows nothing of it.
    if (!record) {
        into->addStretch(1);
        return;
    }
    // Adds one "caption: value" line straight to the layout, so the order of the calls below is
    // the order on screen. It captures locals by reference and is used during this build only.
    auto pair = [&](const QString& caption, const QString& value, const QString& name) {
        QLabel* line = text(caption + QStringLiteral(": ") + value, theme::TextRole::Body, holder);
        line->setObjectName(name);
        line->setWordWrap(true);
        into->addWidget(line);
    };
    pair(TranslationKeys::textRefundType(), RefundFlowLogic::refundTypeText(record->type), QStringLiteral("refundedType"));
    pair(TranslationKeys::textRefundReason(), record->reason, QStringLiteral("refundedReason"));
    // Left out when empty, so no caption stands without a value; the processing name and the time
    // below are treated in the same way.
    if (!record->notes.isEmpty())
        pair(TranslationKeys::textNotes(), record->notes, QStringLiteral("refundedNotes"));
    for (size_t i = 0; i < record->refundLines.size(); ++i) {
        const RefundRecordLine& l = record->refundLines[i];
        // The three values are filled in by one arg call and not by a chain, so a percent sign
        // inside a disposition is not taken for a placeholder. A line of two wasted items reads
        // "x2 (waste)" and then its total.
        pair(l.displayLabel(), QStringLiteral("x%1 (%2) %3").arg(qtyText(l.qty), l.disposition, AppUtils::formatCurrency(l.lineTotal)),
             QStringLiteral("refundedLine%1").arg(i));
    }
    pair(TranslationKeys::textRefundAmount(), AppUtils::formatCurrency(record->refundAmount), QStringLiteral("refundedAmount"));
    pair(TranslationKeys::textNetRefund(), AppUtils::formatCurrency(record->netRefund), QStringLiteral("refundedNet"));
    // Said again once refunded, where the customer is told what came back: what the bill charged
    // beside its items and tax stays with the business unless the whole order came back.
    if (const QString kept = record->type == RefundFlowLogic::kFull
            ? QString()
            : RefundFlowLogic::notRefundedText(RefundFlowLogic::billCharges(jsonio::Object{}, o));
        !kept.isEmpty()) {
        // Reached only when there is text to show. A full refund gets an empty string without
        // looking at the charges, so the line can appear for the other types alone.
        QLabel* line = muted(kept, theme::TextRole::Label, holder);
        line->setObjectName(QStringLiteral("refundedNotRefunded"));
        line->setWordWrap(true);
        into->addWidget(line);
    }
    if (!record->processedByName.isEmpty())
        pair(QStringLiteral("Processed by"), record->processedByName, QStringLiteral("refundedBy"));
    // The time is optional in the record; a refund without one simply has no such line.
    if (record->refundedAt)
        pair(QStringLiteral("Refunded at"), refund_parts::momentText(record->refundedAt), QStringLiteral("refundedAt"));
    // Keeps the lines together at the top, as on the early return for a missing record.
    into->addStretch(1);
}
