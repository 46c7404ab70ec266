// The records a report or dashboard hands to the chart cards: named series of values over the
// card's x labels, and the slices of a donut. Plain values; the cards never keep references.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <vector>

enum class QdBarLineChartType { bar, line };

struct QdChartSeries {
    QString label;              // legend text and tooltip prefix
    std::vector<double> values; // value i belongs to x label i
    QColor color;
    bool isCurrency = false; // money: tooltips show the currency form
};

struct QdChartSlice {
    QString label;
    double value = 0;
    QColor color;
};
