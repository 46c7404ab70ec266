// The figures of the business detail page as plain records: a hero figure, a metric and a section
// of four metrics. Values are already formatted; icons are glyphs of the icon font and colours
// sRGB, so the controller that fills them needs no widget.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>
#include <vector>

struct BdsMetric {
    QString label;
    QString value;
    char16_t icon = 0;
    QColor color;
    std::optional<QString> subtitle;
    std::optional<QString> growthPercent;
    std::optional<QString> trend;
};

struct BdsHeroMetric {
    QString label;
    QString value;
    char16_t icon = 0;
    QColor color;
    std::optional<QString> growthPercent;
    std::optional<QString> trend;
};

struct BdsStatSection {
    QString key; // "sales", "products", "customers", "finance", "operations" or "hr"
    QString title;
    std::optional<QString> subtitle;
    char16_t icon = 0;
    QColor color;
    std::vector<BdsMetric> metrics;
};

// The page's width and what follows from it: the padding around the content, how many columns the
// statistics sections take and how many small tiles a row of metrics holds.
struct BdsLayout {
    double width = 0;

    struct Padding {
        int left, top, right, bottom;
        bool operator==(const Padding&) const = default;
    };
    Padding pagePadding() const;
    int statSectionColumns() const;
    int metricGridColumns(double minimumTileWidth) const;
};
