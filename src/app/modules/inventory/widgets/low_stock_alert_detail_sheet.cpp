/*
 * Builds the sheet's body, loads its products one page at a time and shows it all in a pop-up.
 * load writes the body's observable members, and subscriptions made in the constructor answer
 * changes in rows, pagination, loading and loadError with showState, which updates subtitle, pager
 * and error text. The grid reads its cells from m_source instead, which load fills just before
 * rows. A change of page starts a load of its own, while opening the sheet or choosing another
 * page size starts again at page 0. show puts the body in the dialog and waits for it to close.
 */
#include "app/modules/inventory/widgets/low_stock_alert_detail_sheet.h"

#include "app/base/json/json_map.h"
#include "app/core/constants/app_enums.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/routes.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kLowStockSheetBoxIcon = MaterialIcon(0xe1a1);
constexpr auto kLowStockSheetOpenIcon = MaterialIcon(0xe89e);

QLabel* lowStockSheetLabel(const QString& text, int px, QFont::Weight weight, const QColor& colour, QWidget* parent)
{
    QLabel* label = kit::pixelLabel(text, px, weight, parent);
    // name() gives #RRGGBB without the alpha, so a translucent colour passed in comes out opaque.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

QFrame* lowStockSheetDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(AppColors::instance().shade200.name()));
    return line;
}

// The height tableHeightFor is measured against: the host window's if the widget already sits in
// one, otherwise the primary screen's free area, and 800 if there is no screen. A widget without a
// parent is its own window(), and its height says nothing about the room there is, hence the test
// against the widget itself. show() creates the body without a parent, so there the screen
// decides.
qreal lowStockSheetWindowHeight(const QWidget* widget)
{
    if (widget && widget->window() && widget->window() != widget && widget->window()->height() > 0)
        return widget->window()->height();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().height();
    return 800;
}

} // namespace

LowStockAlertDataGridSource::LowStockAlertDataGridSource(std::vector<InventoryInfoData> rows) : m_rows(std::move(rows)) {}

void LowStockAlertDataGridSource::setRows(std::vector<InventoryInfoData> rows)
{
    // The rows are replaced before the notification, so a grid that reads back during it finds
    // rowCount and rowAt in agreement.
    m_rows = std::move(rows);
    notifyChanged();
}

// Makes the four cells of one product, under the same keys and in the same order as columns() and
// columnWidths(); a key changed in one place has to change in all three. The index is not checked
// and must lie between 0 and rowCount() - 1.
grid::DataGridRow LowStockAlertDataGridSource::rowAt(int index) const
{
    using grid::TableDesignUtil;
    const InventoryInfoData& r = m_rows[size_t(index)];
    grid::DataGridRow row;
    grid::TextCellOptions oneLine;
    oneLine.showInSingleLine = true;
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("productName"),
                                                            r.productName.isEmpty() ? r.productId : r.productName, oneLine));
    grid::TextCellOptions atEnd;
    atEnd.alignLeft = false;
    const QString unit = r.productUnitCode.isEmpty() ? QString() : AppEnums::getUnitLabel(r.productUnitCode);
    // Without a unit code the joined text ends in a space, which trimmed() removes: a quantity of
    // 12 gives "12" rather than "12 ".
    row.cells.push_back(TableDesignUtil::normalDataGridCell(
        QStringLiteral("stock"), (QString::number(r.totalQuantity) + QLatin1Char(' ') + unit).trimmed(), atEnd));
    // A negative threshold means none is set and shows as a dash; 0 is a real threshold and shows
    // as "0".
    row.cells.push_back(TableDesignUtil::normalDataGridCell(
        QStringLiteral("threshold"), r.lowInventoryAlert < 0 ? QStringLiteral("—") : QString::number(r.lowInventoryAlert),
        atEnd));
    const auto status = InventoryStockStatusUtil::viewFor(r.totalQuantity, r.lowInventoryAlert);
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), status.label, status.background,
                                                                status.text, true, status.dot));
    return row;
}

grid::ColumnWidthMap LowStockAlertDetailBody::columnWidths()
{
    return {{QStringLiteral("productName"), 300},
            {QStringLiteral("stock"), 120},
            {QStringLiteral("threshold"), 120},
            {QStringLiteral("status"), 168}};
}

