/*
 * Turns the lists of the inventory report's JSON into grid rows and shows them in paged tables.
 * tableRows builds one cell per column, and InventoryReportTable keeps the whole set of rows in a
 * ReportRowsSource that hands the grid one page of them. Changes of rows, page, page size, loading
 * or theme end in refresh, which updates the source and the pager, picks the grid or the empty
 * view and sets the height. InventoryReportTabbedTables fills such tables from the controller's
 * report and fills them again when its generation changes.
 */
#include "app/modules/inventory/web/views/inventory_report_tables.h"

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"
#include "app/core/export/inventory_report_columns.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/button_tabs.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"
#include "app/modules/inventory/web/views/inventory_report_json.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/status_colors.h"

#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

// Every row of one table, shown a page at a time.
class ReportRowsSource : public grid::DataGridSource {
public:
    std::vector<grid::DataGridRow> rows;
    // Counted from 0. refresh copies this and perPage from the table before it notifies the grid.
    int page = 0;
    int perPage = 10;
    // The last page may be short and a page past the end is empty: with 23 rows at 10 a page, page
    // 2 gives min(10, 23 - 20) = 3, and page 3 gives max(0, -7) = 0.
    int rowCount() const override { return std::max(0, std::min(perPage, int(rows.size()) - page * perPage)); }
    // The index counts within the page and has to be below rowCount(), since nothing checks it
    // here: index 1 on page 2 at 10 a page is rows[21].
    grid::DataGridRow rowAt(int index) const override { return rows[size_t(page * perPage + index)]; }
};

