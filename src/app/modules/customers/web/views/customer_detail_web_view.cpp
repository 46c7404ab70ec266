/*
 * Builds the large-screen page of one customer: a header card, period tabs, a strip of figures,
 * charts, and a tabbed pair of tables for orders and settlements, with a dialog that records a
 * payment. The builder functions read everything from the shared controller and keep no state of
 * their own; clicks go back to it as calls or spawned coroutines. Parts that change sit in regions
 * or subscriptions that watch the controller's values, so a new detail version, a loading flag or
 * a tab index redraws just the part that depends on it. The payment dialog must be prepared by the
 * controller before its body is built, and its form is closed once the dialog ends.
 */
#include "app/modules/customers/web/views/customer_detail_web_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/controls/choice_tiles.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_body_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

// The bar's tabs take this screen's names, so each of its two bars can be told apart.
void nameTabs(ScrollableTabBar* bar, const QString& pattern)
{
    // Counts up from 0 and stops at the first number with no tab, so it relies on the bar
    // numbering its tabs without gaps. With three tabs it finds scrollTab0 to scrollTab2, finds
    // nothing for 3 and returns.
    for (int i = 0;; ++i) {
        QWidget* tab = bar->findChild<QWidget*>(QStringLiteral("scrollTab%1").arg(i));
        if (!tab)
            return;
        // The pattern must hold one %1: "customerDetailTab_%1" names the second tab
        // customerDetailTab_1. The old name is gone afterwards, so a second call on the same bar
        // finds no scrollTab0 and changes nothing.
        tab->setObjectName(pattern.arg(i));
    }
}

} // namespace

namespace customer_detail_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using CustomerManagementLogic::minorMoney;

// The header and both tables format their dates through this one call, so a change to how moments
// are shown on this screen belongs here and not at each caller.
QString localDate(const QDateTime& moment, const QString& pattern)
{
    return BusinessDateTime::formatQt(moment, pattern);
}

// One captioned value in a plain card. The object name goes on the card itself, so a caller has to
// pass a different one for each figure it puts on the screen.
QWidget* figure(const QString& title, const QString& value, const QString& name, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    // A floor for the width: in the figures strip these minimums add up, and once they exceed the
    // window the strip's scroll area scrolls instead of cutting values short.
    box->setMinimumWidth(150);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    v->addLayout(card::captionOver(title, value, box));
    return box;
}

