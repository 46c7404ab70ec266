// The palette of the sign-in and sign-up screens: one flag, dark or light, and every colour of the
// frame derived from it. The screens make a fresh one from the dark-mode setting their owner hands
// in on every rebuild, so a change of the setting repaints them in the other set. It lives with the layout frames because
// the shared frames read it; the sign-in screens take it from here.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>

#include <array>
#include <vector>

struct AuthShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
};

struct AuthScreenTheme {
    bool isDark = false;

    // Black at three opacities: the gradient's stops 0, 0.42 and 1 over the background picture.
    std::array<QColor, 3> overlayGradient() const;
    QColor taglineColor() const;
    QColor cardBackground() const;
    QColor cardBorder() const;
    std::vector<AuthShadow> cardShadow() const;
    // From primary to primaryDark, left to right.
    std::array<QColor, 2> cardTopAccent() const;
    QColor eyebrowText() const;
    QColor eyebrowBorder() const;
    QColor eyebrowBackground() const;
    QColor inputBackground() const;
    QColor inputFocusBorder() const;
    QColor socialButtonBg() const;
    AuthShadow primaryButtonShadow() const;
    QColor floatingControlBg() const;
    QColor floatingControlText() const;
    QColor menuBackground() const;
    QColor sideRailTitleColor() const;
    QColor sideRailBodyColor() const;
    QColor sideRailIconBorder() const;
    QColor sideRailIconBg() const;
};
