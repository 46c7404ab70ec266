// What a basic report screen shows, read from the report as the back end sent it: the key
// figures, the charts, the tables and whether the period has any records. Building it reads the
// whole report (every order or stock record, not only the rows shown), so it runs on a worker
// over the shared, immutable report and the screen only lays out the result.
#pragma once

#include "app/base/decimal.h"
#include "app/core/services/reporting_repository.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <QtGui/QRgb>

#include <cstdint>
#include <optional>
#include <vector>

namespace report_export {
struct ReportSetup;
}

namespace reporting {

struct ReportKpi {
    QString title;
    QString value;   // as shown, with the currency prefix where it is money
    QRgb accent = 0; // 0: the palette's primary colour
    // A change beside the figure, as a pill ("+23.5%"); empty: none. Green when it went the
    // good way, red otherwise.
    QString badge;
    bool badgeGood = true;
    // A line of its own under the figure ("/ 100" under a score); empty: none.
    QString caption;
    // The figure in the accent colour rather than the text's (a score in its status colour).
    bool valueInAccent = false;
    // A glyph of the icon font, drawn in the accent before the title; 0: none.
    char16_t icon = 0;
    // The shorter title of a phone's narrower card; empty: the title.
    QString phoneTitle;
    // The strength of the accent's tint behind the card.
    double tint = 0.10;
    // The change's pill at the right of the title rather than under the figure.
    bool badgeBesideTitle = false;
};

// A share drawn as a ring filled to `fraction` (0 to 1) in `accent` over a neutral track, with
// `centre` in the middle in the same colour and `under` beneath the ring.
struct ReportGauge {
    QString heading; // over the ring on a phone; empty: none
    double fraction = 0;
    QString centre;
    QString under;
    QRgb accent = 0;
};

struct ReportChart {
    enum class Kind { bar, donut };
    QString title;
    Kind kind = Kind::bar;
    QStringList labels;
    std::vector<double> values; // for drawing only; every figure shown as text is exact
    bool currency = false;
    QRgb accent = 0; // 0: the palette's primary colour
    QString series;  // the legend's name of the values; empty: "Revenue" for top products, else "Count"
    // The labels cut shorter for a phone's narrower chart; empty: the labels.
    QStringList phoneLabels;
    // As a trend (ReportContent::trend): whether the card offers the switch between line and
    // bars, and its design height (0: the trend card's own).
    bool lineSwitch = true;
    int designHeight = 0;
    // As a donut on a phone: its legend one part a line under the ring.
    bool phoneLegendInColumn = false;
};

struct ReportTable {
    QString title;
    // The title stands over the table; false: the table follows what is above it unheaded.
    bool headed = true;
    QStringList columns;
    // The headings on a phone where they differ; empty: the columns.
    QStringList phoneColumns;
    std::vector<bool> numeric; // per column: right-aligned figures
    std::vector<QStringList> rows;
    // Under the table: how many of the period's records it lists and their totals.
    QString note;
    // The column that shows an order status as a pill (-1: none) and each row's status code.
    int statusColumn = -1;
    QStringList statusCodes;
    // The column that shows a change as a green or red pill (-1: none) and, per row, whether
    // the change went the good way.
    int changeColumn = -1;
    std::vector<bool> changeGood;
};

struct ReportContent {
    std::vector<ReportKpi> kpis;
    // The heading over the cards; empty: none.
    QString kpiHeading;
    // The heading over the charts on the desktop; empty: none.
    QString chartsHeading;
    std::vector<ReportChart> charts;
    std::vector<ReportTable> tables;
    // Short sentences the back end wrote about the period, each shown as its own card.
    QStringList insights;
    // On a large screen the sentences stand as chips as wide as their text, wrapping to further
    // rows; false (and always on a phone): cards across the width, their text wrapping.
    bool insightChips = false;
    // A series over time on its own card, drawn as a line: after the insights, or right under
    // the figures when `trendFirst`.
    std::optional<ReportChart> trend;
    bool trendFirst = false;
    // Beside the charts in their grid on a large screen, under them on a phone.
    std::optional<ReportGauge> gauge;
    // The back end's one-line summary of the period, over the cards; empty: none.
    QString headline;
    // The period has records to show and to export.
    bool hasRecords = false;
    // The report's own totals, for the panel of a period without records.
    QStringList glance;
    // The panel's heading over `glance`: "At a glance" unless the report says what to do instead.
    QString glanceTitle = QStringLiteral("At a glance");
    // The back end cut the report's lists short; the figures above cover only what it sent.
    bool truncated = false;
    // What the figures are made of, under the cards: on a large window and, shorter, on a phone.
    QString note;
    QString phoneNote;
};

struct ReportTexts {
    QString title;        // "Sales Report"
    QString loadFailed;   // the toast when reading the report fails
    QString exportPrefix; // "order_report"
};
ReportTexts reportTexts(ReportKind kind);
// The description of a basic report: its periods and its tables; null for the other kinds.
const report_export::ReportSetup* reportSetup(ReportKind kind);

// What the reading needs of the running program, taken on the UI thread before the worker runs.
struct ReportContext {
    QTimeZone zone = QTimeZone::utc(); // the business's, for the dates of the tables
    QString inStoreLabel = QStringLiteral("In Store");
    QHash<QString, QString> statusLabels;  // order status code -> its label
    QHash<QString, QString> expenseLabels; // expense category code -> its label
    // "CASH", "CREDIT_CARD", "BANK_TRANSFER" -> the translation table's label (none: English).
    QHash<QString, QString> paymentLabels;
    // "ONLINE", "OFFLINE", "TAKE_AWAY", "HOME_DELIVERY" -> the translation table's label (none:
    // English); the in-store word is inStoreLabel.
    QHash<QString, QString> orderTypeLabels;
    QString serviceChargeTitle = QStringLiteral("Service Charge");
};

// The tests by which the advanced reports decide whether a loaded report has anything to show:
// totals and counts count when they are not 0 (a negative one too), the health score from 1 up
// and the projection only above 0.
struct AdvancedReportDisplay {
    struct Analytics {
        Decimal totalRevenue;
        int64_t totalOrders = 0;
        size_t trends = 0, insights = 0, topProducts = 0, salesByHour = 0, salesByWeekday = 0;
        int64_t healthScore = 0;
        Decimal projectedNext7Days;
    };
    struct Dashboard {
        Decimal totalSales;
        int64_t totalOrders = 0;
        size_t salesByPaymentMethod = 0;
        QString headline;
        size_t sparklineData = 0, topProducts = 0;
    };
    static bool analyticsHasDisplayableContent(const Analytics& report);
    // Either period with an entry; the changes alone do not count.
    static bool comparativeHasDisplayableContent(size_t currentPeriodEntries, size_t comparePeriodEntries);
    // A headline of spaces alone does not count.
    static bool dashboardHasDisplayableContent(const Dashboard& report);
};

// Reads the report; never fails: missing or malformed values read as 0 or empty.
ReportContent buildReportContent(ReportKind kind, const boost::json::object& report, const ReportContext& context);

// The change from `previous` to `current` in percent, against the size of the previous figure so
// a loss that shrinks reads as a rise; none when `previous` is 0.
std::optional<double> percentChange(double current, double previous);
// A change as its badge shows it: its sign, then whole percent (halves away from zero), so -0.3
// reads "-0%" and 12.5 "+13%".
QString changeBadge(double percent);

// Money as shown: rounded half away from zero to `places` decimals from the exact decimal
// value of the number sent, never "-0" ("Rs. " in front when `prefix`).
QString moneyText(double amount, int places, bool prefix = true);
QString moneyText(int64_t wholeAmount, int places, bool prefix = true);

} // namespace reporting
