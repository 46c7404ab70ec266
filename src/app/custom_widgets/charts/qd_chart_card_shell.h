// The frame every chart card shares: a rounded card with an accent strip, a header (icon tile,
// title, optional subtitle, optional bar/line toggle), a divider, the body (or the empty state)
// and an optional legend row. Also the two legend chips and the empty state. Every text is drawn
// as plain text, and colours follow the theme mode.
#pragma once

#include "app/custom_widgets/charts/qd_chart_models.h"
#include "app/theme/material_icon.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CustomIcon;

// A design length through the size scaler.
double qdChartPx(double length);
// The chart texts' font: "CustomFont" at a design size (scaled) and weight.
QFont qdChartFont(double size, int weight);
// The left edge of an axis label's box of `boxWidth` centred on `centre`, moved inside
// 0..`viewWidth` so the first and the last labels are not cut by the card's edges.
double qdAxisLabelBoxLeft(double centre, double boxWidth, double viewWidth);

class QdChartEmptyState : public QWidget {
public:
    explicit QdChartEmptyState(const QString& message, QWidget* parent = nullptr);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// One series chip of a bar/line card: a glowing dot and the series name in a soft pill.
class QdChartDotLegend : public QWidget {
public:
    QdChartDotLegend(const QColor& color, const QString& label, QWidget* parent = nullptr);
    QColor dotColor() const;
    const QString& label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_label;
    fw::Subscription m_theme;
};

// One slice row of a donut legend: a swatch, the label (cut with an ellipsis) and the trailing text.
class QdChartPillLegendRow : public QWidget {
public:
    QdChartPillLegendRow(const QString& label, const QColor& color, const QString& trailing, QWidget* parent = nullptr);
    const QString& label() const { return m_label; }
    const QString& trailing() const { return m_trailing; }
    const QColor& color() const { return m_color; }
    // The label as drawn: elided to the room it has.
    QString shownLabel() const;
    QSize sizeHint() const override;
    // A label is held to 140 design units wide, cut with an ellipsis. Uncapped, it asks for its
    // whole width and is cut only where the row is given less (the trailing text stays whole).
    void setLabelUncapped(bool uncapped);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fixedWidth() const; // the chip's insets, swatch, gaps and trailing text

    QString m_label;
    QColor m_color;
    QString m_trailing;
    bool m_uncapped = false;
    fw::Subscription m_theme;
};

class QdChartCardShell : public QWidget {
public:
    struct Options {
        QString title;
        QString subtitle;
        double height = 300;
        QColor accentColor;
        std::optional<MaterialIcon> icon;
        bool compact = false;
        bool showTypeToggle = false;
        QdBarLineChartType chartType = QdBarLineChartType::bar;
        std::function<void(QdBarLineChartType)> onTypeChanged;
        // A control of the card's owner (a period filter), under the header at its right;
        // taken over by the shell.
        QWidget* headerAction = nullptr;
    };

    // `body`, `legend` and `emptyState` are taken over; the empty state, when given, stands in
    // for the body.
    QdChartCardShell(Options options, QWidget* body, QWidget* legend = nullptr, QdChartEmptyState* emptyState = nullptr,
                     QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    // The header icon: the shell's own, else the line or bar icon of the toggle's current type,
    // else the donut icon.
    MaterialIcon headerIcon() const;
    bool isToggleSelected(QdBarLineChartType type) const { return m_options.chartType == type; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct QdChartCardShellProbe; // finds the bar and line toggle tiles
    CustomIcon* buildToggleTile(QdBarLineChartType type, MaterialIcon icon);

    Options m_options;
    CustomIcon* m_barTile = nullptr;
    CustomIcon* m_lineTile = nullptr;
    fw::Subscription m_theme;
};
