/*
 * Builds the desk's page, with the business table on one side and the chosen business's order
 * cards on the other, plus the sheet that shows one order in full. The widgets read the controller
 * through callbacks and are redrawn when the values they watch change; clicks go back to the
 * controller as calls. A card asks the controller to complete its order, and the controller then
 * calls the opener that the page registered, which opens the sheet. The page holds the controller,
 * because most callbacks keep only a plain pointer to it.
 */
#include "app/modules/customer_support/orders_by_business/views/orders_by_business_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_controller.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_detail.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace orders_by_business_view {

using grid::TableDesignUtil;
using orders_by_business::InfoIcon;
namespace card = kit::listing_card;

const QString kDatePattern = QStringLiteral("dd MMM yyyy, hh:mm aa");
// Ties the button in the actions cell to the table's onRowAction, which compares against this same
// id.
const QString kViewOrdersAction = QStringLiteral("viewOrders");

QLabel* plain(const QString& text, theme::TextRole role, QWidget* parent, const QString& name = {})
{
    QLabel* label = card::text(text, role, parent);
    // QLabel otherwise guesses the format and would render text that looks like markup. Names,
    // addresses and notes are to appear exactly as they were entered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

grid::DataGridRow businessRow(const OrdersByBusinessController& c, const ViewBusiness& b)
{
    // The count is read while the row is built and is not part of the row's data, so the table
    // also has to watch pendingCountByBusiness to stay current.
    const qint64 count = c.pendingCountOf(b.businessId);
    grid::DataGridRow row;
    // The cells go in the order of the columns set in ordersByBusinessPage and use the same keys,
    // so a column added or moved there needs the same change here.
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("name"), b.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("address"), b.address,
                                                            {.alignLeft = true, .horizontalPadding = 10, .showInSingleLine = true}));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("city"), b.cityName));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("phone"), b.phoneNo));
    row.cells.push_back(TableDesignUtil::countActionDataGridCell(QStringLiteral("actions"), count,
                                                                 QStringLiteral("View Orders(%1)").arg(count), kViewOrdersAction));
    return row;
}

MaterialIcon iconOf(InfoIcon icon)
{
    switch (icon) {
    case InfoIcon::Shop: return MaterialIcon::storefront;
    case InfoIcon::Location: return MaterialIcon::locationOn;
    case InfoIcon::Phone: return MaterialIcon::phone;
    case InfoIcon::Information: break;
    }
    // Information ends here, as does any icon added to the enum without a case of its own.
    return MaterialIcon::infoOutline;
}

// A section's header: its icon in a tinted well, then its title.
QWidget* sectionHeader(const QString& title, MaterialIcon icon, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(theme::space::m);
    h->addWidget(new AppIconWell(icon, 28, 16, true, false, std::nullopt, row));
    h->addWidget(plain(title, theme::TextRole::BodyStrong, row), 1);
    return row;
}

// An icon, and the label over its value; the value label is returned for a value filled later.
QLabel* infoRow(QVBoxLayout* into, QWidget* parent, MaterialIcon icon, const QString& label, const QString& value, const QString& name)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(theme::space::m);
    // Aligned to the top so that the icon stays beside the label when a long value wraps over
    // several lines.
    line->addWidget(new AppIconWell(icon, 24, 14, false, false, std::nullopt, parent), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    QLabel* caption = card::muted(label, theme::TextRole::Label, parent);
    caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(caption);
    // The object name goes on the value and not on the caption, so a lookup by name finds the text
    // that varies.
    QLabel* shown = plain(value, theme::TextRole::Body, parent, name);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    into->addLayout(line);
    return shown;
}

// Puts the header above a framed box and returns the column inside that box. Callers add their
// rows to the returned column, while the next section goes into the outer one.
QVBoxLayout* section(QVBoxLayout* into, QWidget* parent, const QString& title, MaterialIcon icon, const QString& name)
{
    into->addWidget(sectionHeader(title, icon, parent));
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(theme::space::xl);
    into->addWidget(box);
    return column;
}

