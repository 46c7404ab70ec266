// CustomExpansionTile: a collapsible section. Its header row holds the title, the caller's
// trailing widget and, 4 apart, an expand arrow that turns half a turn when open; a tap anywhere
// on the header opens or closes the body, whose height and arrow animate (over 200 ms unless the
// options say otherwise; instant while animations are off), the arrow's colour turning between its
// closed and open ones as it goes. Once closed the body is hidden.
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

private:
    void applyArrow();
    void applyArrowColour(qreal openShare);
    void finishAnimation();

    ExpansionTileOptions m_options;
    bool m_expanded = false;
    QWidget* m_header = nullptr;
    QWidget* m_bodyBox = nullptr; // clips the body while its height animates
    QWidget* m_body = nullptr;
    GlyphIcon* m_arrow = nullptr;
    QPointer<QVariantAnimation> m_animation;
    qreal m_colourShare = 0; // how far the arrow's colour has turned to its open one
};

} // namespace kitcards