// Who the customer is, on the left, and the date of the last order on the right. A missing detail
// leaves its line out rather than showing an empty one; only the name has a placeholder, since the
// card needs a title.
QWidget* headerCard(const CustomerDetailResponse& d, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("customerDetailHeader"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    h->addWidget(card::well(QStringLiteral("👤"), box));
    auto* v = new QVBoxLayout;
    QLabel* name = card::text(d.customer.name.isEmpty() ? QStringLiteral("\u2014") : d.customer.name, TextRole::PageTitle, box);
    name->setObjectName(QStringLiteral("customerDetailName"));
    v->addWidget(name);
    // Collects only what is filled in, so the dot separator appears between two values and never
    // beside an empty one: phone and email give "phone · email", a phone alone gives just the
    // phone.
    QStringList contact;
    if (!d.customer.phoneNo.isEmpty())
        contact << d.customer.phoneNo;
    if (!d.customer.email.isEmpty())
        contact << d.customer.email;
    if (!contact.isEmpty())
        v->addWidget(card::muted(contact.join(QStringLiteral("  \u00b7  ")), TextRole::Label, box));
    if (!d.customer.address.isEmpty())
        v->addWidget(card::muted(d.customer.address, TextRole::Label, box));
    if (d.customer.walkInCounterCustomer) {
        // A chip each: brand-coloured text on the brand's light tint.
        auto* tags = new QHBoxLayout;
        QLabel* walkIn = card::tonePill(QStringLiteral("Walk-in Customer"), BadgeTone::primary, box);
        walkIn->setObjectName(QStringLiteral("customerDetailTagWalkIn"));
        tags->addWidget(walkIn);
        // Asked inside the walk-in branch, so the default flag on a customer who is not a walk-in
        // shows no chip at all.
        if (d.customer.defaultWalkInCounterCustomer) {
            QLabel* byDefault = card::tonePill(QStringLiteral("Default Walk-in"), BadgeTone::primary, box);
            byDefault->setObjectName(QStringLiteral("customerDetailTagDefault"));
            tags->addWidget(byDefault);
        }
        // Takes up the spare width, so the chips keep their own size at the left edge.
        tags->addStretch(1);
        v->addLayout(tags);
    }
    // The text column gets all the stretch, which pushes the last-order caption added after it to
    // the right edge.
    h->addLayout(v, 1);
    // The date is optional: it is dereferenced only after this test, and a customer with no last
    // order gets no caption.
    if (d.summary.lastOrderDate)
        h->addLayout(card::captionOver(QStringLiteral("Last Order"),
                                       localDate(*d.summary.lastOrderDate, QStringLiteral("M/d/yyyy")), box));
    return box;
}

// Nine figures that are there for any customer, plus the loyalty points when they apply. The
// amounts are in minor units and go through minorMoney; the counts are plain numbers.
QWidget* figuresRow(const CustomerDetailWebController* c, QWidget* parent)
{
    const CustomerDetailSummary& s = c->detail().summary;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("customerDetailFigures"));
    auto* h = kit::flatLayout<QHBoxLayout>(row, theme::space::l);
    h->addWidget(
        figure(QStringLiteral("Total Orders"), minorMoney(s.totalOrderAmountMinor), QStringLiteral("figureTotalOrders"), row));
    h->addWidget(figure(QStringLiteral("Total Paid"), minorMoney(s.totalPaidMinor), QStringLiteral("figureTotalPaid"), row));
    h->addWidget(
        figure(QStringLiteral("Remaining (Credit)"), minorMoney(s.remainingAmountMinor), QStringLiteral("figureRemaining"), row));
    h->addWidget(figure(QStringLiteral("Cash"), minorMoney(s.paymentBreakdown.cashMinor), QStringLiteral("figureCash"), row));
    h->addWidget(figure(QStringLiteral("Card"), minorMoney(s.paymentBreakdown.cardMinor), QStringLiteral("figureCard"), row));
    h->addWidget(figure(QStringLiteral("Bank Transfer"), minorMoney(s.paymentBreakdown.bankTransferMinor),
                        QStringLiteral("figureBank"), row));
    h->addWidget(figure(QStringLiteral("Order Count"), QString::number(s.orderCount), QStringLiteral("figureOrderCount"), row));
    h->addWidget(figure(QStringLiteral("POS Orders"), QString::number(s.posOrderCount), QStringLiteral("figurePosOrders"), row));
    h->addWidget(
        figure(QStringLiteral("Online Orders"), QString::number(s.onlineOrderCount), QStringLiteral("figureOnlineOrders"), row));
    // Needs both the business's setting and loyalty data in this summary, so a business with
    // loyalty switched on can still show nine figures when the summary carries none. The
    // placeholder shown during loading counts on the setting alone.
    if (c->loyaltyEnabled() && s.loyalty)
        h->addWidget(figure(QStringLiteral("Loyalty Points"), QString::number(s.loyalty->available),
                            QStringLiteral("figureLoyalty"), row));
    // Keeps the cards packed to the left when the window is wider than the row.
    h->addStretch(1);
    return row;
}

// Up to three charts, each left out when its own data is empty. Only when all three are empty does
// the message take their place, so one filled list is enough to get the chart layout.
QWidget* chartsRow(const CustomerDetailResponse& d, QWidget* parent)
{
    const CustomerDetailCharts& charts = d.charts;
    if (charts.monthlyOrderTrend.empty() && charts.paymentMethodSplit.empty() && charts.topProducts.empty()) {
        QLabel* none =
            card::muted(QStringLiteral("No Record Found\nNo order data for the selected period."), TextRole::Body, parent);
        none->setObjectName(QStringLiteral("customerDetailNoCharts"));
        none->setAlignment(Qt::AlignCenter);
        return none;
    }
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("customerDetailCharts"));
    // The charts share the width there is; they never widen the page past the window.
    row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The trend across the whole width on top; the donuts under it, side by side in equal halves
    // or the one there is across the width.
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::l);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(theme::space::l);
    if (!charts.monthlyOrderTrend.empty()) {
        QdBarLineChartCard::Config trend;
        trend.title = QStringLiteral("Order Trends");
        trend.height = 220;
        QdChartSeries series;
        series.label = QStringLiteral("Order Value");
        series.color = QdChartTheme::colorAt(0);
        series.isCurrency = true;
        // Label and value are pushed together for each month, which keeps the two lists the same
        // length and in step; the chart is given them separately and pairs them by position.
        for (const auto& p : charts.monthlyOrderTrend) {
            trend.labels.push_back(p.month);
            // Turns minor units into whole ones for the axis: 123450 is drawn as 1234.5.
            series.values.push_back(double(p.amountMinor) / 100.0); // drawn only; never summed
        }
        trend.series = {series};
        trend.showTypeToggle = true;
        column->addWidget(new QdBarLineChartCard(trend, row));
    }
    // Both donuts come from here, so they share one height and line up side by side. The slices
    // are taken by value and moved in, so the caller's vector is spent after the call.
    auto donut = [row](const QString& title, std::vector<QdChartSlice> slices) {
        QdDonutChartCard::Config config;
        config.title = title;
        config.height = 220;
        config.slices = std::move(slices);
        return new QdDonutChartCard(config, row);
    };
    if (!charts.paymentMethodSplit.empty()) {
        std::vector<QdChartSlice> slices;
        int i = 0;
        // The colour index wraps at five: methods 0 to 4 get colours 0 to 4, and a sixth method
        // starts again with colour 0.
        for (const auto& m : charts.paymentMethodSplit)
            slices.push_back({CustomerDetailWebController::paymentLabel(m.method), double(m.amountMinor) / 100.0,
                              QdChartTheme::colorAt(i++ % 5)});
        // Both donuts are added with stretch 1, which gives equal halves when there are two and
        // the full width when there is one.
        h->addWidget(donut(QStringLiteral("Payment Methods"), std::move(slices)), 1);
    }
    if (!charts.topProducts.empty()) {
        std::vector<QdChartSlice> slices;
        int i = 0;
        // A product without a name still gets its slice, labelled with a dash, so the shares of
        // the ring keep adding up to the whole.
        for (const auto& p : charts.topProducts)
            slices.push_back({p.productName.isEmpty() ? QStringLiteral("\u2014") : p.productName, double(p.amountMinor) / 100.0,
                              QdChartTheme::colorAt(i++)});
        h->addWidget(donut(QStringLiteral("Top Products"), std::move(slices)), 1);
    }
    // Added even when neither donut was made; an empty layout with no margins then simply follows
    // the trend.
    column->addLayout(h);
    return row;
}

