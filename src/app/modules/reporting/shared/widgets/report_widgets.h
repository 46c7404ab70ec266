// The pieces the report screens are assembled from: key-figure cards, section headings, the
// no-records panel with the period's own totals, the report tables and the report charts. Each
// draws what it is given; colours come from the palette's roles, so every piece reads in both
// themes.
#pragma once

#include <QtGui/QRgb>
#include <QtWidgets/QWidget>

#include <vector>

namespace reporting {
struct ReportChart;
struct ReportGauge;
struct ReportKpi;
struct ReportTable;
} // namespace reporting

class QLabel;

namespace report_ui {

// 0 stands for the palette's primary colour.
QColor accentColor(QRgb accent);

QLabel* label(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent);

class KpiCard : public QWidget {
public:
    // `compact`: a phone's card, its figure a size smaller.
    KpiCard(const reporting::ReportKpi& kpi, bool compact = false, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accent;
    qreal m_tint;
};

// The table with its heading and the note under it; as tall as its rows.
QWidget* reportTable(const reporting::ReportTable& table, QWidget* parent);

// The phone's form of a table of changes: one bordered card per row, its first cell and its
// change pill on top, the two figures under their column captions.
QWidget* comparisonCards(const reporting::ReportTable& table, QWidget* parent);

// A chart's card; `phone`: as a phone shows it.
QWidget* reportChart(const reporting::ReportChart& chart, QWidget* parent, bool phone = false);

// One card per sentence, a light bulb beside its wrapped text, on the primary colour's tint, under
// `title` when it is not empty ("Smart Insights"; a report's headline has none).
QWidget* insightCards(const QString& title, const QStringList& insights, QWidget* parent);
// The same sentences as chips, each as wide as its text, wrapping to further rows 10 apart.
QWidget* insightChips(const QString& title, const QStringList& insights, QWidget* parent);

// A series over time on the trend card: drawn as a line, with the switch to bars when the chart
// offers it, at its own height when it gives one.
QWidget* trendChart(const reporting::ReportChart& chart, QWidget* parent);

// A share as a ring with its figure in the middle and a line under it.
QWidget* gauge(const reporting::ReportGauge& gauge, QWidget* parent);

// A grid of cards whose column count follows the width: one column per `cellWidth`, held
// between `minColumns` and `maxColumns`.
class CardGrid : public QWidget {
public:
    CardGrid(int cellWidth, int minColumns, int maxColumns, int cellHeight, QWidget* parent = nullptr);
    void addCard(QWidget* card);
    // Cells as wide as `ratio` times their height, following the grid's width; 0 keeps the fixed
    // height given at construction.
    void setCellRatio(qreal ratio);
    // The room between cells, both ways.
    void setSpacing(int spacing);
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    std::vector<QWidget*> m_cards;
    int m_cellWidth;
    int m_min;
    int m_max;
    int m_cellHeight;
    qreal m_ratio = 0;
    int m_columns = 0;
};

} // namespace report_ui
