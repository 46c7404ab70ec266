// The donut card: how a total splits into parts, as a ring of sections sized by value with the
// largest part's percentage in its centre, and a legend of every part with its whole percentage.
// Slices of zero or less are left out; percentages add up to 100.
#pragma once

#include "app/custom_widgets/charts/qd_chart_description.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>

class QdChartCardShell;
class QScrollArea;

class QdDonutView : public QWidget {
public:
    explicit QdDonutView(std::vector<QdResolvedSlice> slices, QWidget* parent = nullptr);
    // The donut for the widget's current size.
    QdDonutGeometry geometry() const;
    std::vector<QdDonutSection> sections() const;
    // The centre texts: the largest part's percentage and its label (up to two lines).
    QString centrePercent() const;
    QStringList centreLabelLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QdResolvedSlice> m_slices;
    fw::Subscription m_theme;
};

class QdDonutChartCard : public QWidget {
public:
    struct Config {
        QString title;
        QString subtitle;
        std::vector<QdChartSlice> slices;
        std::optional<double> height; // 300 when absent
        QColor accentColor;
        bool legendInColumn = false;
        // The legend's trailing text of a slice, given its whole percentage; the percentage
        // followed by "%" when absent.
        std::function<QString(const QdChartSlice&, int)> trailingForSlice;
        // The legend's labels read whole where the legend has room for them, instead of being
        // held to the legend row's own width (see QdChartPillLegendRow).
        bool wholeLegendLabels = false;
    };

    explicit QdDonutChartCard(Config config, QWidget* parent = nullptr);

    const Config& config() const { return m_config; }
    const std::vector<QdResolvedSlice>& resolved() const { return m_resolved; }
    QdChartCardShell* shell() const { return m_shell; }
    // Null while the card shows its empty state.
    QdDonutView* donut() const { return m_donut; }
    QScrollArea* legend() const { return m_legend; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct QdDonutChartCardProbe; // reads where the legend rows start
    void placeLegendRows();

    Config m_config;
    std::vector<QdResolvedSlice> m_resolved;
    QdChartCardShell* m_shell = nullptr;
    QdDonutView* m_donut = nullptr;
    QScrollArea* m_legend = nullptr;
    QWidget* m_legendRows = nullptr;
};

// A donut card straight from label/value entries, in their order, coloured by position.
struct QdDonutFromMapOptions {
    std::function<QString(const QString&)> labelForKey;
    bool legendInColumn = false;
    QString subtitle;
    std::function<QString(const QdChartSlice&, int)> trailingForSlice;
    bool wholeLegendLabels = false;
};
QdDonutChartCard* qdDonutChartFromMap(const QColor& accent, const std::vector<std::pair<QString, double>>& entries,
                                      const QString& title, QdDonutFromMapOptions options = {}, QWidget* parent = nullptr);
