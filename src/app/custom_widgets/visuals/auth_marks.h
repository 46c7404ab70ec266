// The small pictures the sign-in and sign-up screens of both sizes share and the asset bundle
// does not carry: the Google mark, the side picture of the account pages' header (a plate with a
// dish) and the back arrow. Each is a simple drawing of our own, painted to the box it is given
// (keeping its aspect, centred), so one drawing serves every size and screen.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QPainter;

enum class AuthMark {
    google,   // a round white badge with a four-colour "G"
    sideDish, // a plate with a dish, for the right of a dark header
    backArrow // a left arrow in the ink colour (white when none is given)
};

void paintAuthMark(QPainter& painter, AuthMark mark, const QRectF& box, const QColor& ink = QColor());

// One mark as a widget of a fixed size that ignores the pointer.
class AuthMarkWidget final : public QWidget {
public:
    AuthMarkWidget(AuthMark mark, QSize size, QWidget* parent = nullptr);
    AuthMark mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AuthMark m_mark;
};