// A tab's table as its shape while the tab loads; the tab's search stays live above it.
QWidget* tabSkeleton(QWidget* parent)
{
    ReportEntityTabsShimmer::Options shape;
    shape.fallbackHeight = 420;
    return new ReportEntityTabsShimmer(shape, parent);
}

// A tab's listing page, named <names>Tab, with the tabs' skeleton and what it says with no rows.
kit::ListingPageOptions tabOptions(const QString& names, const QString& title, const QString& emptyText)
{
    kit::ListingPageOptions o = kit::listingOptions(names, title, {}, names + QStringLiteral("Tab"));
    // The tab strip above names the tab: no title row of its own.
    o.appBar = [](QWidget* parent) {
        // A widget of no height stands in for the title row, because the page asks this callback
        // for a widget to place there.
        auto* none = new QWidget(parent);
        none->setFixedHeight(0);
        return none;
    };
    o.skeleton = tabSkeleton;
    o.emptyText = emptyText;
    return o;
}

// The orders of the customer as a paged table. The callbacks read the controller's listing each
// time they are called, so the table holds no copy of the rows that could go stale.
QWidget* ordersTab(CustomerDetailWebController* c, QWidget* parent)
{
    kit::ListingPageOptions o = tabOptions(QStringLiteral("customerOrders"), QStringLiteral("Orders"),
                                           QStringLiteral("No Record Found\nNo orders for this customer in the selected period."));
    // Ties the page's state to the orders listing. It runs before the pager settings are emptied
    // further down; the other way round, anything it sets there would stay.
    kit::followListing(o, c->orders);
    kit::ListingTable table;
    table.objectName = QStringLiteral("customerOrdersTable");
    // The first text of each column is its key, and the cells built in rowAt use the same keys in
    // the same order. A column added or renamed here needs the same change there.
    table.columns = {{QStringLiteral("serialNo"), QStringLiteral("ORDER #"), 90}, {QStringLiteral("date"), QStringLiteral("DATE"), 160},
                     {QStringLiteral("channel"), QStringLiteral("CHANNEL"), 90},  {QStringLiteral("state"), QStringLiteral("STATUS"), 110},
                     {QStringLiteral("payment"), QStringLiteral("PAYMENT"), 110}, {QStringLiteral("amount"), QStringLiteral("AMOUNT"), 120}};
    table.headerHeight = 44;
    table.rowHeight = 42;
    table.rowCount = [c] { return int(c->orders.rows.value().size()); };
    table.rowAt = [c](int i) {
        // Indexes without a range check: i has to be below what rowCount returned for the same
        // rows.
        const CustomerOrderRecord& r = c->orders.rows.value()[size_t(i)];
        const QString cells[][2] = {
            {QStringLiteral("serialNo"), CustomerDetailWebController::orderSerialText(r)},
            {QStringLiteral("date"), localDate(r.createdDate, QStringLiteral("M/d/yyyy, h:mm AP"))},
            {QStringLiteral("channel"), CustomerDetailWebController::channelText(r.channel)},
            {QStringLiteral("state"), r.currentState.isEmpty() ? QStringLiteral("\u2014") : r.currentState},
            {QStringLiteral("payment"),
             r.paymentMethod.isEmpty() ? QStringLiteral("\u2014") : CustomerDetailWebController::paymentLabel(r.paymentMethod)},
            {QStringLiteral("amount"), minorMoney(r.amountMinor)}};
        grid::DataGridRow row;
        // Six key and text pairs become six cells; the key travels with each text so a cell can be
        // matched to its column.
        for (const auto& [key, text] : cells)
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(key, text));
        return row;
    };
    // The order opens read-only in the pop-up over this screen.
    table.actionsCell = [](int) {
        return std::optional<grid::GridCell>(grid::TableDesignUtil::buttonDataGridCell(
            grid::TableDesignUtil::kActionColumn, QStringLiteral("View Details"), QStringLiteral("view")));
    };
    table.actionsWidth = 90;
    table.onRowAction = [c](int i, const QString&) {
        const auto& rows = c->orders.rows.value();
        // Unlike drawing, a click is checked against the rows held at that moment, since the list
        // may have been replaced by a shorter one after the row was drawn. A row that no longer
        // exists is ignored.
        if (i >= 0 && size_t(i) < rows.size())
            fw::spawn(c->openOrderDetail(rows[size_t(i)]), QStringLiteral("customerDetail.openOrder"));
    };
    // New rows in the listing make the table's region draw again; without this the callbacks above
    // would be right but not called.
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders.rows); };
    table.pages = kit::listingTablePages(c->orders);
    o.table = std::move(table);
    // The table brings its own pages through table.pages, so the page's separate pager and its
    // callback are left empty and no second one appears.
    o.pager = {};
    o.onPage = {};
    return kit::listingPage(std::move(o), parent);
}