namespace inventory_report {
namespace {

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// A number as its plain text ("12", "12.5"); a missing one reads 0.
QString rowNumber(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    // The 'f' format with the shortest precision writes as many decimals as the value needs and
    // never an exponent.
    if (v && v->is_double())
        return QString::number(v->as_double(), 'f', QLocale::FloatingPointShortest);
    return QString::number(jsonio::coerceToInt(v, 0));
}

// Builds a plain cell; inventory_report_json::text, used beside it below, reads a string from the
// report instead.
grid::GridCell text(const QString& column, const QString& value)
{
    return grid::TableDesignUtil::normalDataGridCell(column, value);
}

// The colours are fixed when the cell is built, partly from the current theme, so the rows have to
// be built again when the theme changes. setRowsFrom sees to that.
grid::GridCell statusPill(const QString& column, const QString& status)
{
    const StockState state = stockStateOf(status);
    const QString label = stockStateLabel(state);
    switch (state) {
    case StockState::lowStock:
        return grid::TableDesignUtil::statusPillDataGridCell(column, label, QColor(0xFFF4E5), QColor(0xB45309), true,
                                                             QColor(0xF59E0B));
    case StockState::outOfStock: {
        // Neutral slate: the palette's own shades, so the dark theme gets its lighter dot.
        const AppColors& palette = AppColors::instance();
        return grid::TableDesignUtil::statusPillDataGridCell(column, label, palette.shade200, palette.shade800, true,
                                                             palette.shade600);
    }
    // In stock leaves the switch and takes the green pill below.
    case StockState::inStock: break;
    }
    return grid::TableDesignUtil::statusPillDataGridCell(column, label, QColor(0xE8F7EE), status_colors::goodText(), true,
                                                         status_colors::goodDot());
}

// A cell as the screen shows its column's kind of value.
grid::GridCell inventoryScreenCell(const inventory_columns::Column& column, const boost::json::object& o)
{
    using Kind = inventory_columns::Kind;
    // Points into the column's own string, so it is good only while the column lives.
    const char* key = column.key.c_str();
    switch (column.kind) {
    case Kind::name:
    case Kind::code: return text(column.name, orDash(inventory_report_json::text(o, key)));
    case Kind::moment: return text(column.name, historyDate(inventory_report_json::text(o, key)));
    case Kind::count: return text(column.name, rowNumber(o, key));
    // The division by 100 is left to money: 156250 is shown as 1562.5 behind the currency prefix.
    case Kind::minorAmount: return text(column.name, inventory_report_json::money(jsonio::coerceToInt(o.if_contains(key), 0)));
    case Kind::stockStatus: return statusPill(column.name, inventory_report_json::text(o, key));
    case Kind::vendor: return text(column.name, vendorLabel(inventory_report_json::text(o, key)));
    case Kind::lineCost:
        // The line's cost when the report has one (0 included); else the unit price it holds.
        if (const auto* minor = o.if_contains(key); minor && !minor->is_null())
            return text(column.name, inventory_report_json::money(jsonio::coerceToInt(minor, 0)));
        // The number under alsoKey is shown as it stands, without the division by 100 that the
        // line's own cost goes through.
        return text(column.name, AppUtils::getAmountWithCurrency(rowNumber(o, column.alsoKey.c_str())));
    }
    return text(column.name, QString());
}

} // namespace

// A report without the table's list gives no rows, which the table shows as its empty view. The
// cells follow the order of table.columns, the same order screenColumns gives the headings in.
std::vector<grid::DataGridRow> tableRows(const inventory_columns::Table& table, const boost::json::object& report)
{
    std::vector<grid::DataGridRow> rows;
    for (const auto& item : inventory_report_json::list(report, table.source.c_str())) {
        const auto& o = inventory_report_json::row(item);
        grid::DataGridRow row;
        for (const inventory_columns::Column& column : table.columns)
            row.cells.push_back(inventoryScreenCell(column, o));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Column.name is also the name inventoryScreenCell puts on its cells, so the two have to come from
// the same table description.
std::vector<InventoryReportTable::Column> screenColumns(const inventory_columns::Table& table)
{
    std::vector<InventoryReportTable::Column> columns;
    for (const inventory_columns::Column& column : table.columns)
        columns.push_back({column.name, column.screenHeader, column.screenWidth});
    return columns;
}

} // namespace inventory_report

int InventoryReportTable::sectionHeight(int base)
{
    // The chip radius here is the height the constructor gives m_pagerGap, so the two have to
    // change together. The base is scaled here and must not be scaled by the caller.
    return qRound(customSizeScaler(base) + ModernTabStyles::chipRadius() + grid::QdPaginationBar::totalHeight()
                  + customSizeScaler(12));
}

int InventoryReportTable::bodyHeight(int rows, bool loading)
{
    // Zero rows count as one, so the body never shrinks to the bare header. At scale 1 one row
    // gives 44 + 1 + 42 = 87, ten rows give 465, and the loading state gives 44 + 1 + 8 * 42 =
    // 381.
    const int shown = loading ? kLoadingRows : std::clamp(rows, 1, 999);
    return qRound(customSizeScaler(kHeaderHeight)) + 1 + shown * qRound(customSizeScaler(kRowHeight));
}

// maxBodyHeight comes in design units: m_maxBodyHeight keeps it scaled, for comparing with
// bodyHeight, while sectionHeight gets the unscaled number. The loading flag is the owner's and is
// taken by reference.
InventoryReportTable::InventoryReportTable(const QString& objectName, std::vector<Column> columns, QString emptyMessage,
                                           int maxBodyHeight, const fw::Rx<bool>& loading, QWidget* parent)
    : QWidget(parent),
      m_source(std::make_unique<ReportRowsSource>()),
      m_maxBodyHeight(qRound(customSizeScaler(maxBodyHeight)))
{
    setObjectName(objectName);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    grid::DataTableAreaOptions options;
    for (const auto& c : columns) {
        // The name ties the width to its grid column, so it has to be the same in both lists and
        // different for each column.
        options.widths.push_back({c.name, qreal(c.width)});
        options.columns.push_back(grid::normalGridColumn(c.name, c.label));
    }
    options.headerHeight = kHeaderHeight;
    options.rowHeight = kRowHeight;
    options.skeletonRows = kLoadingRows;
    options.showVerticalScrollbar = true;
    options.outerPadding = QMargins();
    m_stack = new QStackedWidget(this);
    m_table = new grid::DataTableArea(m_source.get(), loading, options, m_stack);
    m_table->setObjectName(objectName + QStringLiteral("Grid"));
    m_stack->addWidget(m_table);
    m_empty = new NoRecordBody(CustomNoRecord::defaultTitle(), emptyMessage, nullptr, 80, m_stack);
    m_empty->setObjectName(objectName + QStringLiteral("Empty"));
    m_stack->addWidget(m_empty);
    root->addWidget(m_stack);
    // The sideways bar comes and goes with the layout, after refresh has set the height, so the
    // table listens for it and measures again.
    m_table->table()->horizontalScrollBar()->installEventFilter(this);
    m_pagerGap = new QWidget(this);
    m_pagerGap->setFixedHeight(qRound(ModernTabStyles::chipRadius()));
    root->addWidget(m_pagerGap);
    // The first function rounds the page count up: 23 rows at 10 a page give (23 + 9) / 10 = 3, 20
    // rows give 2 and no rows give 0. The divisor is kept at 1 or more, so a page size of 0 does
    // not divide by zero.
    m_pager = new grid::QdPaginationBar(
        m_page, m_rowsPerPage,
        [this] { return (int(m_source->rows.size()) + m_rowsPerPage.value() - 1) / std::max(1, m_rowsPerPage.value()); },
        [this](int perPage) {
            // The old page may not exist at the new size: page 2 of 23 rows at 10 a page has no
            // counterpart at 25 a page. A refresh that runs between these two changes is harmless,
            // as the source then counts 0 rows for such a page.
            m_rowsPerPage.set(perPage);
            m_page.set(0);
        },
        {}, this);
    root->addWidget(m_pager);
    // In its section the table keeps to the top.
    root->addStretch(1);
    // The outer height is set once. Paging, loading and the empty view resize only the stack
    // inside, so whatever stands under the table does not move.
    setFixedHeight(sectionHeight(maxBodyHeight));
    m_bindings += m_page.subscribe([this](int) { refresh(); });
    m_bindings += m_rowsPerPage.subscribe([this](int) { refresh(); });
    // The pager learns the state first, because refresh asks the pager whether the table is
    // loading.
    m_bindings += loading.subscribe([this](bool busy) {
        m_pager->setLoading(busy);
        refresh();
    });
    refresh();
}

InventoryReportTable::~InventoryReportTable()
{
    // The grid is a child widget and is deleted by the base class, after this class's members are
    // gone. Without the filter, a late Show or Hide of its scroll bar cannot run refresh on a
    // table that is half destroyed.
    m_table->table()->horizontalScrollBar()->removeEventFilter(this);
}

void InventoryReportTable::setRows(std::vector<grid::DataGridRow> rows)
{
    // The rows go in before the page is reset, since the reset runs refresh, which reads them. The
    // call at the end covers a table that was on page 0 already.
    m_source->rows = std::move(rows);
    if (m_page.value() != 0)
        m_page.set(0);
    refresh();
}

// The function is kept and called again at later theme changes, so whatever it captures has to
// live as long as the table.
void InventoryReportTable::setRowsFrom(std::function<std::vector<grid::DataGridRow>()> build)
{
    // Only the first call subscribes to the theme. Later calls swap m_build, which that one
    // subscription reads, so a theme change builds the rows once however often the table was
    // filled.
    const bool first = !m_build;
    m_build = std::move(build);
    setRows(m_build());
    if (!first)
        return;
    m_bindings += appThemeIsDarkMode().subscribe([this](bool) {
        // The rows are replaced directly and not through setRows, which would go back to the first
        // page.
        m_source->rows = m_build();
        refresh();
    });
}

int InventoryReportTable::rowCount() const
{
    return int(m_source->rows.size());
}

const grid::DataGridRow& InventoryReportTable::rowAt(int index) const
{
    // The index is checked: one out of range throws std::out_of_range.
    return m_source->rows.at(size_t(index));
}

// The one place where the source, the pager, the visible view and the height are brought in line;
// the other methods change a value and leave the rest to it.
void InventoryReportTable::refresh()
{
    // The page and its size go into the source before the grid is notified and the pager rebuilt,
    // as both read from it.
    m_source->page = m_page.value();
    m_source->perPage = m_rowsPerPage.value();
    m_source->notifyChanged();
    m_pager->rebuild();
    const bool loading = m_pager->isLoading();
    // A table that is still loading is not empty yet: it keeps the grid and its placeholder rows,
    // and the message waits until the load has ended.
    const bool empty = m_source->rows.empty() && !loading;
    m_stack->setCurrentWidget(empty ? m_empty : static_cast<QWidget*>(m_table));
    m_pager->setVisible(!empty);
    m_pagerGap->setVisible(!empty);
    if (empty) {
        m_stack->setFixedHeight(qRound(customSizeScaler(kEmptyHeight)));
        return;
    }
    // The page's rows, never more than the limit and never less than one row (eight while loading).
    // Columns wider than the table scroll sideways on a bar under the rows: the body grows by the
    // bar, so the page's last row is not drawn under it.
    const QScrollBar* sideways = m_table->table()->horizontalScrollBar();
    // isVisibleTo asks whether the bar would show if the grid did, so the answer also holds while
    // the grid itself is hidden, as on the tab at the back.
    const int bar = sideways->isVisibleTo(m_table->table()) ? sideways->sizeHint().height() : 0;
    const int floor = bodyHeight(1, loading);
    // std::clamp needs its lower bound to be no greater than the upper one, and min and max keep
    // that true for a limit smaller than the floor. At scale 1 with a limit of 480, 25 rows would
    // need 44 + 1 + 1050 = 1095 and get 480, and the rest scrolls.
    m_stack->setFixedHeight(std::clamp(bodyHeight(m_source->rowCount(), loading) + bar, std::min(floor, m_maxBodyHeight),
                                       std::max(floor, m_maxBodyHeight)));
}

bool InventoryReportTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->table()->horizontalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        refresh();
    // The event is passed on, so the bar still shows or hides as usual.
    return QWidget::eventFilter(watched, event);
}

InventoryReportTabbedTables::InventoryReportTabbedTables(std::shared_ptr<InventoryReportController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("inventoryReportTabbedTables"), parent)
{
    // The callbacks below hold this plain pointer; the view's m_controller keeps the controller
    // alive for them.
    InventoryReportController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("reportTablesCard"));
    card->setStyleSheet(QStringLiteral("#reportTablesCard{border:1px solid %1;border-radius:12px;background:%2;}")
                            .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name()));
    root->addWidget(card);
    // Only the tab strip is inset: the tables run to the card's border.
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The scope is read once, here, so a change of scope needs a new widget. The report page makes
    // one when it rebuilds its body.
    const bool all = c->isAllProductsScope();
    const inventory_columns::Table history = inventory_columns::history(all);
    auto* historyTable =
        new InventoryReportTable(QStringLiteral("reportHistoryTable"), inventory_report::screenColumns(history),
                                 QStringLiteral("No inventory history in the selected period."), 480, c->isLoading, card);
    if (all) {
        // The tabs, or their placeholder while the period changes or everything is read again.
        auto* tabs = new QStackedWidget(card);
        tabs->setObjectName(QStringLiteral("reportTabStrip"));
        m_tabs = new ScrollableTabBar(
            {{QStringLiteral("Top Products by Stock In"), {}}, {QStringLiteral("Inventory History"), {}}},
            [c](int i) { c->onMainTabClicked(i); }, c->mainTabIndex.value(), c->mainTabIndex.value(), Qt::AlignLeft, tabs);
        QWidget* tabsLoading = buildShimmerTabLoader(2, tabs);
        tabs->addWidget(m_tabs);
        tabs->addWidget(tabsLoading);
        // As high as the tallest of the bar and its placeholder, so swapping them does not shift
        // the tables.
        tabs->setFixedHeight(std::max({m_tabs->minimumHeight(), m_tabs->sizeHint().height(), tabsLoading->sizeHint().height()}));
        auto* strip = new QVBoxLayout;
        strip->setContentsMargins(12, 12, 12, 12);
        strip->addWidget(tabs);
        layout->addLayout(strip);
        auto* top = new InventoryReportTable(
            QStringLiteral("reportTopProductsTable"), inventory_report::screenColumns(inventory_columns::topProducts()),
            QStringLiteral("No stock-in activity for products in the selected period."), 480, c->isLoading, card);
        // The tables, or one table's placeholder while a report loads in their place.
        auto* content = new QStackedWidget(card);
        content->setObjectName(QStringLiteral("reportTablesContent"));
        m_stack = new QStackedWidget(content);
        // The order has to match the tab titles above, since showTab uses one index for both: 0 is
        // the top products, 1 the history.
        m_stack->addWidget(top);
        m_stack->addWidget(historyTable);
        ReportEntityTabsShimmer::Options placeholder;
        placeholder.fallbackHeight = 480;
        auto* tablesLoading = new ReportEntityTabsShimmer(placeholder, content);
        tablesLoading->setObjectName(QStringLiteral("reportTablesShimmer"));
        tablesLoading->setMinimumHeight(qRound(customSizeScaler(480)));
        content->addWidget(m_stack);
        content->addWidget(tablesLoading);
        // The same height as a table's own section, so the placeholder and the tables swap without
        // a jump.
        content->setFixedHeight(InventoryReportTable::sectionHeight(480));
        layout->addWidget(content, 1);
        // The history description is captured by value because the local one ends with the
        // constructor, while the rows are built again later. The generation number itself is not
        // used.
        auto fill = [top, historyTable, history, c](int) {
            top->setRowsFrom([c] { return inventory_report::tableRows(inventory_columns::topProducts(), c->report); });
            historyTable->setRowsFrom([c, history] { return inventory_report::tableRows(history, c->report); });
        };
        // Fills from what the controller holds now; the subscription is for later reports.
        fill(0);
        m_bindings += c->generation.subscribe(fill);
        m_bindings += c->mainTabIndex.subscribe([this](int index) { showTab(index); });
        showTab(c->mainTabIndex.value());
        // Three flags lead here, so the value passed in is ignored and the controller is asked for
        // the combined state. The strip and the tables are asked about separately, so one can
        // shimmer without the other. widget(0) is the real content in both stacks, as it was added
        // first.
        auto waiting = [c, tabs, tabsLoading, content, tablesLoading](bool) {
            tabs->setCurrentWidget(c->showRangeTabsShimmer() ? tabsLoading : tabs->widget(0));
            content->setCurrentWidget(c->showMainTabContentShimmer() ? static_cast<QWidget*>(tablesLoading) : content->widget(0));
        };
        waiting(false);
        m_bindings += c->isLoading.subscribe(waiting);
        m_bindings += c->isRefreshing.subscribe(waiting);
        m_bindings += c->isRangeChanging.subscribe(waiting);
    } else {
        // With one table there is no strip and no stack, so m_tabs and m_stack stay null.
        layout->addWidget(historyTable, 1);
        auto fill = [historyTable, history, c](int) {
            historyTable->setRowsFrom([c, history] { return inventory_report::tableRows(history, c->report); });
        };
        fill(0);
        m_bindings += c->generation.subscribe(fill);
    }
}

void InventoryReportTabbedTables::showTab(int index)
{
    // Null when the history stands alone.
    if (!m_stack)
        return;
    // Each table keeps its own page while the other shows.
    m_stack->setCurrentIndex(index);
    if (m_tabs)
        m_tabs->setSelectedIndex(index);
}
