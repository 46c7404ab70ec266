/*
 * Builds one supplier's page in two shapes from a single controller, with c->isPhone() choosing
 * between the phone's details and day cards and the desktop's figures, charts and tabbed tables.
 * The view's constructor fills one options object with builder functions and hands it to the
 * shared listing page. Parts that change sit in regions that watch controller values, so a tap or
 * a finished load alters the controller and the regions that watch it redraw from it. Two free
 * functions open sheets over the page, one to record a payment and one to show the lines of a
 * purchase day. Their bodies hold the sheet's controller by shared pointer, while the page's
 * closures hold a plain pointer to a controller the view owns.
 */
#include "app/modules/vendors/web/views/vendor_detail_web_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"
#include "app/custom_widgets/visuals/report_skeletons.h"

#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/form_sheet.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_form.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QStackedWidget>

namespace vendor_detail_view {
namespace {

// Glyphs of the bundled icon font the kit's list does not name: a credit card, a bin, a pen.
constexpr auto kCreditCardIcon = static_cast<MaterialIcon>(0xe870);
constexpr auto kBinIcon = static_cast<MaterialIcon>(0xe872);
constexpr auto kPenIcon = static_cast<MaterialIcon>(0xe3c9);
// Drawn above "No items found" in the phone's day sheet.
constexpr auto kSearchOffIcon = static_cast<MaterialIcon>(0xea76);

using theme::TextRole;
namespace card = kit::listing_card;

// The one table that ties a period to its chip. The chips' list, the marked chip and the tap
// handler in detailHeader all read it, so a new period is added here alone. Its order is the order
// of the chips, and the ids must differ, since a tap is turned back into a period by its id: "90"
// gives Days90.
const std::vector<std::pair<VendorDetailRange, kit::ListingTab>>& detailRanges()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference and loop over it without copying.
    static const std::vector<std::pair<VendorDetailRange, kit::ListingTab>> all = {
        {VendorDetailRange::Days30, {QStringLiteral("30"), QStringLiteral("30 Days")}},
        {VendorDetailRange::Days90, {QStringLiteral("90"), QStringLiteral("90 Days")}},
        {VendorDetailRange::Days365, {QStringLiteral("365"), QStringLiteral("365 Days")}},
        {VendorDetailRange::AllTime, {QStringLiteral("all"), QStringLiteral("All Time")}},
    };
    return all;
}

// A small card with a caption over a figure, used by the page's statistics and by the desktop's
// purchase day. The value comes in already formatted. The object name goes on the figure's label
// and not on the card, so looking the name up gives the label whose text is the number.
QFrame* detailFigure(const QString& name, const QString& caption, const QString& value, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    v->addWidget(card::muted(caption, TextRole::Caption, box));
    QLabel* figure = card::text(value, TextRole::Figure, box);
    figure->setObjectName(name);
    v->addWidget(figure);
    return box;
}

// What was bought month by month and the products most spent on; the amounts are drawn only,
// every figure shown as text stays the exact integer.
QWidget* detailCharts(const VendorDetailCharts& charts, QWidget* parent)
{
    // The notice stands in only when both lists are empty. With just one of them filled, the grid
    // below gets that one card.
    if (charts.purchaseTrend.empty() && charts.topProducts.empty()) {
        auto* none = new CustomNoRecord(CustomNoRecord::defaultTitle(), QStringLiteral("No purchase data for the selected period."),
                                        parent);
        none->setObjectName(QStringLiteral("vendorDetailNoCharts"));
        return none;
    }
    // The cards are made without a parent and given to the grid in this order, the trend first and
    // the products second. The grid itself is what gets the parent.
    std::vector<QWidget*> cards;
    if (!charts.purchaseTrend.empty()) {
        QdTrendChartCard::Config trend;
        trend.title = QStringLiteral("Purchase Trend");
        trend.seriesLabel = QStringLiteral("Purchase Value");
        trend.color = QdChartTheme::colorAt(0); // cyan, the palette's first
        trend.height = 320;
        trend.showTypeToggle = true;
        trend.isCurrency = true;
        for (const VendorPurchaseTrendPoint& p : charts.purchaseTrend) {
            trend.labels.push_back(p.label);
            // Labels and values are pushed in step, so a point's label and its value share one
            // index. The amount goes in undivided; a double holds whole numbers exactly up to 2^53
            // (9,007,199,254,740,992), beyond which the drawn value would be rounded.
            trend.values.push_back(double(p.amountMinor));
        }
        auto* card = new QdTrendChartCard(std::move(trend));
        card->setObjectName(QStringLiteral("vendorDetailTrend"));
        cards.push_back(card);
    }
    if (!charts.topProducts.empty()) {
        QdDonutChartCard::Config donut;
        donut.title = QStringLiteral("Top Products by Spend");
        donut.height = 320;
        donut.accentColor = QdChartTheme::defaultAccent(); // indigo
        // Counts the slices so that each takes the palette colour of its position: three products
        // get colours 0, 1 and 2. The first slice therefore has the same colour as the trend, and
        // a product's colour follows its place in the list, not the product.
        int at = 0;
        for (const VendorTopProductStat& t : charts.topProducts)
            donut.slices.push_back({t.productName.trimmed().isEmpty() ? QStringLiteral("—") : t.productName,
                                    double(t.amountMinor), QdChartTheme::colorAt(at++)});
        auto* card = new QdDonutChartCard(std::move(donut));
        card->setObjectName(QStringLiteral("vendorDetailTopProducts"));
        cards.push_back(card);
    }
    auto* grid = new QdChartGrid(std::move(cards), parent);
    grid->setObjectName(QStringLiteral("vendorDetailCharts"));
    return grid;
}

// Fills the desktop header afresh each time its region redraws, reading the controller as it
// stands then. It can end in three ways: the whole placeholder while no supplier is known yet, the
// supplier's card and period chips over a placeholder for the statistics while a period loads, or
// the card, chips, figures and charts once loaded. New widgets belong to holder, so they go when
// the region clears it.
void detailHeader(VendorDetailWebController* c, QVBoxLayout* into, QWidget* holder)
{
    const VendorDetailResponse& d = c->detail.value();
    // Until the first supplier arrives the desktop page shows its shape instead of dashes.
    if (c->isDetailLoading.value() && d.vendor.id.trimmed().isEmpty() && !c->isPhone()) {
        // Leaving here keeps the card from being built out of an empty record. The test is on the
        // supplier's id, so a later reload, where the id is already known, goes past this and
        // keeps the card on screen.
        into->addWidget(new ShimmerReportEntityDetail(5, 2, holder));
        return;
    }
    // The supplier's card: a round storefront avatar, who they are and how to reach them, and the
    // last purchase at the right.
    QFrame* headerCard = card::plain(holder);
    headerCard->setObjectName(QStringLiteral("vendorDetailHeader"));
    QLabel* who =
        card::text(d.vendor.name.trimmed().isEmpty() ? QStringLiteral("—") : d.vendor.name, TextRole::BodyStrong, headerCard);
    who->setObjectName(QStringLiteral("vendorDetailName"));
    auto* top = new QHBoxLayout(headerCard);
    top->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    top->setSpacing(theme::space::m);
    const int avatarSize = qRound(customSizeScaler(48));
    // The radius is half the side, which turns the square card into a circle: at a scale of 1 the
    // side is 48 and the radius 24. Both come from the same scaled 48, so they must be changed
    // together.
    auto* avatar = new kitcards::ThemedCard({.borderWidth = 0,
                                             .radius = customSizeScaler(48) / 2,
                                             .fill = kitcards::ModeColor{colourAtOpacity(AppColors::primary(), 0.10),
                                                                         colourAtOpacity(AppColors::primary(), 0.22)}},
                                            headerCard);
    avatar->setObjectName(QStringLiteral("vendorDetailAvatar"));
    avatar->setFixedSize(avatarSize, avatarSize);
    auto* inAvatar = new QVBoxLayout(avatar);
    inAvatar->setContentsMargins(0, 0, 0, 0);
    inAvatar->addWidget(new kitcards::GlyphIcon(MaterialIcon::storefront, 24, {AppColors::primary(), AppColors::primary()}), 0,
                        Qt::AlignCenter);
    top->addWidget(avatar, 0, Qt::AlignTop);
    auto* about = new QVBoxLayout();
    about->addWidget(who);
    if (!d.vendor.contactPersonName.trimmed().isEmpty())
        about->addWidget(
            card::muted(QStringLiteral("Contact: ") + d.vendor.contactPersonName.trimmed(), TextRole::Label, holder));
    // Blank parts are dropped before joining, so the dot stands only between two values. With a
    // phone number and no e-mail the line is the number alone, and with neither there is no line
    // at all.
    QStringList reach;
    for (const QString& part : {d.vendor.phoneNo.trimmed(), d.vendor.email.trimmed()})
        if (!part.isEmpty())
            reach << part;
    if (!reach.isEmpty())
        about->addWidget(card::muted(reach.join(QStringLiteral("  ·  ")), TextRole::Label, holder));
    if (!d.vendor.address.trimmed().isEmpty())
        about->addWidget(card::muted(d.vendor.address.trimmed(), TextRole::Label, holder));
    if (!d.vendor.notes.trimmed().isEmpty())
        about->addWidget(card::muted(d.vendor.notes.trimmed(), TextRole::Label, holder));
    // The stretch gives the details all the spare width, which pushes the last purchase to the
    // right edge. Without a last purchase date that column is not added and the details run the
    // full width.
    top->addLayout(about, 1);
    if (d.summary.lastPurchaseDate) {
        auto* last = new QVBoxLayout();
        last->addWidget(card::muted(QStringLiteral("Last Purchase"), TextRole::Caption, holder), 0, Qt::AlignRight);
        QLabel* when = card::text(BusinessDateTime::formatDateTime(d.summary.lastPurchaseDate, QStringLiteral("M/d/yyyy")),
                                  TextRole::BodyStrong, holder);
        when->setObjectName(QStringLiteral("vendorDetailLastPurchase"));
        last->addWidget(when, 0, Qt::AlignRight);
        top->addLayout(last);
    }
    into->addWidget(headerCard);

    kit::ListingTabs ranges;
    ranges.prefix = QStringLiteral("vendorDetailRange_");
    // The tabs are given as functions and not as a fixed list and choice, so the selected chip is
    // worked out from the controller whenever it is asked for.
    ranges.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& r : detailRanges())
            tabs.push_back(r.second);
        return tabs;
    };
    // Period to chip id: Days365 gives "365". A period that detailRanges() does not list gives an
    // empty id.
    ranges.selected = [c] {
        for (const auto& r : detailRanges())
            if (r.first == c->range.value())
                return r.second.id;
        return QString();
    };
    // The way back, from the tapped chip's id to its period. An id that is not in the table leaves
    // the period as it was. Nothing is redrawn from here: setRange changes the controller, and
    // what watches it follows.
    ranges.onTab = [c](const QString& id) {
        for (const auto& r : detailRanges())
            if (r.second.id == id)
                c->setRange(r.first);
    };
    ranges.watch = [c](fw::Region& r) { r.watch(c->range); };
    // The period chips stand at the right on the desktop.
    into->addWidget(kit::listingTabs(std::move(ranges), holder), 0, c->isPhone() ? Qt::Alignment() : Qt::AlignRight);

    const VendorDetailSummary& s = d.summary;
    const bool loading = c->isDetailLoading.value();
    // The desktop's figures and charts give way to their shape while a new period loads.
    if (loading && !c->isPhone()) {
        // Asks for the statistics part alone, because the supplier's card and the chips are
        // already in the layout above and stay usable during the load. The placeholder for the
        // first load takes the place of the whole header.
        into->addWidget(new ShimmerReportEntityDetail(5, 2, holder, ShimmerReportEntityDetail::Parts::statistics));
        return;
    }
    auto* figures = new QHBoxLayout();
    figures->setSpacing(theme::space::m);
    auto shown = [loading](int64_t amount) {
        return loading ? QStringLiteral("…") : VendorDetailWebController::amountText(amount);
    };
    // Money goes through the controller's amountText, while the event count and the item count
    // further down are plain numbers, so neither of those is written as an amount.
    figures->addWidget(detailFigure(QStringLiteral("vendorDetailPurchased"), QStringLiteral("Total Purchasing"),
                                    shown(s.totalPurchaseValueMinor), holder));
    figures->addWidget(
        detailFigure(QStringLiteral("vendorDetailPaid"), QStringLiteral("Total Paid"), shown(s.totalPaidMinor), holder));
    figures->addWidget(
        detailFigure(QStringLiteral("vendorDetailPending"), QStringLiteral("Pending"), shown(s.pendingAmountMinor), holder));
    figures->addWidget(detailFigure(QStringLiteral("vendorDetailEvents"), QStringLiteral("Purchase Events"),
                                    loading ? QStringLiteral("…") : QString::number(s.purchaseEventCount), holder));
    figures->addWidget(detailFigure(QStringLiteral("vendorDetailQuantity"), QStringLiteral("Items Purchased"),
                                    loading ? QStringLiteral("…") : QString::number(s.totalQuantityPurchased), holder));
    into->addLayout(figures);
    if (!loading)
        into->addWidget(detailCharts(d.charts, holder));
}

