// The component pickers' panels: the dialog card painted in the theme's window colour and a
// rounded outline around a group of widgets.
#pragma once

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

namespace pickerparts {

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
