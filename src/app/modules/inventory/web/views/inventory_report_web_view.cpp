/*
 * Builds the inventory report page: a frame with back, export, refresh and period chips, a banner
 * with the product filter, and a body of figures, charts and tables. Clicks start the controller's
 * methods, and the view learns the outcome from the controller's observables. Two regions, filled
 * by buildScope and buildBody, build their widgets anew when a value they watch changes, while
 * applyFrame updates the lasting frame and status line in place. The builders read the report's
 * JSON directly, and the small readers at the top turn absent values into 0 or empty text.
 */
#include "app/modules/inventory/web/views/inventory_report_web_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"
#include "app/core/export/inventory_report_columns.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/report_period.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/layout/report_frame.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"
#include "app/modules/inventory/web/views/inventory_report_json.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <boost/json.hpp>

namespace {

// For counts and for amounts in minor units; an absent key gives 0.
int64_t reportInt(const boost::json::object& o, const char* key)
{
    return jsonio::coerceToInt(o.if_contains(key), 0);
}

// Boost.JSON keeps 12 as an int64, 12.5 as a double and a whole number too large for int64 as a
// uint64, so the three kinds are read one by one. Text, null and the rest give 0.
double inventoryReportReal(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v)
        return 0;
    if (v->is_double())
        return v->as_double();
    if (v->is_int64())
        return double(v->as_int64());
    if (v->is_uint64())
        return double(v->as_uint64());
    return 0;
}

QLabel* reportLabel(const QString& text, QWidget* parent, int px = 13, QFont::Weight w = QFont::Normal)
{
    return kit::pixelLabel(text, px, w, parent);
}

// The cards share the object name "reportKpi", which the style sheet selects by, so the border
// does not spread to the labels inside. The name passed in goes to the value's label and tells one
// card's figure from another's.
QWidget* kpi(const QString& title, const QString& value, QWidget* parent, const QString& name, const QColor& accent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("reportKpi"));
    card->setStyleSheet(QStringLiteral("#reportKpi{background:%1;border:1px solid %2;border-radius:10px;}")
                            .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    card->setMinimumWidth(qRound(customSizeScaler(140)));
    auto* v = new QVBoxLayout(card);
    v->addWidget(reportLabel(title, card, 12));
    auto* value_ = reportLabel(value, card, 20, QFont::Bold);
    value_->setObjectName(name);
    // Only the text colour is replaced in a copy of the label's palette, so its other colours
    // stay.
    QPalette tint = value_->palette();
    tint.setColor(QPalette::WindowText, accent);
    value_->setPalette(tint);
    v->addWidget(value_);
    return card;
}

// A chart's x label: the element's date, from its sixth character on when it is a full date
// ("2025-03-14" reads "03-14").
QString inventoryChartLabel(const boost::json::object& point)
{
    const QString date = inventory_report_json::text(point, "date");
    return date.size() >= 10 ? date.mid(5) : date;
}

// The two lists run in step: labels[i] belongs to values[i].
struct InventoryChartSeries {
    std::vector<QString> labels;
    std::vector<double> values;
};

// An element that is no object still adds an entry, with an empty label and 0, so two series read
// from one list keep the same length and order. The scale turns minor units into currency units:
// 12550 at 0.01 becomes 125.5.
InventoryChartSeries inventoryChartSeries(const boost::json::array& list, const char* key, double scale = 1)
{
    InventoryChartSeries s;
    for (const auto& element : list) {
        const auto& point = inventory_report_json::row(element);
        s.labels.push_back(inventoryChartLabel(point));
        s.values.push_back(inventoryReportReal(point, key) * scale);
    }
    return s;
}

