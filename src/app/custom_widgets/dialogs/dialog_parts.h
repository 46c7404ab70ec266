// Small pieces the dialog family shares: opening on the root navigator, the width rule, colours
// that follow the theme, a block of wrapped text with a line height and a line limit, a hover
// fade, and the entrance effect of pop-ups.
#pragma once

#include "framework/clock.h"
#include "framework/navigator.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QWidget>

#include <functional>

class QVariantAnimation;

namespace dialog_parts {

// Opens `content` as a pop-up of the root navigator; an empty handle while there is none (before
// the window is up).
fw::DialogHandle openRootDialog(fw::PageFactory content, fw::PopupOptions options);

// `value` kept between `minimum` and `maximum`. The bounds never cross: a maximum below zero
// counts as zero and a minimum above the maximum gives way to it, so the result is never
// negative however small the window.
qreal clampedLength(qreal value, qreal minimum, qreal maximum);

// The light colour in light mode, the dark one in dark mode, read at the moment of asking.
QColor themed(QRgb light, QRgb dark);

// `text` wrapped to `width` in `font`: hard line breaks kept, each paragraph wrapped at word
// boundaries (anywhere inside a word longer than the line); past `maxLines` (0: no limit) the
// last line shown ends with an ellipsis in place of what does not fit. No line ends in a space.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);
// The palette's foreground (black in light mode, white in dark mode).
QColor foreground();
// `color` at `opacity` (0..1) of its own alpha.
QColor withOpacity(QColor color, qreal opacity);

// A font of the program's family at `size` design units (scaled), of `weight`.
QFont dialogFont(qreal size, int weight);

// Plain text wrapped to the width, each line `lineHeight` times the font size apart, cut after
// `maxLines` lines (0: no limit) with an ellipsis. Its colour is a light/dark pair read at paint.
class TextBlock : public QWidget {
public:
    TextBlock(QString text, QFont font, QRgb light, QRgb dark, qreal lineHeight, int maxLines, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);
    // The lines shown at the current width (after the limit), as drawn.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;
    int lineStep() const;

    QString m_text;
    QFont m_font;
    QRgb m_light;
    QRgb m_dark;
    qreal m_lineHeight;
    int m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// A 0..1 hover level that moves toward its target over `duration` (at once while animations are
// off) and calls `changed` on every step.
class HoverFade {
public:
    HoverFade(QWidget* owner, fw::Millis duration, QEasingCurve curve = QEasingCurve::Linear);
    void setHovered(bool hovered);
    bool hovered() const { return m_hovered; }
    qreal level() const { return m_level; }

private:
    QWidget* m_owner;
    fw::Millis m_duration;
    QEasingCurve m_curve;
    QVariantAnimation* m_animation = nullptr;
    bool m_hovered = false;
    qreal m_level = 0;
};

// How a pop-up comes in: fading in while growing from 97 %, or sliding in from the right or
// from below by its own size.
// FadeFromTopRight: fades in while it slides from 8 % of its width to the right and 6 % of its
// height above its place (a notification arriving at the window's corner).
enum class Entrance { FadeScale, SlideFromRight, SlideFromBottom, FadeFromTopRight };

// Plays the entrance of `widget` once over `duration` on `curve`; nothing while animations are
// off or the duration is zero. Only the drawing moves: the widget keeps its place for input.
// `fromScale` is where FadeScale starts growing.
void playEntrance(QWidget* widget, Entrance entrance, fw::Millis duration, QEasingCurve curve, qreal fromScale = 0.97);

// Plays an entrance backwards for `widget` as it closes: a picture of it, over its window, goes
// the way it came (FadeScale: fading out while shrinking to `toScale`; a slide: moving back out by
// its own size) on `curve` run from its end to its start, then goes. The pop-up itself is gone at
// once; nothing waits on the picture, which takes no input (object name "dialogExitPicture").
// Nothing while animations are off or the duration is zero.
void playExit(QWidget* widget, Entrance entrance, fw::Millis duration, QEasingCurve curve, qreal toScale = 0.97);

} // namespace dialog_parts
