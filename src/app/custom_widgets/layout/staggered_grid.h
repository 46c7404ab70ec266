// StaggeredGrid: views laid out as a grid of equal-width cells, a fixed number per row (1 to
// 24), with gaps between cells and between rows. The last row keeps the same cell width as the
// others, its unused slots left empty. A row is as high as its tallest view and its views sit
// at its top; the grid is as high as its rows need and does not scroll by itself.
//
// The panel borders wrap the left, right or single panel of a large-screen page; their corner
// radius is 0, so they clip to a plain rectangle.
#pragma once

#include "app/custom_widgets/layout/item_list_layout.h"

#include <QtWidgets/QWidget>

#include <vector>

class UniformGridLayout : public ItemListLayout {
public:
    UniformGridLayout(int count, int horizontalGap, int verticalGap, QWidget* parent = nullptr);

    // The count actually used: clamped to 1..24.
    int columnCount() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

    // Each item's rectangle for a width, in order (relative to the layout's top-left).
    std::vector<QRect> placements(int width) const;

private:
    int slotWidth(int width) const;
    int m_count;
    int m_hGap;
    int m_vGap;
};

class StaggeredGrid : public QWidget {
public:
    StaggeredGrid(int count, const std::vector<QWidget*>& children, int horizontalGap = 0, int verticalGap = 0,
                  QWidget* parent = nullptr);
    UniformGridLayout* gridLayout() const { return m_layout; }

private:
    UniformGridLayout* m_layout;
};

// `panel` inside a clip with square corners (radius 0): the left, right or single panel.
QWidget* leftPanelBorder(QWidget* panel);
QWidget* rightPanelBorder(QWidget* panel);
QWidget* leftRightPanelBorder(QWidget* panel);
