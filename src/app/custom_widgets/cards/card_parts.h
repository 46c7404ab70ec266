// Small parts the kit's cards are made of: a plain-text label with a light and a dark colour, a
// card root that recolours its labels when the theme mode changes (one subscription per card,
// not per label), a rounded status pill with a dot, and one glyph of the icon font. Colours are
// given as the light and dark value of the palette entry the card uses and resolved when drawn.
#pragma once

#include "app/theme/material_icon.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>
#include <tuple>

namespace kitcards {

// The widgets of type T under `root` (the kit's parts carry no meta-object of their own, so
// QObject::findChildren cannot tell them apart).
template <typename T>
std::vector<T*> childrenOfType(const QObject* root)
{
    std::vector<T*> found;
    for (QObject* child : root->findChildren<QObject*>())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}
template <typename T>
T* childOfType(const QObject* root, const QString& name)
{
    for (T* child : childrenOfType<T>(root))
        if (child->objectName() == name)
            return child;
    return nullptr;
}

// A colour of the palette as its two values; `now()` picks the one of the mode in force.
struct ModeColor {
    QColor light;
    QColor dark;
    QColor now() const;
};

// The kit's font ("CustomFont") at a design size (scaled for the platform) and weight.
QFont cardFont(qreal designSize, int weight);

// Outside text shown as plain text, one line cut with an ellipsis (whole in a tooltip on hover) or
// wrapping freely.
class CardText : public QLabel {
public:
    enum class Lines { Wrap, OneLineElided };
    CardText(const QString& text, qreal designSize, int weight, ModeColor color, Lines lines = Lines::Wrap,
             QWidget* parent = nullptr);
    void applyThemeColor();
    const ModeColor& modeColor() const { return m_color; }
    // The text as drawn now (elided when cut).
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ModeColor m_color;
    Lines m_lines;
};

// The root of a card: recolours every CardText inside it and repaints when the mode changes.
// With a border width above 0 it draws a rounded border (no fill unless one is given).
struct CardFrameLook {
    qreal borderWidth = 0;
    ModeColor border;
    qreal radius = 0; // already scaled
    std::optional<ModeColor> fill;
};

class ThemedCard : public QWidget {
public:
    explicit ThemedCard(CardFrameLook look = {}, QWidget* parent = nullptr);
    const CardFrameLook& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Called after the labels took the new mode's colours, for parts a card restyles itself.
    virtual void themeChanged() {}

private:
    CardFrameLook m_look;
    fw::Subscription m_theme;
};

// A rounded pill: a dot and a one-line label cut with an ellipsis, drawn in the light colours
// given, or in dark mode from the dot colour (its 18 % tint behind, the colour itself for the
// text); its border is the text colour at 22 %. Sizes are design lengths.
struct StatusPillLook {
    qreal padH = 10, padV = 4, dot = 6, gap = 6, textSize = 11, radius = 12;
    int weight = 500;
};

class StatusPill : public QWidget {
public:
    StatusPill(QString label, QColor background, QColor text, QColor dot, StatusPillLook look, QWidget* parent = nullptr);
    // Colours whose light and dark values both come from the palette (the out-of-stock greys).
    StatusPill(QString label, ModeColor background, ModeColor text, ModeColor dot, StatusPillLook look,
               QWidget* parent = nullptr);
    const QString& label() const { return m_label; }
    // The colours drawn now: background, text, dot.
    std::tuple<QColor, QColor, QColor> colorsNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    ModeColor m_background, m_text, m_dot;
    StatusPillLook m_look;
};

// The order status pill in its compact (padding 10 by 4, dot 6, text 11, radius 12) or normal
// (14 by 6, dot 8, text 12, radius 20) form; the label is the status text looked up as a key.
StatusPill* orderStatusPill(const QString& currentState, const QColor& background, const QColor& text, const QColor& dot,
                            bool compact, QWidget* parent = nullptr);

// One glyph of the icon font in a square of `designSize`, in a colour resolved when drawn.
class GlyphIcon : public QWidget {
public:
    GlyphIcon(MaterialIcon icon, qreal designSize, ModeColor color, QWidget* parent = nullptr);
    void setIcon(MaterialIcon icon);
    void setRotation(qreal degrees);
    void setColor(ModeColor color);
    MaterialIcon icon() const { return m_icon; }
    qreal rotation() const { return m_rotation; }
    const ModeColor& color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon;
    qreal m_size;
    ModeColor m_color;
    qreal m_rotation = 0;
};

} // namespace kitcards