// The recorded settlements under a header with the credit book's figures. The raw pointer serves
// the reading callbacks, while the weak one is for the payment button, whose dialog needs shared
// ownership of the controller.
QWidget* settlementsTab(CustomerDetailWebController* c, std::weak_ptr<CustomerDetailWebController> weak, QWidget* parent)
{
    kit::ListingPageOptions o = tabOptions(QStringLiteral("customerSettlements"), QStringLiteral("Settlements"),
                                           QStringLiteral("No Record Found\nNo credit book settlements recorded yet."));
    kit::ListingTable table;
    table.objectName = QStringLiteral("customerSettlementsTable");
    table.columns = {{QStringLiteral("date"), QStringLiteral("DATE"), 180},
                     {QStringLiteral("amount"), QStringLiteral("AMOUNT"), 140},
                     {QStringLiteral("method"), QStringLiteral("METHOD"), 140}};
    table.headerHeight = 44;
    table.rowHeight = 42;
    table.rowCount = [c] { return int(c->settlements.rows.value().size()); };
    table.rowAt = [c](int i) {
        const CustomerSettlementRecord& r = c->settlements.rows.value()[size_t(i)];
        grid::DataGridRow row;
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("date"), localDate(r.createdDate, QStringLiteral("M/d/yyyy, h:mm AP"))));
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("amount"),
                                                                          AppUtils::formatCurrency(qint64(r.settlementAmount))));
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("method"),
            r.paymentMethod.isEmpty() ? QStringLiteral("\u2014") : CustomerDetailWebController::paymentLabel(r.paymentMethod)));
        return row;
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->settlements.rows); };
    // The credit book's total and what is still owed, with Record Payment while something is.
    o.header = [c, weak](QWidget* parent) -> QWidget* {
        // The header is a region of its own because it depends on the customer's detail and not on
        // the settlement rows: turning a page leaves it alone, and a new detail redraws it without
        // touching the table.
        auto* region = new fw::Region(
            [c, weak](QVBoxLayout* into) {
                const CustomerDetailResponse& d = c->detail();
                // Without a credit book the region stays empty. The test also has to come first
                // because the optional creditBook is dereferenced below.
                if (!c->creditBookEnabled() || !d.creditBook)
                    return;
                QWidget* holder = into->parentWidget();
                auto* figures = new QHBoxLayout;
                figures->addWidget(figure(QStringLiteral("Total Amount"), minorMoney(d.creditBook->totalAmountMinor),
                                          QStringLiteral("settlementTotalAmount"), holder),
                                   1);
                figures->addWidget(figure(QStringLiteral("Remaining (Credit)"), minorMoney(d.creditBook->remainingAmountMinor),
                                          QStringLiteral("settlementRemainingCredit"), holder),
                                   1);
                into->addLayout(figures);
                // Here the button appears only for someone who holds the right, and from the
                // smallest amount owed: a remainder of 1 minor unit shows it, 0 hides it.
                if (c->canRecordSettlement() && d.creditBook->remainingAmountMinor > 0) {
                    auto* action = new QHBoxLayout;
                    action->addStretch(1);
                    auto* record = new QToolButton(holder);
                    record->setObjectName(QStringLiteral("settlementsRecordPayment"));
                    record->setText(QStringLiteral("💳 Record Payment"));
                    QObject::connect(record, &QToolButton::clicked, record, [weak] {
                        // Locked at the moment of the click and handed on as a shared pointer,
                        // which the dialog's coroutine then holds while it is open. If the
                        // controller is already gone, the click does nothing.
                        if (auto shared = weak.lock())
                            fw::spawn(openAddSettlementDialog(shared), QStringLiteral("customerDetail.settlement"));
                    });
                    action->addWidget(record);
                    into->addLayout(action);
                }
            },
            parent);
        region->watch(c->detailVersion);
        return region;
    };
    kit::followListing(o, c->settlements);
    table.pages = kit::listingTablePages(c->settlements);
    o.table = std::move(table);
    o.pager = {};
    o.onPage = {};
    return kit::listingPage(std::move(o), parent);
}

