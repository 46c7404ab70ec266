// The soft light of the sign-in and sign-up frame: three still glow blobs and a vignette over
// the background (AuthAmbientBackground), and the pulsing glow the mobile sign-in shell places in
// its stack (AuthAmbientGlow). Neither takes the pointer.
#pragma once

#include "app/custom_widgets/layout/auth_decoration.h"
#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "framework/clock.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

// One glow blob: a circle filled from `color` at the centre to transparent at the edge.
struct AuthGlowBlob {
    QRectF circle;
    QColor color;
};

// The three blobs of the background for an area `size` large, back to front.
std::vector<AuthGlowBlob> authAmbientBlobs(const AuthScreenTheme& theme, QSizeF size);

// Fills the area it is given with the blobs and the vignette. It does not animate.
class AuthAmbientBackground final : public AuthDecoration {
public:
    explicit AuthAmbientBackground(AuthScreenTheme theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Where the pulse stands: the circle's scale and its opacity.
struct AuthGlowPulse {
    qreal scale = 1;
    qreal opacity = 1;
};
// The pulse `sinceShown` after the glow came into view. One timeline of max(3200, delay + 600) ms
// plays forward then backward without end: the scale goes from 0.92 to 1.08 over the first
// 3200 ms (ease in and out) and the opacity from 0 to 1 between the delay and 600 ms after it.
AuthGlowPulse authGlowPulse(fw::Millis sinceShown, fw::Millis delay);

// A ring of light (a circle without fill, shadowed in `color`), pulsing while it is shown. Placed
// in its parent by the optional offsets from the parent's edges (the circle's box, not counting
// the light around it); it follows the parent's size.
class AuthAmbientGlow final : public QWidget {
public:
    struct Offsets {
        std::optional<qreal> top, left, right, bottom;
    };
    AuthAmbientGlow(qreal diameter, QColor color, fw::Millis delay, Offsets offsets, QWidget* parent);

    // The pulse now (the still picture, scale 1 and fully opaque, while animations are off).
    AuthGlowPulse pulse() const;
    // The circle's box in the parent's coordinates.
    QRectF circleInParent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();

    qreal m_diameter;
    QColor m_color;
    fw::Millis m_delay;
    Offsets m_offsets;
    fw::Millis m_shownAt{0};
};