std::vector<grid::GridColumn> LowStockAlertDetailBody::columns()
{
    return {grid::normalGridColumn(QStringLiteral("productName"), QStringLiteral("Product"), true),
            grid::normalGridColumn(QStringLiteral("stock"), QStringLiteral("Stock"), false),
            grid::normalGridColumn(QStringLiteral("threshold"), QStringLiteral("Alert at"), false),
            grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status"), true)};
}

// Fills the given height with placeholder rows, after taking off the header and a further 20, and
// never returns fewer than 6. At a scale of 1, a height of 420 leaves 350 and gives 7 rows; 364
// leaves 294, which rounds down to 5 and is raised to 6. The two 50s match headerHeight and
// rowHeight in the constructor's table options and should change with them.
int LowStockAlertDetailBody::skeletonRowsFor(qreal height)
{
    if (height <= 0)
        return 6;
    const qreal rowsHeight = height - customSizeScaler(50) - customSizeScaler(20);
    return std::max(6, int(std::floor(rowsHeight / customSizeScaler(50))));
}

// Takes 52 % of the window up to 420, but at least 280. At a scale of 1, a window of 1000 would
// give 520 and is held to 420, one of 800 gives 416, and one of 400 would give 208 and is raised
// to 280.
qreal LowStockAlertDetailBody::tableHeightFor(qreal windowHeight)
{
    // When 62 % of a short window is below the least height, the least height wins: a table
    // shorter than that shows too few rows to be of use.
    const qreal wanted = std::min(windowHeight * 0.52, customSizeScaler(420));
    return std::max(std::min(wanted, windowHeight * 0.62), customSizeScaler(280));
}

// Builds header, table area and footer, then connects the state, then starts the first load. The
// order matters: showState uses m_subtitle, m_stack, m_errorText and m_pager without testing them
// for null, so nothing may call it before they all exist.
LowStockAlertDetailBody::LowStockAlertDetailBody(fw::DialogHandle dialog, QWidget* parent)
    : QWidget(parent),
      m_dialog(std::move(dialog))
{
    setObjectName(QStringLiteral("LowStockAlertDetailBody"));
    const AppColors& colours = AppColors::instance();
    // The theme is read once here, and the colours are written into the style sheets and pixmaps
    // below as fixed values.
    const bool dark = ThemeState::instance().isDark()();
    const auto red = low_stock_alert::cardColours(dark);
    const QColor strong = dark ? QColor(QStringLiteral("#F8FAFC")) : colours.black;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 16, 16, 14);
    header->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(red.background.name()));
    badge->setPixmap(materialicons::pixmap(kLowStockSheetBoxIcon, 22, red.accent, devicePixelRatioF()));
    header->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = lowStockSheetLabel(QStringLiteral("Low & out of stock"), 17, QFont::Bold, strong, this);
    title->setObjectName(QStringLiteral("lowStockSheetTitle"));
    titles->addWidget(title);
    m_subtitle = lowStockSheetLabel(QString(), 13, QFont::Normal, colours.shade600, this);
    m_subtitle->setObjectName(QStringLiteral("lowStockSheetSubtitle"));
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("lowStockSheetClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, 20, colours.shade600, devicePixelRatioF())));
    header->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(header);
    root->addWidget(lowStockSheetDivider(this));

    // Table area: the table above its pager, or the failure.
    auto* area = new QWidget(this);
    // The height is fixed so that the sheet keeps its size when the stack switches between table
    // and error, or when a page brings fewer rows.
    area->setFixedHeight(qRound(tableHeightFor(lowStockSheetWindowHeight(this))));
    m_stack = new QStackedLayout(area);
    m_content = new QWidget(area);
    auto* contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(16, 0, 16, 0);
    contentColumn->setSpacing(0);
    grid::DataTableAreaOptions options;
    options.widths = columnWidths();
    options.columns = columns();
    options.headerHeight = 50;
    options.rowHeight = 50;
    options.showVerticalScrollbar = true;
    options.showHorizontalScrollbar = false;
    // setFixedHeight has already forced area to its height, so it can be read here before any
    // layout has run. The pager shares the area with the table, so its height comes off first.
    options.skeletonRows = skeletonRowsFor(area->height() - grid::QdPaginationBar::totalHeight());
    options.outerPadding = grid::listingTableOuterPadding();
    auto* empty =
        new CustomNoRecord(QStringLiteral("No alerts"), QStringLiteral("All products are above their low stock thresholds."));
    empty->setObjectName(QStringLiteral("lowStockSheetEmpty"));
    options.emptyWidget = empty;
    // The table gets the address of m_source and the loading observable itself, not a snapshot, so
    // later loads reach it without its being rebuilt.
    m_table = new grid::DataTableArea(&m_source, loading, options, m_content);
    m_table->setObjectName(QStringLiteral("lowStockSheetTable"));
    contentColumn->addWidget(m_table, 1);
    // The pager works on the body's own page observable, so a page chosen there arrives at the
    // page subscription below. The page count is passed as a function because it is not known
    // until a reply has come.
    m_pager = new grid::QdPaginationBar(
        page, rowsPerPage, [this] { return totalPages(); }, [this](int n) { setRowsPerPage(n); }, {}, m_content);
    m_pager->setObjectName(QStringLiteral("lowStockSheetPager"));
    contentColumn->addWidget(m_pager);
    m_stack->addWidget(m_content);

    // A failed first page says the error's own words in the table's place: "No alerts" would
    // tell the user every product is above its threshold when nothing could be read.
    m_error = new QWidget(area);
    m_error->setObjectName(QStringLiteral("lowStockSheetError"));
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->addStretch();
    m_errorText = lowStockSheetLabel(QString(), 13, QFont::Normal, colours.shade600, m_error);
    m_errorText->setObjectName(QStringLiteral("lowStockSheetErrorText"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    errorColumn->addStretch();
    m_stack->addWidget(m_error);
    root->addWidget(area);
    root->addWidget(lowStockSheetDivider(this));

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 12, 20, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("lowStockSheetCancel"));
    footer->addWidget(cancel);
    footer->addStretch();
    auto* open = new QPushButton(QStringLiteral("Open inventory"), this);
    open->setObjectName(QStringLiteral("lowStockSheetOpenInventory"));
    open->setIcon(QIcon(materialicons::pixmap(kLowStockSheetOpenIcon, 18, AppColors::primary(), devicePixelRatioF())));
    // A single arg() call replaces both %1 marks, so text and border get the same colour.
    open->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; "
                                       "border-radius: 8px; padding: 7px 14px; font-weight: 600; }")
                            .arg(AppColors::primary().name()));
    footer->addWidget(open);
    root->addLayout(footer);

    connect(close, &QToolButton::clicked, this, [this] { m_dialog.close(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_dialog.close(); });
    connect(open, &QPushButton::clicked, this, [this] { openInventory(); });

    // The parameter is generic because the four observables carry different types; showState reads
    // the current values itself and needs none of them.
    const auto again = [this](const auto&) { showState(); };
    m_bindings += rows.subscribe(again);
    m_bindings += pagination.subscribe(again);
    m_bindings += loading.subscribe(again);
    m_bindings += loadError.subscribe(again);
    m_bindings += page.subscribe([this](int) {
        // load(true) moves page back to 0 with this flag raised and is already fetching, so the
        // change must not start a second load.
        if (!m_quietPage)
            fw::spawn(load(false), QStringLiteral("lowStockSheet.page"));
    });
    // Puts the starting subtitle and pager state in place before the first load begins.
    showState();
    fw::spawn(load(true), QStringLiteral("lowStockSheet.open"));
}

