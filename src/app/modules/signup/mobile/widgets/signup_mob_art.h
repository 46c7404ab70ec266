// The small pictures of the mobile sign-up screens that the asset bundle does not carry (the side
// picture of the header, the back arrow, the two option icons, the success page's background,
// food and social pictures). Each is a simple drawing of our own, painted to the box it is given,
// so it stays sharp at any size; a widget showing one repaints when the theme changes. The
// pictures the sign-in screens show too (side picture, back arrow, Google mark) are the shared
// AuthMark drawings.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

class QPainter;

enum class SignupArt {
    loginScreenSide, // a plate with a dish, for the right of the header banner
    toolbarBack,     // a left arrow, drawn in white
    authGoogle,      // a round badge with a "G"
    authPhone,       // a handset outline
    authScreenBg,    // the success page's warm background
    foodAuthScreen,  // a bowl with steam, for the success page's lower left
    socials,         // three linked circles, above the success heading
};

// Paints `art` inside `box` (keeping its aspect, centred).
void paintSignupArt(QPainter& painter, SignupArt art, const QRectF& box);

// One drawing as a widget of a fixed size (or filling its box when `fill` is set).
class SignupArtWidget final : public QWidget {
public:
    SignupArtWidget(SignupArt art, QSize size, QWidget* parent = nullptr);
    // A widget that fills whatever box its layout gives it (backgrounds).
    SignupArtWidget(SignupArt art, QWidget* parent = nullptr);
    SignupArt art() const { return m_art; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SignupArt m_art;
};
