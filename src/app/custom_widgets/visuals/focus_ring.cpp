/*
 * Draws a two-tone rounded ring around a widget whose focus came from the keyboard. A control that
 * paints itself can call the painting functions directly; another gets a transparent child widget
 * that filters its events and paints the same ring above it. Both ways ask showsKeyboardFocus
 * while painting, so no copy of the focus state is kept.
 */
#include "app/custom_widgets/visuals/focus_ring.h"

#include "app/theme/app_colors.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kit {

bool showsKeyboardFocus(const QWidget* widget)
{
    // Qt sets this attribute on the top-level window, not on the focused widget, so the window is
    // asked.
    return widget && widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Two tones, so the ring shows on a light tile and on a button filled with the brand colour
    // alike: the brand colour outside, the surface colour just inside it.
    painter.setPen(QPen(AppColors::primary(), 2));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    // The strokes meet without a gap: the outer one, 2 wide and centred 1 inside the box, covers 0
    // to 2 from the edge; this one, 1.5 wide and centred at 2.75, covers 2 to 3.5.
    painter.setPen(QPen(AppColors::instance().cardSurface, 1.5));
    const qreal inner = std::max<qreal>(0, radius - 2.5);
    painter.drawRoundedRect(box.adjusted(2.75, 2.75, -2.75, -2.75), inner, inner);
    painter.restore();
}

void paintFocusRingIfFocused(QPainter& painter, const QWidget* widget, qreal radius)
{
    if (showsKeyboardFocus(widget))
        paintFocusRing(painter, QRectF(widget->rect()), radius);
}

namespace {

class FocusRingLayer final : public QWidget {
public:
    FocusRingLayer(QWidget* target, qreal radius) : QWidget(target), m_target(target), m_radius(radius)
    {
        setObjectName(target->objectName() + QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(target->rect());
        target->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target) {
            switch (event->type()) {
            case QEvent::Resize: setGeometry(m_target->rect()); break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                // Raised again, since a child added to the target after this layer would otherwise
                // lie over the ring.
                raise();
                update();
                break;
            default: break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!showsKeyboardFocus(m_target))
            return;
        QPainter painter(this);
        paintFocusRing(painter, QRectF(rect()), m_radius);
    }

private:
    QWidget* m_target;
    qreal m_radius;
};

} // namespace

void addFocusRing(QWidget* target, qreal radius)
{
    if (target)
        new FocusRingLayer(target, radius);
}

} // namespace kit