// Lays out the whole sheet once from the order it is given, from status down to instructions,
// leaving out sections with nothing to show. Only the owner's phone changes afterwards, when its
// lookup ends.
QWidget* orderSheetBody(std::shared_ptr<OrdersByBusinessController> controller, const Order& order, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ordersByBusinessSheetBody"));
    // The body follows the width of the scroll area, so long texts wrap instead of making the
    // sheet scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(20);
    // The body gets its layout before it is handed to the scroll area, as QScrollArea expects; the
    // sections added later then grow the body through that layout.
    scroll->setWidget(body);

    const StatusConfig status = AppEnums::getStatusConfigByCurrentState(order.currentState);
    auto* pill = new OrderStatusPill(status, status.stateBackgroundColor, status.stateDotColor, status.stateTextColor,
                                     status.currentState, false, body);
    pill->setObjectName(QStringLiteral("ordersByBusinessSheetStatus"));
    column->addWidget(pill, 0, Qt::AlignLeft);

    QVBoxLayout* info = section(column, body, QStringLiteral("Order Information"), MaterialIcon::receiptLong,
                                QStringLiteral("ordersByBusinessSheetOrder"));
    infoRow(info, body, MaterialIcon::receiptLong, QStringLiteral("Order Date"),
            BusinessDateTime::formatDateTime(order.createdDate, kDatePattern), QStringLiteral("ordersByBusinessSheetDate"));
    infoRow(info, body, MaterialIcon::accountBalanceWallet, QStringLiteral("Payment Method"), order.getPaymentMethodDesc(),
            QStringLiteral("ordersByBusinessSheetPayment"));
    if (!order.reference.isEmpty())
        infoRow(info, body, MaterialIcon::notes, QStringLiteral("Reference"), order.reference, QStringLiteral("ordersByBusinessSheetReference"));

    QVBoxLayout* business = section(column, body, QStringLiteral("Business Information"), MaterialIcon::storefront,
                                    QStringLiteral("ordersByBusinessSheetBusiness"));
    // Looked up by the order's sender, and null when that business is not among those loaded. The
    // rows then fall back to what the order itself says of the sender. The pointer is used only
    // while the body is being built, so a later reload does not matter to it.
    const Business* loaded = controller->loadedBusiness(order.senderInfo.id);
    for (const orders_by_business::InfoRow& row : orders_by_business::businessInfoRows(order, loaded)) {
        // "Business Name" gives "ordersByBusinessSheet_BusinessName". The label is copied first
        // because remove() changes the string it is called on.
        const QString name = QStringLiteral("ordersByBusinessSheet_") + QString(row.label).remove(u' ');
        QLabel* value = infoRow(business, body, iconOf(row.icon), row.label, row.ownerPhone ? QStringLiteral("----") : row.value, name);
        if (!row.ownerPhone)
            continue;
        // Filled in when the lookup ends; "----" stays when the organisation's head has no phone.
        controller->deliver(controller->getOrgContactPhoneFuture(orders_by_business::organisationCodeOf(loaded)), value,
                            [value](QString phone) { value->setText(phone.isEmpty() ? QStringLiteral("----") : phone); });
    }

    const ShippingAddress& to = order.shippingAddress;
    // A name or an address is needed to open this section; a contact number alone does not show
    // it. Inside, each line appears only if it has a text.
    if (!to.fullName.isEmpty() || !to.address.isEmpty()) {
        QVBoxLayout* customer = section(column, body, QStringLiteral("Customer Information"), MaterialIcon::person,
                                        QStringLiteral("ordersByBusinessSheetCustomer"));
        if (!to.fullName.isEmpty())
            infoRow(customer, body, MaterialIcon::person, QStringLiteral("Name"), to.fullName, QStringLiteral("ordersByBusinessSheetCustomerName"));
        if (!to.contactNo.isEmpty())
            infoRow(customer, body, MaterialIcon::phone, QStringLiteral("Phone"), to.contactNo, QStringLiteral("ordersByBusinessSheetCustomerPhone"));
        if (!to.address.isEmpty())
            infoRow(customer, body, MaterialIcon::locationOn, QStringLiteral("Address"), to.displayLine(),
                    QStringLiteral("ordersByBusinessSheetCustomerAddress"));
    }

    const std::vector<orders_by_business::ItemRow> items = orders_by_business::itemRows(order);
    if (!items.empty()) {
        QVBoxLayout* lines = section(column, body, QStringLiteral("Order Items"), MaterialIcon::shoppingCart,
                                     QStringLiteral("ordersByBusinessSheetItems"));
        // The index goes into the object names, so two lines of the same product stay distinct:
        // the first item's labels end in 0, the second's in 1.
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            auto* line = new QHBoxLayout;
            auto* texts = new QVBoxLayout;
            texts->setSpacing(theme::space::xxs);
            texts->addWidget(plain(item.name, theme::TextRole::BodyStrong, body, QStringLiteral("ordersByBusinessItemName%1").arg(i)));
            texts->addWidget(plain(QStringLiteral("Qty: %1").arg(item.quantity), theme::TextRole::Label, body));
            if (!item.optionText.isEmpty())
                texts->addWidget(plain(item.optionText, theme::TextRole::Label, body, QStringLiteral("ordersByBusinessItemOptions%1").arg(i)));
            line->addLayout(texts, 1);
            // The amount is for the whole line, options included: 2 units at 500 with 100 of
            // options each show 1200. The unit price itself is not shown.
            QLabel* total = plain(AppUtils::getAmountWithCurrency(QString::number(item.lineTotal())), theme::TextRole::Figure, body,
                                  QStringLiteral("ordersByBusinessItemTotal%1").arg(i));
            total->setAlignment(Qt::AlignRight | Qt::AlignTop);
            line->addWidget(total, 0, Qt::AlignTop);
            lines->addLayout(line);
        }
    }

    QVBoxLayout* summary = section(column, body, QStringLiteral("Payment Summary"), MaterialIcon::accountBalanceWallet,
                                   QStringLiteral("ordersByBusinessSheetSummary"));
    for (const orders_by_business::SummaryRow& row : orders_by_business::paymentSummaryRows(order)) {
        // The line is drawn just before the total, so it separates the total from the rows that
        // lead to it wherever the total stands in the list.
        if (row.isTotal) {
            auto* rule = new QFrame(body);
            rule->setFrameShape(QFrame::HLine);
            summary->addWidget(rule);
        }
        auto* line = new QHBoxLayout;
        const theme::TextRole role = row.isTotal ? theme::TextRole::BodyStrong : theme::TextRole::Body;
        line->addWidget(plain(row.label, role, body), 1);
        // The discount is set apart by the success colour, and its minus sign is already part of
        // the value.
        QLabel* value = row.isDiscount ? card::inked(row.value, role, AppColors::instance().success, body) : plain(row.value, role, body);
        value->setObjectName(QStringLiteral("ordersByBusinessSummary_") + QString(row.label).remove(u' '));
        value->setAlignment(Qt::AlignRight);
        line->addWidget(value);
        summary->addLayout(line);
    }

    if (!order.specialInstruction.isEmpty()) {
        QVBoxLayout* note = section(column, body, QStringLiteral("Special Instructions"), MaterialIcon::notes,
                                    QStringLiteral("ordersByBusinessSheetInstructions"));
        // This label takes its own colour and so is not made by plain(); the three settings below
        // give it the same plain, wrapped and selectable text.
        QLabel* text = card::inked(order.specialInstruction, theme::TextRole::Body, AppColors::reportAverageCost(), body);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        note->addWidget(text);
    }
    // Takes up the height left over, so a short order keeps its sections together at the top
    // instead of spreading them over the sheet.
    column->addStretch(1);
    return scroll;
}