// The phone's sheet under its date: the search over the day's lines, then a table of each line's
// name, quantity, unit and type (or "No items found"), and the count of the lines shown.
QWidget* phoneDayBody(const std::shared_ptr<VendorPurchaseDetailController>& d, QWidget* holder, QVBoxLayout* col)
{
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("vendorPurchaseDaySearch");
    search.hintText = QStringLiteral("Search by name, quantity, type...");
    // The field is given a plain pointer into the day's controller, so that controller has to live
    // as long as the field does. The region below helps here: its builder holds a shared pointer
    // to it.
    col->addWidget(new kit::CustomSearchField(&d->lineSearch, std::move(search), holder));
    auto* lines = new fw::Region(
        [d](QVBoxLayout* into) {
            // The parent is taken from the layout being filled and not from holder. Widgets made
            // on a redraw thus belong to the region's own content, and not to the sheet, where old
            // ones would pile up.
            QWidget* parent = into->parentWidget();
            // One snapshot of the matches serves the whole redraw. The row count and the row
            // builder each capture a copy of it, so they agree with each other and with the total
            // below, even if the search text changes before the next redraw.
            const std::vector<VendorPurchaseLine> matching = d->matchingLines();
            if (matching.empty()) {
                // This stretch and the one after the text share the spare height, which keeps the
                // message in the middle. The return then leaves out the table and the total.
                into->addStretch(1);
                into->addWidget(new kitcards::GlyphIcon(kSearchOffIcon, 32, kit::formMutedInk()), 0, Qt::AlignCenter);
                QLabel* none = card::muted(QStringLiteral("No items found"), TextRole::Body, parent);
                none->setObjectName(QStringLiteral("vendorPurchaseDayNoItems"));
                none->setAlignment(Qt::AlignCenter);
                into->addWidget(none);
                into->addStretch(1);
                return;
            }
            kit::ListingTable table;
            table.objectName = QStringLiteral("vendorPurchaseDayLines");
            table.columns = {{QStringLiteral("name"), QStringLiteral("Item Name"), 180},
                             {QStringLiteral("quantity"), QStringLiteral("Quantity"), 80},
                             {QStringLiteral("unit"), QStringLiteral("Unit"), 100},
                             {QStringLiteral("type"), QStringLiteral("Type"), 120}};
            table.rowCount = [matching] { return int(matching.size()); };
            table.rowAt = [matching](int i) {
                grid::DataGridRow row;
                // A row outside the list gives a row without cells. The test for a negative index
                // must come first, since -1 cast to size_t becomes a huge number and the check
                // would no longer say what was wrong.
                if (i < 0 || size_t(i) >= matching.size())
                    return row;
                const VendorPurchaseLine& line = matching[size_t(i)];
                row.cells = {grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), line.productName),
                             grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("quantity"), QString::number(line.quantity)),
                             grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("unit"), AppEnums::getUnitLabel(line.unitCode)),
                             grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("type"),
                                                                            AppEnums::getTypeDescription(line.productType))};
                return row;
            };
            // The table takes the spare height, so the total stays at the bottom however few lines
            // match.
            into->addWidget(kit::listingTable(std::move(table), parent), 1);
            auto* footer = new QHBoxLayout();
            footer->addWidget(card::text(QStringLiteral("Total Items"), TextRole::BodyStrong, parent), 1);
            // Counts the lines that match, not those of the whole day: with 12 lines of which 3
            // match the search, it reads 3.
            QLabel* count = card::text(QString::number(matching.size()), TextRole::BodyStrong, parent);
            count->setObjectName(QStringLiteral("vendorPurchaseDayTotal"));
            footer->addWidget(count);
            into->addLayout(footer);
        },
        holder);
    // Typing changes this text, and the change is what runs the builder again. Without it the
    // table and the total would stay as they were when the sheet opened.
    lines->watch(d->lineSearch.text);
    col->addWidget(lines, 1);
    return holder;
}

