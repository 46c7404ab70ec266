// The list views of the component pickers: a card grid whose column count follows its width,
// and a row list; both tell where in the item a click landed, so one painted row can carry
// several buttons (stepper, edit, remove) without a widget per row.
#pragma once

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyle>

#include <functional>

namespace pickerparts {

class ZoneListView : public QListView {
public:
    using QListView::QListView;
    // The item under the release and the point inside its rectangle.
    std::function<void(const QModelIndex&, QPoint)> onItemClicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListView::mouseReleaseEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && onItemClicked && event->button() == Qt::LeftButton)
            onItemClicked(index, event->position().toPoint() - visualRect(index).topLeft());
    }
};

// Columns by width: 2 below 400, 3 below 550, else 4; cards `ratio` as wide as high.
class CardGridView : public ZoneListView {
public:
    CardGridView(double ratio, QWidget* parent = nullptr) : ZoneListView(parent), m_ratio(ratio)
    {
        setViewMode(QListView::IconMode);
        setResizeMode(QListView::Adjust);
        setMovement(QListView::Static);
        setUniformItemSizes(true);
        setSpacing(0);
        setSelectionMode(QAbstractItemView::NoSelection);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    static int columnsFor(int width) { return width < 400 ? 2 : (width < 550 ? 3 : 4); }
    QSize cardSize() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Room for a scroll bar that appears later, so the last column never wraps.
        const int width = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
        const int columns = columnsFor(width);
        const int cell = std::max(80, width / columns);
        m_card = QSize(cell, int(cell / m_ratio));
        setGridSize(m_card);
        ZoneListView::resizeEvent(event);
    }

private:
    double m_ratio;
    QSize m_card{180, 210};
};

// The pickers' card: a rounded panel in the current theme's window colour, read at paint time so
// a theme change while the dialog is open repaints it.
inline void paintRoundedPanel(QWidget* widget)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), 14, 14);
    painter.fillPath(path, widget->palette().color(QPalette::Window));
}

// A rounded outline around a group of widgets, painted rather than styled so the widgets inside
// follow the theme; a highlighted box has the accent border and a soft tint.
class OutlinedBox : public QWidget {
public:
    using QWidget::QWidget;
    void setHighlighted(bool on)
    {
        m_highlighted = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
        if (m_highlighted)
            painter.fillPath(path, QColor(31, 111, 235, 30));
        painter.setPen(m_highlighted ? QPen(QColor(0x1F6FEB), 2) : QPen(QColor(128, 128, 128, 110), 1));
        painter.drawPath(path);
    }

private:
    bool m_highlighted = false;
};

} // namespace pickerparts
