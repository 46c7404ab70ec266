// The one page every order report of this feature is drawn on: the app bar with Refresh, the
// summary cards (with a note and the notice of a cut-off period under them), the report's charts,
// the search, the periods, the orders a page at a time and, on the desktop, the order a row opened
// beside the list. A report says only what its cards and charts are.
#pragma once

#include "app/custom_widgets/cards/report_expandable_section.h"
#include "app/theme/material_icon.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"
#include "framework/rx.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class OrderDetailPanel;
class OrderReportController;
class QBoxLayout;

namespace fw {
class Region;
} // namespace fw

struct OrderReportCard {
    QString key;
    QString title;
    QString value;
    // On the phone, the figure's icon tile before its texts; none: no tile.
    std::optional<MaterialIcon> icon;
};

// One chart of a report, in its collapsible section whose open state is kept under `storageKey`.
struct OrderReportChart {
    QWidget* chart = nullptr;
    QString title;
    QString subtitle;
    QString storageKey;
};

struct OrderReportLayout {
    QString objectName;
    // The prefix of the parts' object names: <names>Kpi_<key>, <names>KpiValue_<key>,
    // <names>Order_<number>, <names>Refresh, <names>OrderDetail, <names>Truncated and the listing's own.
    QString names;
    QString title;
    bool backOnDesktop = true; // a report opened from another screen leads back to it
    QString dateFormat;        // a row's date, in business time
    // The phone's orders table: the widths of Order ID, Date, Customer, Status and Total, before
    // the size scaler (the view column after them is 72).
    std::vector<int> phoneColumnWidths{100, 108, 130, 100, 95};
    // On the phone: the sales histories' order table (Order #, Date, Customer, Table / Ref and
    // Amount, a tap on a row opens it) under the summary, taking the rest of the height, instead
    // of the staff reports' table in a page that scrolls as one.
    bool phoneSalesTable = false;
    // The same table of the sales histories on the desktop too (a business's history), in place
    // of the staff reports' table with its view action; a tap opens the order beside the list.
    bool desktopSalesTable = false;
    int wideColumns = 4;       // summary cards in one desktop row
    // On the phone, the summary cards per row follow the page's width (4 from 600, 3 from 400,
    // 2 from 300, else 1) rather than standing two to a row.
    bool phoneColumnsByWidth = false;
    // On the desktop too, a card with an icon leads with its icon tile (the phone always does).
    bool wideIconTiles = false;
    // On the phone, each card leads with a bar in the report's accent colour of its place.
    bool phoneAccentBars = false;
    // On the desktop the cards stand as one row of equal figure tiles rather than a grid.
    bool figureRow = false;
    std::function<std::vector<OrderReportCard>()> cards;
    std::function<QString()> note; // under the cards; empty: none
    // On the desktop, under the cards: how many orders the list holds and the period's name.
    bool summaryStrip = false;
    QString chartsTitle;           // over the charts when there are any
    QString chartsSubtitle;
    // The charts to show now, made with `owner` as their parent; none: no chart part.
    std::function<std::vector<OrderReportChart>(QWidget* owner)> charts;
    // What redraws the summary: the observables the cards, the note and the charts read.
    std::function<void(fw::Region& summary)> watch;
    // On the phone, while the orders load, the page's shape in place of its summary and orders:
    // with two chart blocks (true) or one (false); none: the listing's loading line.
    std::optional<bool> phoneSkeletonTwoCharts;
    // On the phone, under the summary and over the orders: "Orders" and how to open one.
    bool phoneOrdersHeading = false;
    // On the desktop, over the orders: "Orders", with this line under it when it is not empty.
    bool desktopOrdersHeading = false;
    // On the desktop too the periods are the drop-down beside the search, not a row of tabs.
    bool desktopPeriodDropdown = false;
    QString desktopOrdersSubtitle;
    // A period chosen (a tab on the desktop, the drop-down on the phone); none: the controller's
    // own choice.
    std::function<void(const QString& key)> onPeriod;
};

class OrderReportView : public fw::ControllerView<OrderReportController> {
public:
    OrderReportView(const fw::RouteContext* ctx, std::shared_ptr<OrderReportController> controller, OrderReportLayout layout,
                    QWidget* parent = nullptr);

private:
    std::shared_ptr<OrderDetailPanel> m_panel;
    // The phone pager's page, tied both ways to the orders' page: a pick loads that page.
    fw::Rx<int> m_phonePage{0};
};

namespace order_report {

// "Rs. 1,250" of a whole amount.
QString money(int64_t amount);
// The summary cards per row on a phone page `width` wide: 4 from 600, 3 from 400, 2 from 300,
// else 1.
int phoneCardColumns(int width);
// A donut of `slices` (label, value) in the chart palette.
QWidget* donutChart(const QString& objectName, const QString& title, const QString& subtitle, QColor accent,
                    const std::vector<std::pair<QString, double>>& slices, QWidget* owner);
// Bars of one series (label, count) in the primary colour.
QWidget* barChart(const QString& objectName, const QString& title, const QString& seriesLabel,
                  const std::vector<std::pair<QString, int>>& values, QWidget* owner);

// The program's key-value store, where the report sections keep their open states.
ReportSectionStore sectionStore();

} // namespace order_report
