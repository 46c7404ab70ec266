// The dashboards' cards: the KPI card (a figure, its growth, a sparkline and the period wording,
// masked until the user reveals the figures) and the chart card (bars or lines, a donut, or a
// ranked list of top items) drawn through the chart kit. Both only show the records they are
// given; the dashboards rebuild them after every load.
#pragma once

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <utility>
#include <vector>

class DashboardTopCard : public QWidget {
public:
    DashboardTopCard(dashboard::TopCard data, int height, QWidget* parent = nullptr);

    // One switch for the figures of every KPI card of every dashboard; hidden at every start.
    static fw::Rx<bool>& valuesVisible();
    // The kind of figure the title names: 0 users, 1 sales, 2 expense, 3 profit, 4 waste.
    static int cardIndex(const QString& title);
    static QColor accentFor(int index);
    // "vs last …" wording of a number of whole days.
    static QString convertDaysToReadableFormat(int days);
    // The sparkline drawn: the card's own points when it has two or more, else a built-in shape.
    std::vector<double> sparklineValues() const;

    const dashboard::TopCard& data() const { return m_data; }
    // Where the title and the figure are drawn: beside the icon while both fit there, else the
    // figure on a line of its own under the icon, so a wrapped title never runs into it.
    QRectF titleRect() const;
    QRectF valueRect() const;
    QString shownValue() const;
    QString shownGrowth() const;
    QString footerText() const;
    // The footer: the period wording on its line and the growth pill at its end. Where the two
    // do not fit side by side with the wording whole (a wide growth in a narrow card), the pill
    // stands at the end of the sparkline's row instead and the wording has the whole line.
    QRectF sparklineRect() const;
    QRectF growthPillRect() const; // empty without a growth text or a title
    QRectF footerTextRect() const;
    QString shownFooterText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect eyeRect() const;
    bool figureOnOwnLine() const;
    double pillWidthFor(const QString& growth) const;
    bool growthBesideSparkline() const;

    dashboard::TopCard m_data;
    bool m_hovered = false;
    fw::Subscription m_visible;
    fw::Subscription m_theme;
};

// One item of a top-items list after merging: orders and quantity summed per tag.
struct DashboardTopItem {
    QString tag;
    int64_t value = 0;
    int64_t totalQty = 0;
    QString name;
    QString imageUrl;
    bool operator==(const DashboardTopItem&) const = default;
};
// The items of a chart's groups, merged by tag, most orders first, then most sold.
std::vector<DashboardTopItem> mergeTopProductsList(const dashboard::Chart& chart);
// "#0891B2", "0891b2", "0x0891B2", "FF0891B2" and "80FF0000" (alpha first); anything else grey.
QColor parseDashboardColor(const QString& text);

class DashboardChartCard : public QWidget {
public:
    struct Config {
        QString title;
        QColor accent;
        std::vector<std::pair<QString, QString>> legend; // (colour text, label)
        dashboard::Chart chart;
        QString chartType; // "barChart", "lineChart", "pieChart", "topLevelItems"
        int height = 320;
        QString emptyStateLabel;
        bool showPieChartInColumn = false;
        // The bar/line choice several cards share; the card calls back instead of switching alone.
        QString sharedBarLineType;
        std::function<void(const QString&)> onSharedBarLineTypeChanged;
        // The chart map with its period tree ("graphFilters", "graphData"); when given with
        // `filterOptions` ("yearly", "monthly", "weekly", "daily"), the header offers the period
        // and the card draws the first node of the chosen level instead of `chart`.
        jsonio::Object tree;
        std::vector<kit::FilterOption> filterOptions;
        bool showFilterButtonsAsDropDown = false;
    };

    explicit DashboardChartCard(Config config, QWidget* parent = nullptr);
    const Config& config() const { return m_config; }
    // The kind of body drawn now.
    QString activeType() const;
    // The period option chosen ("yearly" at first) and the node of the tree drawn.
    QString selectedPeriod() const { return m_period(); }
    const QString& selectedGraphKey() const { return m_graphKey; }
    // A period chosen in the header: the first node of its level is drawn; a level without
    // nodes keeps the node drawn before.
    void choosePeriod(const QString& key);
    const dashboard::Chart& drawnChart() const { return m_drawn; }

private:
    QWidget* barLineCard();
    QWidget* pieCard();
    QWidget* topItemsCard();

    QWidget* periodFilter();

    Config m_config;
    fw::Rx<QString> m_ownType;
    fw::Rx<QString> m_period{QStringLiteral("yearly")};
    QString m_graphKey;
    dashboard::TreeLevels m_levels;
    dashboard::Chart m_drawn;
};
