// The bar/line chart card: values of one or more series over a row of x labels, drawn as bars
// (side by side or stacked) or as lines inside the chart card frame, with an optional toggle
// between the two views. All that is drawn comes from qdDescribeBarLineChart; the view paints it
// and shows the tooltip of the item under the pointer.
#pragma once

#include "app/custom_widgets/charts/qd_chart_description.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <optional>

class QdChartCardShell;

class QdBarLineChartView : public QWidget {
public:
    QdBarLineChartView(QdBarLineChartDescription description, std::vector<QdChartSeries> series, QdBarLineChartType type,
                       bool stacked, int labelCount, QWidget* parent = nullptr);

    const QdBarLineChartDescription& description() const { return m_description; }
    QdBarLineChartType type() const { return m_type; }
    // 0 … 1: how far the entry animation has grown the bars and lines.
    qreal progress() const { return m_motion.value(); }

    // Where things are drawn, for the pointer and for tests.
    QRectF plotRect() const;
    double yToPixel(double value) const;
    double xToPixel(double position) const;
    // The rod's box (before widening for touch); empty when there is no such rod.
    QRectF rodRect(int group, int rod) const;
    // The tooltip of what lies under `pos` (empty when nothing does), and its anchor.
    QString tooltipAt(const QPointF& pos, QPointF* anchor = nullptr) const;
    // The tooltip shown now (empty when none).
    const QString& shownTooltip() const { return m_tooltip; }
    // The lines each shown x label is drawn in (the description's x labels, in order): wrapped to
    // at most two at the room between labels, the second cut with an ellipsis.
    std::vector<QStringList> xLabelLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintAxes(QPainter& p) const;
    void paintBars(QPainter& p) const;
    void paintLines(QPainter& p) const;
    void paintTooltip(QPainter& p) const;
    double xLabelBoxWidth() const;

    QdBarLineChartDescription m_description;
    std::vector<QdChartSeries> m_series;
    QdBarLineChartType m_type;
    bool m_stacked;
    int m_labelCount;
    KitMotion m_motion;
    QString m_tooltip;
    QPointF m_anchor;
    fw::Subscription m_theme;
};

class QdBarLineChartCard : public QWidget {
public:
    struct Config {
        QString title;
        QString subtitle;
        std::vector<QString> labels;
        std::vector<QdChartSeries> series;
        std::optional<double> height; // 300 when absent
        std::optional<QColor> accentColor;
        QdBarLineChartType initialType = QdBarLineChartType::bar;
        bool showTypeToggle = false;
        bool stacked = false;
        QString emptyMessage;
        std::optional<int> maxXLabels; // at least 2; 6 when absent
    };

    explicit QdBarLineChartCard(Config config, QWidget* parent = nullptr);

    // New data from the owner; the view the user picked stays.
    void setConfig(Config config);
    const Config& config() const { return m_config; }
    QdBarLineChartType chartType() const { return m_chartType; }
    QColor accent() const;
    QdChartCardShell* shell() const { return m_shell; }
    // Null while the card shows its empty state.
    QdBarLineChartView* chartView() const { return m_view; }
    QdBarLineChartDescription describe() const;

private:
    void rebuild();

    Config m_config;
    QdBarLineChartType m_chartType;
    QdChartCardShell* m_shell = nullptr;
    QdBarLineChartView* m_view = nullptr;
    fw::Subscription m_theme;
};