// The form inside the payment dialog: what is owed, the amount, the method and the notes. It reads
// the controller's settlement fields, so prepareSettlement has to have succeeded before this is
// built.
QWidget* settlementBody(std::shared_ptr<CustomerDetailWebController> controller, QWidget* parent)
{
    CustomerDetailWebController* c = controller.get();
    kit::FormSetup f = kit::sheetBodyForm(QStringLiteral("settlementForm"));
    kit::FormSection main;
    main.subtitle = QStringLiteral("Apply payment against outstanding credit");
    // Taken once as text while the body is built; the amount shown does not follow later changes
    // to the detail while the dialog is open.
    const QString remaining = minorMoney(c->remainingMinor());
    // The order of these rows matters beyond looks: 0 is the remainder, 1 the amount, 2 the method
    // and 3 the notes, and the lines after the list reach rows 1 and 3 by number. A row inserted
    // in between means changing those numbers.
    main.rows = {
        kit::customRow(QStringLiteral("settlementRemainingRow"),
                       [remaining](QWidget* p) {
                           // What is still owed, in the warning colour.
                           const QColor red = AppColors::instance().danger;
                           QFrame* box = card::tinted(red, p);
                           box->setObjectName(QStringLiteral("settlementRemaining"));
                           auto* v = new QVBoxLayout(box);
                           v->addWidget(card::muted(QStringLiteral("👛 Remaining"), TextRole::Label, box));
                           QLabel* amount = card::inked(remaining, TextRole::BodyStrong, red, box);
                           amount->setObjectName(QStringLiteral("settlementRemainingAmount"));
                           v->addWidget(amount);
                           return box;
                       }),
        kit::quantityRow(c->settlementAmountField(), QStringLiteral("settlementAmount"), QStringLiteral("Amount"),
                         QStringLiteral("Enter amount")),
        // The three ways to pay as tiles side by side, the chosen one marked.
        kit::customRow(QStringLiteral("settlementMethodRow"),
                       [c](QWidget* p) {
                           auto* box = new QWidget(p);
                           auto* v = kit::flatLayout<QVBoxLayout>(box, theme::space::xs);
                           v->addWidget(card::muted(QStringLiteral("Choose Payment Method"), TextRole::Label, box));
                           auto* tiles = new kit::ChoiceTiles({{QStringLiteral("CASH"), QStringLiteral("💵"), QStringLiteral("Cash")},
                                                               {QStringLiteral("CREDIT_CARD"), QStringLiteral("💳"),
                                                                QStringLiteral("Credit Card")},
                                                               {QStringLiteral("BANK_TRANSFER"), QStringLiteral("🏦"),
                                                                QStringLiteral("Bank Transfer")}},
                                                              QStringLiteral("settlementMethod"),
                                                              [c](const QString& key) { c->settlementMethodField.text.set(key); }, box);
                           // The subscription below reports changes, so the value the field
                           // already has is marked here first.
                           tiles->setSelected(c->settlementMethodField.text.value());
                           QPointer<kit::ChoiceTiles> guard(tiles);
                           // The other direction of the link: a tile writes its key to the field,
                           // and a change of the field from anywhere marks the matching tile. The
                           // guard turns the callback into a no-op once the tiles are deleted.
                           auto keep = std::make_shared<fw::Subscription>(
                               c->settlementMethodField.text.subscribe([guard](const QString& key) {
                                   if (guard)
                                       guard->setSelected(key);
                               }));
                           // An empty handler whose only use is its capture: the connection owns
                           // the subscription, so it lasts as long as the tiles and ends with
                           // them. Without it the subscription would end when this function
                           // returns.
                           QObject::connect(tiles, &QObject::destroyed, [keep] {});
                           v->addWidget(tiles);
                           return box;
                       }),
        kit::multiLineRow(c->settlementNotesField(), QStringLiteral("settlementNotes"), QStringLiteral("Notes"),
                          QStringLiteral("Notes"))};
    // Row 1 is the amount; the prefix is set on the row, so it is not part of what the field's
    // text holds.
    main.rows[1].prefix = QStringLiteral("PKR-  ");
    // The inputs live as long as this body: a newer opening takes new ones from the registry
    // while the widgets of this one may still be on their way out.
    main.rows[1].keep = c->settlementAmountInput();
    main.rows[3].keep = c->settlementNotesInput();
    f.sections = {main};
    return kit::form(std::move(f), parent);
}

} // namespace
} // namespace customer_detail_view