// The order is copied into the body's callback, since the reference given here need not outlive
// the call while the sheet is built and shown later.
void openOrderSheet(std::shared_ptr<OrdersByBusinessController> controller, const Order& order)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Order Details");
    sheet.names = QStringLiteral("ordersByBusinessOrderSheet");
    sheet.subtitle = QStringLiteral("Order ") + AppUtils::formatOrderNumberWithHash(order.serialNo);
    sheet.subtitleSelectable = true;
    sheet.placement = kit::SheetPlacement::Bottom;
    sheet.dragHandle = true;
    // The sheet holds the controller while it is open: the owner's phone fills in after a lookup.
    sheet.body = [controller, order](const fw::RouteContext&, QWidget* parent) { return orderSheetBody(controller, order, parent); };
    // The setup is passed as an argument and not captured. A coroutine keeps its parameters in its
    // own frame, while captures would live in the temporary lambda, which is gone before the sheet
    // closes.
    fw::spawn(
        [](kit::SheetSetup<bool> s) -> QCoro::Task<void> {
            auto opened = kit::openSheet<bool>(std::move(s));
            (void)co_await std::move(opened);
        }(std::move(sheet)),
        QStringLiteral("ordersByBusiness.sheet"));
}

QWidget* orderCard(OrdersByBusinessController* c, const Order& order, QWidget* parent)
{
    // The whole card is one button, named by the order's serial number: order 42 becomes
    // "ordersByBusinessOrder_42".
    QPushButton* box = card::tappable(QStringLiteral("ordersByBusinessOrder_") + QString::number(order.serialNo), parent);
    auto* h = new QHBoxLayout(box);
    h->setSpacing(theme::space::xl);
    h->addWidget(new AppIconWell(MaterialIcon::receiptLong, 40, 22, true, false, std::nullopt, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    QLabel* number = card::text(QStringLiteral("Order No:  ") + AppUtils::formatOrderNumberWithHash(order.serialNo),
                                theme::TextRole::BodyStrong, box);
    number->setTextFormat(Qt::PlainText);
    texts->addWidget(number);
    texts->addWidget(card::muted(BusinessDateTime::formatDateTime(order.createdDate, kDatePattern), theme::TextRole::Label, box));
    if (!order.reference.isEmpty()) {
        QLabel* reference = card::muted(QStringLiteral("Reference:") + order.reference, theme::TextRole::Label, box);
        reference->setTextFormat(Qt::PlainText);
        texts->addWidget(reference);
    }
    h->addLayout(texts, 1);
    h->addWidget(card::text(QStringLiteral("›"), theme::TextRole::Chevron, box));
    card::passClicks(box);
    card::pressWithEnter(box);
    // The card carries its own copy of the order, so a list reloaded between drawing and click
    // does not change what opens. With the box as context, the connection ends when the card is
    // deleted.
    QObject::connect(box, &QPushButton::clicked, box, [c, order] { fw::spawn(c->openOrderDetails(order), QStringLiteral("ordersByBusiness.open")); });
    return box;
}

QWidget* ordersPanel(OrdersByBusinessController* c, QWidget* parent)
{
    // The title is read once, while the panel is built. It stays right because choosing another
    // business makes the page build the detail again.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("ordersByBusinessOrders"), c->selectedBusinessName(), {},
                                                    QStringLiteral("ordersByBusinessOrdersPanel"));
    // Typing writes to the controller's field, whose subscription refilters the orders; the panel
    // redraws because it watches filteredOrders.
    o.searchBinding = &c->orderSearch;
    o.isLoading = [c] { return c->isLoadingOrders.value(); };
    o.skeleton = [](QWidget* holder) -> QWidget* {
        return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::customerOrdersMobile, holder);
    };
    // Asks the loaded orders and not the filtered ones, so a search that matches nothing does not
    // claim that the business has no pending orders.
    o.isEmpty = [c] { return c->orders.value().empty(); };
    o.emptyView = [](QWidget* holder) -> QWidget* {
        auto* empty = new CustomNoRecord(QStringLiteral("No Orders"), QStringLiteral("No pending orders found for this business"), holder);
        empty->setObjectName(QStringLiteral("ordersByBusinessNoOrders"));
        return empty;
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(theme::space::l);
        for (const Order& order : c->filteredOrders.value())
            into->addWidget(orderCard(c, order, holder));
    };
    o.watchBody = [c](fw::Region& body) {
        // These are the values that the callbacks above read. A callback that comes to depend on
        // another value needs that value watched here too.
        body.watch(c->orders).watch(c->filteredOrders).watch(c->isLoadingOrders);
    };
    return kit::listingPage(std::move(o), parent);
}

