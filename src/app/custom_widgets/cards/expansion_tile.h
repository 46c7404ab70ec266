// CustomExpansionTile: a collapsible section. Its header row holds the title, the caller's
// trailing widget and, 4 apart, an expand arrow that turns half a turn when open; a tap anywhere
// on the header opens or closes the body, whose height and arrow animate (over 200 ms unless the
// options say otherwise; instant while animations are off), the arrow's colour turning between its
// closed and open ones as it goes. Once closed the body is hidden. Over the same run the tile's
// fill, its outline (a line along its top and its bottom, in the outline colour when open and
// clear when closed) and its header's text colour move between their closed and open values: the
// text eases in, the fill and the outline ease out. A title whose text has a colour of its own
// keeps it; the header's colour reaches only text that takes the surrounding one.
//
// A page that rebuilds its sections (a list refreshed after each change) keeps an
// ExpansionMemory and gives each section a key, so a rebuilt section opens as it was left.
//
// Object names, with the tile named "faq": "faqHeader" (tap target), "faqBody", "faqArrow".
#pragma once

#include "app/custom_widgets/cards/card_parts.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace kitcards {

// Open states of a page's sections by key; the page holds it as long as it lives.
struct ExpansionMemory {
    QHash<QString, bool> open;
};

struct ExpansionTileOptions {
    QString name; // object name; the parts are named after it
    bool initiallyExpanded = false;
    QMargins childrenPadding; // already scaled
    ModeColor expandedArrowColor{QColor(Qt::black), QColor(0xFFFFFF)};
    ModeColor collapsedArrowColor{QColor(Qt::black), QColor(0xFFFFFF)};
    // The outline's lines while open; none: the theme's divider colour.
    std::optional<ModeColor> outlineColor;
    // The header's text while open and while closed; none: the theme's text on a surface.
    std::optional<ModeColor> textColor;
    std::optional<ModeColor> collapsedTextColor;
    // The tile's fill while open and while closed; none: no fill.
    std::optional<ModeColor> backgroundColor;
    std::optional<ModeColor> collapsedBackgroundColor;
    QWidget* trailing = nullptr; // none: only the arrow
    std::shared_ptr<ExpansionMemory> memory;
    QString memoryKey;
    // The arrow's turn in degrees, clockwise, while open and while closed.
    qreal openTurn = 180;
    qreal closedTurn = 0;
    // A tap on the header opened (true) or closed (false) the body.
    std::function<void(bool expanded)> onTapToggled;
    // How long the arrow's turn and the body's change of height take, and their curve.
    int arrowMs = 200;
    int heightMs = 200;
    QEasingCurve::Type curve = QEasingCurve::InCubic;
};

class CustomExpansionTile : public QWidget {
public:
    // Takes ownership of `title` and `body`.
    CustomExpansionTile(QWidget* title, QWidget* body, ExpansionTileOptions options, QWidget* parent = nullptr);
    ~CustomExpansionTile() override;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!m_expanded); }
    QWidget* body() const { return m_body; }
    // What is drawn now: the outline's colour, the fill and the header's text colour.
    QColor outlineNow() const;
    QColor backgroundNow() const;
    QColor headerTextNow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyArrow();
    void applyArrowColour(qreal openShare);
    void applyLooks(qreal outlineShare, qreal textShare, qreal backgroundShare);
    void finishAnimation();

    ExpansionTileOptions m_options;
    bool m_expanded = false;
    QWidget* m_header = nullptr;
    QWidget* m_bodyBox = nullptr; // clips the body while its height animates
    QWidget* m_body = nullptr;
    GlyphIcon* m_arrow = nullptr;
    QPointer<QVariantAnimation> m_animation;
    qreal m_colourShare = 0; // how far the arrow's colour has turned to its open one
    // How far the outline, the header's text and the fill have moved to their open looks.
    qreal m_outlineShare = 0;
    qreal m_textShare = 0;
    qreal m_backgroundShare = 0;
    QWidget* m_title = nullptr;
};

} // namespace kitcards