// The dialog's body: the day, its three figures, and a page of its lines under the pager.
QWidget* purchaseDayBody(const std::shared_ptr<VendorPurchaseDetailController>& d, QWidget* parent)
{
    // Common ground for both sheets: the holder, its column and the date are made here. After that
    // d->searchable decides, with phoneDayBody adding the search and the plain table for the
    // phone, and the rest of this function adding the figures and the paged table.
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("vendorPurchaseDay"));
    holder->setMinimumHeight(420); // the sheet sets the width: a phone's is narrow
    auto* col = new QVBoxLayout(holder);
    col->setSpacing(theme::space::m);
    // The phone's sheet names the day as its list does ("dd MMM yyyy" of the day's key).
    QLabel* day = card::muted(d->searchable && !d->detail.dateKey.isEmpty() ? VendorPurchaseHistory::dayLabel(d->detail.dateKey)
                                                                            : d->dayText(),
                              TextRole::Label, holder);
    day->setObjectName(QStringLiteral("vendorPurchaseDayDate"));
    col->addWidget(day);
    // The column already holds the date, so phoneDayBody only adds below it. It returns the same
    // holder, which is what the sheet expects as its body.
    if (d->searchable)
        return phoneDayBody(d, holder, col);
    auto* figures = new QHBoxLayout();
    figures->setSpacing(theme::space::m);
    // The three figures are the day's totals as the record carries them, not sums over the rows on
    // show, so turning the page does not change them.
    figures->addWidget(detailFigure(QStringLiteral("vendorPurchaseDayItems"), QStringLiteral("Items"),
                                    QString::number(d->detail.itemCount), holder),
                       1);
    figures->addWidget(detailFigure(QStringLiteral("vendorPurchaseDayQuantity"), QStringLiteral("Total Qty"),
                                    QString::number(d->detail.totalQuantity), holder),
                       1);
    figures->addWidget(detailFigure(QStringLiteral("vendorPurchaseDayAmount"), QStringLiteral("Total Amount"),
                                    VendorDetailWebController::amountText(d->detail.totalAmountMinor), holder),
                       1);
    col->addLayout(figures);
    // A day without lines still shows its date and figures, with the notice in place of the table
    // and its pager.
    if (d->detail.lines.empty()) {
        auto* none = new CustomNoRecord(CustomNoRecord::defaultTitle(), QStringLiteral("No line items for this purchase."), holder);
        none->setObjectName(QStringLiteral("vendorPurchaseDayEmpty"));
        col->addWidget(none, 1);
        return holder;
    }
    kit::ListingTable table;
    table.objectName = QStringLiteral("vendorPurchaseDayLines");
    table.columns = {{QStringLiteral("product"), QStringLiteral("PRODUCT"), 320},
                     {QStringLiteral("quantity"), QStringLiteral("QTY"), 90},
                     {QStringLiteral("unitCost"), QStringLiteral("UNIT COST"), 120},
                     {QStringLiteral("lineTotal"), QStringLiteral("LINE TOTAL"), 130}};
    table.fitWidth = true;
    // Asks the controller for the current page each time, unlike the phone's table, which works on
    // a snapshot. Changing the page or its size therefore needs no new table, only a redraw of the
    // rows.
    table.rowCount = [d] { return int(d->shownLines().size()); };
    table.rowAt = [d](int i) {
        const std::vector<VendorPurchaseLine> page = d->shownLines();
        grid::DataGridRow row;
        // The page can be shorter than the one drawn before, for example the last page of a day,
        // so an index past its end gives a row without cells instead of reading outside the list.
        if (i < 0 || size_t(i) >= page.size())
            return row;
        // The texts come by position and must follow the order of the keys below: product,
        // quantity, unit cost, line total. The loop reads indexes 0 to 3 without a check, so
        // lineCells has to return at least four.
        const QStringList cells = VendorPurchaseDetailController::lineCells(page[size_t(i)]);
        // These must be the same keys as in table.columns above, in the same order. A new column
        // needs a change in both places, in lineCells and in the loop's limit.
        const QString keys[] = {QStringLiteral("product"), QStringLiteral("quantity"), QStringLiteral("unitCost"),
                                QStringLiteral("lineTotal")};
        for (int k = 0; k < 4; ++k)
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(keys[k], cells[k]));
        return row;
    };
    // These three decide which lines shownLines gives, so a change in one of them has to redraw
    // the rows.
    table.watch = [d](fw::Region& rows) { rows.watch(d->pageIndex).watch(d->rowsPerPage).watch(d->lineSearch.text); };
    // The pager works straight on the controller's own page index and page size through pointers,
    // while the closures beside them keep the controller alive. A new page size goes through
    // setRowsPerPage, so the controller can react to it.
    table.pages = kit::ListingTablePages{&d->pageIndex, &d->rowsPerPage, [d] { return d->totalPages(); },
                                         [d](int rows) { d->setRowsPerPage(rows); }};
    col->addWidget(kit::listingTable(std::move(table), holder), 1);
    return holder;
}

