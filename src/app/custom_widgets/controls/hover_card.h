// Pointer feedback for desktop users.
//
// CustomHoverCard: a decorated card (fill, per-corner radii, border, shadow, fixed or natural
// size) around one child. Under the pointer its surface lifts: the fill turns the hover colour,
// the shadow deepens and the surface grows by the hover scale around its centre (the child keeps
// its place). With a tap action it shows the click cursor and a press tint; where the owner asks
// for it (mobile builds) a press held for 100 ms shrinks the surface a little. A soft shadow on one side can be added.
// The surface fills the space the card is given; the grown surface and the shadows spread past
// it, over what lies around the card.
//
// HoverTextWrapper: what the text component wraps a text in when it asks for hover feedback: its
// padding and tap action, and an underline that grows under the text while the pointer rests on
// it.
#pragma once

#include "app/core/constants/shared_enums.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/subscription.h"

#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QPainter;
class QPainterPath;
namespace kit {
class SpillEffect;
}

struct CardCorners {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;
    static CardCorners all(qreal r) { return {r, r, r, r}; }
};

struct CardBorder {
    QColor color;
    qreal width = 1;
};

// One box shadow: colour, offset, blur radius and spread.
struct CardShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
};

struct HoverCardOptions {
    QMargins padding;                           // around the child
    std::optional<CardBorder> border;           // none by default
    std::optional<CardBorder> hoverBorder;      // the normal border stays while hovered when absent
    std::optional<QColor> hoverBackgroundColor; // #E2E8F0 (#334155 dark) when absent
    qreal hoverScale = 1.03;
    bool enableHover = true;
    bool showCardShadow = true;
    std::optional<int> width; // natural size when absent
    std::optional<int> height;
    std::optional<BlueShadowSide> blueShadowSide;
    std::function<void()> onTap;
    bool shrinkOnPress = false; // the owner sets it on mobile builds, where a finger hides the hover
};

class CustomHoverCard : public QWidget {
public:
    CustomHoverCard(QColor background, CardCorners corners, QWidget* child, HoverCardOptions options = {},
                    QWidget* parent = nullptr);
    // The fill read at every paint, so a palette colour follows a change of theme.
    CustomHoverCard(std::function<QColor()> background, CardCorners corners, QWidget* child, HoverCardOptions options = {},
                    QWidget* parent = nullptr);
    ~CustomHoverCard() override;

    // A new side for the soft side shadow (recomputed in the theme in force now).
    void setBlueShadowSide(std::optional<BlueShadowSide> side);

    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    // The scale the surface moves towards, and the one it is drawn at now.
    qreal targetScale() const;
    qreal currentScale() const { return m_scale.value(); }
    QColor currentBackground() const;
    std::optional<CardBorder> currentBorder() const;
    // The shadows drawn now, in order: the card's own (when shown), then the side shadow.
    std::vector<CardShadow> currentShadows() const;
    // Where the resting surface lies inside the widget: all of it, or a fixed size centred.
    QRectF surfaceRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QMargins room() const;
    void paintSurface(QPainter& painter) const;
    void repaintAll();
    void placeChild();
    void setHovered(bool hovered);
    void setHighlight(bool on);
    void retarget();

    std::function<QColor()> m_background;
    CardCorners m_corners;
    QWidget* m_child;
    HoverCardOptions m_options;
    std::optional<CardShadow> m_sideShadow;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_mouseDown = false;
    QPointF m_pressAt;
    qreal m_splash = 0; // how far the splash has spread, 0 to 1
    fw::Timer m_pressTimer;
    fw::Timer m_splashTimer;
    kit::SpillEffect* m_spill = nullptr;
    KitMotion m_scale;
    fw::Subscription m_themeSub;
};

struct HoverWrapperOptions {
    std::function<void()> onTap;
    QMargins padding;
    fw::Millis hoverDuration{200};
    bool enableHover = false;
    bool showHoverUnderline = false;
    qreal underlineRadius = 4;
    qreal underlineGap = 4;
    std::optional<QColor> underlineColor; // the default text colour (black, white in dark) when absent
};

class HoverTextWrapper : public QWidget {
public:
    // Takes ownership of `text`.
    HoverTextWrapper(QWidget* text, HoverWrapperOptions options = {}, QWidget* parent = nullptr);

    QWidget* text() const { return m_text; }
    // 0 at rest, 1 once the pointer has rested for the hover time.
    qreal progress() const { return m_progress.value(); }
    // The padded text's width as measured after the first frame (0 before).
    qreal measuredWidth() const { return m_measured; }
    // The underline as drawn now: width and colour (its alpha follows the progress).
    qreal underlineWidth() const;
    QColor underlineColour() const;
    bool drawsUnderline() const { return m_options.enableHover && m_options.showHoverUnderline; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void measure();

    QWidget* m_text;
    HoverWrapperOptions m_options;
    KitMotion m_progress;
    qreal m_measured = 0;
    bool m_measuredOnce = false;
};

// Paints a box shadow under a rounded shape: the shape widened by the spread, offset, and
// softened over the blur radius by rings of falling opacity.
void paintCardShadow(QPainter& painter, const QRectF& surface, const CardCorners& corners, const CardShadow& shadow);
// A rectangle with each corner rounded by its own radius.
QPainterPath cardPath(const QRectF& rect, const CardCorners& corners);
