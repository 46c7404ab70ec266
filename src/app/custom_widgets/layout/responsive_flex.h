// ResponsiveFlex: its children in a row when it is given a finite width of at least `breakpoint`
// (1000, unscaled), in a column otherwise, including before it has been given any width. In the
// row every child takes an equal share of the width; in the column every child keeps its own
// height. Between two neighbours (never before the first or after the last) sits a gap box of
// `spacing` (wide in the row, high in the column), and only when `spacing` is above 0.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

class QBoxLayout;

enum class FlexMainAxisAlignment { start, center, end };
enum class FlexCrossAxisAlignment { start, center, end, stretch };

struct ResponsiveFlexOptions {
    FlexMainAxisAlignment mainAxisAlignment = FlexMainAxisAlignment::start;
    FlexCrossAxisAlignment crossAxisAlignment = FlexCrossAxisAlignment::center;
    double breakpoint = 1000;
    int spacing = 0;
};

class ResponsiveFlex final : public QWidget {
public:
    // Takes ownership of the children.
    explicit ResponsiveFlex(std::vector<QWidget*> children, ResponsiveFlexOptions options = {}, QWidget* parent = nullptr);

    // Row or column for an available width; nullopt (unbounded), infinite and NaN widths give a
    // column.
    static Qt::Orientation orientationFor(std::optional<double> availableWidth, double breakpoint);

    Qt::Orientation orientation() const { return m_orientation; }
    // The gap boxes between the children now in the layout.
    int gapCount() const { return m_gaps; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(Qt::Orientation orientation);

    std::vector<QWidget*> m_children;
    ResponsiveFlexOptions m_options;
    QBoxLayout* m_layout = nullptr;
    Qt::Orientation m_orientation = Qt::Vertical;
    int m_gaps = 0;
};