// The daily movement beside the suppliers' share on a wide window, one above the other on a
// narrow one.
class InventoryMovementBlock : public QWidget {
public:
    // Either chart may be null and is then left out; the other one takes the full width. With
    // both, the width is shared 7 to 3.
    InventoryMovementBlock(QWidget* daily, QWidget* vendors, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("reportMovementBlock"));
        m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(qRound(customSizeScaler(16)));
        if (daily)
            m_box->addWidget(daily, 7);
        if (vendors)
            m_box->addWidget(vendors, 3);
    }
    bool sideBySide() const { return m_box->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Measured in plain pixels, not scaled ones, and 900 itself still stacks the charts: side
        // by side starts at 901. Until the first resize the direction is the constructor's left to
        // right.
        m_box->setDirection(width() > 900 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout* m_box = nullptr;
};

// A free function that takes plain copies and a weak pointer, so it needs nothing of the view
// while the calendar is open. The page may close in the meantime without leaving it a dangling
// view.
QCoro::Task<void> inventoryReportPickRange(fw::Navigator* navigator, std::weak_ptr<InventoryReportController> weak,
                                           int offsetHours, QDateTime first, QDateTime last, QDateTime start, QDateTime end)
{
    auto picking = kit::pickAppDateRange(navigator, offsetHours, first, last, end, start, kit::kDateRangeDefaultTitle);
    const std::optional<kit::DateRange> picked = co_await std::move(picking);
    // Taken only after the wait, since the controller may have gone by then. From here the shared
    // pointer keeps it alive until the new range is set.
    auto controller = weak.lock();
    if (!picked || !controller)
        co_return;
    // The picked moments are moved to the business's offset before their day is taken. With an
    // offset of 5 hours, 18000 seconds, a moment at 20:00 UTC on 14 March is 01:00 on the 15th
    // there and counts as the 15th.
    const int offset = offsetHours * 3600;
    auto change = controller->setDateRange(InventoryReportController::customDays(picked->start.toOffsetFromUtc(offset).date(),
                                                                                 picked->end.toOffsetFromUtc(offset).date()));
    co_await std::move(change);
}

} // namespace

InventoryReportWebView::InventoryReportWebView(std::shared_ptr<InventoryReportController> controller, fw::Navigator* navigator,
                                               QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("InventoryReportWebView"), parent),
      m_navigator(navigator)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 18, 24, 18);
    // The frame and the status line come before the regions: the chips panel placed in the column
    // belongs to the frame, and buildBody calls applyFrame, which writes to both.
    root->addWidget(buildFrame());
    m_status = reportLabel(QString(), this);
    m_status->setObjectName(QStringLiteral("reportStatus"));
    root->addWidget(m_status);
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = kit::scrolledColumn(this, {0, 0, 8, 0}, qRound(customSizeScaler(16)), column);
    QWidget* inner = scroll->widget();
    const InventoryReportController* c = m_controller.get();

    // Each region builds again once after a burst of changes of what it watches.
    auto* scope = new fw::Region([this](QVBoxLayout* into) { buildScope(into); }, inner);
    scope->setObjectName(QStringLiteral("reportScopeRegion"));
    // These are values buildScope reads; the generation stands for the report itself, whose
    // product part fills the banner's second line.
    scope->watch(c->reportProducts).watch(c->isProductsLoading).watch(c->scope).watch(c->generation);
    column->addWidget(scope);
    column->addWidget(m_frame->chipsPanel());
    auto* body = new fw::Region([this](QVBoxLayout* into) { buildBody(into); }, inner);
    body->setObjectName(QStringLiteral("reportBodyRegion"));
    body->watch(c->scope)
        .watch(c->generation)
        .watch(c->isLoading)
        .watch(c->isRangeChanging)
        .watch(c->isRefreshing)
        .watch(c->loadError);
    // The cards and the banner take the look's colours when they are built: a switch of the look
    // builds them again.
    m_bindings += appLookApplied().connect([scope, body] {
        scope->rebuildSoon();
        body->rebuildSoon();
    });
    column->addWidget(body, 1);
    root->addWidget(scroll, 1);

    // The frame is not inside a region, so it follows the controller through its own
    // subscriptions. Changes of the error text and of the refresh flags are not among them and
    // reach it through buildBody.
    m_bindings += c->dateRange.subscribe([this](const DateRangeFilter&) { applyFrame(); });
    m_bindings += c->isExporting().subscribe([this](bool) { applyFrame(); });
    m_bindings += c->generation.subscribe([this](int) { applyFrame(); });
    m_bindings += c->isLoading.subscribe([this](bool) { applyFrame(); });
    applyFrame();
}

InventoryReportWebView::~InventoryReportWebView() = default;

