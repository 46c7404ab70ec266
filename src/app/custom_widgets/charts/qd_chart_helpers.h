// The chart grid, which lays chart cards out in pairs on wide screens and in one column
// elsewhere, and the trend card: one series over time, opening in the line view.
#pragma once

#include "app/custom_widgets/charts/qd_chart_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class QdBarLineChartCard;

class QdChartGrid : public QWidget {
public:
    // The children are taken over. A bare QWidget among them is an empty placeholder and is left
    // out; a grid with no card left shows nothing and takes no room.
    explicit QdChartGrid(std::vector<QWidget*> children, QWidget* parent = nullptr);

    const std::vector<QWidget*>& cards() const { return m_cards; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the cards for `width` (when `apply`) and gives the height they take.
    int layOut(int width, bool apply) const;

    std::vector<QWidget*> m_cards;
};

class QdTrendChartCard : public QWidget {
public:
    struct Config {
        QString title;
        QString subtitle;
        std::vector<QString> labels;
        std::vector<double> values;
        QString seriesLabel;
        std::optional<double> height; // 300 when absent
        QColor color;
        bool showTypeToggle = false;
        std::function<QString(const QString&)> labelFormatter;
        bool isCurrency = false;
    };

    explicit QdTrendChartCard(Config config, QWidget* parent = nullptr);

    // Null when there are no values: the card then takes no room.
    QdBarLineChartCard* chart() const { return m_chart; }

private:
    QdBarLineChartCard* m_chart = nullptr;
};