// Runs one payment from opening to clean-up. The controller is taken by value as a shared pointer,
// so the coroutine itself keeps it alive until the last line, even if the screen goes away while
// the dialog is open.
QCoro::Task<void> openAddSettlementDialog(std::shared_ptr<CustomerDetailWebController> controller)
{
    // On false no dialog opens, and the closing call at the end is not reached either, since there
    // is no opened form to close.
    if (!controller->prepareSettlement())
        co_return;
    kit::SheetSetup<bool> sheet = kit::cancellableSheet<bool>(
        {QStringLiteral("Record Payment"), QStringLiteral("settlementSheet"), QStringLiteral("Record Payment"),
         QStringLiteral("Recording…")});
    // Together with the sheet's own cancel action this leaves a deliberate choice as the way out,
    // so a stray click beside the dialog does not throw away a typed amount.
    sheet.dismissible = false;
    std::weak_ptr<CustomerDetailWebController> weak = controller;
    sheet.body = [controller](const fw::RouteContext&, QWidget* parent) {
        return customer_detail_view::settlementBody(controller, parent);
    };
    sheet.primary = [weak]() -> QCoro::Task<std::optional<bool>> {
        // Locked again for each press. The shared pointer stays in this coroutine's frame, so the
        // controller lives through the wait for the submission.
        auto c = weak.lock();
        if (!c)
            co_return std::nullopt;
        auto submitting = c->submitSettlement();
        const bool recorded = co_await std::move(submitting);
        // A payment that was not recorded gives no result, as opposed to true for a recorded one.
        // The same empty answer is used when the controller is gone.
        if (!recorded)
            co_return std::nullopt;
        co_return true;
    };
    // The sheet is moved away here, so all its settings have to be made above this line.
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
    // Recorded, cancelled or removed with the screen: what was typed goes with the dialog.
    controller->closeSettlementForm();
}