// Makes the page for a route. The widget has no parent yet, so whoever receives it takes it over.
QWidget* InventoryReportWebView::page(const fw::RouteContext& ctx)
{
    return new InventoryReportWebView(ctx.find<InventoryReportController>(), ctx.navigator());
}

// Fills in the options for the header and creates m_frame. The callbacks hold a plain pointer to
// the controller, which the view's m_controller keeps alive.
QWidget* InventoryReportWebView::buildFrame()
{
    InventoryReportController* c = m_controller.get();
    kit::ReportFrameOptions o;
    o.names = QStringLiteral("inventoryReport");
    o.title = QStringLiteral("Inventory Reporting");
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.report.back")); };
    using Format = InventoryReportController::ExportFormat;
    const std::pair<QString, Format> entries[] = {{QStringLiteral("Export PDF"), Format::pdf},
                                                  {QStringLiteral("Export Excel"), Format::excel},
                                                  {QStringLiteral("Export CSV"), Format::csv}};
    // The format is copied into each callback, because the list of entries ends with this method
    // and the click comes later.
    for (const auto& entry : entries)
        o.exports.push_back({entry.first, [c, format = entry.second] {
                                 fw::spawn(c->exportReport(format), QStringLiteral("inventory.report.export"));
                             }});
    o.onRefresh = [c] { fw::spawn(c->refreshAll(), QStringLiteral("inventory.report.refresh")); };
    // The periods stand under the scope and the product filter, and scroll with the report.
    o.chipsApart = true;
    // The position in this list is the chip's id, and the switch below relies on it: a chip put in
    // the middle shifts the cases after it.
    const std::pair<const char*, const char*> chips[] = {{"1 Month", "reportChip1Month"},
                                                         {"3 Months", "reportChip3Months"},
                                                         {"6 Months", "reportChip6Months"},
                                                         {"1 Year", "reportChip1Year"},
                                                         {"Custom Range", "reportChipCustom"}};
    for (int i = 0; i < 5; ++i)
        o.chips.push_back({i, QString::fromLatin1(chips[i].first), QString::fromLatin1(chips[i].second), 0, i == 4});
    o.onChip = [this, c](int id) {
        // Read at the click and not when the page is built, so a page left open past midnight
        // counts its periods from the new day.
        const QDate today = BusinessDateTime::today();
        switch (id) {
        case 0:
            fw::spawn(c->setDateRange(InventoryReportController::monthOf(today)), QStringLiteral("inventory.report.period"));
            break;
        case 1:
            fw::spawn(c->setDateRange(InventoryReportController::lastMonths(3, today)),
                      QStringLiteral("inventory.report.period"));
            break;
        case 2:
            fw::spawn(c->setDateRange(InventoryReportController::lastMonths(6, today)),
                      QStringLiteral("inventory.report.period"));
            break;
        case 3:
            fw::spawn(c->setDateRange(InventoryReportController::yearOf(today)), QStringLiteral("inventory.report.period"));
            break;
        // Id 4, the custom range, sets nothing yet: the period changes only if the calendar it
        // opens is confirmed.
        default: openCustomRange(); break;
        }
        // A chip shows chosen only once the period is the chip's (a dismissed custom range keeps
        // the chip it had).
        applyFrame();
    };
    m_frame = new kit::ReportFrame(std::move(o), this);
    return m_frame;
}

// Copies the controller's state into the frame and the status line. It only reads the controller,
// so it can be called as often as needed, and it is called from the subscriptions, the chips and
// buildBody.
void InventoryReportWebView::applyFrame()
{
    const auto& c = *m_controller;
    const DateRangeFilter& period = c.dateRange.value();
    // The chip is worked out from the period itself and not from the last click, so a period set
    // in another way also marks the right one.
    m_frame->setSelectedChip(c.durationTabIndex(BusinessDateTime::today()));
    m_frame->setPeriodLine(report_period::daysText(period, QStringLiteral("dd MMM yyyy"), BusinessDateTime::zone()));
    // Export depends on there being something to show as well as on no export being under way, so
    // both are handed over together.
    m_frame->setExportState(c.hasVisibleReportContent(), c.isExporting().value());
    // A load under way shows in the body's shimmer; only a failed one is said here.
    m_status->setText(c.isLoading.value() ? QString() : c.loadError.value());
    // An empty line is hidden, so it takes up no room above the report.
    m_status->setVisible(!m_status->text().isEmpty());
}

