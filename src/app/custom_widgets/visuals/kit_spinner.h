// A circular progress spinner of our own drawing: an arc of three quarters turning once a second
// on the kit ticker (still with the framework's animations off), centred in the widget.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class KitSpinner : public QWidget {
public:
    // `diameter` and `stroke` in logical pixels, used as given.
    KitSpinner(qreal diameter, qreal stroke, QColor color, QWidget* parent = nullptr);

    // Draws the spinner at the ticker's frame in a square of `diameter` centred in `box`.
    static void paint(QPainter& painter, const QRectF& box, qreal diameter, qreal stroke, const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_diameter;
    qreal m_stroke;
    QColor m_color;
};
