// A frameless area that scrolls one column down and never sideways, its content following the
// area's width; the viewport is left unfilled so the page or card under it shows through (no style
// sheet, unlike transparentScrollArea, so the widgets inside keep the application style).
#pragma once

#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>

namespace kit {

inline QScrollArea* columnScrollArea(const QString& objectName, QWidget* parent = nullptr)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// The same area asking for its content's whole height, so a pop-up fitted to what it holds grows
// with it up to the pop-up's own cap and the area scrolls past that.
class FittingColumnScrollArea final : public QScrollArea {
public:
    explicit FittingColumnScrollArea(const QString& objectName, QWidget* parent = nullptr) : QScrollArea(parent)
    {
        setObjectName(objectName);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const int f = 2 * frameWidth();
        return QSize(content.width() + f, content.height() + f);
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        // The content asked for another size: whoever fits this area to it hears of it.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::viewportEvent(event);
    }
};

} // namespace kit
