// The list views under the pickers' card form: a card grid whose column count follows its width,
// and a row list; both tell where in the item a click landed, so one painted row can carry
// several buttons (stepper, edit, remove) without a widget per row. And the product picture the
// cards and rows paint, with the name's first letter standing in while there is none.
#pragma once

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>

#include <functional>

class RowImagePainter;

namespace kit {

class ZoneListView : public QListView {
public:
    using QListView::QListView;
    // The item under the release and the point inside its rectangle.
    std::function<void(const QModelIndex&, QPoint)> onItemClicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Columns by width: 2 below 400, 3 below 550, else 4; cards `ratio` as wide as high.
class CardGridView : public ZoneListView {
public:
    explicit CardGridView(double ratio, QWidget* parent = nullptr);
    static int columnsFor(int width) { return width < 400 ? 2 : (width < 550 ? 3 : 4); }
    QSize cardSize() const { return m_card; }
    // A screen's own count of columns for a width, in place of the one above.
    void setColumnRule(std::function<int(int width)> rule) { m_columnRule = std::move(rule); }
    // Cards of one height whatever their width, in place of the ratio (0: the ratio again).
    void setCardHeight(int height) { m_fixedHeight = height; }
    // `gap` between the cards and around them; a cell is its card and half the gap on each side.
    void setGap(int gap);
    int gap() const { return m_gap; }
    // The card inside a cell (an item's visual rectangle).
    QRect cardIn(const QRect& cell) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_ratio;
    int m_fixedHeight = 0;
    int m_gap = 0;
    QSize m_card{180, 210};
    std::function<int(int)> m_columnRule;
};

// `images` may be null (no picture is loaded then).
void paintThumbnail(QPainter* painter, const RowImagePainter* images, const QRect& rect, const QString& imageUrl,
                    const QString& name, const QPalette& palette);

} // namespace kit