// Puts the page together from top to bottom: app bar, actions, then one scrolling column with the
// customer's data and the two tables. Each live part is set once from the current state and then
// subscribed, because a subscription alone would leave it unset until the first change.
void buildScreen(CustomerDetailWebView& view)
{
    // The raw pointer is captured by most callbacks below, so the controller has to outlive the
    // view's widgets. The weak handle is for the payment dialog, which needs a shared owner.
    CustomerDetailWebController* c = view.controller();
    std::weak_ptr<CustomerDetailWebController> weak = view.sharedController();
    auto* page = kit::flatLayout<QVBoxLayout>(&view, 0);

    auto* record = new QToolButton;
    record->setObjectName(QStringLiteral("customerRecordPayment"));
    record->setText(QStringLiteral("💳 Record Payment"));
    QObject::connect(record, &QToolButton::clicked, record, [weak] {
        if (auto c = weak.lock())
            fw::spawn(openAddSettlementDialog(c), QStringLiteral("customerDetail.settlement"));
    });
    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("customerDetailRefresh"));
    refresh->setText(QStringLiteral("⟳ Refresh"));
    QObject::connect(refresh, &QToolButton::clicked, refresh,
                     [c] { fw::spawn(c->refreshAll(), QStringLiteral("customerDetail.refresh")); });
    auto* bar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("customerDetail.back")); },
                                       QStringLiteral("Customer Detail"), {}, &view);
    bar->setObjectName(QStringLiteral("customerDetailAppBar"));
    page->addWidget(bar);
    // The screen's two actions, under the bar where their labels fit.
    auto* actions = new QWidget(&view);
    actions->setObjectName(QStringLiteral("customerDetailActions"));
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(theme::space::xl, 0, theme::space::xl, 0);
    actionRow->addStretch(1);
    // Both buttons were made without a parent, as the container did not exist yet; from here on it
    // owns them.
    record->setParent(actions);
    refresh->setParent(actions);
    actionRow->addWidget(record);
    actionRow->addWidget(refresh);
    page->addWidget(actions);
    // Record Payment is offered while the business keeps a credit book and something is owed;
    // the right is asked when it is pressed, and its message told to a person without it.
    QPointer<QToolButton> recordGuard(record);
    // The version number passed in is ignored and the detail is read afresh. The remainder is in
    // minor units, so the button needs at least one whole unit owed: 99 hides it, 100 shows it.
    auto followRecord = [recordGuard, c](int) {
        if (recordGuard)
            recordGuard->setVisible(c->creditBookEnabled() && c->detail().creditBook && c->remainingMinor() >= 100);
    };
    // Must come after the button has its parent: making a parentless widget visible would open it
    // as a window of its own.
    followRecord(0);
    // The subscription is kept in the view's bindings, so it goes when they do. The same holds for
    // the tab subscriptions further down.
    view.bindings() += c->detailVersion.subscribe(followRecord);

    auto* content = new QWidget(&view);
    // The body takes the width the page has, so the app bar's actions stay on screen, and never
    // less than the height its parts ask for: the page scrolls instead of squeezing the charts.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    v->setSpacing(theme::space::l);

    // Everything above the tab strip, rebuilt as a whole on each watched change. It stops early in
    // two cases: before the first customer has arrived, and while new figures load, when the
    // period tabs are already placed.
    auto* top = new fw::Region([c](QVBoxLayout* into) {
        if (c->isInitialLoad()) {
            // Until the first customer arrives the page shows its shape; a failed first load
            // leaves the region empty, its reason shown as a toast.
            if (c->isDetailLoading.value())
                into->addWidget(new ShimmerReportEntityDetail(9, 4, into->parentWidget()));
            return;
        }
        into->addWidget(customer_detail_view::headerCard(c->detail(), into->parentWidget()));
        // The position in this array is the tab's index, so its order must match the labels given
        // to the bar below: index 2 is days365 under "365 Days".
        const CustomerDetailRangePreset presets[] = {CustomerDetailRangePreset::days30, CustomerDetailRangePreset::days90,
                                                     CustomerDetailRangePreset::days365, CustomerDetailRangePreset::allTime};
        // Finds the tab of the current preset, which must be marked anew because the bar is
        // created again with each rebuild. For allTime the loop ends with 3; a preset not in the
        // array would leave the first tab marked.
        int chosen = 0;
        for (int i = 0; i < 4; ++i)
            if (presets[i] == c->rangePreset.value())
                chosen = i;
        auto* periods = new ScrollableTabBar(
            {{QStringLiteral("30 Days"), {}}, {QStringLiteral("90 Days"), {}}, {QStringLiteral("365 Days"), {}},
             {QStringLiteral("All Time"), {}}},
            [c, presets](int index) {
                // The array is captured by value, so it is still there when a tab is clicked long
                // after this builder has returned. The index is checked before it is used on it.
                if (index >= 0 && index < 4)
                    fw::spawn(c->setRangePreset(presets[index]), QStringLiteral("customerDetail.period"));
            },
            chosen, chosen, Qt::AlignRight, into->parentWidget());
        periods->setObjectName(QStringLiteral("customerDetailPeriods"));
        nameTabs(periods, QStringLiteral("customerDetailPeriod_%1"));
        // While a period or a refresh loads, the period tabs show their shape.
        if (c->showRangeTabsShimmer()) {
            // The real bar is hidden, not skipped: it is still added below, where a hidden widget
            // takes no room, and the placeholder stands in its position.
            periods->hide();
            QWidget* shape = buildShimmerTabLoader(4, into->parentWidget());
            shape->setObjectName(QStringLiteral("customerDetailPeriodsShimmer"));
            into->addWidget(shape);
        }
        into->addWidget(periods);
        // While new figures load, their strip and the charts show their shape.
        if (c->showStatsShimmer()) {
            // The number of placeholder cards follows the figures row: nine, or ten when the
            // business uses loyalty, so the strip changes little when the real figures arrive.
            into->addWidget(new ShimmerReportEntityDetail(c->loyaltyEnabled() ? 10 : 9, 2, into->parentWidget(),
                                                          ShimmerReportEntityDetail::Parts::statistics));
            return;
        }
        // The figures scroll sideways when the window is narrower than their row.
        auto* figures = new QScrollArea(into->parentWidget());
        figures->setObjectName(QStringLiteral("customerDetailFiguresScroll"));
        figures->setFrameShape(QFrame::NoFrame);
        figures->setWidgetResizable(true);
        figures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        figures->setWidget(customer_detail_view::figuresRow(c, figures));
        // With vertical scrolling off, the height has to fit the cards and the scroll bar under
        // them: a row hint of 80 and a bar of 16 give 96. It has to follow setWidget, as widget()
        // is null before that.
        figures->setFixedHeight(figures->widget()->sizeHint().height() + figures->horizontalScrollBar()->sizeHint().height());
        into->addWidget(figures);
        into->addWidget(customer_detail_view::chartsRow(c->detail(), into->parentWidget()));
    });
    top->setObjectName(QStringLiteral("customerDetailTop"));
    // These five values are what the builder above reads to choose what to draw. The main tab's
    // index is not among them, so switching between Orders and Settlements does not rebuild the
    // header and charts.
    top->watch(c->detailVersion).watch(c->isDetailLoading).watch(c->rangePreset).watch(c->isRefreshing).watch(c->isRangeLoading);
    v->addWidget(top);

    auto* tabs = new ScrollableTabBar({{QStringLiteral("Orders"), {}}, {QStringLiteral("Settlements"), {}}},
                                      [c](int index) { c->onMainTabClicked(index); }, c->mainTabIndex.value(),
                                      c->mainTabIndex.value(), Qt::AlignLeft, content);
    tabs->setObjectName(QStringLiteral("customerDetailTabStrip"));
    nameTabs(tabs, QStringLiteral("customerDetailTab_%1"));
    v->addWidget(tabs);
    // The strip's shape while a refresh or a tab change loads, or before either list answered.
    QWidget* tabsShape = buildShimmerTabLoader(2, content);
    tabsShape->setObjectName(QStringLiteral("customerDetailTabStripShimmer"));
    v->addWidget(tabsShape);
    // The order of the pages is fixed by followTab below: 0 is the orders, 1 the settlements, and
    // 2 the loading shape. The first two must match the tab strip's indexes; a new tab would push
    // the shape to 3.
    auto* stack = new QStackedWidget(content);
    stack->setObjectName(QStringLiteral("customerDetailTabs"));
    stack->addWidget(customer_detail_view::ordersTab(c, stack));
    stack->addWidget(customer_detail_view::settlementsTab(c, weak, stack));
    // The tab just chosen loads its first page under the tab panel's shape.
    ReportEntityTabsShimmer::Options switching;
    switching.fallbackHeight = 480;
    auto* switchingShape = new ReportEntityTabsShimmer(switching, stack);
    switchingShape->setObjectName(QStringLiteral("customerDetailTabsShimmer"));
    stack->addWidget(switchingShape);
    // The tab's body keeps its height; the page scrolls past it.
    stack->setFixedHeight(qRound(customSizeScaler(480)));
    v->addWidget(stack);
    v->addStretch(1);
    QPointer<QStackedWidget> stackGuard(stack);
    QPointer<ScrollableTabBar> tabsGuard(tabs);
    QPointer<QWidget> tabsShapeGuard(tabsShape);
    // One function serves five subscriptions whose values differ in type, so it takes any
    // argument, ignores it and reads the whole state again. The order in which the sources change
    // therefore does not matter.
    auto followTab = [stackGuard, tabsGuard, tabsShapeGuard, c](auto) {
        const int index = c->mainTabIndex.value();
        // Choosing Settlements while its first page loads shows page 2, the shape; when the
        // switching flag drops, the same call shows page 1.
        if (stackGuard)
            stackGuard->setCurrentIndex(c->isTabSwitching.value() ? 2 : index);
        if (tabsGuard) {
            // Marks the tab from the controller's index, so a change of index that did not come
            // from a click on the strip shows there as well.
            tabsGuard->setSelectedIndex(index);
            tabsGuard->setVisible(!c->showMainTabsShimmer());
        }
        // The exact opposite of the strip's own visibility, so one of the two is shown at a time
        // and they trade places.
        if (tabsShapeGuard)
            tabsShapeGuard->setVisible(c->showMainTabsShimmer());
    };
    followTab(0);
    view.bindings() += c->mainTabIndex.subscribe(followTab);
    view.bindings() += c->isTabSwitching.subscribe(followTab);
    view.bindings() += c->isRefreshing.subscribe(followTab);
    // The loading flags of both listings are followed as well, because the strip's shape also
    // depends on whether a list has answered yet.
    view.bindings() += c->orders.loading.subscribe(followTab);
    view.bindings() += c->settlements.loading.subscribe(followTab);
    // Everything under the bar scrolls as one column.
    auto* scroll = new QScrollArea(&view);
    scroll->setObjectName(QStringLiteral("customerDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content ignores its own width hint and is fitted to the viewport, so wide parts need
    // scrolling of their own, as the figures strip has.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The scroll area takes all the height left, while the app bar and the actions above stay in
    // place as the page scrolls.
    page->addWidget(scroll, 1);
}