// Offers the days from 1 January 2020 up to now, with the current period filled in.
void InventoryReportWebView::openCustomRange()
{
    const QDateTime now = fw::Clock::instance().now();
    const int offsetHours = BusinessDateTime::offsetHoursForBusiness();
    const DateRangeFilter& current = m_controller->dateRange.value();
    // m_controller becomes a weak pointer in this call, so an open calendar does not keep the
    // controller alive. The dates are passed by value because the controller's period may change
    // while the calendar is open.
    fw::spawn(inventoryReportPickRange(m_navigator, m_controller, offsetHours, QDate(2020, 1, 1).startOfDay(), now, current.start,
                                       current.end),
              QStringLiteral("inventory.report.customRange"));
}

// Builds the banner and the product filter under it. For all products the banner's second line
// gives the period; for one product it gives that product's stock and offers the way back to all.
void InventoryReportWebView::buildScope(QVBoxLayout* into)
{
    const auto& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    auto* banner = new QFrame;
    banner->setObjectName(QStringLiteral("reportScopeBanner"));
    // A plain frame does not paint its background unless asked, and the tint set below would not
    // show.
    banner->setAutoFillBackground(true);
    QPalette tint = banner->palette();
    tint.setColor(QPalette::Window, colourAtOpacity(AppColors::primary(), 0.08));
    banner->setPalette(tint);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 12, 16, 12);
    auto* lines = new QVBoxLayout;
    auto* title = reportLabel(c.scopeLabel(), banner, 16, QFont::DemiBold);
    title->setObjectName(QStringLiteral("reportScopeTitle"));
    lines->addWidget(title);
    QString second;
    if (c.isAllProductsScope()) {
        second = report_period::daysText(c.dateRange.value(), QStringLiteral("dd MMM yyyy"), BusinessDateTime::zone());
    } else {
        // These figures come from the loaded report and not from the product list, so before a
        // report has arrived the line reads 0 and "—".
        const auto& product = jsonio::findObject(c.report, "product");
        const QString status = inventory_report_json::text(product, "stockStatus");
        second = QStringLiteral("Current stock: ") + QString::number(reportInt(product, "currentQty")) + QStringLiteral("  •  ")
            + (status.isEmpty() ? QStringLiteral("—")
                                : inventory_report::stockStateLabel(inventory_report::stockStateOf(status)));
    }
    auto* line = reportLabel(second, banner, 13);
    line->setObjectName(QStringLiteral("reportScopeLine"));
    QPalette muted = line->palette();
    muted.setColor(QPalette::WindowText, colors.shade600);
    line->setPalette(muted);
    lines->addWidget(line);
    row->addLayout(lines, 1);
    if (!c.isAllProductsScope()) {
        auto* all = new QPushButton(QStringLiteral("View All"), banner);
        all->setObjectName(QStringLiteral("reportViewAll"));
        all->setFlat(true);
        all->setCursor(Qt::PointingHandCursor);
        InventoryReportController* owner = m_controller.get();
        // The button only tells the controller. The scope changes there, and this region watches
        // the scope, so the banner and the filter are built again to match.
        connect(all, &QPushButton::clicked, all, [owner] { owner->showAllProducts(); });
        row->addWidget(all, 0, Qt::AlignVCenter);
    }
    into->addWidget(banner);

    into->addSpacing(qRound(customSizeScaler(8)));
    // Made without a parent: adding it to the layout gives it to the region's widget.
    into->addWidget(reportLabel(QStringLiteral("Filter by Product"), nullptr, 15, QFont::DemiBold));
    auto* hint = reportLabel(QStringLiteral("Select a product or view all products"), nullptr, 12);
    // The hint uses the same muted palette that was made for the banner's line.
    hint->setPalette(muted);
    into->addWidget(hint);
    const std::vector<InventoryInfoData> products = c.dropdownProducts();
    // The spinner stands in only while there is no product to offer. When the list is read again
    // with products already there, the filter stays usable.
    if (c.isProductsLoading.value() && c.reportProducts.value().empty()) {
        auto* loading = new QWidget;
        auto* h = new QHBoxLayout(loading);
        h->setContentsMargins(0, 4, 0, 4);
        h->addWidget(new KitSpinner(customSizeScaler(16), 2, AppColors::primary(), loading));
        auto* text = reportLabel(QStringLiteral("Loading products..."), loading, 13);
        text->setObjectName(QStringLiteral("reportProductsLoading"));
        h->addWidget(text);
        h->addStretch(1);
        into->addWidget(loading);
        // Leaves before the filter is made; the region builds again when the products or their
        // loading flag change.
        return;
    }
    kit::FilterDropdownOptions o;
    // "All" is an ordinary option with a key of its own, so onProductChosen receives that key just
    // as it receives a product's id.
    o.options.push_back({InventoryReportController::kAllProducts, QStringLiteral("All"), std::nullopt});
    // A product with a blank name is listed by its id, so its row can still be told apart and
    // chosen.
    for (const InventoryInfoData& p : products)
        o.options.push_back(
            {p.productId, p.productName.trimmed().isEmpty() ? p.productId : p.productName.trimmed(), std::nullopt});
    o.selectedKey = c.isAllProductsScope() ? InventoryReportController::kAllProducts : c.productId();
    InventoryReportController* owner = m_controller.get();
    o.onChanged = [owner](const QString& key) { owner->onProductChosen(key); };
    o.width = 320;
    o.menuWidth = 320;
    o.height = 40;
    auto* field = new kit::ProfessionalFilterDropdown(std::move(o));
    field->setObjectName(QStringLiteral("reportProductFilter"));
    field->setAccessibleName(QStringLiteral("Select Product"));
    into->addWidget(field, 0, Qt::AlignLeft);
}