// "Payment Method" over its three boxes of equal width, each an icon over its label; the chosen
// one is marked, and a tap chooses another.
kit::FormRow paymentMethodRow(const std::shared_ptr<VendorPaymentFormController>& f)
{
    // The choice lives in the form's method field and not in the buttons. A tap on Credit Card
    // puts "CREDIT_CARD" into the field, the region watching the field redraws the three boxes,
    // and the one whose id equals the text is drawn as chosen.
    return kit::customRow(QStringLiteral("vendorPaymentMethod"), [f](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(theme::space::s);
        column->addWidget(card::text(QStringLiteral("Payment Method"), TextRole::BodyStrong, box));
        auto* boxes = new fw::Region(
            [f](QVBoxLayout* into) {
                QWidget* holder = into->parentWidget();
                auto* row = new QHBoxLayout();
                row->setSpacing(qRound(customSizeScaler(10)));
                // The id is what the form stores and what the comparison below uses, while the
                // label is only shown. The id also ends the box's object name, as in
                // vendorPaymentMethod_CASH, so renaming one changes the recorded value as well as
                // the name.
                const struct {
                    const char* id;
                    const char* label;
                    MaterialIcon icon;
                } methods[] = {{"CASH", "Cash", MaterialIcon::payments},
                               {"CREDIT_CARD", "Credit Card", kCreditCardIcon},
                               {"BANK_TRANSFER", "Bank Transfer", MaterialIcon::accountBalance}};
                for (const auto& m : methods) {
                    const QString id = QString::fromLatin1(m.id);
                    // An exact match, capitals included. If the field holds none of the three ids,
                    // no box is marked.
                    const bool chosen = f->method.text.value() == id;
                    QPushButton* method = card::tappable(QStringLiteral("vendorPaymentMethod_") + id, holder);
                    method->setCheckable(true);
                    method->setChecked(chosen);
                    method->setCursor(Qt::PointingHandCursor);
                    auto* inside = new QVBoxLayout(method);
                    inside->setContentsMargins(theme::space::s, theme::space::m, theme::space::s, theme::space::m);
                    const kitcards::ModeColor ink =
                        chosen ? kitcards::ModeColor{AppColors::primary(), AppColors::primary()} : kit::formMutedInk();
                    inside->addWidget(new kitcards::GlyphIcon(m.icon, 22, ink), 0, Qt::AlignHCenter);
                    QLabel* label = chosen ? card::inked(QString::fromLatin1(m.label), TextRole::Label, AppColors::primary(), method)
                                           : card::elided(QString::fromLatin1(m.label), TextRole::Label, method);
                    label->setAlignment(Qt::AlignHCenter);
                    inside->addWidget(label);
                    // Called once the icon and the label are in the box, so that a click landing
                    // on them counts as a click on the box.
                    card::passClicks(method);
                    // The button is also the receiver, so the connection ends with it when the
                    // region redraws. The id is captured by value because the loop's variable is
                    // gone by the time of a click.
                    QObject::connect(method, &QPushButton::clicked, method, [f, id] { f->method.input(id); });
                    row->addWidget(method, 1);
                }
                into->addLayout(row);
            },
            box);
        boxes->watch(f->method.text);
        column->addWidget(boxes);
        return box;
    });
}

