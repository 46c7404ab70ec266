// The side rails of the sign-in and sign-up frame: on wide windows, a column of the product's main
// features at the left and a short "how it works" column at the right, both beside the central
// card. They draw on the frame's background, never take the pointer, and play their entrance
// (fade and slide) each time they come into view: when the screen opens, or when the window
// widens past the threshold after being narrower. A repaint in the other palette does not
// replay it.
#pragma once

#include "app/custom_widgets/layout/auth_decoration.h"
#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "framework/clock.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

class QPainter;

// The raw width below which no rail is shown.
constexpr int kAuthSideRailsMinWidth = 1080;

// The width of each rail for a frame `frameWidth` raw pixels wide, or nothing when the frame is too
// narrow for rails: (W - 460) / 2 - 48 scaled units, kept within 220 to 300 raw pixels.
std::optional<qreal> authSideRailWidth(qreal frameWidth);

// How far an entrance has got: `opacity` runs linearly from 0 to 1, `slide` is the share of the
// travel still left (1 at the start, 0 in place), easing out cubically.
struct AuthEntranceFrame {
    qreal opacity = 1;
    qreal slide = 0;
};
// The frame `sinceShown` after the component came into view, for an entrance that waits `delay`
// and then runs for `duration`. With the framework's animations off every entrance is complete.
AuthEntranceFrame authEntranceFrame(fw::Millis sinceShown, fw::Millis delay, fw::Millis duration);

// One feature of the left rail: an icon box, a title and a body text.
struct AuthSideRailItem {
    AuthScreenTheme theme;
    int icon = 0; // a code point of the Material icon font
    QString title;
    QString body;
    fw::Millis delay{0};

    qreal heightForWidth(qreal width) const;
    // Paints the row at `origin`, `width` wide, with its entrance at `sinceShown`.
    void paint(QPainter& p, QPointF origin, qreal width, fw::Millis sinceShown) const;
};

// One numbered step of the right rail; every step but the last has a line down to the next.
struct AuthSideRailFlowStep {
    AuthScreenTheme theme;
    QString text;
    int number = 1;
    bool isLast = false;
    fw::Millis delay{0};

    qreal heightForWidth(qreal width) const;
    void paint(QPainter& p, QPointF origin, qreal width, fw::Millis sinceShown) const;
};

// The common part of both rails: the palette, the moment they came into view and the frame timer
// that repaints them while an entrance runs.
class AuthSideRailBase : public AuthDecoration {
public:
    explicit AuthSideRailBase(AuthScreenTheme theme, QWidget* parent = nullptr);
    // The rail's height for a rail `width` wide (its texts wrap to the width).
    virtual int railHeightForWidth(int width) const = 0;
    // Time since the rail last came into view (zero while hidden).
    fw::Millis sinceShown() const;
    // The widget reaches this far beyond the rail on every side, so that glows and entrance
    // slides are not cut at the rail's edge.
    static int bleed();
    // Places the rail at `rail` in the parent's coordinates.
    void setRailRect(const QRect& rail);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // How long after coming into view the last of its entrances ends.
    virtual fw::Millis entranceLength() const = 0;

private:
    fw::Millis m_shownAt{0};
    fw::Timer m_frames;
};

// The left rail: the three features, 28 units apart.
class AuthSideRailLeft final : public AuthSideRailBase {
public:
    explicit AuthSideRailLeft(AuthScreenTheme theme, QWidget* parent = nullptr);
    int railHeightForWidth(int width) const override;
    std::vector<AuthSideRailItem> items() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    fw::Millis entranceLength() const override;
};

// The right rail: headline, intro text, accent bar, the three flow steps and the status line.
class AuthSideRailRight final : public AuthSideRailBase {
public:
    explicit AuthSideRailRight(AuthScreenTheme theme, QWidget* parent = nullptr);
    int railHeightForWidth(int width) const override;
    std::vector<AuthSideRailFlowStep> steps() const;
    // The whole column's own entrance (it runs while its parts run theirs).
    AuthEntranceFrame columnEntrance() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    fw::Millis entranceLength() const override;
};

// Fills the area it is given and places the two rails in it, or hides both below the threshold.
class AuthSideRailsOverlay final : public QWidget {
public:
    explicit AuthSideRailsOverlay(AuthScreenTheme theme, QWidget* parent = nullptr);
    void setTheme(AuthScreenTheme theme);
    AuthSideRailLeft* left() const { return m_left; }
    AuthSideRailRight* right() const { return m_right; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRails();

    AuthSideRailLeft* m_left = nullptr;
    AuthSideRailRight* m_right = nullptr;
};