// Goes through the states in order and stops at the first that fits: the placeholder, no data,
// data with nothing to show, and last the full report. The order matters, as the parts after the
// checks take for granted that there is a report to read.
void InventoryReportWebView::buildBody(QVBoxLayout* into)
{
    const auto& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    const bool all = c.isAllProductsScope();
    const bool hasData = c.hasReportData();
    const bool loading = c.isLoading.value();
    // The body also watches the scope, the error text and the two refresh flags, which the frame
    // has no subscription for. This call passes their changes on, so a failed load's message
    // appears and the export buttons follow.
    applyFrame();
    // Adds the message and a stretch to the region's layout; the caller has to return afterwards,
    // or the report would be built under it.
    auto zeroState = [&](const QString& title, const QString& text) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("reportZeroState"));
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 48, 0, 48);
        auto* t = reportLabel(title, box, 17, QFont::DemiBold);
        t->setObjectName(QStringLiteral("reportZeroTitle"));
        t->setAlignment(Qt::AlignCenter);
        auto* m = reportLabel(text, box, 13);
        m->setObjectName(QStringLiteral("reportZeroText"));
        m->setAlignment(Qt::AlignCenter);
        m->setWordWrap(true);
        v->addWidget(t);
        v->addWidget(m);
        into->addWidget(box);
        into->addStretch(1);
    };
    // While the figures are replaced (a first load, a new period, a full refresh) the report's
    // shape shimmers in their place (six cards for all products, five for one) instead of the old
    // period's numbers.
    const bool waiting = (!hasData && loading) || c.isRangeChanging.value() || c.isRefreshing.value();
    // A plain load with figures already there is not waiting: the body stays, and the tables show
    // the load themselves through the isLoading flag they are given.
    if (waiting) {
        auto* skeleton = new ReportBodySkeleton(all ? 6 : 5, false);
        skeleton->setObjectName(QStringLiteral("reportBodyLoading"));
        into->addWidget(skeleton);
        into->addStretch(1);
        return;
    }
    // Reached only when no load is replacing the figures, so the message tells of a finished
    // answer and does not flash up during the first load.
    if (!hasData) {
        if (all)
            zeroState(QStringLiteral("No Record Found"),
                      QStringLiteral("No inventory records found for this business in the selected period."));
        else
            zeroState(QStringLiteral("No inventory data for this product"),
                      QStringLiteral("This product has no stock or movement records in the selected period."));
        return;
    }
    // A report can be there and still hold nothing worth drawing. This case has its own text and
    // spares the page a row of zero cards over an empty table.
    if (!c.hasVisibleReportContent()) {
        zeroState(QStringLiteral("No Record Found"), QStringLiteral("No inventory data for the selected period."));
        return;
    }
    const auto& report = c.report;
    // Both scopes read the summary: one product takes its stock in and out from it, and the
    // purchase value at the end comes from it in either case.
    const auto& s = jsonio::findObject(report, "summary");
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("reportKpis"));
    auto* grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(qRound(customSizeScaler(12)));
    // The name becomes the object name of the figure's label, which kpi sets.
    struct Card {
        QString title;
        QString value;
        QString name;
        QColor accent;
    };
    std::vector<Card> shown;
    if (all) {
        const auto& o = jsonio::findObject(report, "overview");
        // An absent field reads 0, so the cards are the same in number whatever the report leaves
        // out. The fields ending in Minor go through money, which divides by 100; the others are
        // plain counts.
        shown = {{QStringLiteral("Total SKUs"), QString::number(reportInt(o, "totalSkus")), QStringLiteral("kpiSkus"),
                  AppColors::primary()},
                 {QStringLiteral("Total Stock Qty"), QString::number(reportInt(o, "totalStockQty")), QStringLiteral("kpiQty"),
                  AppColors::primary()},
                 {QStringLiteral("Stock Value"), inventory_report_json::money(reportInt(o, "totalStockValueMinor")),
                  QStringLiteral("kpiValue"), AppColors::reportStockIn()},
                 {QStringLiteral("Low Stock"), QString::number(reportInt(o, "lowStockCount")), QStringLiteral("kpiLow"),
                  AppColors::reportAverageCost()},
                 {QStringLiteral("Out of Stock"), QString::number(reportInt(o, "outOfStockCount")), QStringLiteral("kpiOut"),
                  colors.danger}};
    } else {
        // For one product the stock and its value come from "product" and the movement from
        // "summary", while the overview is not read at all.
        const auto& p = jsonio::findObject(report, "product");
        shown = {{QStringLiteral("Current Stock"), QString::number(reportInt(p, "currentQty")), QStringLiteral("kpiQty"),
                  AppColors::reportCurrentStock()},
                 {QStringLiteral("Stock Value"), inventory_report_json::money(reportInt(p, "stockValueMinor")),
                  QStringLiteral("kpiValue"), AppColors::reportStockIn()},
                 {QStringLiteral("Stock In"), QString::number(reportInt(s, "totalStockIn")), QStringLiteral("kpiIn"),
                  AppColors::reportStockIn()},
                 {QStringLiteral("Stock Out"), QString::number(reportInt(s, "totalStockOut")), QStringLiteral("kpiOutQty"),
                  colors.danger}};
    }
    // Added after the branches, so it is the last card in both scopes and makes six for all
    // products and five for one.
    shown.push_back({QStringLiteral("Purchase Value"), inventory_report_json::money(reportInt(s, "totalPurchaseValueMinor")),
                     QStringLiteral("kpiPurchase"), AppColors::primary()});
    // The cards share one grid row, and equal stretches give the columns equal shares of the spare
    // width.
    for (size_t i = 0; i < shown.size(); ++i) {
        grid->addWidget(kpi(shown[i].title, shown[i].value, cards, shown[i].name, shown[i].accent), 0, int(i));
        grid->setColumnStretch(int(i), 1);
    }
    into->addWidget(cards);
    // The figures stand apart from the charts under them.
    into->addSpacing(qRound(customSizeScaler(24)));

    const auto& alerts = inventory_report_json::list(report, "stockAlerts");
    // Without alerts the heading and the table are both left out, so a well-stocked business does
    // not get an empty section. One product's report shows its state in the banner instead.
    if (all && !alerts.empty()) {
        into->addWidget(reportLabel(QStringLiteral("Low / Out of Stock Alerts"), nullptr, 16, QFont::DemiBold));
        auto* table = new InventoryReportTable(QStringLiteral("reportAlertsTable"),
                                               inventory_report::screenColumns(inventory_columns::stockAlerts()),
                                               QStringLiteral("No low or out-of-stock products right now."), 420, c.isLoading);
        // The function is kept by the table and called again at a theme change. c is a reference
        // to the controller, so capturing it by reference reaches the controller itself and not a
        // local that ends here, and the report is read afresh at each call.
        table->setRowsFrom([&c] { return inventory_report::tableRows(inventory_columns::stockAlerts(), c.report); });
        into->addWidget(table);
    }
    const int chartHeight = qRound(customSizeScaler(300));
    const auto& trend = inventory_report_json::list(report, "stockTrend");
    // As with the other charts, an empty list leaves the chart out.
    if (!trend.empty()) {
        const InventoryChartSeries qty = inventoryChartSeries(trend, "qty");
        QdTrendChartCard::Config t;
        t.title = QStringLiteral("Stock Level Trend");
        t.labels = qty.labels;
        t.values = qty.values;
        t.seriesLabel = QStringLiteral("Qty");
        t.color = AppColors::primary();
        auto* chart = new QdTrendChartCard(std::move(t));
        chart->setObjectName(QStringLiteral("reportStockTrendChart"));
        chart->setMinimumHeight(chartHeight);
        into->addWidget(chart);
    }
    const auto& days = inventory_report_json::list(report, "movementByDay");
    std::vector<std::pair<QString, double>> vendors;
    // The suppliers come as an object with the name as key and not as a list. An entry that is no
    // object is passed over.
    for (const auto& [name, value] : jsonio::findObject(report, "movementByVendor")) {
        if (!value.is_object())
            continue;
        const double quantity = inventoryReportReal(value.as_object(), "quantity");
        // Only positive quantities become slices: from quantities of 5, 0 and -2 the first alone
        // is kept. If none is left, the chart is not made. The name is a string view, so its
        // length is passed along with it.
        if (quantity > 0)
            vendors.emplace_back(QString::fromUtf8(name.data(), qsizetype(name.size())), quantity);
    }
    QWidget* daily = nullptr;
    if (!days.empty()) {
        // Both series are read from the same list, so they match day by day and the labels of the
        // first serve for both.
        const InventoryChartSeries in = inventoryChartSeries(days, "stockIn");
        const InventoryChartSeries out = inventoryChartSeries(days, "stockOut");
        QdBarLineChartCard::Config m;
        m.title = QStringLiteral("Daily Movement (In vs Out)");
        m.labels = in.labels;
        m.series = {{QStringLiteral("Stock In"), in.values, AppColors::reportStockIn()},
                    {QStringLiteral("Stock Out"), out.values, colors.danger}};
        m.stacked = true;
        m.accentColor = AppColors::primary();
        m.emptyMessage = QStringLiteral("No records for this period");
        daily = new QdBarLineChartCard(std::move(m));
        daily->setObjectName(QStringLiteral("reportMovementChart"));
        daily->setMinimumHeight(chartHeight);
    }
    QWidget* byVendor = nullptr;
    if (!vendors.empty()) {
        byVendor = qdDonutChartFromMap(AppColors::reportSuppliers(), vendors, QStringLiteral("Stock In by Vendor"));
        byVendor->setObjectName(QStringLiteral("reportVendorChart"));
        byVendor->setMinimumHeight(chartHeight);
    }
    // The block copes with one chart missing, so it is left out only when there is neither.
    if (daily || byVendor)
        into->addWidget(new InventoryMovementBlock(daily, byVendor, nullptr));
    const auto& cost = inventory_report_json::list(report, "costTrend");
    if (!cost.empty()) {
        // The average cost comes in minor units; the chart reads in currency units as the cards do.
        const InventoryChartSeries avg = inventoryChartSeries(cost, "avgCostMinor", 0.01);
        QdTrendChartCard::Config t;
        t.title = QStringLiteral("Average Cost Trend");
        t.labels = avg.labels;
        t.values = avg.values;
        t.seriesLabel = QStringLiteral("Avg Cost");
        t.color = AppColors::reportAverageCost();
        // The values are already in currency units here; the scale of 0.01 above made 12550 into
        // 125.5.
        t.isCurrency = true;
        auto* chart = new QdTrendChartCard(std::move(t));
        chart->setObjectName(QStringLiteral("reportCostTrendChart"));
        chart->setMinimumHeight(chartHeight);
        into->addWidget(chart);
    }
    // Created anew each time the body is built, so its tables start on their first page after a
    // new report. The open tab is kept, because its index lives in the controller.
    into->addWidget(new InventoryReportTabbedTables(m_controller), 1);
}