// Lays out the payment form from top to bottom: subtitle, amount, method, reference, notes. The
// rows are tied to the controller's own fields, so what is typed is already there when the sheet
// saves and nothing has to be gathered from the widgets.
QWidget* paymentFormBody(const std::shared_ptr<VendorPaymentFormController>& f, QWidget* parent)
{
    kit::FormSection main;
    // Whole rupees, typed as they stand: the field refuses a fraction instead of dropping its point.
    kit::FormRow amount =
        kit::textRow(f->amount, QStringLiteral("vendorPaymentAmount"), QStringLiteral("Amount"), QStringLiteral("Enter amount"));
    // The amount row is built apart from the others because its kind must be set before it is
    // moved into the list; textRow alone would leave it an ordinary text row.
    amount.kind = kit::FormRowKind::Money;
    main.rows = {
        kit::customRow(QStringLiteral("vendorPaymentSubtitle"),
                       [](QWidget* p) -> QWidget* {
                           QLabel* line = card::muted(QStringLiteral("Record a payment to this supplier"), TextRole::Label, p);
                           line->setTextFormat(Qt::PlainText);
                           return line;
                       }),
        std::move(amount),
        paymentMethodRow(f),
        kit::textRow(f->reference, QStringLiteral("vendorPaymentReference"), QStringLiteral("Reference / Receipt No."),
                     QStringLiteral("Enter reference or receipt number")),
        kit::multiLineRow(f->notes, QStringLiteral("vendorPaymentNotes"), QStringLiteral("Notes"),
                          QStringLiteral("Optional payment notes"))};
    // The form state is passed as a plain pointer into the controller. The method row's closure
    // holds the controller by shared pointer, as does the body function that
    // openVendorPaymentSheet hands over.
    return kit::sheetForm(QStringLiteral("vendorPaymentForm"), std::move(main), parent, &f->form);
}