void detail(OrdersByBusinessController* c, QVBoxLayout* into, QWidget* holder)
{
    // Before a first choice there is no business to name or load, so a hint takes the panel's
    // place.
    if (c->selectedBusinessId.value().isEmpty()) {
        auto* empty = new CustomNoRecord(QStringLiteral("Orders"), QStringLiteral("Click 'View Orders' on any business to see its pending orders"),
                                         holder);
        empty->setObjectName(QStringLiteral("ordersByBusinessNoneChosen"));
        into->addWidget(empty, 1);
        return;
    }
    into->addWidget(ordersPanel(c, holder), 1);
}

} // namespace orders_by_business_view

QWidget* ordersByBusinessPage(const fw::RouteContext& ctx)
{
    // The controller has to be registered for this route already, since it is used straight away
    // without a null check.
    auto controller = ctx.find<OrdersByBusinessController>();
    OrdersByBusinessController* c = controller.get();
    // The opener is stored inside the controller, so a shared pointer captured in it would make
    // the controller keep itself alive. With the weak one, an opener called after the controller
    // is gone does nothing.
    std::weak_ptr<OrdersByBusinessController> weak = controller;
    c->setOrderDetailsOpener([weak](const Order& order) {
        if (auto held = weak.lock())
            orders_by_business_view::openOrderSheet(held, order);
    });

    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("ordersByBusiness"), QStringLiteral("New Online Order"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("ordersByBusiness.back")); },
        QStringLiteral("OrdersByBusinessView"));
    kit::ListingAction refresh{QStringLiteral("Refresh"), QStringLiteral("ordersByBusinessRefresh"), [c] { c->handleRefresh(); }};
    refresh.icon = MaterialIcon::refresh;
    o.actions = {refresh};
    // The search field is shared with the controller, which clears it on each recount of the
    // pending orders, so the box can empty while the page is open.
    o.searchBinding = &c->businessSearch;
    o.isLoading = [c] { return c->isLoading.value(); };
    // Loading is ruled out first, so the message about no records does not show while the first
    // list is still on its way.
    o.isEmpty = [c] { return !c->isLoading.value() && c->filteredBusinesses.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->filteredBusinesses); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("ordersByBusinessTable");
    // The business is told by its name, a phone number is read whole (to be called) and the city
    // keeps room for its heading; beside the orders pane a long city name folds away first (read
    // on hover over the row) rather than push the actions past the table's edge.
    table.columns = {{QStringLiteral("name"), QStringLiteral("Business Name"), 220, 130},
                     {QStringLiteral("address"), QStringLiteral("Address"), 380},
                     {QStringLiteral("city"), QStringLiteral("City"), 150, 70, false, 1},
                     {QStringLiteral("phone"), QStringLiteral("Phone No"), 160, 140},
                     // The pending count and its "View Orders" button stay whole in sight beside the
                     // orders pane (1280 wide and up); the address gives way most, as its
                     // cells end in an ellipsis anyway.
                     {QStringLiteral("actions"), QStringLiteral("Actions"), 260, 200}};
    // The columns are to fit the width at hand, which is where the smaller widths given above come
    // in.
    table.fitWidth = true;
    // Counts the rows of the page shown and not of the whole list. rowAt and onRowAction take
    // their index within that same page: row 0 on page 2 at 10 rows is business 20 of the filtered
    // list.
    table.rowCount = [c] { return int(c->tableSource().rows().size()); };
    table.rowAt = [c](int i) { return orders_by_business_view::businessRow(*c, c->tableSource().rows()[size_t(i)]); };
    table.onRowAction = [c](int i, const QString& id) {
        const auto& rows = c->tableSource().rows();
        // The rows may have been replaced since the button was drawn, for instance by a recount,
        // so the index is checked before it is used.
        if (id == orders_by_business_view::kViewOrdersAction && i >= 0 && size_t(i) < rows.size())
            c->handleViewOrders(rows[size_t(i)].businessId);
    };
    table.loading = &c->isLoading;
    // The page is written straight to its notifier, which moves the table through the controller's
    // subscription. The size goes through setRowsPerPage instead, so that a new size also returns
    // to the first page.
    table.pages = kit::ListingTablePages{&c->pageNotifier, &c->rowsPerPageNotifier, [c] { return c->tableSource().totalPages(); },
                                         [c](int rows) { c->setRowsPerPage(rows); }};
    // The revision covers changed rows, and the counts are watched besides because each row's
    // button shows one.
    table.watch = [c](fw::Region& rows) { rows.watch(c->tableRevision).watch(c->pendingCountByBusiness).watch(c->isLoading); };
    o.table = std::move(table);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("ordersByBusinessSplit");
    d.list = kit::listingPage(std::move(o), nullptr);
    d.body = [c](QVBoxLayout* into, QWidget* holder) { orders_by_business_view::detail(c, into, holder); };
    // Only the choice of business rebuilds the detail. Loading and searching redraw inside the
    // orders panel, which watches its own values.
    d.watch = [c](fw::Region& detail) { detail.watch(c->selectedBusinessId); };
    kit::choiceById(d, c->selectedBusinessId);
    // The table gets 9 parts to the detail's 4, roughly two thirds of the room, as it has five
    // columns to show.
    d.listShare = 9;
    d.detailShare = 4;
    // The callbacks above hold only the plain pointer c, so the shared pointer is handed over with
    // the page to keep the controller alive as long as they can run.
    return kit::holding(kit::detailPanel(std::move(d), nullptr), controller);
}