LowStockAlertDetailBody::~LowStockAlertDetailBody()
{
    // Stop listening first: the guard's disposal below must not start another load.
    m_bindings.clear();
    m_requests.dispose();
}

// Fetches the current page, or page 0 when reset is true, and publishes the result. The ticket is
// taken before anything else, so a call that ends early for want of a business still outdates the
// load in flight. Every path that is still current ends by setting loading to false.
QCoro::Task<void> LowStockAlertDetailBody::load(bool reset)
{
    auto ticket = m_requests.next();
    if (reset && page.value() != 0) {
        m_quietPage = true;
        // Without the quiet flag this would spawn load(false), whose newer ticket would outdate
        // this load, and a failure there would not be shown, since only a reset load reports its
        // error.
        page.set(0);
        m_quietPage = false;
    }
    loading.set(true);
    const Business* business = session_view::defaultBusiness();
    const QString businessId = business ? business->id.trimmed() : QString();
    // With no business there is nothing to ask for: the state becomes an empty list without an
    // error, so the stack stays on the table.
    if (businessId.isEmpty()) {
        rows.set({});
        pagination.set(std::nullopt);
        loadError.set(QString());
        loading.set(false);
        co_return;
    }
    // page counts from 0 and the request from 1, so page 0 asks for page 1.
    auto request = InventoryReadsApi::inventoryTableRows(businessId, ticket.token, rowsPerPage.value(), page.value() + 1,
                                                         QString(), QStringLiteral("STOCK_ALERTS"));
    auto reply = co_await std::move(request);
    // This has to come before any member is touched, because the body may have been destroyed
    // during the wait. An outdated load also leaves loading alone, as the flag then belongs to the
    // newer load.
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        if (reset) {
            rows.set({});
            pagination.set(std::nullopt);
            const QString said =
                !reply.error()->userMessage().isEmpty() ? reply.error()->userMessage() : reply.error()->message();
            // The text must not be empty, because showState picks the error panel by it. The user
            // message comes first, then the plain message, then the resolver's general wording.
            loadError.set(said.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : said);
        }
        // A failed page change keeps the page on screen.
        loading.set(false);
        co_return;
    }
    // A successful reply may carry no data; it is then read as an empty map.
    const jsonio::JsonMap payload = reply.data() ? *reply.data() : jsonio::JsonMap();
    auto found = InventoryReadsApi::inventoryTableRowsFromPayload(payload);
    // The source takes a copy and must come first, since the next line moves the rows away.
    m_source.setRows(found);
    rows.set(std::move(found));
    pagination.set(InventoryReadsApi::paginationFromTableRowsPayload(payload));
    loadError.set(QString());
    // Lowered last, when rows, pagination and error already belong to the same reply; each of
    // these sets can run showState.
    loading.set(false);
}