// The desktop's two histories as tables, one shown at a time by the tab: a purchase day's date,
// items, quantity, amount and products with its View Details; a payment's date, amount, method,
// reference and notes. Both page through the history with rows per page.
kit::ListingTable historyTable(VendorDetailWebController* c, bool purchases)
{
    // Both tables read the same c->history, which holds the rows of the tab in use; the flag only
    // sets the name, the columns and whether rows have an action. Cells are matched to columns by
    // position, so the order of the columns here must be the order in which the controller fills a
    // row's cells.
    kit::ListingTable t;
    if (purchases) {
        t.objectName = QStringLiteral("vendorPurchaseTable");
        t.columns = {{QStringLiteral("date"), QStringLiteral("DATE"), 120},
                     {QStringLiteral("items"), QStringLiteral("ITEMS"), 80},
                     {QStringLiteral("quantity"), QStringLiteral("QTY"), 90},
                     {QStringLiteral("amount"), QStringLiteral("AMOUNT"), 120},
                     {QStringLiteral("products"), QStringLiteral("PRODUCTS"), 220}};
    } else {
        t.objectName = QStringLiteral("vendorPaymentTable");
        t.columns = {{QStringLiteral("date"), QStringLiteral("DATE"), 160},
                     {QStringLiteral("amount"), QStringLiteral("AMOUNT"), 120},
                     {QStringLiteral("method"), QStringLiteral("METHOD"), 120},
                     {QStringLiteral("reference"), QStringLiteral("REFERENCE"), 140},
                     {QStringLiteral("notes"), QStringLiteral("NOTES"), 200}};
    }
    // Gives a pointer into the current list, or null for a row outside it. The pointer is good
    // only until the list is replaced, so the callers use it at once and never store it.
    const auto rowOf = [c](int row) -> const VendorHistoryRow* {
        const std::vector<VendorHistoryRow>& rows = c->history.rows.value();
        return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
    };
    t.rowCount = [c] { return int(c->history.rows.value().size()); };
    // Takes its own copy of the columns at this point, so t.columns must be filled before this
    // line. It also means the closure does not depend on t, which is returned and moved on.
    t.rowAt = [rowOf, columns = t.columns](int row) {
        grid::DataGridRow out;
        const VendorHistoryRow* r = rowOf(row);
        if (!r)
            return out;
        // Runs over the columns, not the cells, so a row has a cell for every column. A payment
        // with three cells gets an empty reference and empty notes, and cells beyond the last
        // column are left out.
        for (size_t i = 0; i < columns.size(); ++i)
            out.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(
                columns[i].key, i < size_t(r->cells.size()) ? r->cells[qsizetype(i)] : QString()));
        return out;
    };
    t.loading = &c->history.loading;
    t.headerHeight = 44;
    t.rowHeight = 42;
    t.pages = kit::listingTablePages(c->history);
    if (purchases) {
        // A day the back end gave no key cannot be asked for again: it has no View Details.
        t.rowActions = [rowOf](int row) {
            std::vector<kit::ListingRowAction> actions;
            if (const VendorHistoryRow* r = rowOf(row); r && !r->dateKey.isEmpty())
                actions.push_back({QStringLiteral("view_details"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")});
            return actions;
        };
        t.actionsWidth = 100;
        // The action's id is ignored because View Details is the one action offered. The row is
        // looked up again and its key checked again, since the list may have changed between
        // drawing the action and the click.
        t.onRowAction = [c, rowOf](int row, const QString&) {
            // openPurchaseDetail is a task and this is an ordinary callback that cannot wait for
            // it, so fw::spawn starts it under a name. The key is read here, before the list can
            // change.
            if (const VendorHistoryRow* r = rowOf(row); r && !r->dateKey.isEmpty())
                fw::spawn(c->openPurchaseDetail(r->dateKey), QStringLiteral("vendorDetail.purchaseDay"));
        };
    }
    // New rows, the start or end of a load and a turn of the page each redraw the table. The tab
    // is not among them, since historyTables deals with it by switching tables.
    t.watch = [c](fw::Region& rows) { rows.watch(c->history.rows).watch(c->history.loading).watch(c->history.page); };
    return t;
}

// Makes both tables at once and keeps them, so changing the tab only brings the other to the
// front. Both are fed by the same history, whose rows the controller changes with the tab.
QWidget* historyTables(VendorDetailWebController* c, QWidget* parent)
{
    auto* stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("vendorHistoryTables"));
    stack->addWidget(kit::listingTable(historyTable(c, true), stack));
    stack->addWidget(kit::listingTable(historyTable(c, false), stack));
    // The indexes rest on the order of the two addWidget calls above: purchases are 0 and payments
    // 1. Whatever tab is not the payments shows the purchases.
    const auto follow = [c, stack] {
        stack->setCurrentIndex(c->history.tab.value() == VendorDetailWebController::PAYMENTS ? 1 : 0);
    };
    // Sets the first state by hand, because the region below reports changes that come after it.
    follow();
    // A region without a builder, used only to listen: it draws nothing, is hidden, and is a child
    // of the stack, so it goes away together with the widget it steers. The phone's bar and the
    // constructor use the same device.
    auto* following = new fw::Region({}, stack);
    following->hide();
    following->setOnChange(follow);
    following->watch(c->history.tab);
    return stack;
}

// A blank value reads "-" on the phone's details.
QString displayValue(const QString& text)
{
    // Only the test is trimmed. Text of nothing but spaces gives "-", while other text is returned
    // just as it came, with any spaces around it.
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

// One line of the phone's details: an icon, the label and the value.
QWidget* phoneField(MaterialIcon icon, const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    // Two names come out of one: the row takes the name itself and the value's label takes it with
    // "Value" added, so vendorDetailPhone is the row and vendorDetailPhoneValue the text in it.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(theme::space::m);
    // The cast keeps 16 bits, so an icon used here must have a code no higher than 0xffff.
    h->addWidget(kit::iconWell(char16_t(icon), 32, 18, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(card::muted(label, TextRole::Label, row));
    QLabel* shown = card::text(value, TextRole::Body, row);
    shown->setObjectName(name + QStringLiteral("Value"));
    // Lets a long address or note run over several lines; the icon beside it is aligned to the
    // top, so it stays level with the label.
    shown->setWordWrap(true);
    texts->addWidget(shown);
    h->addLayout(texts, 1);
    return row;
}

// The phone's supplier: contact, phone, e-mail and address ("-" when blank), the notes only when
// there are any, then the heading of the purchase days under them.
void phoneDetails(VendorDetailWebController* c, QVBoxLayout* into, QWidget* holder)
{
    // Reads the supplier at the moment of the redraw. Before the record arrives the fields are
    // blank, so the four rows show "-", and the region's watch on the detail fills them in later.
    const VendorInfo& v = c->detail.value().vendor;
    into->setSpacing(theme::space::m);
    into->addWidget(phoneField(MaterialIcon::person, QStringLiteral("Contact Person Name"), displayValue(v.contactPersonName),
                               QStringLiteral("vendorDetailContact"), holder));
    into->addWidget(phoneField(MaterialIcon::phone, QStringLiteral("Phone Number"), displayValue(v.phoneNo),
                               QStringLiteral("vendorDetailPhone"), holder));
    into->addWidget(
        phoneField(MaterialIcon::email, QStringLiteral("Email"), displayValue(v.email), QStringLiteral("vendorDetailEmail"), holder));
    into->addWidget(phoneField(MaterialIcon::place, QStringLiteral("Address"), displayValue(v.address),
                               QStringLiteral("vendorDetailAddress"), holder));
    if (!v.notes.isEmpty())
        into->addWidget(
            phoneField(MaterialIcon::notes, QStringLiteral("Notes"), v.notes, QStringLiteral("vendorDetailNotes"), holder));
    QLabel* heading = card::text(QStringLiteral("Purchase History"), TextRole::SheetTitle, holder);
    heading->setObjectName(QStringLiteral("vendorDetailHistoryHeading"));
    into->addWidget(heading);
}

// A purchase day on the phone: the day, how many items, and a chevron; a tap opens its lines.
QWidget* phoneDayCard(VendorDetailWebController* c, const VendorHistoryRow& row, QWidget* holder)
{
    // A row has two keys with different work: row.key names the card, and row.dateKey is what the
    // day is asked for by.
    QPushButton* box = card::tappable(QStringLiteral("vendorHistory_") + card::nameKey(row.key), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    auto* texts = new QVBoxLayout();
    texts->addWidget(card::text(row.date, TextRole::BodyStrong, box));
    texts->addWidget(card::muted(row.detail, TextRole::Label, box));
    h->addLayout(texts, 1);
    h->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, kit::formMutedInk()), 0, Qt::AlignVCenter);
    card::passClicks(box);
    // The key is copied because row refers into the history's list, which may have been replaced
    // by the time the card is tapped.
    const QString key = row.dateKey;
    QObject::connect(box, &QPushButton::clicked, box, [c, key] {
        // A day without a key cannot be asked for, so its card stays in the list but a tap on it
        // does nothing.
        if (!key.isEmpty())
            fw::spawn(c->openPurchaseDetail(key), QStringLiteral("vendorDetail.purchaseDay"));
    });
    return box;
}

// The phone's bar: the supplier's name as the title, back, and the bin and the pen.
QWidget* phoneBar(VendorDetailWebController* c, std::function<void()> onBack, QWidget* parent)
{
    // Makes a button that shows only an icon, which is why the tip is also set as its accessible
    // name: a screen reader has no caption to read. The buttons have no parent yet and are handed
    // to the bar through its actions.
    const auto iconButton = [](MaterialIcon icon, const QString& tip, const QString& name) {
        auto* button = new QToolButton();
        const int size = qRound(customSizeScaler(22));
        button->setIcon(QIcon(materialicons::pixmap(icon, size, AppColors::primary(), 2.0)));
        button->setIconSize(QSize(size, size));
        button->setAutoRaise(true);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setObjectName(name);
        return button;
    };
    QToolButton* remove = iconButton(kBinIcon, QStringLiteral("Delete"), QStringLiteral("vendorDetailDelete"));
    // Deleting and editing are tasks of the controller, started from the click. The button is the
    // receiver, so the connection ends when the button does.
    QObject::connect(remove, &QToolButton::clicked, remove, [c] { fw::spawn(c->deleteVendor(), QStringLiteral("vendorDetail.delete")); });
    QToolButton* edit = iconButton(kPenIcon, QStringLiteral("Edit"), QStringLiteral("vendorDetailEdit"));
    QObject::connect(edit, &QToolButton::clicked, edit, [c] { fw::spawn(c->editVendor(), QStringLiteral("vendorDetail.edit")); });
    CustomAppBarOptions options;
    options.actions = {remove, edit};
    // The title is taken from the record as it is now, which gives "-" until the supplier has
    // loaded. The region below then puts the name in, and does so again after an edit that changes
    // the record.
    auto* bar = new CustomAppBarCustom(std::move(onBack), displayValue(c->detail.value().vendor.name), std::move(options), parent);
    bar->setObjectName(QStringLiteral("vendorDetailAppBar"));
    // The name arrives with the supplier's record.
    auto* following = new fw::Region({}, bar);
    following->hide();
    following->setOnChange([c, bar] {
        // The bar may have no title label, so it is checked before its text is set.
        if (bar->titleText())
            bar->titleText()->setText(displayValue(c->detail.value().vendor.name));
    });
    following->watch(c->detail);
    return bar;
}

} // namespace
} // namespace vendor_detail_view

QCoro::Task<std::optional<VendorPaymentRecord>> openVendorPaymentSheet(std::shared_ptr<VendorPaymentFormController> form)
{
    // Not a coroutine itself: it passes on the task of the form sheet, whose result is the payment
    // record or an empty optional. The body's closure has its own shared pointer to the form, so
    // the fields have something to write to while the sheet builds and shows them.
    return kit::formSheet<VendorPaymentRecord>(
        form, {QStringLiteral("Add Payment"), QStringLiteral("vendorPaymentSheet"), QStringLiteral("Save Payment")},
        [form](QWidget* parent) -> QWidget* {
            auto* body = new QWidget(parent);
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(0, 0, 0, 0);
            // The form's first row is the subtitle.
            column->addWidget(vendor_detail_view::paymentFormBody(form, body));
            return body;
        });
}

QCoro::Task<void> openVendorPurchaseDay(std::shared_ptr<VendorPurchaseDetailController> day)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Purchase Details");
    sheet.names = QStringLiteral("vendorPurchaseDaySheet");
    // The day is captured by value, so the body's closure keeps the controller alive on its own
    // account, whatever the caller does with its pointer.
    sheet.body = [day](const fw::RouteContext&, QWidget* parent) { return vendor_detail_view::purchaseDayBody(day, parent); };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    // The coroutine waits here for the sheet's task and drops its result, since looking at a day
    // gives nothing back. A caller awaiting this function goes on only after that.
    co_await std::move(opened);
}

