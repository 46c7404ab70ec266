// A grid of square cells whose column count follows the width it is given: 4 from 600 wide,
// 3 from 400, 2 from 300, else 1; the cells are evenly spaced in both directions and each view
// fills its cell. It is as high as its rows need and does not scroll by itself.
#pragma once

#include <QtWidgets/QWidget>

#include <vector>

namespace kit {

class SquareGrid : public QWidget {
public:
    SquareGrid(const std::vector<QWidget*>& cells, int gap, QWidget* parent = nullptr);

    static int columnsFor(int width);
    // Each cell's rectangle for a width, in order.
    std::vector<QRect> placements(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> m_cells;
    int m_gap;
};

} // namespace kit