void LowStockAlertDetailBody::setRowsPerPage(int value)
{
    if (value == rowsPerPage.value())
        return;
    rowsPerPage.set(value);
    // The page index means other rows at another size: index 4 starts at row 40 with 10 a page,
    // but at row 200 with 50. So the list starts again from page 0.
    fw::spawn(load(true), QStringLiteral("lowStockSheet.rowsPerPage"));
}

// Uses the server's count if it is above 0. Otherwise rows on screen count as one page and an
// empty list as none.
int LowStockAlertDetailBody::totalPages() const
{
    if (pagination.value() && pagination.value()->totalPages > 0)
        return pagination.value()->totalPages;
    return rows.value().empty() ? 0 : 1;
}

QString LowStockAlertDetailBody::subtitle() const
{
    // The total covers all pages, not just the loaded one: 10 rows on screen out of 37 read "37
    // products need attention". Without pagination the loaded rows are counted.
    const int64_t count = pagination.value() ? pagination.value()->total : int64_t(rows.value().size());
    if (count < 1)
        return QStringLiteral("Products below threshold or out of stock");
    return QString::number(count) + (count == 1 ? QStringLiteral(" product") : QStringLiteral(" products"))
        + QStringLiteral(" need attention");
}

void LowStockAlertDetailBody::openInventory()
{
    // Nothing after this line reads a member, so the navigation does not depend on the body
    // outliving the dialog. The filter passed on is the one load sends, so the listing shows the
    // same kind of products.
    m_dialog.close();
    fw::spawn(
        NavHandlingUtils::goTo(NavHandlingUtils::Destination::ManageInventory,
                               fw::ArgMap{{QStringLiteral("initialStockFilter"), std::any(QStringLiteral("STOCK_ALERTS"))}}),
        QStringLiteral("lowStockSheet.openInventory"));
}

// Brings the widgets in line with the current state. It only reads the observables, so it can run
// after any of them changes, in any order, without setting off another round.
void LowStockAlertDetailBody::showState()
{
    m_subtitle->setText(subtitle());
    m_stack->setCurrentWidget(loadError.value().isEmpty() ? m_content : m_error);
    m_errorText->setText(loadError.value());
    m_pager->setLoading(loading.value());
    m_pager->rebuild();
}

QCoro::Task<void> LowStockAlertDetailSheet::show()
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.barrierDismissible = true;
    options.desktopWebPopupWidthFraction = 0.58;
    options.desktopWebPopupMaxHeightFraction = 0.86;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [](const fw::RouteContext& ctx) -> QWidget* { return new LowStockAlertDetailBody(ctx.dialog()); }, options);
    const auto closed = handle.outcome<bool>();
    // The outcome's value is dropped; it is awaited only to learn that the sheet has closed.
    co_await closed;
}