// Works in a fixed order: the options are filled in, tied to the history, moved into the listing
// page, and only then is the search field looked up among the finished widgets. Nothing may be
// added to the options after the page has taken them.
VendorDetailWebView::VendorDetailWebView(std::shared_ptr<VendorDetailWebController> controller, std::function<void()> onBack,
                                         [[maybe_unused]] bool phone, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("vendorDetailWebView"), parent)
{
    // The closures below capture this plain pointer, so copying them does not add owners. The
    // view's m_controller is what keeps the controller alive for them.
    VendorDetailWebController* c = m_controller.get();
    // The first name is the stem of the page's object names. The end of this constructor looks for
    // "vendorDetailSearch", so changing the stem means changing that lookup too.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("vendorDetail"), QStringLiteral("Supplier Detail"),
                                                    onBack, QStringLiteral("vendorDetailPanel"));
    if (c->isPhone()) {
        // The phone's own screen: the supplier's name with the bin and the pen, the supplier's
        // details, and the purchase days.
        o.appBar = [c, onBack](QWidget* parent) { return vendor_detail_view::phoneBar(c, onBack, parent); };
        o.header = [c](QWidget* parent) -> QWidget* {
            auto* region = new fw::Region(
                [c](QVBoxLayout* into) { vendor_detail_view::phoneDetails(c, into, into->parentWidget()); }, parent);
            // The page is built before the supplier has come, so without this watch the phone's
            // rows would keep their "-".
            region->watch(c->detail);
            return region;
        };
        // Placeholder rows for the phone's list while it loads. The stretch after them keeps them
        // at the top at their own height instead of spreading them over the screen.
        o.skeleton = [](QWidget* parent) -> QWidget* {
            auto* holder = new QWidget(parent);
            auto* v = new QVBoxLayout(holder);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(qRound(customSizeScaler(10)));
            for (int i = 0; i < 15; ++i)
                v->addWidget(new ShimmerListRow(holder, true));
            v->addStretch(1);
            return holder;
        };
    } else {
        o.actions.push_back({QStringLiteral("+ Add Payment"), QStringLiteral("vendorDetailAddPayment"),
                             [c] { fw::spawn(c->addPayment(), QStringLiteral("vendorDetail.payment")); }, true});
        o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("vendorDetailRefresh"),
                             [c] { fw::spawn(c->refreshAll(), QStringLiteral("vendorDetail.refresh")); }});
        o.header = [c](QWidget* parent) -> QWidget* {
            auto* region =
                new fw::Region([c](QVBoxLayout* into) { vendor_detail_view::detailHeader(c, into, into->parentWidget()); }, parent);
            // detailHeader branches on the loading flag and draws from the detail and the range,
            // so all three are watched. Leaving out the loading flag, for one, could leave the
            // placeholder standing after the load is over.
            region->watch(c->detail).watch(c->isDetailLoading).watch(c->range);
            return region;
        };
    }
    o.searchPlaceholder = c->isPhone() ? QStringLiteral("Search by date (e.g., 28 Aug 2025)") : QStringLiteral("Search...");
    if (!c->isPhone()) {
        // The ids are the controller's own constants, the same ones history.tab is compared with
        // in this file, so the chosen tab and the table on show cannot drift apart. The phone gets
        // no tabs and shows its purchase days as cards.
        o.tabs = [] {
            return std::vector<kit::ListingTab>{{VendorDetailWebController::PURCHASES, QStringLiteral("Purchase History")},
                                                {VendorDetailWebController::PAYMENTS, QStringLiteral("Payment History")}};
        };
        o.tabsShown = [] { return true; };
    }
    // The desktop shows the tab's table as its shape while it loads; the search stays live above.
    if (!c->isPhone())
        o.skeleton = [](QWidget* parent) -> QWidget* {
            ReportEntityTabsShimmer::Options shape;
            shape.fallbackHeight = 420;
            return new ReportEntityTabsShimmer(shape, parent);
        };
    // Each table says what it lacks; the phone's days say whether the search found none.
    o.emptyTextNow = [c] {
        // Worked out when the text is needed and not once at the start, since the tab and the
        // search both change while the page is open.
        const bool purchases = c->history.tab.value() == VendorDetailWebController::PURCHASES;
        if (c->isPhone() && purchases)
            return c->history.search.value().isEmpty() ? QStringLiteral("No purchase history found")
                                                       : QStringLiteral("No matching dates found");
        return purchases ? QStringLiteral("No Record Found\nNo purchase history for this supplier in the selected period.")
                         : QStringLiteral("No Record Found\nNo payments recorded for this supplier yet.");
    };
    if (c->isPhone()) {
        // The phone's list is made of cards, one for each row of the history in the order the
        // controller holds them, with holder as their parent.
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            for (const VendorHistoryRow& row : c->history.rows.value())
                into->addWidget(vendor_detail_view::phoneDayCard(c, row, holder));
        };
    } else {
        // The desktop: the tab's table with its own pager (rows per page), and its shape while
        // it loads.
        o.rowView = [c](QWidget* parent) { return vendor_detail_view::historyTables(c, parent); };
        o.showRowView = [] { return true; };
        // The placeholder goes over the tables and does not replace them, so the two tables stay
        // built through a reload.
        o.skeletonOverRowView = true;
        // An empty pager for the page, because each table carries its own through t.pages; filling
        // this one in would put a second pager under the first.
        o.pager = [] { return kit::ListingPager{}; };
    }
    // Ties the page to the same history the tables and cards read. It needs the options while they
    // are still here, so it comes before they are moved into listingPage.
    kit::followListing(o, c->history);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), this));
    // On the desktop the search finds payments only: it is offered on the payment tab alone, so
    // nobody types into it on the purchase tab and sees the purchases left as they were.
    if (auto* search = findChild<QWidget*>(QStringLiteral("vendorDetailSearch")); search && !c->isPhone()) {
        auto* onTab = new fw::Region({}, this);
        onTab->hide();
        // Holds a plain pointer to the search field. The field and the region that runs this both
        // belong to this view, so neither is left behind when the view goes.
        const auto follow = [c, search] { search->setVisible(c->history.tab.value() == VendorDetailWebController::PAYMENTS); };
        onTab->setOnChange(follow);
        onTab->watch(c->history.tab);
        // Applied once now, so the field is already hidden if the page opens on the purchase tab;
        // the region takes care of later changes.
        follow();
    }
}
